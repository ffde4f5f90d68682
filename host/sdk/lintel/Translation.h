#pragma once

#include "PluginRecord.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lintel {

// A user-interface locale: the feature set and the language a locale index
// chooses string tables by.
struct Locale {
    std::uint16_t featureSet = 0x01FE;
    std::uint16_t language = 1;  // English
};
inline constexpr std::uint16_t kAnyFeatureSet = 0xFFFE;
inline constexpr std::uint16_t kAnyLanguage = 0x00FE;
inline constexpr std::uint32_t kNeutralLanguage = 0;  // a table that applies to every locale

// The table a locale index chooses: the first exact entry, else the first of
// the same feature set for any language, else the first for any of both.
std::optional<std::uint32_t> chooseTable(const LocaleIndex& index, Locale locale);
// The index's default table: its entry for any feature set and any language.
std::optional<std::uint32_t> defaultTable(const LocaleIndex& index);

// The session's dictionary: every loaded plug-in's chosen string tables merged
// (the first plug-in loaded wins a clash, which is logged), then the
// language-neutral tables, then the default tables and last the host's own
// texts for keys still missing.
class Translation {
public:
    void build(const std::vector<const PluginRecord*>& loadOrder, Locale locale);
    void clear() { texts_.clear(); }
    const std::wstring* find(const std::string& key) const;
    // The text a string shows: its translation; for a key with a default
    // ("$$$/path/key=Default") the translation of the key before "=", else
    // the default. Nothing when the string shows as it is.
    std::optional<std::wstring> lookup(const std::string& text) const;

private:
    void merge(const PluginRecord& record, const StringTable& table, bool logClashes);

    struct Entry {
        std::wstring text;
        std::string plugin;
    };
    std::map<std::string, Entry> texts_;
};

}  // namespace lintel
