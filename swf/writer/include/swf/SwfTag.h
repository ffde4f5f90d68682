#pragma once

#include "swf/SwfSerializeable.h"

#include <cstdint>
#include <vector>

namespace swf {

// How the movie orders a tag in its file.
enum class TagCategory : int32_t {
    Undefined = 0,
    Control = 1,
    Script = 2,  // DoAction, DoABC2, DefineBinaryData
    SymbolClass = 3,
    Definition = 4,  // definition tags and FileAttributes
    NameCharacter = 5,
};

// One SWF tag: its code, a name for reports, the body length (filled by measuring before the tag
// is written) and the character id it defines or names, when it has one.
class SwfTag : public SwfSerializeable {
public:
    virtual TagCategory Category() const = 0;
    // Appends the ids of the characters the tag places or uses without defining them, so that a
    // movie can refuse to name a character its file lacks.
    virtual void AddReferencedIds(std::vector<uint16_t>& /*ids*/) const {}

    uint16_t code = 0;
    const char* name = "UNKNOWN";
    uint32_t length = 0;
    uint16_t characterId = 0;
};

// Grouping bases: which tag is which kind.
class SwfDefinitionTag : public SwfTag {
public:
    TagCategory Category() const override { return TagCategory::Definition; }
};

class SwfControlTag : public SwfTag {
public:
    TagCategory Category() const override { return TagCategory::Control; }
};

class SwfScriptTag : public SwfControlTag {
public:
    TagCategory Category() const override { return TagCategory::Script; }
};

}  // namespace swf
