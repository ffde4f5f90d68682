/*
 * Keeps the lookup tables that link records of the source document to the elements made for them,
 * along with page, style, colour and font lookups. The calls largely come in pairs: an Add call
 * appends to a table, and a Find call later searches it and answers 1 for a hit or 0 for a miss.
 * The plain lists are scanned from the front, so the earliest matching entry wins. clearMaps
 * empties the document's tables together when the support object is reset, closed or destroyed.
 */
#include "marvosa/MVG.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace tsmodule;

namespace {

constexpr const char* kNotInitialized = "Init() not called on object!";
constexpr const char* kInvalidMVID = "Invalid MVID!";
constexpr uint32_t kNone = 0xFFFFFFFF;
// The publication record's first page number.
constexpr uint32_t kFirstPageNumberOffset = 52;
// How a Japanese document names the table-of-contents style of a style.
constexpr char kJapaneseTOCPrefix[] = "\x96\xDA\x8E\x9F\x2D";
constexpr char kTOCPrefix[] = "TOC ";

// Scans in insertion order and stops at the first match. The result points into the vector, so it
// holds only until that vector grows or is cleared; the callers copy out what they need before
// then.
template <typename Entry, typename Match>
const Entry* firstMatch(const ModuleVector<Entry>& entries, Match match) {
    for (const Entry& entry : entries)
        if (match(entry)) return &entry;
    return nullptr;
}

// With the pairs (10, 7) and (11, 7), looking up 7 gives 10. kNone doubles as the miss answer, so
// a pair whose first value is kNone looks the same as no pair.
uint32_t lookupFirstBySecond(const ModuleVector<ValuePair>& pairs, uint32_t second) {
    const ValuePair* found = firstMatch(pairs, [&](const ValuePair& p) { return p.second == second; });
    return found != nullptr ? found->first : kNone;
}

}  // namespace

// The destructor gets here too, even if Init never ran, so nothing in it may assert
// initialization. installedFonts_ is left alone, and what it holds outlasts a document.
void TS65Support::clearMaps() {
    recordMap_.Clear();
    fontNames_.Clear();
    layers_ = {};
    masterSpreads_ = {};
    masterPages_ = {};
    pages_ = {};
    stories_ = {};
    hcmObjects_ = {};
    indexTopics_ = {};
    objectLinks_ = {};
    drawingObjectPairs_ = {};
    sourcePairs_ = {};
    paragraphStyles_ = {};
    tocStyles_ = {};
    inlineGraphics_ = {};
    colourEntries_ = {};
    // Resetting the count is enough, because HasColorKey reads only the slots below it.
    colorKeyCount_ = 0;
    columnLists_.Clear();
}

uint16_t TS65Support::AddRecordMapping(const TID_RIX& key, const MVID_MVType& identifier) {
    AssertThat(initialized_, kNotInitialized);
    return recordMap_.Add(key, identifier);
}

uint16_t TS65Support::FindMappingByRIX(const TID_RIX& key, MVID_MVType& identifier) {
    RequireParameter(key.IsValid(), "Invalid TID_RIX reference passed in for retrieval");
    return recordMap_.FindByKey(key, identifier);
}

// Mappings are stored by RIX, so the RID is translated before the search. The key is changed in
// place even when the search then misses: its rid field now holds a RIX, and passing the same key
// in again would translate the wrong number. A failed translation raises before the key is
// touched.
uint16_t TS65Support::FindMappingByRID(TID_RID& key, MVID_MVType& identifier) {
    AssertThat(initialized_, kNotInitialized);
    RequireParameter(key.IsValid(), "Invalid TID_RID reference passed in for retrieval");
    RecordAddress address{0, key.tid, key.rid, kNoRecord};
    ThrowIfReadFailed(fileInterface_->TranslateID(address), "Couldn't translate RID to RIX");
    // Callers go on with the key as a TID_RIX.
    key.rid = address.rix;
    return recordMap_.FindByKey(TID_RIX{address.tid, address.rix}, identifier);
}

uint16_t TS65Support::FindKeyByIdentifier(const MVID_MVType& identifier, TID_RIX& key) {
    return recordMap_.FindByIdentifier(identifier, key);
}

// Keeps at most one mapping for each RID. After RID 5 is entered with 10 and 11, the same call
// again answers 1 without a second entry, while 5 with 10 and 12 raises. The RIX is stored but not
// compared.
uint16_t TS65Support::AddLayerMapping(uint32_t rid, uint32_t rix, uint32_t master, uint32_t regular) {
    AssertThat(initialized_, kNotInitialized);
    RequireParameter(rid != kNone && rix != kNone, "Invalid RID or RIX passed in");
    RequireParameter(master != kNone && regular != kNone && master != regular,
                     "Master and Regular MVIDs are invalid or identical");
    if (const LayerMapping* found =
            firstMatch(layers_, [&](const LayerMapping& l) { return l.rid == rid; })) {
        if (found->master == master && found->regular == regular) return 1;
        ThrowException("Bad mapping found in Layer Mapping table!");
    }
    layers_.push_back({rid, rix, master, regular});
    return 1;
}

uint16_t TS65Support::FindLayerMapping(uint32_t rid, uint32_t& master, uint32_t& regular) {
    RequireParameter(rid != kNone, "Invalid RID being passed in for lookup");
    const LayerMapping* found = firstMatch(layers_, [&](const LayerMapping& l) { return l.rid == rid; });
    if (found == nullptr) return 0;
    master = found->master;
    regular = found->regular;
    return 1;
}

// The count is how many mappings to keep from the front. With five mappings, 3 removes the last
// two, and 5 or more removes nothing.
void TS65Support::DropLayerMappingsFrom(size_t count) {
    if (count < layers_.size())
        layers_.erase(layers_.begin() + static_cast<std::ptrdiff_t>(count), layers_.end());
}

uint16_t TS65Support::AddMasterSpreadMapping(uint32_t spread, uint32_t first, uint32_t second) {
    AssertThat(initialized_, kNotInitialized);
    RequireParameter(spread != kNone, kInvalidMVID);
    // A repeat with the same two values is accepted without a second entry. Different values for a
    // known spread raise, so a spread cannot end up with two answers.
    const auto* found =
        firstMatch(masterSpreads_, [&](const MasterSpreadMapping& m) { return m.spread == spread; });
    if (found != nullptr) {
        if (found->first == first && found->second == second) return 1;
        ThrowException("Bad mapping found in Master Spread Mapping table!");
    }
    masterSpreads_.push_back({spread, first, second});
    return 1;
}

uint16_t TS65Support::FindMasterPageMapping(uint32_t second, uint32_t& first) {
    const ValuePair* found = firstMatch(masterPages_, [&](const ValuePair& p) { return p.second == second; });
    if (found == nullptr) return 0;
    first = found->first;
    return 1;
}

uint16_t TS65Support::AddMasterPageMapping(uint32_t first, uint32_t second) {
    AssertThat(initialized_, kNotInitialized);
    RequireParameter(first != kNone, kInvalidMVID);
    uint32_t mapped = 0;
    if (FindMasterPageMapping(first, mapped)) {
        if (mapped == second) return 1;
        ThrowException("Bad mapping found in Master Page Mapping table!");
    }
    masterPages_.push_back({first, second});
    return 1;
}

uint16_t TS65Support::AddPage(uint32_t page) {
    AssertThat(initialized_, kNotInitialized);
    RequireParameter(page != kNone, kInvalidMVID);
    pages_.push_back(page);
    return 1;
}

// Turns a page number into a position in pages_, which holds the pages in the order they were
// added. With a first page number of 5 and three pages, 6 gives pages_[1], while 4 and 8 miss.
// Pages must therefore be added in page order.
uint16_t TS65Support::FindPageByNumber(uint32_t pageNumber, uint32_t& page) {
    const uint32_t firstPage = GetPublicationWord(kFirstPageNumberOffset);
    page = kNone;
    // The lower bound is tested first, because the unsigned subtraction would wrap round for a
    // number below the first page.
    if (pageNumber < firstPage || pageNumber - firstPage >= pages_.size()) return 0;
    page = pages_[pageNumber - firstPage];
    return 1;
}

uint16_t TS65Support::AddStoryMapping(const StoryMapping& mapping) {
    AssertThat(initialized_, kNotInitialized);
    stories_.push_back(mapping);
    return 1;
}

// Replaces an entry that is already there and never grows the table; an index past the end answers
// 0 and changes nothing.
uint16_t TS65Support::SetStoryMapping(const StoryMapping& mapping, uint32_t index) {
    AssertThat(initialized_, kNotInitialized);
    if (index >= stories_.size()) return 0;
    stories_[index] = mapping;
    return 1;
}

// Both the story and the text block must match. The index handed back is the one GetStoryMapping
// and SetStoryMapping take, so a caller can find an entry and then rewrite it. On a miss the
// outputs keep their earlier values.
uint16_t TS65Support::FindStoryMapping(uint32_t story, uint32_t textBlock, uint32_t& parentStory,
                                       uint16_t& tid, uint32_t& rid, uint32_t& index) {
    RequireParameter(story != kNone && textBlock != kNone, "Invalid RID(s) when performing a lookup");
    for (uint32_t i = 0; i < stories_.size(); ++i) {
        const StoryMapping& entry = stories_[i];
        if (entry.story != story || entry.textBlock != textBlock) continue;
        parentStory = entry.parentStory;
        tid = entry.drawingObjectTID;
        rid = entry.drawingObjectRID;
        index = i;
        return 1;
    }
    return 0;
}

uint16_t TS65Support::GetStoryMapping(uint32_t index, StoryMapping& mapping) {
    if (index >= stories_.size()) return 0;
    mapping = stories_[index];
    return 1;
}

uint16_t TS65Support::AddHcmObjectMapping(uint32_t object, uint32_t element, uint32_t entry) {
    AssertThat(initialized_, kNotInitialized);
    RequireParameter(element != 0, "Invalid MVID entry when adding Hcm Object mapping");
    hcmObjects_.push_back({object, element, entry});
    return 1;
}

// One object may be entered several times under different entry values, so the object alone does
// not settle the match.
uint16_t TS65Support::FindHcmObjectMapping(uint32_t object, uint32_t entry, uint32_t& element) {
    RequireParameter(object != 0, "Invalid HcmObjectId entry when performing a lookup");
    const auto* found = firstMatch(
        hcmObjects_, [&](const HcmObjectMapping& m) { return m.object == object && m.entry == entry; });
    if (found == nullptr) return 0;
    element = found->element;
    return 1;
}

uint16_t TS65Support::AddIndexTopicMapping(uint32_t element, uint32_t topic) {
    AssertThat(initialized_, kNotInitialized);
    RequireParameter(element != 0, "Invalid MVID entry when adding Index Topic mapping");
    indexTopics_.push_back({element, topic});
    return 1;
}

uint16_t TS65Support::FindIndexTopic(uint32_t topic, uint32_t& element) {
    RequireParameter(topic != 0, "Invalid HcmObjectId entry when performing a lookup");
    const uint32_t found = lookupFirstBySecond(indexTopics_, topic);
    if (found == kNone) return 0;
    element = found;
    return 1;
}

uint16_t TS65Support::AddColumnPositionList(MVGColumnPositionList* list, uint32_t key) {
    // The same key goes in twice. The second is then a duplicate, which keeps the list already
    // under it, and that is this very list.
    return AddColumnPositionList(list, key, key);
}

uint16_t TS65Support::AddColumnPositionList(MVGColumnPositionList* list, uint32_t firstKey,
                                            uint32_t secondKey) {
    if (!initialized_) {
        // Handed over all the same: nobody else would delete it.
        delete list;
        AssertThat(initialized_, kNotInitialized);
    }
    const uint32_t keys[] = {firstKey, secondKey};
    return columnLists_.Add(list, keys, 2);
}

uint16_t TS65Support::AddObjectLink(uint32_t key, uint32_t value) {
    objectLinks_.push_back({key, value});
    return 1;
}

// On a miss the value is set to kNone, whereas FindLayerMapping and FindStoryMapping leave their
// outputs as they were.
uint16_t TS65Support::FindObjectLink(uint32_t key, uint32_t& value) {
    const ValuePair* found = firstMatch(objectLinks_, [&](const ValuePair& p) { return p.first == key; });
    value = found != nullptr ? found->second : kNone;
    return found != nullptr ? 1 : 0;
}

uint16_t TS65Support::AddDrawingObjectPair(uint32_t first, uint32_t second) {
    drawingObjectPairs_.push_back({first, second});
    return 1;
}

uint32_t TS65Support::LookupDrawingObjectPair(uint32_t second) {
    return lookupFirstBySecond(drawingObjectPairs_, second);
}

uint16_t TS65Support::AddDOSourcePair(uint32_t first, uint32_t second) {
    sourcePairs_.push_back({first, second});
    return 1;
}

uint32_t TS65Support::LookupDOSourcePair(uint32_t second) {
    return lookupFirstBySecond(sourcePairs_, second);
}

uint16_t TS65Support::AddParaStyleName(const char* name, uint32_t element) {
    const size_t length = std::strlen(name);
    // A name that would leave no room for its terminator is refused, not cut short, since a
    // shortened name could match the wrong style in FindTOCStyle.
    if (length >= sizeof(ParagraphStyleName::name)) return 0;
    ParagraphStyleName entry{};
    // The terminator is not copied; the entry was zeroed above and the length is below the array
    // size, so a zero byte follows the name.
    std::memcpy(entry.name, name, length);
    entry.element = element;
    paragraphStyles_.push_back(entry);
    return 1;
}

uint16_t TS65Support::AddParaStyleName(IMVString* name, uint32_t element) {
    // The holder lives until the call returns, by which time the characters have been copied into
    // the entry. A null name is recorded as an empty one.
    const IMVStringPtr consumed(name);
    return AddParaStyleName(name != nullptr ? name->GrabCString() : "", element);
}

// Works in two passes over the same list: the identifier gives the style's name, then the prefixed
// name gives the table-of-contents style. In a document that is not Japanese, a style named Body
// with element 7 leads to the entry named TOC Body, and that entry's element is the answer. Both
// styles must have been added with AddParaStyleName beforehand.
uint16_t TS65Support::FindTOCStyle(uint32_t styleIdentifier, uint32_t& tocStyle) {
    const auto* style = firstMatch(paragraphStyles_,
                                   [&](const ParagraphStyleName& s) { return s.element == styleIdentifier; });
    if (style == nullptr) return 0;
    ModuleString tocName = japanese_ != 0 ? kJapaneseTOCPrefix : kTOCPrefix;
    tocName += style->name;
    const auto* toc =
        firstMatch(paragraphStyles_, [&](const ParagraphStyleName& s) { return tocName == s.name; });
    if (toc == nullptr) return 0;
    tocStyle = toc->element;
    return 1;
}

uint16_t TS65Support::AddFontName(const IMVString* name, const MVID_MVType& identifier, const TID_RIX& key) {
    return fontNames_.Add(name, identifier, key);
}

uint16_t TS65Support::FindFontName(const IMVString* name, MVID_MVType& identifier, TID_RIX& key) {
    return fontNames_.Find(name, identifier, key);
}

uint16_t TS65Support::UpdateFontName(const IMVString* name, const MVID_MVType& identifier,
                                     const TID_RIX& key) {
    return fontNames_.Update(name, identifier, key);
}

uint16_t TS65Support::FindFontStyles(const char* fontName, uint32_t& styles) {
    AssertThat(initialized_, kNotInitialized);
    return installedFonts_.Find(fontName, styles);
}

uint16_t TS65Support::AddInlineGraphic(uint16_t key, uint32_t value,
                                       const ModuleVector<uint32_t>& positions) {
    AssertThat(initialized_, kNotInitialized);
    inlineGraphics_.push_back({key, value, positions});
    return 1;
}

uint16_t TS65Support::GetInlineGraphicKey(uint32_t index, uint16_t& key) const {
    if (index >= inlineGraphics_.size()) return 0;
    key = inlineGraphics_[index].key;
    return 1;
}

uint16_t TS65Support::FindInlineGraphic(uint16_t key, uint32_t& value,
                                        ModuleVector<uint32_t>& positions) const {
    const auto* found = firstMatch(inlineGraphics_, [&](const InlineGraphic& g) { return g.key == key; });
    if (found == nullptr) return 0;
    // The positions are copied first because that can fail for want of memory; the value is then
    // still unchanged.
    positions = found->positions;
    value = found->value;
    return 1;
}

uint16_t TS65Support::AddAttributeSet(const ColourEntry& entry) {
    colourEntries_.push_back(entry);
    return 1;
}

void TS65Support::ForgetAttributeSetsFrom(uint32_t count) {
    // The test matters because resize with a larger count would append blank entries, which a
    // later search could match.
    if (count < colourEntries_.size()) colourEntries_.resize(count);
}

uint16_t TS65Support::FindAttributeSet(const ColourEntry& entry, uint32_t& element) const {
    // An RGB colour has three components, so its fourth is ignored: 10, 20, 30, 0 matches 10, 20,
    // 30, 9. Other models compare all four. Name and model must be equal as well, so the same
    // numbers under another name count as a different entry.
    const uint32_t compared = entry.model == kRGBModel ? 3 : 4;
    const auto* found = firstMatch(colourEntries_, [&](const ColourEntry& e) {
        return e.name == entry.name && e.model == entry.model &&
               std::equal(e.components, e.components + compared, entry.components);
    });
    element = found != nullptr ? found->element : kNone;
    return found != nullptr ? 1 : 0;
}

uint16_t TS65Support::AddColorKey(uint32_t identifier) {
    // The keys sit in a fixed array. Once it is full, the key is not recorded and the answer is 0.
    // Repeats are not filtered out, so each takes a slot of its own.
    if (colorKeyCount_ >= kColorKeyCapacity) return 0;
    colorKeys_[colorKeyCount_++] = identifier;
    return 1;
}

uint16_t TS65Support::HasColorKey(uint32_t identifier) const {
    for (uint32_t i = 0; i < colorKeyCount_; ++i)
        if (colorKeys_[i] == identifier) return 1;
    return 0;
}
