// The Layers list over a built document: one row per user layer, topmost
// first, the active layer's row selected, and what
// clicks on rows, eyes, pencils and the two buttons do to the document.
#include "dialog/LayerOptionsIDs.h"
#include "harness/DialogScript.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "harness/Ui.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/IHyperlinks.h"
#include "lintel/IIntData.h"
#include "lintel/ILayers.h"
#include "lintel/ISelection.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "lintel/SessionPreferences.h"
#include "panel/LayerOptionsDialog.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "tests/LayersPanelFixture.h"
#include "trellis/IActionComponent.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetUtilities.h"
#include "trellis/inspect/Dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace stratafold;

// Bottom first: Guides (the host's own, not listed), Back (hidden), Art
// (locked, holds an item), Text (active), Notes.
constexpr const char* kDocument = R"({"hostdoc": 1, "activeLayer": 4,
  "layers": [{"uid": 1, "name": "Guides", "user": false}, {"uid": 2, "name": "Back", "visible": false},
             {"uid": 3, "name": "Art", "locked": true}, {"uid": 4, "name": "Text"}, {"uid": 5, "name": "Notes"}],
  "pages": [{"uid": 10, "items": [{"uid": 100, "rect": [0, 0, 10, 10], "layer": 3}]}]})";

struct LayerRows : LayersPanelFixture {
    using LayersPanelFixture::open;
    void open() { LayersPanelFixture::open(kDocument); }
};

TEST_F(LayerRows, ListUserLayersTopmostFirstWithTheActiveOneSelected) {
    EXPECT_TRUE(rows().empty());
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back"}));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{1});
    // Rows stack at the list's row height, each naming its layer.
    const InterfacePtr<IPanelControlData> views(list().get(), IPanelControlData::kDefaultIID);
    const InterfacePtr<IControlView> third(views->GetWidget(2), IControlView::kDefaultIID);
    EXPECT_EQ(third->GetFrame().top, 38);
    EXPECT_EQ(third->GetFrame().bottom, 57);
}

// The pen's cell tells what the pen means on the active layer's row only.
TEST_F(LayerRows, OnlyTheActiveRowsPenHasATip) {
    open();
    EXPECT_EQ(ui.TipText(kLayersPanel, kActiveWidget), TSString());  // the first row: Notes
    ASSERT_TRUE(ui.ClickRow(kLayersPanel, kListWidget, 0));
    EXPECT_EQ(ToUTF8(ui.TipText(kLayersPanel, kActiveWidget)), "Indicates current drawing layer");
}

TEST_F(LayerRows, ADocumentOfOneLayerHasOneRowSelected) {
    open(R"({"hostdoc": 1, "layers": [{"uid": 1, "name": "Only"}], "pages": [{"uid": 10, "items": []}]})");
    EXPECT_EQ(rows(), std::vector<std::string>{"Only v"});
    EXPECT_EQ(selected(), std::vector<std::int32_t>{0});
}

// The layer of a clicked row becomes the active one; Ctrl-clicking a second
// row keeps the active layer among the selected rows.
TEST_F(LayerRows, AClickedRowsLayerBecomesActive) {
    open();
    ASSERT_TRUE(ui.ClickRow(kLayersPanel, kListWidget, 3));
    EXPECT_EQ(active(), built.uid(2));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{3});
    ASSERT_TRUE(ui.ClickRow(kLayersPanel, kListWidget, 0, kControlModifier));
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(active(), built.uid(2));
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(active(), built.uid(4));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{1});
}

TEST_F(LayerRows, EyeAndPencilClicksShowHideLockAndUnlockTheirRowsLayer) {
    open();
    clickCell(1, kEyeWidget);
    EXPECT_FALSE(layer(built.uid(4))->IsVisible());
    clickCell(3, kEyeWidget);
    EXPECT_TRUE(layer(built.uid(2))->IsVisible());
    clickCell(2, kPencilWidget);
    EXPECT_FALSE(layer(built.uid(3))->IsLocked());
    clickCell(0, kPencilWidget);
    EXPECT_TRUE(layer(built.uid(5))->IsLocked());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v l", "Text", "Art v", "Back v"}));
    // A click is one undo step; undoing them all shows the start again.
    for (int step = 0; step < 4; ++step) ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back"}));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{1});
}

// With Alt an eye or pencil click acts on the other layers, its row's layer
// the target: Hide Others, or Show All when it is the only one shown; Lock
// Others, or Unlock All when every other row is locked.
TEST_F(LayerRows, AltClicksOnEyesAndPencilsActOnTheOtherLayers) {
    open();
    harness::Ui::HoldAlt(true);
    clickCell(1, kEyeWidget);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes", "Text v", "Art l", "Back"}));
    clickCell(1, kEyeWidget);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back v"}));
    clickCell(0, kPencilWidget);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v l", "Art v l", "Back v l"}));
    clickCell(0, kPencilWidget);
    harness::Ui::HoldAlt(false);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v", "Back v"}));
}

TEST_F(LayerRows, NewLayerMakesAnActiveLayerAtTheTopAtOnce) {
    EXPECT_FALSE(harness::Ui::IsEnabled(ui.FindWidget(kLayersPanel, kNewLayerButtonWidget).get()));
    open();
    ASSERT_TRUE(harness::Ui::IsEnabled(ui.FindWidget(kLayersPanel, kNewLayerButtonWidget).get()));
    ASSERT_TRUE(ui.Click(kLayersPanel, kNewLayerButtonWidget));
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], "Layer 6 v");
    EXPECT_EQ(selected(), std::vector<std::int32_t>{0});
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back"}));
}

// Layers made, changed and moved by commands the panel did not run: the rows
// follow each command's split change (a new layer's row where it stands, a
// changed one shown again, a moved one making all again).
TEST_F(LayerRows, RowsFollowEachLayerCommandsChange) {
    open();
    const auto run = [&](ClassID command, std::vector<UID> layers, const auto& prepare) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(command));
        ASSERT_TRUE(cmd);
        cmd->SetTarget(built.database);
        cmd->SetItemList(layers.data(), static_cast<std::int32_t>(layers.size()));
        prepare(cmd.get());
        ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    };
    const auto nothing = [](ICommand*) {};
    LayerSettings hidden;
    hidden.name = TSString(L"Fresh");
    hidden.visible = kFalse;
    run(kNewLayerCmdBoss, {}, [&](ICommand* cmd) { InterfacePtr<INewLayerData>(cmd, kNewLayerDataIID)->Set(hidden); });
    EXPECT_EQ(rows(), (std::vector<std::string>{"Fresh", "Notes v", "Text v", "Art v l", "Back"}));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{2});  // Text stays active
    run(kSetLayerNameCmdBoss, {built.uid(2)},
        [](ICommand* cmd) { InterfacePtr<IStringData>(cmd, kStringDataIID)->Set(TSString(L"Ground")); });
    run(kLockLayerCmdBoss, {built.uid(5)}, [](ICommand* cmd) { InterfacePtr<IBoolData>(cmd, kBoolDataIID)->Set(kTrue); });
    EXPECT_EQ(rows(), (std::vector<std::string>{"Fresh", "Notes v l", "Text v", "Art v l", "Ground"}));
    run(kMoveLayerCmdBoss, {built.uid(5)},
        [&](ICommand* cmd) { InterfacePtr<IUIDData>(cmd, kUIDDataIID)->Set({built.database, built.uid(2)}); });
    EXPECT_EQ(rows(), (std::vector<std::string>{"Fresh", "Text v", "Art v l", "Ground", "Notes v l"}));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{1});
    run(kDuplicateLayerCmdBoss, {built.uid(3)},
        [](ICommand* cmd) { InterfacePtr<INewLayerData>(cmd, kNewLayerDataIID)->Set(LayerSettings{}); });
    EXPECT_EQ(rows(), (std::vector<std::string>{"Art 2 v", "Fresh", "Text v", "Art v l", "Ground", "Notes v l"}));
    run(kDeleteLayerCmdBoss, {built.uid(4)}, nothing);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Art 2 v", "Fresh", "Art v l", "Ground", "Notes v l"}));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{1});  // Fresh took its place in the list, the row above
    for (int step = 0; step < 6; ++step) ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back"}));
}

// Delete Layer deletes the selected rows' layers: those holding items only
// after the alert's OK, none of them with Alt held; it is disabled while every
// row is selected.
TEST_F(LayerRows, DeleteLayerDeletesTheSelectedRowsAskingForLayersInUse) {
    open();
    const WidgetID button = kDeleteLayerButtonWidget;
    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {0, 1, 2, 3}));
    EXPECT_FALSE(harness::Ui::IsEnabled(ui.FindWidget(kLayersPanel, button).get()));
    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {1, 2}));
    ASSERT_TRUE(harness::Ui::IsEnabled(ui.FindWidget(kLayersPanel, button).get()));
    session->QueueAlertAnswer(2);
    ASSERT_TRUE(ui.Click(kLayersPanel, button));
    ASSERT_EQ(harness::Recorder::Alerts().size(), 1u);
    EXPECT_EQ(harness::Recorder::Alerts()[0].message, "The layer \"Art\" holds items. Delete it anyway?");
    EXPECT_EQ(rows().size(), 4u);

    session->QueueAlertAnswer(1);
    ASSERT_TRUE(ui.Click(kLayersPanel, button));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Back"}));
    EXPECT_EQ(selected().size(), 1u);

    harness::Ui::HoldAlt(true);
    ASSERT_TRUE(ui.Click(kLayersPanel, button));
    harness::Ui::HoldAlt(false);
    EXPECT_EQ(harness::Recorder::Alerts().size(), 2u);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(harness::Ui::IsEnabled(ui.FindWidget(kLayersPanel, button).get()));
}

// The panel's picture judged from outside: pngcheck accepts it, and PIL finds
// the rows 19 units apart, the selected one in the selection colour, each
// swatch in its layer's colour.
TEST_F(LayerRows, ThePictureShowsTheSelectedRowAndEachLayersColour) {
    open();
    std::string colours;
    const InterfacePtr<IPanelControlData> views(list().get(), IPanelControlData::kDefaultIID);
    for (std::int32_t i = 0; i < views->Length(); ++i) {
        const InterfacePtr<IUIDData> reference(views->GetWidget(i), kLayerReferenceIID);
        const InterfacePtr<IColorData> colour(static_cast<IColorData*>(
            built.database->Instantiate(layer(reference->Get().uid)->GetColorUID(), kColorDataIID)));
        colours += std::to_string(colour->GetRGB()) + " ";
    }
    const testing_support::TempDir folder(L"layer-rows");
    const auto file = folder / L"rows.png";
    ASSERT_TRUE(ui.Render(kLayersPanel, file));
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    // Rows start at the list's top, the list at x = -1; the swatch column
    // at 48 in a row, the name column's empty right part at 150.
    const auto read = testing_support::runPython(R"(import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
colours = [int(c) for c in sys.argv[2].split()]
out = []
for row, rgb in enumerate(colours):
    y = row * 19 + 9
    out.append("%d %s %s" % (row, image.getpixel((149, y)) == (49, 106, 197),
                             image.getpixel((51, y)) == ((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255)))
print(";".join(out))
)",
                                                 {testing_support::hostPath(file), testing_support::shellQuoted(colours)});
    EXPECT_EQ(read.output, "0 False True;1 True True;2 False True;3 False True\n") << read.output;
}

// Each layer's name shows in its name column only: the gaps beside the eye and
// pencil cells (x 15 to 21 and 38 to 42 in the panel) hold one colour a row,
// on the selected row too.
TEST_F(LayerRows, NamesShowInTheNameColumnOnly) {
    open();
    const testing_support::TempDir folder(L"layer-names");
    const auto file = folder / L"rows.png";
    ASSERT_TRUE(ui.Render(kLayersPanel, file));
    const auto read = testing_support::runPython(R"(import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
out = []
for row in range(4):
    top = row * 19 + 1
    gaps = [image.crop((left, top, right, top + 17)).getcolors() for left, right in ((15, 22), (38, 43))]
    out.append("%d %d" % tuple(len(colours) for colours in gaps))
print(";".join(out))
)",
                                                 {testing_support::hostPath(file)});
    EXPECT_EQ(read.output, "1 1;1 1;1 1;1 1\n") << read.output;
}

// The flyout's entries act on the selected rows and name the one they act on.
TEST_F(LayerRows, FlyoutEntriesActOnTheSelectedRows) {
    constexpr std::uint32_t kDelete = 0x4803, kMerge = 0x4808, kShowAll = 0x4805;
    open();
    EXPECT_EQ(harness::Ui::ActionText(kDelete), L"Delete \"Text\"");
    EXPECT_EQ(harness::Ui::ActionState(kMerge), kActionDisabled);
    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {1, 0}));
    EXPECT_EQ(harness::Ui::ActionText(kDelete), L"Delete Layers");
    // Notes goes into Text, the active layer, and is deleted.
    ASSERT_TRUE(harness::Ui::InvokeAction(kMerge));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Text v", "Art v l", "Back"}));
    // Every row selected, nothing hidden but Back: Show All first, then Hide All.
    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {0, 1, 2}));
    EXPECT_EQ(harness::Ui::ActionState(kDelete), kActionDisabled);
    ASSERT_TRUE(harness::Ui::InvokeAction(kShowAll));
    EXPECT_EQ(harness::Ui::ActionText(kShowAll), L"Hide All Layers");
    ASSERT_TRUE(harness::Ui::InvokeAction(kShowAll));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Text", "Art l", "Back"}));
}

// Paste Remembers Layers turns the session's preference, document or not.
TEST_F(LayerRows, PasteRemembersLayersTogglesTheSessionPreference) {
    constexpr std::uint32_t kPasteRemembers = 0x4807;
    const InterfacePtr<ILayerPreferences> preferences(QuerySessionPreferences<ILayerPreferences>());
    ASSERT_TRUE(preferences);
    EXPECT_EQ(harness::Ui::ActionState(kPasteRemembers), kActionEnabled);
    ASSERT_TRUE(harness::Ui::InvokeAction(kPasteRemembers));
    EXPECT_TRUE(preferences->GetPasteRemembersLayers());
    EXPECT_EQ(harness::Ui::ActionState(kPasteRemembers), kActionEnabled | kActionChecked);
    open();
    ASSERT_TRUE(harness::Ui::InvokeAction(kPasteRemembers));
    EXPECT_FALSE(preferences->GetPasteRemembersLayers());
    EXPECT_EQ(harness::Ui::ActionState(kPasteRemembers), kActionEnabled);
}

// Select Item(s) selects the page items of the row menu's layer, the active
// one here, when it is shown and unlocked.
TEST_F(LayerRows, SelectItemsSelectsTheActiveLayersItems) {
    constexpr std::uint32_t kSelectItems = 0x4817;
    open();
    const InterfacePtr<ISelectionUtils> selection(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
    ASSERT_TRUE(ui.ClickRow(kLayersPanel, kListWidget, 2));  // Art: locked
    EXPECT_EQ(harness::Ui::ActionText(kSelectItems), L"Select Item(s) on \"Art\"");
    EXPECT_EQ(harness::Ui::ActionState(kSelectItems), kActionDisabled);
    clickCell(2, kPencilWidget);
    EXPECT_EQ(harness::Ui::ActionState(kSelectItems), kActionEnabled);
    ASSERT_TRUE(harness::Ui::InvokeAction(kSelectItems));
    ASSERT_EQ(selection->CountSelected(), 1);
    EXPECT_EQ(selection->GetSelected(0), built.uid(100));
    // A layer without items on the spread leaves the selection as it is.
    ASSERT_TRUE(ui.ClickRow(kLayersPanel, kListWidget, 0));
    ASSERT_TRUE(harness::Ui::InvokeAction(kSelectItems));
    ASSERT_EQ(selection->CountSelected(), 1);
    EXPECT_EQ(selection->GetSelected(0), built.uid(100));
}

// The small rows' list takes over the rows when Small Palette Rows shows it.
TEST_F(LayerRows, SmallRowsListTheSameLayers) {
    open();
    ASSERT_TRUE(harness::Ui::InvokeAction(0x480A));
    const auto small = ui.FindWidget(kLayersPanel, kSmallRowsListWidget);
    const InterfacePtr<IListControlData> texts(small.get(), IListControlData::kDefaultIID);
    ASSERT_EQ(texts->Length(), 4);
    EXPECT_EQ(texts->GetRowText(0), TSString(L"Notes"));
    const InterfacePtr<IPanelControlData> views(small.get(), IPanelControlData::kDefaultIID);
    const InterfacePtr<IControlView> second(views->GetWidget(1), IControlView::kDefaultIID);
    EXPECT_EQ(second->GetFrame().top, 12);
    EXPECT_EQ(harness::Ui::SelectedRows(small.get()), std::vector<std::int32_t>{1});
    EXPECT_EQ(rows().size(), 0u);
}

// Rows go by their layers' names: typing in the list selects the first layer
// whose name starts with what was typed.
TEST_F(LayerRows, TypingInTheListFindsALayerByItsName) {
    open();
    const InterfacePtr<IListBoxController> controller(list().get(), IListBoxController::kDefaultIID);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->GetRowName(2), TSString(L"Art"));
    EXPECT_EQ(controller->GetRowName(4), TSString());
    EXPECT_EQ(controller->GetRowHeight(), 19);
    ASSERT_TRUE(ui.ClickRow(kLayersPanel, kListWidget, 0));
    // The click lands on the row's cells, which take no keyboard focus: the
    // list takes it as Tab would give it.
    const InterfacePtr<IWidgetUtils> widgets(
        static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
    ASSERT_TRUE(widgets && widgets->SetKeyboardFocus(list().get()));
    ui.Type(kLayersPanel, L"ar");
    EXPECT_EQ(selected(), std::vector<std::int32_t>{2});
}

// New Layer and Layer Options from the flyout, through the Layer Options
// dialog run by modal scripts.
struct LayerDialog : LayerRows {
    static void script(const harness::DialogScript& steps) { steps.QueueFor(PluginID(0x4801), 1300); }
};

TEST_F(LayerDialog, NewLayerMakesTheLayerTheDialogDescribes) {
    constexpr std::uint32_t kNewLayer = 0x4802;
    open();
    // An empty name, then another layer's, keep the dialog open after an alert.
    script(harness::DialogScript()
               .SetText(kLayerNameWidget, L"  ")
               .OK()
               .ExpectOpen()
               .SetText(kLayerNameWidget, L"Art")
               .OK()
               .ExpectOpen()
               .SetText(kLayerNameWidget, L" Ink ")
               .Click(kLockLayerWidget)
               .OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kNewLayer));
    EXPECT_EQ(harness::PendingDialogScripts(), 0);
    const auto alerts = harness::Recorder::Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].message, "Layer name must be provided.");
    EXPECT_EQ(alerts[1].message, "Another layer already exists with this name.");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Ink v l", "Notes v", "Text v", "Art v l", "Back"}));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{0});

    // Cancel makes nothing.
    script(harness::DialogScript().Cancel());
    ASSERT_TRUE(harness::Ui::InvokeAction(kNewLayer));
    EXPECT_EQ(rows().size(), 5u);
}

// A double click on a row's name opens Layer Options for that row's layer.
TEST_F(LayerDialog, DoubleClickingANameOpensItsLayerOptions) {
    open();
    script(harness::DialogScript().Click(kLockLayerWidget).OK());
    const InterfacePtr<IPanelControlData> views(list().get(), IPanelControlData::kDefaultIID);
    const InterfacePtr<IControlView> row(views->GetWidget(0), IControlView::kDefaultIID);
    const InterfacePtr<IControlView> box(list().get(), IControlView::kDefaultIID);
    ui.DoubleClickAt(kLayersPanel, box->GetFrame().left + 150, box->GetFrame().top + 9);
    EXPECT_EQ(harness::PendingDialogScripts(), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v l", "Text v", "Art v l", "Back"}));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{0});
}

// The companion product (feature set 2) offers no Layer Options from the
// panel: a double click on a name opens nothing, so the script queued for it
// is never run. Its own variant of the dialog is made directly: the name in a
// field of its own, the colour as a swatch holding it beside its name, no
// drop-down; validation and OK read that name field.
struct CompanionLayerDialog : LayerDialog {
    CompanionLayerDialog() { locale = harness::Locale{0x02FE, 1}; }
    InterfacePtr<IDialog> optionsDialog() const {
        const InterfacePtr<IDialogMgr> manager(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
        EXPECT_TRUE(manager);
        if (!manager) return InterfacePtr<IDialog>();
        const RsrcSpec spec{Product::GetLocale(), PluginID(0x4801), 501, kLayerOptionsView, kTrue};
        InterfacePtr<IDialog> dialog(manager->CreateNewDialog(spec, 1, kTrue, kTrue));
        if (const InterfacePtr<IIntData> mode(dialog.get(), TSIID{kDialogModeIID}); mode)
            mode->Set(static_cast<std::int32_t>(LayerDialogMode::Options));
        return dialog;
    }
    static ITSUnknown* find(const InterfacePtr<IDialog>& dialog, WidgetID widget) {
        const InterfacePtr<IPanelControlData> children(dialog.get(), IPanelControlData::kDefaultIID);
        return children ? children->FindWidget(widget) : nullptr;
    }
    static std::string text(const InterfacePtr<IDialog>& dialog, WidgetID widget) {
        const InterfacePtr<ITextControlData> data(find(dialog, widget), ITextControlData::kDefaultIID);
        return data ? ToUTF8(data->GetString()) : "(none)";
    }
};

TEST_F(CompanionLayerDialog, DoubleClickingANameOpensNothing) {
    open();
    // Its rows have no padlock column, so locks do not show in them.
    const std::vector<std::string> before = rows();
    ASSERT_EQ(before, (std::vector<std::string>{"Notes v", "Text v", "Art v", "Back"}));
    script(harness::DialogScript().Click(kLockLayerWidget).OK());
    const InterfacePtr<IControlView> box(list().get(), IControlView::kDefaultIID);
    ASSERT_TRUE(box);
    ui.DoubleClickAt(kLayersPanel, box->GetFrame().left + 150, box->GetFrame().top + 9);
    EXPECT_EQ(harness::PendingDialogScripts(), 1);
    TrellisClearDialogScripts();
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(layer(built.uid(5))->IsLocked());
}

TEST_F(CompanionLayerDialog, ShowsNameAndColourInItsOwnFieldsAndRenamesFromThem) {
    open();  // Text active, Light Blue as every layer
    {
        const InterfacePtr<IDialog> shown = optionsDialog();
        ASSERT_TRUE(shown);
        shown->Open(0);
        EXPECT_EQ(find(shown, kLayerNameWidget), nullptr);
        EXPECT_EQ(find(shown, kLayerColorWidget), nullptr);
        EXPECT_EQ(text(shown, kCompanionNameWidget), "Text");
        EXPECT_EQ(text(shown, kCompanionColorNameWidget), "Light Blue");
        const InterfacePtr<IUIDData> swatch(find(shown, kCompanionColorWidget), TSIID{kColorReferenceIID});
        ASSERT_TRUE(swatch);
        EXPECT_EQ(swatch->Get().database, built.database);
        EXPECT_EQ(swatch->Get().uid, layer(built.uid(4))->GetColorUID());
        EXPECT_EQ(harness::Ui::State(find(shown, kShowLayerWidget)), ITriStateControlData::kSelected);
        shown->Close();
    }
    // An empty name, then another layer's, keep it open after an alert.
    harness::DialogScript()
        .SetText(kCompanionNameWidget, L"  ")
        .OK()
        .ExpectOpen()
        .SetText(kCompanionNameWidget, L"Art")
        .OK()
        .ExpectOpen()
        .SetText(kCompanionNameWidget, L" Remarks ")
        .Click(kLockLayerWidget)
        .OK()
        .QueueFor(PluginID(0x4801), kLayerOptionsView);
    const InterfacePtr<IDialog> dialog = optionsDialog();
    ASSERT_TRUE(dialog);
    dialog->OpenModal(0);
    EXPECT_EQ(dialog->WaitForDialog(0), kOKButtonWidgetID);
    EXPECT_EQ(harness::PendingDialogScripts(), 0);
    const auto alerts = harness::Recorder::Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].message, "Layer name must be provided.");
    EXPECT_EQ(alerts[1].message, "Another layer already exists with this name.");
    EXPECT_EQ(ToUTF8(layer(built.uid(4))->GetName()), "Remarks");
    EXPECT_TRUE(layer(built.uid(4))->IsLocked());
    EXPECT_EQ(harness::Recorder::UndoStack().front().name, "Layer Options");
    for (const harness::CommandRecord& command : harness::Recorder::CommandLog())
        EXPECT_NE(command.commandClass, kSetLayerColorCmdBoss);
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(ToUTF8(layer(built.uid(4))->GetName()), "Text");
    EXPECT_FALSE(layer(built.uid(4))->IsLocked());
}

// Options shows the targets' switches, mixed where they differ; a mixed
// switch left alone changes nothing, a switch turned changes every target.
TEST_F(LayerDialog, LayerOptionsChangesWhatTheUserChanged) {
    constexpr std::uint32_t kOptions = 0x4804;
    open();
    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {1, 2, 3}));  // Text, Art, Back
    // Show is mixed (Back is hidden); Lock is mixed (Art is locked): one click
    // turns Lock on for all.
    script(harness::DialogScript().Click(kLockLayerWidget).OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kOptions));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v l", "Art v l", "Back l"}));
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back"}));
    // One target keeps its own name; hiding it is one command.
    ASSERT_TRUE(ui.ClickRow(kLayersPanel, kListWidget, 0));
    script(harness::DialogScript().Click(kShowLayerWidget).OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kOptions));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes", "Text v", "Art v l", "Back"}));
    EXPECT_TRUE(harness::Recorder::Alerts().empty());
    // The name, print and guide switches of one target change with one undo step.
    script(harness::DialogScript().SetText(kLayerNameWidget, L" Remarks ").Click(kShowGuidesWidget).OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kOptions));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Remarks", "Text v", "Art v l", "Back"}));
    EXPECT_FALSE(layer(built.uid(5))->IsGuideVisible());
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes", "Text v", "Art v l", "Back"}));
    EXPECT_TRUE(layer(built.uid(5))->IsGuideVisible());
}

// Duplicate opens the dialog on a free name for the copy; OK puts the copy,
// with the dialog's switches and the source's items, directly above it.
TEST_F(LayerDialog, DuplicateCopiesTheRowsLayerAboveIt) {
    constexpr std::uint32_t kDuplicate = 0x4816;
    open();
    ASSERT_TRUE(ui.ClickRow(kLayersPanel, kListWidget, 2));  // Art, locked, one item
    EXPECT_EQ(harness::Ui::ActionText(kDuplicate), L"Duplicate \"Art\"...");
    // The name offered is kept: "Art 2".
    script(harness::DialogScript().Click(kLockLayerWidget).OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kDuplicate));
    EXPECT_EQ(harness::PendingDialogScripts(), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art 2 v", "Art v l", "Back"}));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{2});  // the copy of the active layer is active
    const InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
    EXPECT_EQ(utils->GetLayerUsage({built.database, active()}), static_cast<std::uint32_t>(kLayerHoldsItems));
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back"}));
    // Several rows: each copy takes its source's settings and a free name.
    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {0, 3}));
    EXPECT_EQ(harness::Ui::ActionText(kDuplicate), L"Duplicate Layers...");
    script(harness::DialogScript().OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kDuplicate));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes 2 v", "Notes v", "Text v", "Art v l", "Back 2", "Back"}));
}

// The colour drop-down, clicked through: the colour chosen goes to every
// target as one command each inside the dialog's one undo step; targets whose
// colours differ show none, and OK without a choice recolours nothing.
struct LayerDialogColours : LayerDialog {
    std::uint32_t rgbOf(std::uint32_t described) const {
        const InterfacePtr<IColorData> colour(static_cast<IColorData*>(
            built.database->Instantiate(layer(built.uid(described))->GetColorUID(), kColorDataIID)));
        return colour ? colour->GetRGB() : 0xFFFFFFFFu;
    }
    UID activeColour() const { return layer(active())->GetColorUID(); }
    static int recolourings() {
        int count = 0;
        for (const harness::CommandRecord& command : harness::Recorder::CommandLog())
            if (command.commandClass == kSetLayerColorCmdBoss && command.result == kSuccess) ++count;
        return count;
    }
    static constexpr std::uint32_t kOptions = 0x4804, kNewLayer = 0x4802, kDuplicate = 0x4816;
    static constexpr std::int32_t kGreen = 2, kOrange = 9;
};

TEST_F(LayerDialogColours, LayerOptionsGivesTheChosenColourInOneUndoStep) {
    open();
    ASSERT_TRUE(ui.ClickRow(kLayersPanel, kListWidget, 0));  // Notes, Light Blue as every layer
    script(harness::DialogScript().Choose(kLayerColorWidget, kGreen).OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kOptions));
    EXPECT_EQ(harness::PendingDialogScripts(), 0);
    EXPECT_EQ(rgbOf(5), 0x4FFF4Fu);
    EXPECT_EQ(rgbOf(4), 0x4F99FFu);
    EXPECT_EQ(recolourings(), 1);
    EXPECT_EQ(harness::Recorder::UndoStack().front().name, "Layer Options");
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rgbOf(5), 0x4F99FFu);
    ASSERT_TRUE(session->Redo());
    EXPECT_EQ(rgbOf(5), 0x4FFF4Fu);

    // Notes and Text now differ: nothing shows, and OK leaves both colours.
    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {0, 1}));
    script(harness::DialogScript().OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kOptions));
    EXPECT_EQ(recolourings(), 1);
    EXPECT_EQ(rgbOf(5), 0x4FFF4Fu);
    EXPECT_EQ(rgbOf(4), 0x4F99FFu);
    // A colour chosen then goes to both, each keeping a colour of its own.
    script(harness::DialogScript().Choose(kLayerColorWidget, kOrange).OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kOptions));
    EXPECT_EQ(recolourings(), 3);
    EXPECT_EQ(rgbOf(5), 0xFF9900u);
    EXPECT_EQ(rgbOf(4), 0xFF9900u);
    EXPECT_NE(layer(built.uid(5))->GetColorUID(), layer(built.uid(4))->GetColorUID());
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rgbOf(5), 0x4FFF4Fu);
    EXPECT_EQ(rgbOf(4), 0x4F99FFu);
}

// A new layer is offered the host's next colour (five layers: the sixth,
// Magenta) and takes the one chosen; a copy takes the colour chosen too.
TEST_F(LayerDialogColours, NewAndDuplicatedLayersTakeTheColourShown) {
    open();
    script(harness::DialogScript().OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kNewLayer));
    const auto activeRGB = [&] {
        const InterfacePtr<IColorData> colour(
            static_cast<IColorData*>(built.database->Instantiate(activeColour(), kColorDataIID)));
        return colour ? colour->GetRGB() : 0xFFFFFFFFu;
    };
    EXPECT_EQ(activeRGB(), 0xFF4FFFu);
    script(harness::DialogScript().Choose(kLayerColorWidget, kOrange).OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kNewLayer));
    EXPECT_EQ(activeRGB(), 0xFF9900u);
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rows().size(), 5u);

    ASSERT_TRUE(ui.ClickRow(kLayersPanel, kListWidget, 3));  // Art, under the new layer
    script(harness::DialogScript().Choose(kLayerColorWidget, kGreen).OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kDuplicate));
    ASSERT_EQ(rows().size(), 6u);
    EXPECT_EQ(rows()[3], "Art 2 v l");
    EXPECT_EQ(activeRGB(), 0x4FFF4Fu);  // the copy of the active layer
    EXPECT_EQ(rgbOf(3), 0x4F99FFu);
    ASSERT_TRUE(session->Undo());

    // Each copy is recoloured by a command of its own, in the one undo step,
    // and keeps a colour object of its own.
    const int before = recolourings();
    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {1, 3}));  // Notes, Art
    script(harness::DialogScript().Choose(kLayerColorWidget, kOrange).OK());
    ASSERT_TRUE(harness::Ui::InvokeAction(kDuplicate));
    ASSERT_EQ(rows().size(), 7u);
    EXPECT_EQ(recolourings(), before + 2);
    EXPECT_EQ(harness::Recorder::UndoStack().front().name, "Duplicate Layer");
    const auto named = [&](const wchar_t* name) {
        const InterfacePtr<ILayerList> list(
            static_cast<ILayerList*>(built.database->Instantiate(kRootUID, kLayerListIID)));
        for (std::int32_t i = 0; list && i < list->GetCount(); ++i)
            if (layer(list->GetLayer(i))->GetName() == TSString(name)) return list->GetLayer(i);
        return kInvalidUID;
    };
    const auto rgbNamed = [&](const wchar_t* name) {
        const InterfacePtr<IColorData> colour(static_cast<IColorData*>(
            built.database->Instantiate(layer(named(name))->GetColorUID(), kColorDataIID)));
        return colour ? colour->GetRGB() : 0xFFFFFFFFu;
    };
    EXPECT_EQ(rgbNamed(L"Notes 2"), 0xFF9900u);
    EXPECT_EQ(rgbNamed(L"Art 2"), 0xFF9900u);
    EXPECT_NE(layer(named(L"Notes 2"))->GetColorUID(), layer(named(L"Art 2"))->GetColorUID());
    EXPECT_EQ(rgbOf(5), 0x4F99FFu);  // the sources keep theirs
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rows().size(), 5u);
}

}  // namespace
