// The form-field utilities that work on the active selection and on the
// Buttons panel's widgets: the factory of the selected field, the panel's
// target, and moving attributes between fields and widgets.
#include "ButtonsDocumentFixture.h"
#include "FormFieldUIFactory.h"
#include "FormFieldUIUtils.h"
#include "lintel/ILayoutPreferences.h"
#include "trellis/IControlData.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

// The factory is reached through the suite of the current selection, so each lookup queries the
// suite again after select. Asking the result for its boss shows which field class supplied it.
TEST_F(ButtonsDocument, TheSelectedButtonsFieldKindCarriesThePlugInsFactory) {
    select({kGo});
    const InterfacePtr<ITSUnknown> factory(
        knobwell::QueryFormFieldUIFactory(knobwell::QueryFormFieldSuite().get()));
    ASSERT_TRUE(factory);
    const InterfacePtr<IBoss> boss(factory.get(), kBossIID);
    EXPECT_EQ(boss->GetClass(), kPushButtonFieldBoss);
    // No factory comes back for a plain item, for two buttons at once or for an empty selection:
    // the lookup needs exactly one selected field, even when both selected items are buttons.
    for (const auto& selected : std::vector<std::vector<std::uint32_t>>{{kPlain}, {kGo, kStop}, {}}) {
        select(selected);
        EXPECT_FALSE(InterfacePtr<ITSUnknown>(
            knobwell::QueryFormFieldUIFactory(knobwell::QueryFormFieldSuite().get())))
            << selected.size();
    }
    EXPECT_EQ(knobwell::QueryFormFieldUIFactory(nullptr), nullptr);
}

// A check box is a field kind the plug-in adds no factory to: it gets the
// factory of the first registered kind whose factory reports the layout's
// form-field UI kind (the generic field's), and none when no factory does.
TEST_F(ButtonsDocument, AFieldKindWithoutItsOwnFactoryBorrowsTheOneTheLayoutNames) {
    // The check box lives in a document of its own, closed at the end of the test; selecting uid
    // 30 there makes it the active selection that the suite reads.
    harness::BuiltDocument boxes;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(R"({"hostdoc": 1, "pages": [{"uid": 10, "items": [
      {"uid": 30, "button": "Agree", "field": "checkBox", "box": [0, 0, 20, 20]}]}]})",
                                                "boxes.json", boxes, error))
        << error;
    ASSERT_TRUE(harness::DocumentBuilder::Select(boxes, {30}));
    // Queries the suite and the factory afresh on each call, so a changed layout preference shows
    // in the next result.
    const auto factoryOfSelection = [] {
        return InterfacePtr<knobwell::IFormFieldUIFactory>(static_cast<knobwell::IFormFieldUIFactory*>(
            knobwell::QueryFormFieldUIFactory(knobwell::QueryFormFieldSuite().get())));
    };
    const InterfacePtr<IBoss> field(
        static_cast<IBoss*>(knobwell::QueryFormFieldSuite()->QuerySelectedField()));
    ASSERT_TRUE(field);
    // The field itself does not answer the factory interface, so the factory found below can only
    // come from the fallback.
    EXPECT_FALSE(InterfacePtr<ITSUnknown>(field.get(), knobwell::IFormFieldUIFactory::kDefaultIID));
    {
        // The block lets go of the borrowed factory before the preference changes.
        const auto factory = factoryOfSelection();
        ASSERT_TRUE(factory);
        EXPECT_EQ(factory->GetFieldKind(), knobwell::kFormFieldUIKind);
        EXPECT_EQ(InterfacePtr<IBoss>(factory.get(), kBossIID)->GetClass(), kGenericFieldBoss);
    }
    const auto preferences = harness::QueryUtility<IPreferenceUtils>();
    const InterfacePtr<ILayoutPreferences> layout(
        static_cast<ILayoutPreferences*>(preferences->QueryPreferences(ILayoutPreferences::kDefaultIID)));
    ASSERT_TRUE(layout);
    // No registered factory reports this kind, so the lookup finds nothing to borrow.
    layout->SetFormFieldUIKind(ClassID(0x14604));
    EXPECT_FALSE(factoryOfSelection());
    // Puts the default kind back for whatever runs later. The check above is an EXPECT, so this
    // line is reached even when that check fails.
    layout->SetFormFieldUIKind(kDefaultFormFieldUIKind);
    harness::DocumentBuilder::Close(boxes);
}

TEST_F(ButtonsDocument, ThePanelTargetIsThatOfTheShownPanel) {
    // The target shares its object with the panel's view: asking it for IControlView leads to the
    // widget ID that identifies the panel.
    const InterfacePtr<ITSUnknown> target(knobwell::QueryButtonsPanelTarget());
    ASSERT_TRUE(target);
    const InterfacePtr<IControlView> view(target.get(), IControlView::kDefaultIID);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetWidgetID(), kPanelWidget);
    // Hiding the panel is enough to lose the target, even though this test still holds the one it
    // got earlier.
    ui.HidePanel(kButtonsPanel);
    EXPECT_FALSE(InterfacePtr<ITSUnknown>(knobwell::QueryButtonsPanelTarget()));
}

TEST_F(ButtonsDocument, FieldTextShowsInAWidgetReadMixedOrDefault) {
    // A panel whose text edit's widget ID is the name attribute's.
    const InterfacePtr<IPanelControlData> panel(
        static_cast<IPanelControlData*>(CreateObject(ClassID(0x62C), IPanelControlData::kDefaultIID)));
    // The view, text and mixed state below are three interfaces of this one object, so what the
    // utility does to the widget found in the panel can be read back through them.
    const InterfacePtr<ITSUnknown> edit(CreateObject(ClassID(0x668), kBossIID));
    const InterfacePtr<IControlView> view(edit.get(), IControlView::kDefaultIID);
    const InterfacePtr<ITextControlData> field(edit.get(), ITextControlData::kDefaultIID);
    const InterfacePtr<ITextMixedState> mixed(edit.get(), ITextMixedState::kDefaultIID);
    ASSERT_TRUE(panel && view && field && mixed);
    // The widget ID does double duty: the utility finds the widget in the panel by it and reads
    // the field attribute of the same ID.
    view->Init(kFieldNameAttribute, TSRect{0, 0, 100, 20}, 0);
    ASSERT_TRUE(panel->AddWidget(edit.get()));
    struct Case {
        std::vector<std::uint32_t> selected;
        bool16 enable;
        std::int32_t number;
        std::wstring text;
        bool mixed, enabled;
    };
    const Case cases[] = {
        {{kGo}, kTrue, 3, L"Go", false, true},
        {{kGo, kStop}, kTrue, 3, L"", true, true},       // the names differ
        {{kPlain}, kTrue, 3, L"Button 3", false, true},  // no field: the default text of the number
        {{kPlain}, kTrue, 0, L"", false, true},          // ... and none without one
        {{}, kTrue, 0, L"", false, true},
        {{kGo}, kFalse, 3, L"", false, false},  // cleared: empty, not mixed, disabled
    };
    for (const Case& c : cases) {
        select(c.selected);
        // Each case starts from the opposite mixed state and a stale text. With Go and Stop
        // selected, for example, the edit starts unmixed showing "old" and must end mixed and
        // empty, so a call that changed nothing would fail.
        mixed->SetState(c.mixed ? kFalse : kTrue, kFalse, kFalse);
        field->SetString(TSString(L"old"), kFalse, kFalse);
        // Queried after select, so that the target belongs to this case's selection.
        const auto target = knobwell::QueryActiveTarget();
        knobwell::ShowFieldTextInWidget(panel.get(), target.get(), c.enable, kFieldNameAttribute, c.number);
        const auto at = testing::Message()
                        << c.selected.size() << " selected, enable " << c.enable << ", number " << c.number;
        EXPECT_EQ(std::wstring(field->GetString().GrabTString()), c.text) << at;
        EXPECT_EQ(mixed->GetState() == ITextMixedState::kMixed, c.mixed) << at;
        EXPECT_EQ(view->IsEnabled() == kTrue, c.enabled) << at;
    }
    // No such widget, or no panel: nothing happens.
    knobwell::ShowFieldTextInWidget(panel.get(), nullptr, kTrue, 0x7777, 1);
    knobwell::ShowFieldTextInWidget(nullptr, nullptr, kTrue, kFieldNameAttribute, 1);
}

TEST_F(ButtonsDocument, ForwardersReadAndApplyTheAttributeOfTheWidgetsID) {
    select({kGo, kStop});
    auto target = knobwell::QueryActiveTarget();
    ASSERT_TRUE(target);
    TSString text;
    // Reading several fields succeeds only when they agree; kFalse here stands for differing
    // values, and the same read gives kTrue once both names are "Both".
    EXPECT_EQ(knobwell::ReadTextAttribute(target.get(), kFieldNameAttribute, &text),
              kFalse);  // Go and Stop differ
    // Zero means success. The translated key becomes the name of the undo step, checked on the
    // next line.
    EXPECT_EQ(knobwell::ApplyTextAttribute(Translated("$$$/Panel/CmdName/FormFieldName"), target.get(),
                                           kFieldNameAttribute, TSString(L"Both")),
              0);
    EXPECT_EQ(lastStepName(), "Button Name");
    EXPECT_EQ(knobwell::ReadTextAttribute(target.get(), kFieldNameAttribute, &text), kTrue);
    EXPECT_EQ(text, TSString(L"Both"));
    // An empty text is refused as a field name.
    EXPECT_EQ(knobwell::IsValidFieldText(TSString(L""), kFieldNameAttribute), kFalse);
    // The default text needs no target: the number alone makes "Button 4". The numbered form joins
    // its base text and the number with a space, so "Tab" and 2 give "Tab 2".
    EXPECT_EQ(knobwell::DefaultFieldText(nullptr, 4, kFieldNameAttribute), TSString(L"Button 4"));
    EXPECT_EQ(knobwell::NumberedFieldText(TSString(L"Tab"), 2, kFieldNameAttribute), TSString(L"Tab 2"));
    // Without a target nothing can be applied, and the call reports this with a nonzero result.
    EXPECT_NE(knobwell::ApplyFieldValue(nullptr, kFieldNameAttribute, 1), 0);

    // A check box moves a flag attribute; mixed, it moves nothing.
    constexpr WidgetID kPrintable = 0x14539;
    const InterfacePtr<ITSUnknown> box(CreateObject(ClassID(0x699), kBossIID));
    const InterfacePtr<ITriStateControlData> state(box.get(), ITriStateControlData::kDefaultIID);
    ASSERT_TRUE(state);
    bool16 flag = kTrue;
    state->SetState(ITriStateControlData::kSelected, kFalse, kFalse);
    knobwell::ApplyCheckBoxToField(target.get(), kPrintable, box.get());
    EXPECT_EQ(knobwell::ReadFlagAttribute(target.get(), kPrintable, &flag), kTrue);
    EXPECT_EQ(flag, kTrue);
    // Taken after the first write, so the mixed box and the null box that follow must leave the
    // undo count exactly here.
    const std::int32_t steps = LintelUndoCount();
    state->SetState(ITriStateControlData::kMixed, kFalse, kFalse);
    knobwell::ApplyCheckBoxToField(target.get(), kPrintable, box.get());
    knobwell::ApplyCheckBoxToField(target.get(), kPrintable, nullptr);
    EXPECT_EQ(LintelUndoCount(), steps);
    // A deselected box does write: the flag, still kTrue from the earlier read, must come back as
    // kFalse.
    state->SetState(ITriStateControlData::kDeselected, kFalse, kFalse);
    knobwell::ApplyCheckBoxToField(target.get(), kPrintable, box.get());
    EXPECT_EQ(knobwell::ReadFlagAttribute(target.get(), kPrintable, &flag), kTrue);
    EXPECT_EQ(flag, kFalse);
    // The fraction is dropped toward zero; rounding down would give -3.
    EXPECT_EQ(knobwell::TruncatedToInt(-2.7), -2);
}

}  // namespace
