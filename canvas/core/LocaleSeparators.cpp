/*
 * Fills the separator pair from the Windows user locale inside a function-local static, so
 * concurrent first calls still run the query once.
 */
#include "LocaleSeparators.h"

#include <windows.h>

namespace zelcore {
namespace {

void readFirstCharacter(LCTYPE item, wchar_t& separator) {
    wchar_t text[8] = {};
    // A failed query returns 0 and leaves the struct's default in place; of a longer separator
    // only the first character is kept.
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, item, text, 8) > 0) separator = text[0];
}

LocaleSeparators readSeparators() {
    LocaleSeparators separators;
    readFirstCharacter(LOCALE_SDECIMAL, separators.decimal);
    readFirstCharacter(LOCALE_STHOUSAND, separators.thousands);
    return separators;
}

}  // namespace

const LocaleSeparators& locale_separators() {
    static const LocaleSeparators separators = readSeparators();
    return separators;
}

}  // namespace zelcore
