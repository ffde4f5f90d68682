/*
 * Builds the child elements of a paragraph from raw records: its attributes with two rules and
 * their strokes, hyphenation, justification and tabs. Each child gets its own copy of the bytes it
 * reads, so the source records need not outlive the call. Most take a primary and a secondary
 * record, which are copied together as a pair.
 */
#include "tsmodule/ParagraphChildren.h"

#include "RecordFields.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/MappedIdentifier.h"
#include "tsmodule/ParagraphRecord.h"
#include "tsmodule/RecordPair.h"
#include "tsmodule/SupportUse.h"
#include "tsmodule/TS65HyphenationAttributes.h"
#include "tsmodule/TS65JustificationAttributes.h"
#include "tsmodule/TS65ParagraphAttributes.h"
#include "tsmodule/TS65ParagraphRule.h"
#include "tsmodule/TS65Stroke.h"
#include "tsmodule/TS65Tab.h"

#include <algorithm>
#include <new>

using record_fields::s16;
using record_fields::u16;
using record_fields::u32;
using record_fields::u8;

namespace paragraph_children {
namespace {

constexpr char kCopyFailure[] = "Allocation failed on the paragraph record";

// Keeps a null record null, so an absent record is not turned into a bad pointer by adding the
// offset.
const uint8_t* at(const uint8_t* record, uint32_t offset) {
    return record != nullptr ? record + offset : nullptr;
}

// The colour is stored as a 16-bit table word and must be mapped to an identifier; the other
// fields are taken as they are.
StrokeFields ruleStroke(const uint8_t* rule) {
    StrokeFields stroke;
    stroke.color = tsmodule::MappedIdentifier(*tsmodule::SupportUse(), tsmodule::kColorTableWord,
                                              u16(rule, rule_record::kColor));
    stroke.style = u8(rule, rule_record::kStyle);
    stroke.tint = u16(rule, rule_record::kTint);
    stroke.background = u8(rule, rule_record::kTransparency);
    stroke.weight = u32(rule, rule_record::kWeight);
    return stroke;
}

void addRule(Element& attributes, const uint8_t* primary, const uint8_t* secondary) {
    auto pair = tsmodule::CopyPair(primary, secondary, rule_record::kSize, kCopyFailure);
    // The stroke must be read before the pair is moved into the rule, since the pointer is empty
    // afterwards.
    const StrokeFields stroke = ruleStroke(pair.get());
    auto* rule = tsmodule::AddNewChild(&attributes, new (std::nothrow) TS65ParagraphRule(std::move(pair)),
                                       "Failed to make a paragraph rule");
    tsmodule::AddNewChild(rule, new (std::nothrow) TS65Stroke(stroke), "Failed to make a rule's stroke");
}

}  // namespace

void AddParagraphAttributes(Element& parent, const uint8_t* primary, const uint8_t* secondary) {
    auto pair = tsmodule::CopyPair(primary, secondary, paragraph_record::kSize, kCopyFailure);
    auto* attributes =
        tsmodule::AddNewChild(&parent, new (std::nothrow) TS65ParagraphAttributes(std::move(pair)),
                              "Failed to make the paragraph attributes");
    // The rules lie inside the paragraph record at these two offsets. The order here sets the
    // order of the children: above, then below.
    for (const uint32_t rule : {paragraph_record::kRuleAbove, paragraph_record::kRuleBelow})
        addRule(*attributes, at(primary, rule), at(secondary, rule));
}

// Copies the whole paragraph record, as the justification attributes do, so the elements share no
// buffer.
void AddHyphenationAttributes(Element& parent, const uint8_t* primary, const uint8_t* secondary) {
    auto pair = tsmodule::CopyPair(primary, secondary, paragraph_record::kSize, kCopyFailure);
    tsmodule::AddNewChild(&parent, new (std::nothrow) TS65HyphenationAttributes(std::move(pair)),
                          "Failed to make the hyphenation attributes");
}

void AddJustificationAttributes(Element& parent, const uint8_t* primary, const uint8_t* secondary) {
    auto pair = tsmodule::CopyPair(primary, secondary, paragraph_record::kSize, kCopyFailure);
    tsmodule::AddNewChild(&parent, new (std::nothrow) TS65JustificationAttributes(std::move(pair)),
                          "Failed to make the justification attributes");
}

// A count of 0 still adds an empty list.
void AddTabList(Element& parent, const uint8_t* entries, uint32_t count) {
    auto* list =
        tsmodule::AddNewChild(&parent, new (std::nothrow) MVGTabList, "Allocation failed on tab list!");
    // The count is capped at the table's capacity, so a larger one cannot carry the reads past the
    // last entry.
    for (uint32_t i = 0; i < std::min(count, tab_entry::kCapacity); ++i) {
        auto entry = tsmodule::CopyBytes(entries + i * tab_entry::kSize, tab_entry::kSize, kCopyFailure);
        tsmodule::AddNewChild(list, new (std::nothrow) TS65Tab(std::move(entry)), "Failed to make a tab");
    }
}

}  // namespace paragraph_children
