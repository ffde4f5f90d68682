// The Show/Hide Buttons panel on the test plug-in's actions panel: one row per
// button name with the action's state for it, the three state buttons for the
// selected rows, and the whole list written back on every change.
#include "DataPanelFixture.h"
#include "FieldsTreeViewAdapter.h"
#include "IntNodeID.h"
#include "lintel/ISubject.h"
#include "trellis/IEventHandler.h"
#include "lintel/inspect/CommandsControl.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ks = knobwell_sample;
using knobwell::IntNodeID;

constexpr WidgetID kShow = 0x14696, kHide = 0x14697, kIgnore = 0x14698;
// "Go" shows "Tip" and hides "Gone", a name no button has; "Stop" names two
// buttons, the first of them inside a group; the fixture selects "Go".
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "ShowHide",
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {
      "click": [{"kind": "showHide", "fields": [["Tip", 1], ["Gone", 0]]}, {"kind": "exit"}]}},
    {"uid": 25, "group": "Pair", "items": [
      {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]}]},
    {"uid": 22, "button": "Tip", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 80]},
    {"uid": 23, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 120]}
  ]}]})";

using Fields = std::vector<std::pair<std::wstring, std::int32_t>>;

class ShowHideButtons : public knobwell_testing::DataPanelFixture {
protected:
    ShowHideButtons() : DataPanelFixture(kDocument) {}

    void SetUp() override {
        DataPanelFixture::SetUp();
        if (!HasFatalFailure()) selectRow(0);
    }

    InterfacePtr<IFieldsTreeViewAdapter> adapter() const {
        return InterfacePtr<IFieldsTreeViewAdapter>(static_cast<IFieldsTreeViewAdapter*>(
            widget(knobwell::kFieldsTree)->QueryInterface(ITreeViewHierarchyAdapter::kDefaultIID)));
    }
    // The tree's rows as they show: each row widget's name and icon state.
    std::vector<std::pair<std::wstring, std::int32_t>> shownRows() const {
        std::vector<std::pair<std::wstring, std::int32_t>> rows;
        const auto rowMgr = part<ITreeViewMgr>(knobwell::kFieldsTree);
        const auto fields = adapter();
        for (std::int32_t n = 0; n < fields->GetNumChildren(fields->GetRootNode()); ++n) {
            IControlView* row = rowMgr->QueryWidgetForNode(IntNodeID::Make(n));
            const InterfacePtr<IPanelControlData> children(row, IPanelControlData::kDefaultIID);
            if (!children) return rows;
            rows.emplace_back(harness::Ui::Text(children->FindWidget(knobwell::kFieldRowName)),
                              harness::Ui::State(children->FindWidget(knobwell::kFieldRowIcon)));
        }
        return rows;
    }
    // A user's press on a row, with the keys held.
    void clickField(std::int32_t n, std::uint32_t modifiers) {
        const InterfacePtr<IEventHandler> handler(
            part<ITreeViewMgr>(knobwell::kFieldsTree)->QueryWidgetForNode(IntNodeID::Make(n)),
            IEventHandler::kDefaultIID);
        ASSERT_TRUE(handler) << n;
        EXPECT_TRUE(handler->HandleEvent(WidgetEvent{WidgetEventKind::ButtonDown, TSPoint{60, 5}, 0, modifiers}));
        harness::Ui::RunMessages();
    }
    void selectField(std::int32_t n) {
        part<ITreeViewController>(knobwell::kFieldsTree)->Select(IntNodeID::Make(n));
        harness::Ui::RunMessages();
    }
    // What the action stores, read back from the model.
    Fields stored() const {
        const auto action = data(0);
        Fields fields;
        for (std::int32_t n = 0; action && n < action->GetFieldCount(); ++n) {
            TSString name;
            std::int32_t state = -1;
            action->GetField(n, &name, &state);
            fields.emplace_back(name.GrabTString(), state);
        }
        return fields;
    }
    // The user selects the button and its action again.
    void comeBack() {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, {20}));
        harness::Ui::RunMessages();
        selectRow(0);
    }
    // A press of one of the state buttons, as the button tells it.
    void press(WidgetID button) {
        const InterfacePtr<ISubject> subject(widget(button), ISubject::kDefaultIID);
        ASSERT_TRUE(subject);
        subject->Change(kTurnedOnMessage, kButtonProtocol);
        harness::Ui::RunMessages();
    }
    // The row's icon; the rows are made again at every load.
    InterfacePtr<ITriStateControlData> rowIcon(std::int32_t row) const {
        const InterfacePtr<IPanelControlData> children(
            part<ITreeViewMgr>(knobwell::kFieldsTree)->QueryWidgetForNode(IntNodeID::Make(row)),
            IPanelControlData::kDefaultIID);
        return InterfacePtr<ITriStateControlData>(children ? children->FindWidget(knobwell::kFieldRowIcon) : nullptr,
                                                  ITriStateControlData::kDefaultIID);
    }
    bool buttonsEnabled(bool enabled) const {
        for (const WidgetID button : {kShow, kHide, kIgnore})
            if (harness::Ui::IsEnabled(widget(button).get()) != enabled) return false;
        return true;
    }
};

constexpr std::int32_t kOn = ITriStateControlData::kSelected, kOff = ITriStateControlData::kDeselected,
                       kMixed = ITriStateControlData::kMixed;

TEST_F(ShowHideButtons, EachNameIsOneRowShowingTheStoredState) {
    // Rows in document order, the first "Stop" standing for both; a name the
    // action never mentioned is left alone (the mixed icon).
    EXPECT_EQ(shownRows(), (std::vector<std::pair<std::wstring, std::int32_t>>{
                               {L"Go", kMixed}, {L"Stop", kMixed}, {L"Tip", kOn}}));
    // Vectors do not cross from the plug-in into the test: the rows are read
    // one by one.
    const auto fields = adapter();
    EXPECT_EQ(std::wstring(fields->GetNodeName(IntNodeID::Make(1)).GrabTString()), L"Stop");
    EXPECT_EQ(fields->GetNodeState(IntNodeID::Make(1)), knobwell::kIgnoreField);
    EXPECT_EQ(fields->GetNodeState(IntNodeID::Make(2)), knobwell::kShowField);
}

TEST_F(ShowHideButtons, TheStateButtonsFollowTheTreesSelection) {
    EXPECT_TRUE(buttonsEnabled(false)) << "no row selected";
    selectField(1);
    EXPECT_TRUE(buttonsEnabled(true));
    part<ITreeViewController>(knobwell::kFieldsTree)->DeselectAll();
    harness::Ui::RunMessages();
    EXPECT_TRUE(buttonsEnabled(false));
}

TEST_F(ShowHideButtons, AStateButtonSetsTheSelectedRowAndWritesTheWholeListOnce) {
    selectField(1);  // selecting writes the list as it stands: "Gone" goes
    EXPECT_EQ(stored(), (Fields{{L"Go", 2}, {L"Stop", 2}, {L"Tip", 1}}));
    const struct {
        WidgetID button;
        std::int32_t state, icon;
    } cases[] = {{kHide, 0, kOff}, {kShow, 1, kOn}, {kIgnore, 2, kMixed}};
    for (const auto& c : cases) {
        const std::int32_t before = LintelUndoCount();
        press(c.button);
        EXPECT_EQ(LintelUndoCount(), before + 1) << c.state;
        EXPECT_EQ(stored(), (Fields{{L"Go", 2}, {L"Stop", c.state}, {L"Tip", 1}})) << c.state;
        EXPECT_EQ(shownRows()[1].second, c.icon) << c.state;
    }
    // Undo takes the last write back; coming back to the action shows it as it is.
    undo(0);
    EXPECT_EQ(stored(), (Fields{{L"Go", 2}, {L"Stop", 1}, {L"Tip", 1}}));
    EXPECT_EQ(shownRows()[1].second, kOn);
}

TEST_F(ShowHideButtons, ClickedRowsAreSetTogetherByOneStateButtonInOneWrite) {
    clickField(0, 0);
    clickField(2, kControlModifier);
    EXPECT_EQ(part<ITreeViewController>(knobwell::kFieldsTree)->CountSelectedItems(), 2);
    const std::int32_t before = LintelUndoCount();
    press(kHide);
    EXPECT_EQ(LintelUndoCount(), before + 1) << "one write for both rows";
    EXPECT_EQ(stored(), (Fields{{L"Go", 0}, {L"Stop", 2}, {L"Tip", 0}}));
    EXPECT_EQ(shownRows(), (std::vector<std::pair<std::wstring, std::int32_t>>{
                               {L"Go", kOff}, {L"Stop", kMixed}, {L"Tip", kOff}}));
    // Shift spans the rows from the last clicked one; one Show sets all three.
    clickField(0, kShiftModifier);
    const std::int32_t spanned = LintelUndoCount();
    press(kShow);
    EXPECT_EQ(LintelUndoCount(), spanned + 1);
    EXPECT_EQ(stored(), (Fields{{L"Go", 1}, {L"Stop", 1}, {L"Tip", 1}}));
    undo(0);
    EXPECT_EQ(stored(), (Fields{{L"Go", 0}, {L"Stop", 2}, {L"Tip", 0}})) << "one undo takes all three back";
}

TEST_F(ShowHideButtons, ARowIconClickWritesItsState) {
    for (const auto& [iconState, state] : {std::pair{kOff, 0}, std::pair{kOn, 1}, std::pair{kMixed, 2}}) {
        const auto icon = rowIcon(0);
        ASSERT_TRUE(icon);
        icon->SetState(static_cast<ITriStateControlData::State>(iconState));
        harness::Ui::RunMessages();
        EXPECT_EQ(stored().front(), (std::pair<std::wstring, std::int32_t>{L"Go", state}));
    }
}

TEST_F(ShowHideButtons, TheAdapterAnswersAFlatListAndIgnoresForeignNodes) {
    const auto fields = adapter();
    const NodeID root = fields->GetRootNode();
    EXPECT_EQ(fields->GetNumChildren(root), 3);
    EXPECT_EQ(fields->GetParentNode(IntNodeID::Make(2)), root);
    EXPECT_FALSE(fields->GetParentNode(root).IsValid());
    EXPECT_FALSE(fields->GetNthChild(root, 3).IsValid());
    EXPECT_EQ(fields->GetNumChildren(IntNodeID::Make(0)), 0);
    // A row past the end, the generic node and another tree's node name no row.
    for (const NodeID& node : {IntNodeID::Make(3), fields->GetGenericNodeID(),
                               NodeID::Make<knobwell::BehaviorNodeID>(knobwell::BehaviorNodeID::kAction, 0)}) {
        fields->SetNodeState(node, 0);
        EXPECT_EQ(fields->GetNodeState(node), knobwell::kIgnoreField);
        EXPECT_EQ(std::wstring(fields->GetNodeName(node).GrabTString()), L"");
    }
    EXPECT_EQ(fields->GetNodeState(IntNodeID::Make(2)), knobwell::kShowField);
}

// Seeded random steps: a row chosen, a state button pressed, a row icon set,
// an undo (the button and the action chosen again, as a user comes back).
// After each the action holds exactly what the rows show.
TEST_F(ShowHideButtons, AStormOfStepsLeavesTheActionAsTheRowsShow) {
    std::mt19937 random(20261215);
    const std::int32_t built = LintelUndoCount();
    const WidgetID buttons[] = {kShow, kHide, kIgnore};
    const std::pair<std::wstring, std::int32_t> names[] = {{L"Go", 0}, {L"Stop", 1}, {L"Tip", 2}};
    selectField(0);
    const int kSteps = testing_support::testDepth(120, 1200);
    for (int step = 0; step < kSteps; ++step) {
        switch (random() % 4) {
        case 0:
            selectField(static_cast<std::int32_t>(random() % 3));
            break;
        case 1:
            press(buttons[random() % 3]);
            break;
        case 2: {
            const auto icon = rowIcon(static_cast<std::int32_t>(random() % 3));
            ASSERT_TRUE(icon) << step;
            icon->SetState(static_cast<ITriStateControlData::State>(random() % 3));
            break;
        }
        default:
            // Only the panel's own writes are undone, never the document's making.
            if (LintelUndoCount() > built) {
                ASSERT_TRUE(session.Undo());
            }
            harness::Ui::RunMessages();
            comeBack();
        }
        harness::Ui::RunMessages();
        const auto rows = shownRows();
        ASSERT_EQ(rows.size(), 3u) << step;
        const Fields fields = stored();
        // Until the first write the action still holds its own list.
        if (fields.size() != 3) continue;
        for (const auto& [name, row] : names) {
            const std::int32_t icon = rows[static_cast<std::size_t>(row)].second;
            const std::int32_t state = icon == kOn ? 1 : icon == kOff ? 0 : 2;
            EXPECT_EQ(fields[static_cast<std::size_t>(row)], (std::pair{name, state})) << step;
        }
    }
}

// The panel painted with the Show/Hide Buttons panel shown: pngcheck accepts
// the file, and each row's icon is, pixel for pixel, the picture of its state
// that python3-pefile takes out of the plug-in.
const char* const kCompareIcons = R"(
import io
from PIL import Image
shot = Image.open(sys.argv[2]).convert('RGBA')
print('%dx%d' % shot.size if shot.size[0] >= 211 else 'small')
for spec in sys.argv[3:]:
    number, left, top, right, bottom = (int(v) for v in spec.split(','))
    icon = Image.open(io.BytesIO(resources[(579, number)])).convert('RGBA')
    inked = [(x, y) for x in range(icon.size[0]) for y in range(icon.size[1]) if icon.getpixel((x, y))[3] == 255]
    def same(dx, dy):
        return all(shot.getpixel((left + dx + x, top + dy + y))[:3] == icon.getpixel((x, y))[:3] for x, y in inked)
    print(number, any(same(dx, dy) for dx in range(0, right - left - icon.size[0] + 1)
                      for dy in range(0, bottom - top - icon.size[1] + 1)))
)";

TEST_F(ShowHideButtons, ThePictureShowsEachRowsStateIcon) {
    const InterfacePtr<IControlView> panel(widget(0x15950), IControlView::kDefaultIID);
    ASSERT_TRUE(panel);
    const TSRect size = panel->GetFrame();
    EXPECT_EQ(size.right - size.left, 211.0);
    EXPECT_EQ(size.bottom - size.top, 90.0);
    selectField(0);
    press(kHide);  // the rows: hide, ignore, show
    const testing_support::TempDir folder(L"show-hide-picture");
    const auto file = folder / L"showhide.png";
    ASSERT_TRUE(ui.Render(ks::kActionsPanel, file));
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    std::vector<std::string> arguments{testing_support::hostPath(harness::HostSession::plugin(L"Knobwell.dll")),
                                       testing_support::hostPath(file)};
    const auto rowMgr = part<ITreeViewMgr>(knobwell::kFieldsTree);
    for (const auto& [row, icon] : {std::pair{0, 2701}, std::pair{1, 2702}, std::pair{2, 2700}}) {
        const InterfacePtr<IPanelControlData> children(rowMgr->QueryWidgetForNode(IntNodeID::Make(row)),
                                                       IPanelControlData::kDefaultIID);
        ASSERT_TRUE(children);
        const TSRect at = windowFrame(children->FindWidget(knobwell::kFieldRowIcon));
        arguments.push_back(std::to_string(icon) + "," + std::to_string(int(at.left)) + "," +
                            std::to_string(int(at.top)) + "," + std::to_string(int(at.right)) + "," +
                            std::to_string(int(at.bottom)));
    }
    const auto read = testing_support::runPython(std::string(testing_support::kLoadPlugInResources) + kCompareIcons,
                                                 arguments);
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_NE(read.output.find("2701 True\n2702 True\n2700 True\n"), std::string::npos) << read.output;
    EXPECT_EQ(read.output.find("small"), std::string::npos) << read.output;
}

}  // namespace
