#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vividoc_interactivity_testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// The parts of a small whole unit: one script whose initialiser returns, with
// a slot named m in the package namespace. Cases damage one part each.
struct UnitParts {
    Bytes version{0x10, 0x00, 0x2E, 0x00};
    Bytes numbers{0x00, 0x00, 0x00};     // ints, uints, doubles
    Bytes strings{0x02, 0x01, 'm'};      // "m"
    Bytes namespaces{0x02, 0x16, 0x01};  // package namespace "m"
    Bytes namespaceSets{0x00};
    Bytes multinames{0x02, 0x07, 0x01, 0x01};     // QName m::m
    Bytes methods{0x01, 0x00, 0x00, 0x00, 0x00};  // (): *, unnamed, no flags
    Bytes metadataAndClasses{0x00, 0x00};
    Bytes scripts{0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00};  // init 0, slot m: *
    Bytes bodies{0x01, 0x00, 0x01, 0x01, 0x00, 0x01};               // method 0, stack, locals, scope depths
    Bytes code{0x03, 0xD0, 0x30, 0x47};                             // getlocal0, pushscope, returnvoid
    Bytes handlers{0x00};
    Bytes bodyTraits{0x00};

    Bytes bytes() const {
        return joined({version, numbers, strings, namespaces, namespaceSets, multinames, methods,
                       metadataAndClasses, scripts, bodies, code, handlers, bodyTraits});
    }
};

struct DamagedUnit {
    std::string what;
    Bytes bytes;
};

// Presets files that start as a unit and are not one: the whole unit cut or
// grown, its first count made too wide, and the small unit with a name past
// its pool or a string longer than the file.
inline std::vector<DamagedUnit> damagedUnits(const Bytes& whole) {
    std::vector<DamagedUnit> damaged;
    for (const std::size_t cut : {std::size_t{5}, whole.size() / 2, whole.size() - 1})
        damaged.push_back(
            {"cut to " + std::to_string(cut) + " bytes", Bytes(whole.begin(), whole.begin() + cut)});
    damaged.push_back({"a byte after the end", joined({whole, {0x00}})});
    Bytes wide = whole;
    wide.erase(wide.begin() + 4);
    wide.insert(wide.begin() + 4, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    damaged.push_back({"a count wider than 30 bits", wide});
    UnitParts pastPool;
    pastPool.multinames = {0x02, 0x07, 0x01, 0x02};
    damaged.push_back({"a name past the string pool", pastPool.bytes()});
    UnitParts pastEnd;
    pastEnd.strings = {0x02, 0x7F, 'm'};
    damaged.push_back({"a string past the end", pastEnd.bytes()});
    return damaged;
}

}  // namespace vividoc_interactivity_testing
