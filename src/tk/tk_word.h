// One word of a Tcl command: an owned reference to a Tcl_Obj.
//
// Every Tcl call in Zelvoth is a vector of words, so whatever text a word
// carries (typed by the user, read from a file) stays one argument and is
// never parsed as Tcl.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct Tcl_Obj;

namespace zelvoth::tk {

// A Tcl command that failed (what() is the interpreter's message), or a
// value that does not read as what was asked of it.
class TclError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Word {
public:
    Word(std::string_view text);  // UTF-8 text, embedded NUL bytes allowed
    Word(const std::string& text) : Word(std::string_view(text)) {}
    Word(const char* text) : Word(std::string_view(text)) {}
    Word(int n) : Word(static_cast<std::int64_t>(n)) {}
    Word(long n);
    Word(long long n);
    Word(double x);

    // A Tcl list whose elements are the given words, e.g. the value of
    // -command or -validatecommand.
    static Word list(const std::vector<Word>& items);

    // Raw bytes as a Tcl byte array, e.g. the data of an image.
    static Word bytes(std::string_view data);

    // A further reference to an object Tcl handed out (a result, a value).
    static Word share(Tcl_Obj* obj);

    Word(const Word& other);
    Word& operator=(const Word& other);
    ~Word();

    Tcl_Obj* obj() const { return obj_; }
    std::string text() const;  // back to UTF-8

    // The value read as Tcl reads it, from the object rather than its text:
    // the elements of a list (TclError when the value is no list), and a
    // number (nullopt when the value is none).
    std::vector<Word> items() const;
    std::optional<double> real() const;

private:
    explicit Word(Tcl_Obj* obj);  // adds a reference
    Tcl_Obj* obj_;
};

using Words = std::vector<Word>;

}  // namespace zelvoth::tk
