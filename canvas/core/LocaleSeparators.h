#pragma once

namespace zelcore {

// The user's decimal and thousands separators, read once per process on first use
// and never refreshed; "." and "," when the locale cannot be read.
struct LocaleSeparators {
    wchar_t decimal = L'.';
    wchar_t thousands = L',';
};

const LocaleSeparators& locale_separators();

}  // namespace zelcore
