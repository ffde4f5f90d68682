/*
 * Turns a table stream into framework elements in two stages. MakeTable reads the definitions and
 * builds the table with its colours, strokes and fonts; rows are then built one at a time by
 * NextRow, and TakeMergedCells hands over the merged cells. elements_ and fonts_ carry the element
 * IDs of the first stage into the second, where cells and text runs look them up. The support
 * object holds the builder between calls and frees it when the next table is made.
 */
#include "kttables/KTTableBuilder.h"

#include "kttables/KTCharacterAttributes.h"
#include "kttables/KTColor.h"
#include "kttables/KTColourComponents.h"
#include "kttables/KTColourValueElements.h"
#include "kttables/KTFill.h"
#include "kttables/KTFont.h"
#include "kttables/KTFrameOptions.h"
#include "kttables/KTParagraphAttributes.h"
#include "kttables/KTStoryElements.h"
#include "kttables/KTStroke.h"
#include "kttables/KTTable.h"
#include "kttables/KTTableLists.h"
#include "kttables/KTTableMergeCell.h"
#include "kttables/KTTableRow.h"
#include "kttables/KTTableSimpleCell.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/SupportMaps.h"
#include "tsmodule/TS65ChildStory.h"
#include "tsmodule/TS65Support.h"

#include <memory>
#include <new>
#include <utility>

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr int16_t kCmykModel = 2;
constexpr int16_t kDerivedColourKind = 2;

constexpr char kElementFailure[] = "Failed to make a table element";

// Framework objects raise std::bad_alloc when the framework's memory fails;
// the pull engine expects the module's FailedAllocation.
template <typename Make>
auto failingAsModule(Make make) {
    try {
        return make();
    } catch (const std::bad_alloc&) {
        // ThrowIfNull raises the module's exception; the rethrow keeps the failure going should it
        // ever return.
        ThrowIfNull(nullptr, kElementFailure);
        throw;
    }
}

// The parent owns the child from then on; one it refuses is deleted.
void adopt(Element& parent, Element* child) { tsmodule::AddNewChild(&parent, child, kElementFailure); }

// The list is made with its first child, so a kind with no entries yields a null list and the
// parent gets no empty child.
template <typename List, typename Child>
void addTo(std::unique_ptr<List>& list, std::unique_ptr<Child> child) {
    if (!list) list.reset(new List);
    adopt(*list, child.release());
}

}  // namespace

// reader_ is built from stream_, and members are initialised in the order the class declares them,
// so stream_ has to be declared first.
KTTableBuilder::KTTableBuilder(std::unique_ptr<EmbeddedTableStream> stream)
    : stream_(std::move(stream)), reader_(stream_->Stream()), rows_(reader_, table_) {}

KTTable* KTTableBuilder::MakeTable(TS65Support& support, std::unique_ptr<EmbeddedTableStream> stream) {
    // The previous table's builder goes first, so only one is alive.
    support.SetTableObjectConverter(nullptr);
    auto* builder = new KTTableBuilder(std::move(stream));
    support.SetTableObjectConverter(builder);
    // Colours entered during the build are taken out of the support object again unless Keep is
    // reached; otherwise a failed build would leave IDs of freed elements behind.
    ColourEntriesScope colours(support);
    KTTable* table = failingAsModule([&] { return builder->makeTable(support); });
    colours.Keep();
    return table;
}

// A key with no entry, or whose entry has not been made yet, gives kNone.
uint32_t KTTableBuilder::element(uint32_t key) const {
    const auto found = elements_.find(key);
    return found == elements_.end() ? kNone : found->second;
}

KTTable* KTTableBuilder::makeTable(TS65Support& support) {
    // A stream that breaks off still makes a table of what was read; one
    // without record 27 has no rows to read.
    (void)table_.readDefinitions(reader_);
    // Colours come first because makeStrokes looks up colour IDs in elements_. The unique_ptrs own
    // the lists until the table adopts them, so an exception on the way frees them.
    std::unique_ptr<Element> colours(makeColours(support));
    std::unique_ptr<Element> strokes(makeStrokes());
    std::unique_ptr<Element> fonts(makeFonts());
    std::unique_ptr<KTTable> table(new KTTable(table_.rows, table_.columns));
    for (std::unique_ptr<Element>* list : {&fonts, &colours, &strokes})
        if (*list) adopt(*table, list->release());
    return table.release();
}

Element* KTTableBuilder::makeColours(TS65Support& support) {
    std::unique_ptr<MVGColorList> list;
    for (const kttables::KTColourEntry& entry : table_.colours) {
        const kttables::KTColourComponents components =
            kttables::colourComponents(entry.definition, entry.values);
        tsmodule::ColourEntry colour;
        colour.name.assign(entry.definition.name(), entry.definition.nameLength());
        colour.model = components.modelCode;
        std::copy_n(components.components, 4, colour.components);
        uint32_t id = kNone;
        // A colour the support object already has is used by its ID and makes no new element, so
        // several keys can lead to one element.
        if (!support.FindAttributeSet(colour, id)) {
            std::unique_ptr<KTColor> made(new KTColor(entry.definition));
            if (entry.definition.model() == kCmykModel)
                adopt(*made, new KTCMYK(entry.values));
            else
                adopt(*made, new KTRGB(entry.values));
            // The base is found only if its own entry came earlier in the loop; otherwise the
            // lookup gives kNone.
            if (entry.definition.kind() == kDerivedColourKind && entry.definition.baseColourKey() != 0)
                made->SetBaseColor(element(entry.definition.baseColourKey()));
            id = made->GetID();
            addTo(list, std::move(made));
            colour.element = id;
            // Entered only after the list has taken the element, so that no entry names a colour
            // the list refused.
            support.AddAttributeSet(colour);
        }
        elements_.emplace(entry.key, id);
    }
    return list.release();
}

Element* KTTableBuilder::makeStrokes() {
    std::unique_ptr<MVGStrokeList> list;
    for (const auto& [key, record] : table_.strokes) {
        std::unique_ptr<KTStroke> stroke(new KTStroke(record, element(record.colourKey())));
        // Strokes share elements_ with the colours, and emplace keeps the first entry for a key,
        // so keys have to differ across both kinds.
        elements_.emplace(key, stroke->GetID());
        addTo(list, std::move(stroke));
    }
    return list.release();
}

Element* KTTableBuilder::makeFonts() {
    std::unique_ptr<MVGFontList> list;
    for (const kttables::KTFontEntry& entry : table_.fonts) {
        std::unique_ptr<KTFont> font(new KTFont(entry));
        // Fonts are looked up by position and not by key, so this order has to follow
        // table_.fonts.
        fonts_.push_back(font->GetID());
        addTo(list, std::move(font));
    }
    return list.release();
}

// The cell's story: the parent always, the text with its runs when the cell
// has any. A run whose format is unknown is made without attributes.
Element* KTTableBuilder::makeStory(const kttables::KTTextLayout& text) const {
    std::unique_ptr<KTParentStory> parent(new KTParentStory);
    if (text.bytes.empty()) return parent.release();
    std::unique_ptr<TS65ChildStory> child(new TS65ChildStory(TS65ChildStory::HoldText(
        text.bytes.data(), static_cast<uint32_t>(text.bytes.size()), "Failed to hold a cell's text")));
    std::unique_ptr<KTParagraphRunList> paragraphs;
    for (const kttables::KTParagraphSpan& span : text.paragraphs) {
        std::unique_ptr<KTParagraphRun> run(new KTParagraphRun(span.start, span.end));
        adopt(*run, new KTParagraphAttributes(span.format));
        addTo(paragraphs, std::move(run));
    }
    std::unique_ptr<KTCharacterRunList> characters;
    for (const kttables::KTByteRun& byteRun : text.characterRuns) {
        std::unique_ptr<KTCharacterRun> run(new KTCharacterRun(byteRun.start, byteRun.end));
        // A missing key and an unknown one both end up as end(), so one test covers them.
        const auto format =
            byteRun.formatKey ? table_.formats.find(*byteRun.formatKey) : table_.formats.end();
        if (format != table_.formats.end()) {
            const int32_t reference = format->second.fontReference();
            // Negative references count fonts from one: -2 gives fonts_[1], the second font. Zero,
            // a positive reference or one past the last font gives kNone.
            const uint32_t font =
                reference < 0 && uint32_t(-reference) <= fonts_.size() ? fonts_[-reference - 1] : kNone;
            adopt(*run, new KTCharacterAttributes(format->second, element(format->second.colourKey()), font));
        }
        addTo(characters, std::move(run));
    }
    if (paragraphs) adopt(*child, paragraphs.release());
    if (characters) adopt(*child, characters.release());
    adopt(*parent, child.release());
    return parent.release();
}

KTTableRow* KTTableBuilder::NextRow() {
    return failingAsModule([this] { return nextRow(); });
}

KTTableRow* KTTableBuilder::nextRow() {
    std::optional<kttables::KTRowPlan> plan = rows_.nextRow();
    if (!plan) return nullptr;
    std::unique_ptr<KTTableRow> row(new KTTableRow(plan->index, plan->height));
    std::unique_ptr<KTTableCellList> cells;
    for (const kttables::KTCellContent& content : plan->cells) {
        const kttables::KTCellPlan& cellPlan = content.plan;
        // A border without a key and one whose key is unknown both give kNone.
        auto stroke = [&](const std::optional<uint32_t>& key) { return key ? element(*key) : kNone; };
        const KTCellStrokes strokes{stroke(cellPlan.borders.top), stroke(cellPlan.borders.bottom),
                                    stroke(cellPlan.borders.left), stroke(cellPlan.borders.right)};
        std::unique_ptr<KTTableSimpleCell> cell(new KTTableSimpleCell(cellPlan.record, strokes));
        if (cellPlan.fill) {
            const uint32_t colour = element(cellPlan.fill->baseColourKey);
            // A fill whose colour is unknown is left out.
            if (colour != kNone) adopt(*cell, new KTFill(colour, cellPlan.fill->tint));
        }
        adopt(*cell, new KTFrameOptions(table_.rowExtra, table_.columnExtra, cellPlan.verticalAlignmentCode));
        adopt(*cell, makeStory(content.text));
        addTo(cells, std::move(cell));
    }
    if (cells) adopt(*row, cells.release());
    return row.release();
}

KTTableMergeCellList* KTTableBuilder::TakeMergedCells() {
    if (mergedCellsTaken_ || rows_.mergedCells().empty()) return nullptr;
    // Set before the list is built, so a call that fails still counts as the one that took the
    // cells.
    mergedCellsTaken_ = true;
    return failingAsModule([this] {
        std::unique_ptr<KTTableMergeCellList> list(new KTTableMergeCellList);
        for (const kttables::KTMergedCell& merged : rows_.mergedCells()) adopt(*list, new KTTableMergeCell(merged));
        return list.release();
    });
}
