#pragma once

#include "marvosa/MVString.h"
#include "tsmodule/SupportMaps.h"

#include <windows.h>

#include <cstdint>
#include <string>

// The fields of a hyper-content entry as the hyperlink states read them.
namespace hyper_content {

enum Type : uint32_t {
    kURL = 0x55524C45,          // "URLE": a URL destination
    kInside = 0x50554249,       // "PUBI": a destination inside the publication
    kPublication = 0x50554245,  // "PUBE": a source, never a destination
    kStory = 0x53544F52,        // "STOR": ignored everywhere
    kTextLink = 0x4859504C,     // "HYPL": a text source
};

// The kind of an entry whose first reference is a story; 0 names no object,
// any other kind a drawing object.
constexpr uint32_t kTextKind = 33;
constexpr uint32_t kNoObjectKind = 0;

uint32_t objectOf(const tsmodule::HyperContentEntry& entry);
uint32_t typeOf(const tsmodule::HyperContentEntry& entry);
uint32_t kindOf(const tsmodule::HyperContentEntry& entry);
uint32_t firstReference(const tsmodule::HyperContentEntry& entry);
uint32_t secondReference(const tsmodule::HyperContentEntry& entry);
// The name up to its first zero byte; an entry always holds one.
const char* nameOf(const tsmodule::HyperContentEntry& entry);
CMVString nameString(const tsmodule::HyperContentEntry& entry);
bool namesDrawingObject(const tsmodule::HyperContentEntry& entry);

// A database or image reference, "{DBF" or "{IMG", its separator characters,
// a name and a closing character, becomes the three letters, "_" and the name.
// Any other text, and one too short for the rewrite, stays as it is.
std::string rewriteURL(const std::string& text);

}  // namespace hyper_content
