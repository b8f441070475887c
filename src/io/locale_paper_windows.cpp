/*
 * Maps the paper number of the user's default locale to a portrait size in millimetres; a failed
 * query or an unlisted number gives nullopt.
 */
#include <windows.h>

#include "locale_paper.h"

namespace zelvoth {

std::optional<SheetSize> locale_paper_size() {
    DWORD paper = 0;
    // The number lands in the DWORD itself, and its length is counted in WCHARs: 4 / 2 = 2.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IPAPERSIZE | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&paper), sizeof paper / sizeof(WCHAR)) == 0) {
        return std::nullopt;
    }
    // The system's paper numbers (DMPAPER_*) of the sizes a locale names.
    switch (paper) {
        case DMPAPER_LETTER:
            return SheetSize{215.9, 279.4};
        case DMPAPER_LEGAL:
            return SheetSize{215.9, 355.6};
        case DMPAPER_A3:
            return SheetSize{297.0, 420.0};
        case DMPAPER_A4:
            return SheetSize{210.0, 297.0};
        default:
            return std::nullopt;
    }
}

}  // namespace zelvoth
