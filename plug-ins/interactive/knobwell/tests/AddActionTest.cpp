// The Actions popup's entries add one action of their kind to the event chosen
// in the Buttons panel's Event list; the panel's actions list and the kind's
// data panel in its action data holder then show it.
#include "ButtonsDocumentFixture.h"
#include "EventListData.h"
#include "lintel/CommandData.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IIntData.h"
#include "trellis/ActionManager.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

constexpr std::uint32_t kGoToURLEntry = 0x14681, kOpenFileEntry = 0x14683, kCloseEntry = 0x14678,
                        kExitEntry = 0x14679;
constexpr std::uint32_t kGoToURL = 0x15605, kOpenFile = 0x1560B, kClose = 0x1560C, kExit = 0x1560D;
constexpr std::int32_t kRelease = 87555, kClick = 87554;
constexpr WidgetID kActionsTree = 0x15905, kDataPanelHolder = 0x1591B;
constexpr TSIID kNumberIID{0x1002}, kTargetIID{0x1004};

struct AddAction : ButtonsDocument {
    // The Event list's item of the event, as a click on it would choose it.
    void chooseEvent(std::int32_t event) {
        const auto rows = widget<IListControlDataOf<knobwell::EventListRow>>(kEventList);
        ASSERT_TRUE(rows);
        for (std::int32_t index = 0; index < rows->Length(); ++index)
            if (rows->Get(index).second == event) {
                ASSERT_TRUE(ui.Choose(kButtonsPanel, kEventList, index));
                return;
            }
        FAIL() << "the Event list offers no event " << event;
    }
    static UID targetOf(const InterfacePtr<ITSUnknown>& widget) {
        const InterfacePtr<IUIDData> target(widget, kTargetIID);
        return target ? target->Get().uid : kInvalidUID;
    }
    // The holder's data panel for actions of the kind.
    InterfacePtr<ITSUnknown> dataPanel(std::uint32_t kind) const {
        const auto holder = widget<IPanelControlData>(kDataPanelHolder);
        for (std::int32_t n = 0; holder && n < holder->Length(); ++n) {
            const InterfacePtr<IIntData> number(holder->GetWidget(n), kNumberIID);
            if (number && static_cast<std::uint32_t>(number->Get()) == kind)
                return InterfacePtr<ITSUnknown>(holder->GetWidget(n), kBossIID);
        }
        return {};
    }
    bool panelShown(std::uint32_t kind) const {
        const InterfacePtr<IControlView> view(dataPanel(kind), IControlView::kDefaultIID);
        return view && view->IsVisible();
    }
    UID treeTarget() const { return targetOf(InterfacePtr<ITSUnknown>(ui.FindWidget(kButtonsPanel, kActionsTree))); }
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
};

TEST_F(AddAction, AnEntryWithoutAChosenEventAddsNothing) {
    select({kGo});
    widget<IDropDownListController>(kEventList)->Select(-1);
    harness::Ui::RunMessages();
    EXPECT_TRUE(choose(kCloseEntry));
    EXPECT_EQ(behaviors()->CountBehaviors(kRelease), 0);
    EXPECT_EQ(behaviors()->CountBehaviors(kClick), 0);
    EXPECT_EQ(treeTarget(), kInvalidUID);
    EXPECT_FALSE(panelShown(kClose));
}

TEST_F(AddAction, AnEntryAddsOneActionOfItsKindToTheChosenEventAndShowsIt) {
    select({kGo});
    ASSERT_TRUE(dataPanel(kClose) && dataPanel(kExit));
    chooseEvent(kRelease);
    const std::int32_t stepsBefore = LintelUndoCount();
    ASSERT_TRUE(choose(kCloseEntry));
    ASSERT_EQ(behaviors()->CountBehaviors(kRelease), 1);
    EXPECT_EQ(behaviors()->CountBehaviors(kClick), 0);
    const UID made = behaviors()->GetNthBehavior(kRelease, 0);
    const InterfacePtr<IBehaviorData> data(
        static_cast<IBehaviorData*>(document.database->Instantiate(made, kBehaviorDataIID)));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetKind(), ClassID(kClose));
    EXPECT_EQ(LintelUndoCount(), stepsBefore + 1);
    // The list selects the new action and the holder shows its kind's panel alone.
    EXPECT_EQ(treeTarget(), made);
    EXPECT_EQ(targetOf(dataPanel(kClose)), made);
    EXPECT_EQ(targetOf(dataPanel(kExit)), kInvalidUID);
    EXPECT_TRUE(panelShown(kClose));
    EXPECT_FALSE(panelShown(kExit));
    EXPECT_EQ(panelKind(), static_cast<std::int32_t>(kClose));

    // Kinds without a data panel still add their actions, after the first,
    // and leave the holder showing none.
    for (const auto& [entry, kind] : {std::pair{kGoToURLEntry, kGoToURL}, std::pair{kOpenFileEntry, kOpenFile}}) {
        const std::int32_t count = behaviors()->CountBehaviors(kRelease);
        ASSERT_TRUE(choose(entry));
        ASSERT_EQ(behaviors()->CountBehaviors(kRelease), count + 1);
        EXPECT_EQ(treeTarget(), behaviors()->GetNthBehavior(kRelease, count));
        EXPECT_FALSE(panelShown(kClose));
        EXPECT_EQ(panelKind(), static_cast<std::int32_t>(kind));
    }

    for (int step = 0; step < 3; ++step) ASSERT_NE(LintelUndo(), 0);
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
    chooseEvent(kClick);
    ASSERT_TRUE(choose(kExitEntry));
    EXPECT_EQ(behaviors()->CountBehaviors(kClick), 1);
    EXPECT_EQ(targetOf(dataPanel(kExit)), behaviors()->GetNthBehavior(kClick, 0));
    EXPECT_TRUE(panelShown(kExit));
}

}  // namespace
