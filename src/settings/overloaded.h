// One visitor made of several lambdas, for std::visit over a field table's
// member variants.
#pragma once

namespace zelvoth {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace zelvoth
