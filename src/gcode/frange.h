// A series of reals made by repeated addition, produced one at a time.
#pragma once

namespace zelvoth {

// start, start + step, (start + step) + step, ... while the value is below
// `stop`. The values are a running sum, so rounding errors add up as in
// such a sum and decide whether a value near `stop` still counts. A step
// that does not move the value forward makes the series endless; callers
// check for that before iterating.
class frange {
public:
    struct sentinel {};

    class iterator {
    public:
        iterator(double value, double stop, double step)
            : value_(value), stop_(stop), step_(step) {}
        double operator*() const { return value_; }
        iterator& operator++() {
            value_ += step_;
            return *this;
        }
        bool operator!=(sentinel) const { return value_ < stop_; }
        bool operator==(sentinel end) const { return !(*this != end); }

    private:
        double value_;
        double stop_;
        double step_;
    };

    frange(double start, double stop, double step) : start_(start), stop_(stop), step_(step) {}
    iterator begin() const { return iterator(start_, stop_, step_); }
    sentinel end() const { return {}; }

private:
    double start_;
    double stop_;
    double step_;
};

}  // namespace zelvoth
