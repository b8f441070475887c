#include <langinfo.h>
#include <locale.h>

#include <cstdint>

#include "locale_paper.h"

namespace zelvoth {

std::optional<SheetSize> locale_paper_size() {
#ifdef __GLIBC__
    // glibc keeps LC_PAPER's sizes as whole millimetres, returned in place
    // of the pointer. A locale of its own leaves the program's locale as it is.
    const locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
    if (paper == static_cast<locale_t>(0)) {
        return std::nullopt;
    }
    const auto millimetres = [paper](nl_item item) {
        return static_cast<double>(static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(nl_langinfo_l(item, paper))));
    };
    const SheetSize size{millimetres(_NL_PAPER_WIDTH), millimetres(_NL_PAPER_HEIGHT)};
    freelocale(paper);
    if (!(size.width > 0.0 && size.height > 0.0)) {
        return std::nullopt;
    }
    return size;
#else
    return std::nullopt;
#endif
}

}  // namespace zelvoth
