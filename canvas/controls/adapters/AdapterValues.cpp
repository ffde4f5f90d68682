/*
 * Converts rectangles, colours, flag sets, enumerations and texts to and from property list
 * entries for the adapters. Text is stored directly under its key; the other kinds become a nested
 * list that carries a kind number beside the named parts. The readers find a nested list by its
 * key and take the parts by name, without looking at the kind number, and report through their
 * result whether there was something to read.
 */
#include "canvas_adapters/AdapterValues.h"

#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

// Entry inside the nested list that tells which kind of value it holds.
constexpr const char* kKindKey = ".aptype";

// Shared start of the structured writers. The returned reference points to the nested list held
// under the key, so the parts set on it afterwards land in the caller's list.
PropList& addStructured(PropList& list, const std::string& key, AdapterValueKind kind) {
    PropList& nested = *list.GetOrAddPropList(key);
    nested.SetValue(kKindKey, static_cast<long>(kind));
    return nested;
}

}  // namespace

// Stores position and size, not the right and bottom edges.
void WriteAdapterRect(PropList& list, const std::string& key, const RectF& rect) {
    PropList& nested = addStructured(list, key, kAdapterRect);
    nested.SetValue("left", rect.x);
    nested.SetValue("top", rect.y);
    nested.SetValue("width", rect.width);
    nested.SetValue("height", rect.height);
}

// Takes the list that holds the entries directly, so it also serves a caller whose bounds are not
// nested under a key. The four lookups are independent, and a missing entry does not stop the
// others.
void ReadAdapterRectEntries(const PropList& list, RectF& rect) {
    list.GetValue("left", rect.x);
    list.GetValue("top", rect.y);
    list.GetValue("width", rect.width);
    list.GetValue("height", rect.height);
}

// True means only that a nested list exists under the key, not that all four entries were in it.
// On false the rectangle is untouched.
bool ReadAdapterRect(const PropList& list, const std::string& key, RectF& rect) {
    const PropList* nested = list.GetPropList(key);
    if (!nested) return false;
    ReadAdapterRectEntries(*nested, rect);
    return true;
}

void WriteAdapterColour(PropList& list, const std::string& key, const zelui::drawbot::ColorRGBA& colour) {
    PropList& nested = addStructured(list, key, kAdapterColour);
    nested.SetValue("red", colour.red);
    nested.SetValue("green", colour.green);
    nested.SetValue("blue", colour.blue);
    nested.SetValue("alpha", colour.alpha);
}

// As with rectangles, the result tells that the nested list exists, not that it holds all four
// channels.
bool ReadAdapterColour(const PropList& list, const std::string& key, zelui::drawbot::ColorRGBA& colour) {
    const PropList* nested = list.GetPropList(key);
    if (!nested) return false;
    nested->GetValue("red", colour.red);
    nested->GetValue("green", colour.green);
    nested->GetValue("blue", colour.blue);
    nested->GetValue("alpha", colour.alpha);
    return true;
}

// The part is named "constraints" whatever key the flag set is stored under, and the reader below
// depends on the same name.
void WriteAdapterFlagSet(PropList& list, const std::string& key, unsigned long bits) {
    addStructured(list, key, kAdapterFlagSet).SetValue("constraints", bits);
}

bool ReadAdapterFlagSet(const PropList& list, const std::string& key, unsigned long& bits) {
    const PropList* nested = list.GetPropList(key);
    if (!nested) return false;
    nested->GetValue("constraints", bits);
    return true;
}

// Writes the selection as given, without comparing it with the number of items. The item names are
// optional because the readers here use only "selected".
void WriteAdapterEnumeration(PropList& list, const std::string& key, long selected,
                             const std::vector<std::u16string>& items, bool includeItemNames) {
    PropList& nested = addStructured(list, key, kAdapterEnumeration);
    nested.SetValue("selected", selected);
    if (!includeItemNames) return;
    std::list<std::wstring> names;
    for (const std::u16string& item : items) names.emplace_back(item.begin(), item.end());
    nested.SetValue("items", names);
}

// Accepts any stored number; callers that use it as an index need the range-checked reader below.
bool ReadAdapterEnumeration(const PropList& list, const std::string& key, long& selected) {
    const PropList* nested = list.GetPropList(key);
    if (!nested) return false;
    nested->GetValue("selected", selected);
    return true;
}

// With an itemCount of 3, the values 0, 1 and 2 are taken while -1 and 3 are refused; a count of 0
// refuses everything. The value goes through a local, so selected changes only on success.
bool ReadAdapterEnumerationInRange(const PropList& list, const std::string& key, long itemCount, long& selected) {
    const PropList* nested = list.GetPropList(key);
    long stored = -1;
    if (!nested || !nested->GetValue("selected", stored)) return false;
    if (stored < 0 || stored >= itemCount) return false;
    selected = stored;
    return true;
}

// Widens unit by unit without decoding, so a surrogate pair stays two elements and ReadAdapterText
// restores the same text.
void WriteAdapterText(PropList& list, const std::string& key, const std::u16string& text) {
    list.SetValue(key, std::wstring(text.begin(), text.end()));
}

bool ReadAdapterText(const PropList& list, const std::string& key, std::u16string& text) {
    std::wstring stored;
    if (!list.GetValue(key, stored)) return false;
    text.assign(stored.begin(), stored.end());
    return true;
}

// Adds to the end and keeps the names already there, so several calls can fill one list.
void AppendPropertyNames(std::list<std::u16string>& names, std::initializer_list<const char*> keys) {
    // The keys are plain ASCII, so each byte is its own code unit.
    for (const char* key : keys) names.emplace_back(key, key + std::char_traits<char>::length(key));
}

}  // namespace zelui::ui
