// The Actions popup's entries add one action of their kind to the event chosen
// in the Buttons panel's Event list; the panel's action tree and the kind's
// data panel then show it. The tree and the data panels belong to the actions
// list, so the tests place widgets with their IDs and targets in the panel.
#include "ButtonsDocumentFixture.h"
#include "EventListData.h"
#include "lintel/CommandData.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IIntData.h"
#include "trellis/ActionManager.h"
#include "trellis/IPanelControlData.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

constexpr std::uint32_t kGoToURLEntry = 0x14681, kOpenFileEntry = 0x14683, kCloseEntry = 0x14678;
constexpr std::uint32_t kGoToURL = 0x15605, kOpenFile = 0x1560B, kClose = 0x1560C;
constexpr std::int32_t kRelease = 87555, kClick = 87554;
constexpr WidgetID kActionsTree = 0x15905, kDataPanelHolder = 0x1591B;
// A panel class of the plug-in with a number (0x1002) and a target (0x1004).
constexpr ClassID kDataPanelClass{0x15922};
constexpr ClassID kHolderClass{0x61C};
constexpr TSIID kNumberIID{0x1002}, kTargetIID{0x1004};

struct AddAction : ButtonsDocument {
    void SetUp() override {
        ButtonsDocument::SetUp();
        const auto root = widget<IPanelControlData>(kPanelWidget);
        ASSERT_TRUE(root);
        tree = make(kDataPanelClass, kActionsTree);
        holder = make(kHolderClass, kDataPanelHolder);
        const InterfacePtr<IPanelControlData> held(holder, IPanelControlData::kDefaultIID);
        ASSERT_TRUE(tree && held);
        for (const std::uint32_t kind : {kClose, kGoToURL}) {
            auto panel = make(kDataPanelClass, 0x15990 + static_cast<WidgetID>(dataPanels.size()));
            InterfacePtr<IIntData>(panel, kNumberIID)->Set(static_cast<std::int32_t>(kind));
            ASSERT_TRUE(held->AddWidget(panel.get()));
            dataPanels.push_back(panel);
        }
        ASSERT_TRUE(root->AddWidget(tree.get()));
        ASSERT_TRUE(root->AddWidget(holder.get()));
        const auto rows = widget<IListControlDataOf<knobwell::EventListRow>>(kEventList);
        const knobwell::EventListRow events[] = {{TSString(L"On Release"), kRelease},
                                                 {TSString(L"On Click"), kClick}};
        rows->AddAll(events, 2, kTrue);
        widget<IControlView>(kEventList)->Enable(kTrue);
    }

    // The panel holds the widgets; the test lets its own references go before the host stops.
    void TearDown() override {
        tree = {};
        holder = {};
        dataPanels.clear();
        ButtonsDocument::TearDown();
    }

    static InterfacePtr<ITSUnknown> make(ClassID kind, WidgetID id) {
        InterfacePtr<ITSUnknown> made(CreateObject(kind, kBossIID));
        const InterfacePtr<IControlView> view(made, IControlView::kDefaultIID);
        if (view) view->Init(id, TSRect{0, 0, 10, 10}, 0);
        return made;
    }
    static UID targetOf(const InterfacePtr<ITSUnknown>& widget) {
        return InterfacePtr<IUIDData>(widget, kTargetIID)->Get().uid;
    }
    std::int32_t panelKind() const {
        return InterfacePtr<IIntData>(ui.FindWidget(kButtonsPanel, kPanelWidget), kNumberIID)->Get();
    }
    // The entry chosen from the Actions popup, as the popup passes itself.
    bool choose(std::uint32_t entry) const {
        const auto popup = widget<IControlView>(kActionsPopup);
        const bool performed = PerformEnabledAction(entry, TSPoint{}, popup.get()) != kFalse;
        harness::Ui::RunMessages();
        return performed;
    }
    static InterfacePtr<IBehaviorSuite> behaviors() { return harness::QuerySelectionSuite<IBehaviorSuite>(); }

    InterfacePtr<ITSUnknown> tree, holder;
    std::vector<InterfacePtr<ITSUnknown>> dataPanels;
};

TEST_F(AddAction, AnEntryWithoutAChosenEventAddsNothing) {
    select({kGo});
    EXPECT_TRUE(choose(kGoToURLEntry));
    EXPECT_EQ(behaviors()->CountBehaviors(kRelease), 0);
    EXPECT_EQ(behaviors()->CountBehaviors(kClick), 0);
    EXPECT_EQ(targetOf(tree), kInvalidUID);
    EXPECT_EQ(panelKind(), 0);
}

TEST_F(AddAction, AnEntryAddsOneActionOfItsKindToTheChosenEventAndShowsIt) {
    select({kGo});
    ASSERT_TRUE(ui.Choose(kButtonsPanel, kEventList, 0));
    const std::int32_t stepsBefore = LintelUndoCount();
    ASSERT_TRUE(choose(kGoToURLEntry));
    ASSERT_EQ(behaviors()->CountBehaviors(kRelease), 1);
    EXPECT_EQ(behaviors()->CountBehaviors(kClick), 0);
    const UID made = behaviors()->GetNthBehavior(kRelease, 0);
    const InterfacePtr<IBehaviorData> data(
        static_cast<IBehaviorData*>(document.database->Instantiate(made, kBehaviorDataIID)));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetKind(), ClassID(kGoToURL));
    EXPECT_EQ(LintelUndoCount(), stepsBefore + 1);
    // The tree and the kind's data panel show the new action; the other data panel nothing.
    EXPECT_EQ(targetOf(tree), made);
    EXPECT_EQ(targetOf(dataPanels[1]), made);
    EXPECT_EQ(targetOf(dataPanels[0]), kInvalidUID);
    EXPECT_EQ(panelKind(), static_cast<std::int32_t>(kGoToURL));

    // A kind without a data panel still adds its action, after the first.
    ASSERT_TRUE(ui.Choose(kButtonsPanel, kEventList, 0));
    ASSERT_TRUE(choose(kOpenFileEntry));
    ASSERT_EQ(behaviors()->CountBehaviors(kRelease), 2);
    const UID second = behaviors()->GetNthBehavior(kRelease, 1);
    EXPECT_EQ(targetOf(tree), second);
    EXPECT_EQ(targetOf(dataPanels[1]), made);
    EXPECT_EQ(panelKind(), static_cast<std::int32_t>(kOpenFile));

    ASSERT_NE(LintelUndo(), 0);
    ASSERT_NE(LintelUndo(), 0);
    select({kGo});
    EXPECT_EQ(behaviors()->CountBehaviors(kRelease), 0);
}

TEST_F(AddAction, EntriesAreOfferedOnlyForOneButton) {
    for (const std::vector<std::uint32_t>& selected :
         {std::vector<std::uint32_t>{kPlain}, {kGo, kStop}, {}}) {
        select(selected);
        EXPECT_FALSE(choose(kCloseEntry)) << selected.size();
    }
    select({kStop});
    ASSERT_TRUE(ui.Choose(kButtonsPanel, kEventList, 1));
    ASSERT_TRUE(choose(kCloseEntry));
    EXPECT_EQ(behaviors()->CountBehaviors(kClick), 1);
    EXPECT_EQ(targetOf(dataPanels[0]), behaviors()->GetNthBehavior(kClick, 0));
}

}  // namespace
