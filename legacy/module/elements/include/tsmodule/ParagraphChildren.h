#pragma once

#include "marvosa/MVElement.h"

#include <windows.h>

#include <cstdint>

// The children that make a paragraph's look, shared by paragraph runs and
// paragraph styles. Each takes copies of the records it is given; either
// record may be null, the element then answering from the other.
namespace paragraph_children {

// The paragraph attributes with the rules above and below, each with its
// stroke, over paragraph records.
void AddParagraphAttributes(Element& parent, const uint8_t* primary, const uint8_t* secondary);
void AddHyphenationAttributes(Element& parent, const uint8_t* primary, const uint8_t* secondary);
void AddJustificationAttributes(Element& parent, const uint8_t* primary, const uint8_t* secondary);
// A tab list of `count` tab entries, cut to the room the records hold.
void AddTabList(Element& parent, const uint8_t* entries, uint32_t count);

}  // namespace paragraph_children
