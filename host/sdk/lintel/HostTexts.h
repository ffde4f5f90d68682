#pragma once

#include <span>

namespace lintel {

// A text of the host's own string table: its key and English text (UTF-8).
struct HostText {
    const char* key;
    const char* text;
};

// The host's own texts, which plug-ins show by key without translating them
// themselves. The host has them in English only.
std::span<const HostText> hostTexts();

}  // namespace lintel
