// The layer suite as the selection answers it whatever is selected: nothing,
// text or table cells, through the abstract selection's integrator.
#include "LayersPanelFixture.h"
#include "harness/Selection.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/GuideSelection.h"
#include "lintel/ICommand.h"
#include "lintel/IHierarchy.h"
#include "lintel/ISelection.h"
#include "selection/ILayerSuite.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace stratafold {
namespace {

// Layers One, Two, Three (active). A story runs through frames 20, 21 and 22,
// four characters each ("Firs", "t\rOt", "her\r"), one frame per layer; the
// table frame 23 lies on Two, the rectangle 24 on One.
constexpr const char* kDocument = R"({"hostdoc": 1, "activeLayer": 3,
  "layers": [{"uid": 1, "name": "One"}, {"uid": 2, "name": "Two"}, {"uid": 3, "name": "Three"}],
  "spreads": [{"uid": 5, "pages": [10]}],
  "pages": [{"uid": 10, "items": [
    {"uid": 20, "frame": [0, 0, 100, 20], "story": 300, "lines": [4], "layer": 1},
    {"uid": 21, "frame": [0, 30, 100, 50], "story": 300, "lines": [4], "layer": 2},
    {"uid": 22, "frame": [0, 60, 100, 80], "story": 300, "lines": [4], "layer": 3},
    {"uid": 23, "table": [0, 90, 60, 120], "rows": 2, "columns": 2, "layer": 2},
    {"uid": 24, "rect": [0, 130, 10, 140], "layer": 1}]}],
  "stories": [{"uid": 300, "paragraphs": ["First", "Other"]}]})";

struct LayerSuites : LayersPanelFixture {
    void SetUp() override {
        LayersPanelFixture::SetUp();
        open(kDocument);
    }
    static InterfacePtr<ISelectionUtils> selection() {
        return InterfacePtr<ISelectionUtils>(
            static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
    }
    static InterfacePtr<ILayerSuite> suite() {
        return InterfacePtr<ILayerSuite>(static_cast<ILayerSuite*>(selection()->QuerySuite(kLayerSuiteIID)));
    }
    static InterfacePtr<ITSUnknown> view() {
        const InterfacePtr<ILayoutUtils> layout(
            static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
        return InterfacePtr<ITSUnknown>(layout->QueryFrontView());
    }
    void selectText(std::int32_t start, std::int32_t end) const {
        selection()->SelectText(built.database, built.uid(300), start, end);
    }
    void selectCells() const {
        const UID frame = built.uid(23);
        selection()->SelectTableCells(built.database, &frame, 1);
    }
    static std::int32_t textRanges() {
        const InterfacePtr<ITextSelection> text(CreateObject<ITextSelection>(kTextSelectionBoss));
        return text ? text->CountRanges() : -1;
    }
    static std::int32_t tableFrames() {
        const InterfacePtr<ITableSelection> table(CreateObject<ITableSelection>(kTableSelectionBoss));
        return table ? table->CountFrames() : -1;
    }
    std::vector<UID> collected() const {
        LayerUIDList layers;
        suite()->CollectLayers(layers);
        return {layers.begin(), layers.end()};
    }
    // The selected items by their described UIDs.
    std::vector<std::uint32_t> selectedItems() const {
        std::vector<std::uint32_t> items;
        for (std::int32_t i = 0; i < selection()->CountSelected(); ++i)
            for (const std::uint32_t described : {20u, 21u, 22u, 23u, 24u})
                if (built.uid(described) == selection()->GetSelected(i)) items.push_back(described);
        return items;
    }
};

// With nothing selected a layer's items can be selected; nothing else happens.
TEST_F(LayerSuites, WithNothingSelectedOnlySelectingALayerDoesAnything) {
    ASSERT_TRUE(suite());
    EXPECT_TRUE(collected().empty());
    EXPECT_EQ(suite()->MoveOrCopy(built.uid(1), built.uid(2), view().get(), kReplaceSelection, kFalse),
              kSuccess);
    suite()->DeselectOnLayer(built.uid(1), view().get(), kFalse);
    EXPECT_TRUE(selectedItems().empty());
    suite()->SelectOnLayer(built.uid(1), view().get(), kFalse, kReplaceSelection);
    EXPECT_EQ(selectedItems(), (std::vector<std::uint32_t>{20, 24}));
    EXPECT_EQ(active(), built.uid(1)) << "the active layer follows";
}

// Text and cells collect no layers and select or move nothing.
TEST_F(LayerSuites, TextAndCellsHoldNoLayersToSelectOrMove) {
    for (const bool text : {true, false}) {
        if (text)
            selectText(0, 6);
        else
            selectCells();
        EXPECT_TRUE(collected().empty()) << text;
        EXPECT_EQ(suite()->MoveOrCopy(built.uid(2), built.uid(1), view().get(), kReplaceSelection, kTrue),
                  kSuccess);
        suite()->SelectOnLayer(built.uid(1), view().get(), kFalse, kReplaceSelection);
        EXPECT_TRUE(selectedItems().empty()) << text;
        EXPECT_EQ(text ? textRanges() : tableFrames(), 1) << "still selected";
    }
}

// The text leaves the selection when a frame from the one holding its start
// to the one holding its end lies on the layer.
TEST_F(LayerSuites, DeselectingALayerLetsGoOfTextThroughItsFrames) {
    const struct {
        std::int32_t start, end;
        std::uint32_t layer;
        bool kept;
    } cases[] = {
        {0, 2, 1, false},                      // inside the first frame
        {0, 2, 2, true},                       // another frame's layer
        {1, 10, 2, false},                     // the middle frame of the run
        {5, 6, 3, true},                       // the second frame only
        {9, 9, 3, false},                      // a caret in the last frame
        {9, 9, 1, true},   {6, 12, 3, false},  // to the story's end
    };
    for (const auto& c : cases) {
        selectText(c.start, c.end);
        ASSERT_EQ(textRanges(), 1);
        suite()->DeselectOnLayer(built.uid(c.layer), view().get(), kFalse);
        EXPECT_EQ(textRanges(), c.kept ? 1 : 0) << c.start << "-" << c.end << " on layer " << c.layer;
    }
    selectText(0, 2);
    suite()->DeselectOnLayer(built.uid(1), nullptr, kFalse);
    EXPECT_EQ(textRanges(), 1) << "no view, nothing done";
}

TEST_F(LayerSuites, DeselectingATablesLayerLetsGoOfItsCells) {
    for (const std::uint32_t layer : {1u, 3u, 2u}) {
        selectCells();
        suite()->DeselectOnLayer(built.uid(layer), view().get(), kFalse);
        EXPECT_EQ(tableFrames(), layer == 2 ? 0 : 1) << layer;
    }
}

// Page items never lie among a layer's guides: deselecting what lies there
// keeps the items, text and cells of the layer selected.
TEST_F(LayerSuites, DeselectingALayersGuidesKeepsItsItemsTextAndCells) {
    const struct {
        const char* what;
        std::function<void(LayerSuites&)> select;
        std::uint32_t layer;
    } cases[] = {
        {"items", [](LayerSuites& t) { ASSERT_TRUE(harness::DocumentBuilder::Select(t.built, {24})); }, 1},
        {"text", [](LayerSuites& t) { t.selectText(0, 2); }, 1},
        {"cells", [](LayerSuites& t) { t.selectCells(); }, 2},
    };
    for (const auto& c : cases) {
        c.select(*this);
        suite()->DeselectOnLayer(built.uid(c.layer), view().get(), kTrue);
        EXPECT_EQ(selectedItems().size() + static_cast<std::size_t>(textRanges() + tableFrames()), 1u)
            << c.what;
        suite()->DeselectOnLayer(built.uid(c.layer), view().get(), kFalse);
        EXPECT_EQ(selectedItems().size() + static_cast<std::size_t>(textRanges() + tableFrames()), 0u)
            << c.what;
    }
}

// While the selection works on guides, copies go to the source layer's part
// for guides, which takes no page items: the copy fails and changes nothing.
// A move makes no copies and goes ahead.
TEST_F(LayerSuites, CopyingWhileTheSelectionWorksOnGuidesMakesNoPageItems) {
    const InterfacePtr<IHierarchy> page(
        static_cast<IHierarchy*>(built.database->Instantiate(built.uid(10), kHierarchyIID)));
    const std::int32_t before = page->GetChildCount();
    const auto layerOf24 = [&] {
        return harness::QueryUtility<ILayerUtils>()->GetItemLayer({built.database, built.uid(24)});
    };
    for (const bool copy : {true, false}) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(built, {24}));
        InterfacePtr<IBoolData>(suite().get(), kGuideSelectionIID)->Set(kTrue);
        const ErrorCode result = suite()->MoveOrCopy(built.uid(1), built.uid(2), view().get(),
                                                     kReplaceSelection, copy ? kTrue : kFalse);
        EXPECT_EQ(result == kSuccess, !copy) << copy;
        EXPECT_EQ(page->GetChildCount(), before) << copy;
        EXPECT_EQ(layerOf24(), built.uid(copy ? 1 : 2)) << copy;
    }
}

// Hiding or locking the layer whose frame shows the selected text clears the
// text selection; another layer's switch keeps it.
TEST_F(LayerSuites, HidingOrLockingTheTextsLayerClearsTheTextSelection) {
    const struct {
        ClassID command;
        std::uint32_t layer;
        bool kept;
    } cases[] = {{kShowLayerCmdBoss, 2, false}, {kLockLayerCmdBoss, 2, false}, {kShowLayerCmdBoss, 3, true}};
    for (const auto& c : cases) {
        selectText(4, 6);
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(c.command));
        ASSERT_TRUE(command);
        command->SetTarget(built.database);
        const UID layer = built.uid(c.layer);
        command->SetItemList(&layer, 1);
        InterfacePtr<IBoolData> yes(command.get(), kBoolDataIID);
        yes->Set(c.command == kLockLayerCmdBoss ? kTrue : kFalse);
        ASSERT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
        EXPECT_EQ(textRanges(), c.kept ? 1 : 0) << c.command.Get() << " on layer " << c.layer;
        ASSERT_TRUE(session->Undo());
    }
}

}  // namespace
}  // namespace stratafold
