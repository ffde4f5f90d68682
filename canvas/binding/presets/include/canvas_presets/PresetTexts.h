#pragma once

#include "canvas_values/DictionaryT.h"

#include <string>

namespace zeladameve {

// The chooser's texts: a string under the key in the localization set, or the
// key's default.
class PresetTexts {
public:
    explicit PresetTexts(tolvo::dictionary_t localization_set = {});

    std::string text(const char* key) const;
    // Whether the set gives the key a string of its own.
    bool has(const char* key) const;

private:
    tolvo::dictionary_t set_;
};

}  // namespace zeladameve
