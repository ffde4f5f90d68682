/*
 * Converts an implementation's persistent data from one format version to another, guided by a
 * schema text. sectionOf parses the part of the text that belongs to the implementation into
 * fields and formats; convertBySchema then cuts the old data into fields by the source format and
 * puts them together in the order of the target format. Anything that does not parse or fit yields
 * no result rather than a partial one.
 */
#include "PersistentSchema.h"

#include <cstring>
#include <map>
#include <sstream>
#include <string>

namespace lintel {
namespace {

struct Field {
    std::uint32_t kind = 0;
    // Held as a double whatever the kind; putFallback turns it into the kind's bytes.
    double fallback = 0;
};

struct Implementation {
    std::map<std::uint32_t, Field> fields;
    // From major and minor version to the field numbers in the order their bytes lie in the data.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::uint32_t>> formats;
};

// The bytes a kind takes. Zero marks an unknown kind, which sectionOf refuses, so the code after
// it meets only widths of 2, 4 and 8.
std::size_t widthOf(std::uint32_t kind) {
    switch (kind) {
    case 2:
        return 2;
    case 7:
    case 8:
    case 19:
        return 4;
    case 9:
        return 8;
    default:
        return 0;
    }
}

bool parseNumber(const std::string& word, std::uint32_t& value) {
    try {
        std::size_t used = 0;
        // Base 0 lets the prefix decide: "0x10" is 16, "010" is octal 8 and "10" is ten.
        const unsigned long parsed = std::stoul(word, &used, 0);
        // Trailing characters are refused: for "12a" only 2 of 3 are used. The range check matters
        // where unsigned long has 64 bits; where it has 32, stoul throws instead.
        if (used != word.size() || parsed > 0xFFFFFFFFul) return false;
        value = static_cast<std::uint32_t>(parsed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The section of one implementation; none when the text does not parse.
std::optional<Implementation> sectionOf(std::string_view schema, ImplementationID wanted) {
    std::istringstream lines{std::string(schema)};
    std::string line;
    Implementation section;
    bool inside = false, found = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string head;
        if (!(words >> head) || head[0] == '#') continue;
        if (head == "implementation") {
            std::string id;
            std::uint32_t value = 0;
            if (!(words >> id) || !parseNumber(id, value)) return std::nullopt;
            // A section runs until the next implementation line. If the wanted ID comes again
            // later, its lines add to the same section.
            inside = value == wanted.Get();
            found = found || inside;
            continue;
        }
        // Lines of other implementations are skipped unchecked, so a mistake there does not hinder
        // this conversion.
        if (!inside) continue;
        if (head == "field") {
            std::string number, kind, fallback;
            std::uint32_t n = 0, k = 0;
            if (!(words >> number >> kind >> fallback) || !parseNumber(number, n) || !parseNumber(kind, k) ||
                widthOf(k) == 0)
                return std::nullopt;
            try {
                // A field number declared twice keeps the later kind and fallback.
                section.fields[n] = {k, std::stod(fallback)};
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else if (head == "format") {
            std::string version, number;
            std::uint32_t major = 0, minor = 0, n = 0;
            if (!(words >> version)) return std::nullopt;
            const auto dot = version.find('.');
            if (dot == std::string::npos || !parseNumber(version.substr(0, dot), major) ||
                !parseNumber(version.substr(dot + 1), minor))
                return std::nullopt;
            // The entry is made even if no numbers follow, so a version without fields is a valid
            // format of zero bytes.
            auto& order = section.formats[{major, minor}];
            while (words >> number) {
                // A format may name only fields declared above it, so the later lookups with at()
                // find each number.
                if (!parseNumber(number, n) || !section.fields.contains(n)) return std::nullopt;
                order.push_back(n);
            }
        } else {
            return std::nullopt;
        }
    }
    if (!found) return std::nullopt;
    return section;
}

void putFallback(std::vector<std::uint8_t>& out, const Field& field) {
    const std::size_t at = out.size();
    out.resize(at + widthOf(field.kind));
    // This kind stores the double itself, so its eight bytes are copied as they are.
    if (field.kind == 9) {
        std::memcpy(out.data() + at, &field.fallback, sizeof field.fallback);
        return;
    }
    // Going through a signed integer drops any fraction and keeps negative values in two's
    // complement: -2 in two bytes becomes FE FF, low byte first.
    const auto value = static_cast<std::int64_t>(field.fallback);
    for (std::size_t byte = 0; byte < widthOf(field.kind); ++byte)
        out[at + byte] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * byte));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> convertBySchema(std::string_view schema,
                                                         ImplementationID implementation,
                                                         std::uint32_t fromMajor, std::uint32_t fromMinor,
                                                         std::uint32_t toMajor, std::uint32_t toMinor,
                                                         const std::vector<std::uint8_t>& data) {
    const auto section = sectionOf(schema, implementation);
    if (!section) return std::nullopt;
    const auto from = section->formats.find({fromMajor, fromMinor});
    const auto to = section->formats.find({toMajor, toMinor});
    // Both versions have to be described; there is no stepping through versions in between.
    if (from == section->formats.end() || to == section->formats.end()) return std::nullopt;

    // The older data, field by field, as its bytes (the stream's little-endian form).
    std::map<std::uint32_t, std::vector<std::uint8_t>> values;
    std::size_t at = 0;
    for (const std::uint32_t number : from->second) {
        const std::size_t width = widthOf(section->fields.at(number).kind);
        // Data that ends inside a field does not match the source format and is refused.
        if (at + width > data.size()) return std::nullopt;
        values[number].assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                              data.begin() + static_cast<std::ptrdiff_t>(at + width));
        at += width;
    }
    // Surplus bytes are refused as well: a format of kinds 2 and 7 takes exactly 2 + 4 = 6 bytes.
    if (at != data.size()) return std::nullopt;

    std::vector<std::uint8_t> converted;
    // The target format decides order and content. Going from fields 1, 2 to 2, 3 puts the old
    // bytes of 2 first, then the fallback of 3, and drops 1.
    for (const std::uint32_t number : to->second) {
        const Field& field = section->fields.at(number);
        const auto kept = values.find(number);
        if (kept != values.end() && kept->second.size() == widthOf(field.kind)) {
            converted.insert(converted.end(), kept->second.begin(), kept->second.end());
        } else {
            putFallback(converted, field);
        }
    }
    return converted;
}

}  // namespace lintel
