#pragma once

#include "lintel/LintelAPI.h"
#include "lintel/TSString.h"

#include <cstdint>

// The product the host runs as, and the version its application object shows
// in "about" texts and the documents it writes.
// The desktop editor; a product without an editor is 0x103.
inline constexpr std::int32_t kDesktopProduct = 0x101;

class LINTEL_API Product {
public:
    static std::int32_t Get();
    static TSString GetVersionString();  // untranslatable: a version is not a key
    // The session's user-interface locale: its feature set in the high 16
    // bits, its language in the low ones; 0 while no host runs.
    static std::uint32_t GetLocale();
};
