/*
 * Gives each test the same start (a built document, its button selected, the panel open, an event
 * chosen) and then two views of one action: what the visible data panel shows and what the
 * document's database holds. A row number serves for both, as the tree row to select and as the
 * behaviour's index under the event. The visible panel is looked up anew on each call, so no
 * helper holds on to one that a later selection hides. Helpers that change something run the
 * messages before returning, so a read that follows sees the result.
 */
#pragma once

// A document's button selected and the test plug-in's actions panel shown,
// with its Click event chosen: the action data panels below the actions list
// driven as a user would, and read back from the behaviour model.
#include "BehaviorNodeID.h"
#include "KnobwellSampleContract.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "harness/Ui.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IIntData.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/ITreeView.h"
#include "trellis/IWidgetParent.h"

#include <gtest/gtest.h>

#include <string>

namespace knobwell_testing {

class DataPanelFixture : public ::testing::Test {
protected:
    // The number both picks the list row in SetUp and asks the suite for behaviours in actionUID,
    // so the rows on screen and the behaviours read back belong to one event.
    static constexpr std::int32_t kClick = 87555;

    // The document's button 20 is the one selected.
    explicit DataPanelFixture(const char* document) : description_(document) {}

    // A failed ASSERT here leaves SetUp at once and the test body is skipped, but TearDown still
    // runs.
    void SetUp() override {
        namespace ks = knobwell_sample;
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(description_, "panels.json", document, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, {20}));
        ASSERT_NE(ui.ShowPanel(ks::kActionsPanel), nullptr);
        harness::Ui::RunMessages();
        const InterfacePtr<ITSUnknown> eventList = ui.FindWidget(ks::kActionsPanel, ks::kEventList);
        const InterfacePtr<IListControlDataOf<J7Pair<TSString, long>>> events(eventList.get(),
                                                                           IListControlData::kDefaultIID);
        const InterfacePtr<IDropDownListController> chooser(eventList.get(), IDropDownListController::kDefaultIID);
        ASSERT_TRUE(events && chooser);
        // The row is found by the event's number, the second half of each pair, so neither its
        // label nor its place in the list matters.
        for (std::int32_t i = 0; i < events->Length(); ++i)
            if (events->Get(i).second == kClick) chooser->Select(i);
        harness::Ui::RunMessages();
    }
    // The panel goes before the document it shows, and both before the host stops.
    void TearDown() override {
        ui.HidePanel(knobwell_sample::kActionsPanel);
        harness::DocumentBuilder::Close(document);
        EXPECT_EQ(session.Stop(), "");
    }

    // A widget anywhere on the actions panel.
    InterfacePtr<ITSUnknown> widget(WidgetID id) const {
        return ui.FindWidget(knobwell_sample::kActionsPanel, id);
    }
    template <class I>
    InterfacePtr<I> part(WidgetID id) const {
        return InterfacePtr<I>(widget(id), I::kDefaultIID);
    }
    // The shown data panel, and a widget of it.
    ITSUnknown* shownPanel() const {
        // The data panels are children of one holder, and the first visible one in child order is
        // taken. A missing holder ends the loop before it starts, and gives null just as a holder
        // with no visible child does.
        const InterfacePtr<IPanelControlData> panels(ui.FindWidget(knobwell_sample::kActionsPanel,
                                                                   knobwell_sample::kDataHolder),
                                                     IPanelControlData::kDefaultIID);
        for (std::int32_t n = 0; panels && n < panels->Length(); ++n) {
            const InterfacePtr<IControlView> view(panels->GetWidget(n), IControlView::kDefaultIID);
            if (view && view->IsVisible()) return panels->GetWidget(n);
        }
        return nullptr;
    }
    template <class I>
    InterfacePtr<I> shownPart(WidgetID id, TSIID iid = I::kDefaultIID) const {
        // The search begins at the visible data panel, where part() begins at the whole actions
        // panel, so a widget of a hidden data panel is not found. Pass iid for an interface kept
        // under an id other than its default.
        const InterfacePtr<IPanelControlData> shown(shownPanel(), IPanelControlData::kDefaultIID);
        return InterfacePtr<I>(shown ? shown->FindWidget(id) : nullptr, iid);
    }
    // The kind the shown panel is for; 0 for none.
    std::int32_t shownKind() const {
        const InterfacePtr<IIntData> kind(shownPanel(), TSIID(0x1002));
        return kind ? kind->Get() : 0;
    }
    void selectRow(int row) {
        const InterfacePtr<ITreeViewController> tree(
            ui.FindWidget(knobwell_sample::kActionsPanel, knobwell_sample::kActionsTree),
            ITreeViewController::kDefaultIID);
        ASSERT_TRUE(tree);
        // The old selection is dropped first so that the new row is the only one selected.
        tree->DeselectAll(kFalse, kFalse);
        tree->Select(NodeID::Make<knobwell::BehaviorNodeID>(knobwell::BehaviorNodeID::kAction, row));
        harness::Ui::RunMessages();
    }
    UID actionUID(int row) const {
        const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
        return suite ? suite->GetNthBehavior(kClick, row) : kInvalidUID;
    }
    // Reads the stored action, not the widgets, so a test can tell whether an entry on the panel
    // reached the document. Null when the selection offers no suite or the row has no behaviour.
    InterfacePtr<IBehaviorData> data(int row) const {
        const UID action = actionUID(row);
        return InterfacePtr<IBehaviorData>(
            action == kInvalidUID
                ? nullptr
                : static_cast<IBehaviorData*>(document.database->Instantiate(action, kBehaviorDataIID)));
    }
    std::wstring shownText(WidgetID id) const {
        const auto text = shownPart<ITextControlData>(id);
        // The marker keeps a missing field apart from one that is there but empty.
        return text ? text->GetString().GrabTString() : L"<none>";
    }
    // -2 when the shown panel has no such list.
    std::int32_t chosen(WidgetID list) const {
        const auto chooser = shownPart<IDropDownListController>(list);
        // A list that is there but has nothing selected answers -1, hence the different number for
        // a missing one.
        return chooser ? chooser->GetSelected() : -2;
    }
    void choose(WidgetID list, std::int32_t index) {
        const auto chooser = shownPart<IDropDownListController>(list);
        // An ASSERT in a helper returns from the helper only; the test itself goes on, with the
        // widget's id in the message.
        ASSERT_TRUE(chooser) << list;
        chooser->Select(index);
        harness::Ui::RunMessages();
    }
    // The text set into the field as typed, then confirmed.
    void enterText(WidgetID id, const std::wstring& text) {
        const auto field = shownPart<ITextControlData>(id);
        ASSERT_TRUE(field) << id;
        field->SetString(TSString(text.c_str()));
        field->Commit();
        harness::Ui::RunMessages();
    }
    // The widget's frame in the panel window: its own, moved by every holder's.
    static TSRect windowFrame(ITSUnknown* widget) {
        const InterfacePtr<IControlView> own(widget, IControlView::kDefaultIID);
        TSRect frame = own ? own->GetFrame() : TSRect{};
        for (ITSUnknown* at = widget;;) {
            const InterfacePtr<IWidgetParent> up(at, IWidgetParent::kDefaultIID);
            at = up ? up->GetParent() : nullptr;
            const InterfacePtr<IControlView> holder(at, IControlView::kDefaultIID);
            // The climb ends at the first holder without a control view, which includes having no
            // parent at all.
            if (!holder) return frame;
            const TSRect place = holder->GetFrame();
            frame.left += place.left;
            // Right moves by the holder's left, not its right, so the width is kept: a widget from
            // 5 to 25 in a holder at 100 ends up from 105 to 125.
            frame.right += place.left;
            frame.top += place.top;
            frame.bottom += place.top;
        }
    }
    // Undoes the last step and selects the button again, as the undo leaves
    // the selection as the step found it.
    void undo(int row) {
        // The messages run between the steps because selectRow needs the actions tree to list the
        // reselected button's actions again.
        ASSERT_TRUE(session.Undo());
        harness::Ui::RunMessages();
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, {20}));
        harness::Ui::RunMessages();
        selectRow(row);
    }

    // Declared before the document and the panel access, so the host is started first and
    // destroyed last.
    harness::HostSession session{
        {harness::HostSession::plugin(L"Knobwell.dll"), harness::HostSession::plugin(L"KnobwellSample.dll")}};
    harness::BuiltDocument document;
    harness::Ui ui;

private:
    // Only the pointer is kept, so the text must live until SetUp has built the document; a string
    // literal does.
    const char* description_;
};

}  // namespace knobwell_testing
