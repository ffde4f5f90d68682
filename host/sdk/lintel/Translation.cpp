/*
 * Merges plug-ins' string tables into one dictionary and answers lookups from it. The build makes
 * four passes in falling priority, and since a merge only adds keys that are still absent, the
 * order of the passes alone decides which text wins. Locale indexes pick the tables of the first
 * and third pass through one shared search.
 */
#include "Translation.h"

#include "HostLog.h"
#include "HostTexts.h"
#include "Utf8Text.h"
#include "lintel/HostResourceTypes.h"
#include "resources/ByteReader.h"

#include <algorithm>

namespace lintel {
namespace {

// Entries are searched in stored order, so of two for the same pair the first counts. The "any"
// values are compared as plain numbers, not as wildcards: a caller has to ask for them.
std::optional<std::uint32_t> firstEntry(const LocaleIndex& index, std::uint16_t featureSet,
                                        std::uint16_t language) {
    const auto found =
        std::find_if(index.entries.begin(), index.entries.end(), [&](const LocaleEntry& entry) {
            return entry.featureSet == featureSet && entry.language == language;
        });
    if (found == index.entries.end()) return std::nullopt;
    return found->resource;
}

// The tables of one plug-in chosen by its string-table indexes, each once.
std::vector<const StringTable*>
tablesChosen(const PluginRecord& record, std::optional<std::uint32_t> (*choose)(const LocaleIndex&, Locale),
             Locale locale) {
    std::vector<const StringTable*> tables;
    for (const auto& [indexID, index] : record.localeIndexes) {
        if (index.indexedType != host_resource::kStringTable) continue;
        const auto id = choose(index, locale);
        if (!id) continue;
        const auto table = record.stringTables.find(*id);
        // A missing table is logged and skipped, so the plug-in's other indexes still count.
        if (table == record.stringTables.end()) {
            hostLog().note(record.file + ": locale index " + std::to_string(indexID) +
                           " names string table " + std::to_string(*id) + ", which it lacks");
        } else if (std::find(tables.begin(), tables.end(), &table->second) == tables.end()) {
            // The pointers lead into the record's own map, so the record has to outlive the list.
            tables.push_back(&table->second);
        }
    }
    return tables;
}

// Takes a locale it ignores, so that it fits the function pointer of tablesChosen.
std::optional<std::uint32_t> defaultOf(const LocaleIndex& index, Locale) { return defaultTable(index); }

}  // namespace

// For feature set 0x01FE and language 1 the searches are (0x01FE, 1), (0x01FE, 0x00FE) and
// (0xFFFE, 0x00FE). An entry (0xFFFE, 1) is not tried.
std::optional<std::uint32_t> chooseTable(const LocaleIndex& index, Locale locale) {
    if (auto exact = firstEntry(index, locale.featureSet, locale.language)) return exact;
    if (auto anyLanguage = firstEntry(index, locale.featureSet, kAnyLanguage)) return anyLanguage;
    return defaultTable(index);
}

std::optional<std::uint32_t> defaultTable(const LocaleIndex& index) {
    return firstEntry(index, kAnyFeatureSet, kAnyLanguage);
}

void Translation::build(const std::vector<const PluginRecord*>& loadOrder, Locale locale) {
    texts_.clear();
    for (const PluginRecord* record : loadOrder) {
        for (const StringTable* table : tablesChosen(*record, chooseTable, locale))
            merge(*record, *table, true);
    }
    for (const PluginRecord* record : loadOrder) {
        for (const auto& [id, table] : record->stringTables) {
            // Neutral tables are taken whether or not an index names them.
            if (table.language == kNeutralLanguage) merge(*record, table, true);
        }
    }
    for (const PluginRecord* record : loadOrder) {
        for (const StringTable* table : tablesChosen(*record, defaultOf, locale))
            merge(*record, *table, false);
    }
    for (const HostText& text : hostTexts()) texts_.try_emplace(text.key, Entry{decodeUtf8(text.text), "the host"});
}

void Translation::merge(const PluginRecord& record, const StringTable& table, bool logClashes) {
    for (const auto& [key, text] : table.entries) {
        std::wstring decoded = decodeUtf8(text);
        const auto [entry, added] = texts_.try_emplace(key, Entry{decoded, record.file});
        // Only a different text from another plug-in is a clash, so a table merged again in a
        // later pass stays quiet.
        if (!added && logClashes && entry->second.plugin != record.file && entry->second.text != decoded) {
            hostLog().note("string \"" + key + "\" of " + record.file + " is already translated by " +
                           entry->second.plugin);
        }
    }
}

// The pointer holds until the next build or clear, which empty the map.
const std::wstring* Translation::find(const std::string& key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? nullptr : &found->second.text;
}

std::optional<std::wstring> Translation::lookup(const std::string& text) const {
    // The whole string is tried first: "$$$/Menu/Open=Open" is looked up as it stands, then as
    // "$$$/Menu/Open", and at last gives "Open".
    if (const std::wstring* translated = find(text)) return *translated;
    const std::size_t equals = text.find('=');
    if (text.rfind("$$$/", 0) != 0 || equals == std::string::npos) return std::nullopt;
    if (const std::wstring* translated = find(text.substr(0, equals))) return *translated;
    return decodeUtf8(text.substr(equals + 1));
}

}  // namespace lintel
