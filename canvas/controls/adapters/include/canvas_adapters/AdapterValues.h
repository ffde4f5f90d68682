#pragma once

#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_nodes/RectT.h"

#include <cstdint>
#include <initializer_list>
#include <list>
#include <string>
#include <vector>

namespace zelcore::proplist {
class PropList;
}

namespace zelui::ui {

using zelcore::geom::RectF;

// The ".aptype" of a structured value stored as a nested list.
enum AdapterValueKind : long {
    kAdapterRect = 1,
    kAdapterEnumeration = 2,
    kAdapterColour = 3,
    kAdapterFlagSet = 4,
};

// Each reader leaves `value` as it was where the list lacks an entry or holds it
// in another kind, and answers whether the nested list exists.
void WriteAdapterRect(zelcore::proplist::PropList& list, const std::string& key, const RectF& rect);
bool ReadAdapterRect(const zelcore::proplist::PropList& list, const std::string& key, RectF& rect);
// "left", "top", "width" and "height" read from `list` itself.
void ReadAdapterRectEntries(const zelcore::proplist::PropList& list, RectF& rect);

void WriteAdapterColour(zelcore::proplist::PropList& list, const std::string& key, const zelui::drawbot::ColorRGBA& colour);
bool ReadAdapterColour(const zelcore::proplist::PropList& list, const std::string& key, zelui::drawbot::ColorRGBA& colour);

void WriteAdapterFlagSet(zelcore::proplist::PropList& list, const std::string& key, unsigned long bits);
bool ReadAdapterFlagSet(const zelcore::proplist::PropList& list, const std::string& key, unsigned long& bits);

// An enumeration's value as its index in the class's item table (-1 when the value
// is not in it); the item names go with it only when asked for.
void WriteAdapterEnumeration(zelcore::proplist::PropList& list, const std::string& key, long selected,
                             const std::vector<std::u16string>& items, bool includeItemNames);
// Whether the nested list exists; `selected` is set only when found. "items" is never read.
bool ReadAdapterEnumeration(const zelcore::proplist::PropList& list, const std::string& key, long& selected);
// The stored index when the nested list holds one inside 0 .. itemCount - 1.
bool ReadAdapterEnumerationInRange(const zelcore::proplist::PropList& list, const std::string& key, long itemCount,
                                   long& selected);

// The number controls' format word as seven bools at the top level of the list.
void WriteNumberFormatFlags(zelcore::proplist::PropList& list, std::uint16_t flags);
// Starts from no bits and sets each one whose key holds true.
std::uint16_t ReadNumberFormatFlags(const zelcore::proplist::PropList& list);
// The keys in the order they are written.
const std::vector<std::u16string>& NumberFormatFlagNames();

// Localizes a text in place: an empty text answers false, a single character true
// and unchanged; otherwise true only when the installed localizer answers with a
// non-empty text, which then replaces it.
bool LocalizeText(std::u16string& text);

// A UTF-16 text stored as the list's UTF-16 string kind; the reader leaves `text`
// as it was and answers false where the list lacks it or holds another kind.
void WriteAdapterText(zelcore::proplist::PropList& list, const std::string& key, const std::u16string& text);
bool ReadAdapterText(const zelcore::proplist::PropList& list, const std::string& key, std::u16string& text);

// The UTF-16 forms of 8-bit keys, as `GetPropertyNames` lists them.
void AppendPropertyNames(std::list<std::u16string>& names, std::initializer_list<const char*> keys);

}  // namespace zelui::ui
