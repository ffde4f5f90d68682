#pragma once

// The three kinds of text an alert is made of: keys the host translates,
// keys translated here, and names a user typed, which are never translated.
#include "lintel/TSString.h"

#include <string_view>

namespace scrivletlink {

// A key, still to be translated by whoever shows it.
inline TSString keyText(std::string_view key) {
    return TSString::FromUTF8(key.data(), static_cast<std::int32_t>(key.size()));
}

inline TSString translatedKey(std::string_view key) {
    TSString text = keyText(key);
    text.Translate();
    return text;
}

// A story, user or document name: a name that happens to equal a key stays itself.
inline TSString userText(TSString text) {
    text.SetTranslatable(kFalse);
    return text;
}

}  // namespace scrivletlink
