// The form-field UI factories on the field kinds: the kind both report, and
// the settings all fields share loaded into the test plug-in's settings
// panel from the selected buttons' attributes, or the kind's defaults where
// the target carries none. Fields that differ leave the visibility choice
// without a selection.
#include "FormFieldUIFactory.h"
#include "FormFieldUIUtils.h"
#include "KnobwellSampleContract.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CreateObject.h"
#include "lintel/IFormFields.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlData.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace ks = knobwell_sample;
using namespace knobwell;

constexpr std::uint32_t kGo = 20, kStop = 21;
// Two buttons with different names, so that a test can load one field, or two that agree or
// differ.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Fields", "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20]},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]}
  ]}]})";
// The two attributes that together make up the visibility choice.
constexpr std::int32_t kFirstFlag = 0x14539, kSecondFlag = 0x1453A;

class FieldSettings : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "fields.json", document, error)) << error;
        ASSERT_NE(ui.ShowPanel(ks::kFieldSettingsPanel), nullptr);
        harness::Ui::RunMessages();
        const InterfacePtr<IListControlDataOf<TSString>> choices(widget(ks::kFieldVisibility).get(),
                                                                 IListControlData::kDefaultIID);
        ASSERT_TRUE(choices);
        // The factory selects by index only, so the order matters: 0 is visible, 1 hidden, 2
        // visible but not printed and 3 hidden but printable, as in the cases of the two-flags
        // test.
        for (const wchar_t* text : {L"Visible", L"Hidden", L"Visible but doesn't print", L"Hidden but printable"})
            choices->Add(TSString(text));
    }
    void TearDown() override {
        // The target comes from the document's selection and is let go before the document closes.
        target = {};
        ui.HidePanel(ks::kFieldSettingsPanel);
        harness::DocumentBuilder::Close(document);
        EXPECT_EQ(session.Stop(), "");
    }
    InterfacePtr<ITSUnknown> widget(WidgetID id) const { return ui.FindWidget(ks::kFieldSettingsPanel, id); }
    // The settings panel's root, above its name field.
    InterfacePtr<IPanelControlData> panel() const {
        // Null when the name field or its parent is missing.
        const InterfacePtr<IWidgetParent> parent(widget(ks::kFieldName).get(), IWidgetParent::kDefaultIID);
        return InterfacePtr<IPanelControlData>(parent ? parent->GetParent() : nullptr, IPanelControlData::kDefaultIID);
    }
    static InterfacePtr<IFormFieldUIFactory> factory(ClassID kind) {
        return InterfacePtr<IFormFieldUIFactory>(
            static_cast<IFormFieldUIFactory*>(CreateObject(kind, IFormFieldUIFactory::kDefaultIID)));
    }
    // Selects the buttons and takes the selection's target.
    void aim(const std::vector<std::uint32_t>& described) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, described));
        harness::Ui::RunMessages();
        // The target is taken for the selection of the moment, so it has to be taken again after
        // every new selection, once the messages have run.
        target = QueryActiveTarget();
    }
    void setFlag(std::uint32_t button, std::int32_t attribute, bool value) {
        // Aiming at the one button keeps the other's flag as it is. It also leaves the target on
        // that button, so a test must aim again before it loads the panel.
        aim({button});
        // A flag that has the value already is refused as no change.
        ApplyFlagAttribute(TSString(L"Flag"), target.get(), attribute, value ? kTrue : kFalse);
        // The value is read back because the call above may refuse without anything being wrong;
        // what counts is the flag the button ends up with.
        bool16 now = kFalse;
        ASSERT_TRUE(ReadFlagAttribute(target.get(), attribute, &now));
        ASSERT_EQ(now == kTrue, value);
    }
    std::int32_t shownChoice() const {
        const InterfacePtr<IDropDownListController> choice(widget(ks::kFieldVisibility).get(),
                                                           IDropDownListController::kDefaultIID);
        // Differs from -1, which means that the list is there with nothing selected.
        return choice ? choice->GetSelected() : -99;
    }
    std::wstring text(WidgetID id) const { return harness::Ui::Text(widget(id).get()); }

    // Members are destroyed in reverse order, so the target goes first and the host last.
    harness::HostSession session{{harness::HostSession::plugin(L"Knobwell.dll"),
                                  harness::HostSession::plugin(L"KnobwellSample.dll")}};
    harness::Ui ui;
    harness::BuiltDocument document;
    InterfacePtr<IAttributeTarget> target;
};

TEST_F(FieldSettings, BothKindsReportTheUIKindAndThePushButtonFactoryLoadsNothing) {
    // Neither kind has a settings panel or settings of its own, so these queries give the invalid
    // id or zero.
    for (const ClassID kind : {kGenericFieldBoss, kPushButtonFieldBoss}) {
        const auto made = factory(kind);
        ASSERT_TRUE(made) << kind.Get();
        EXPECT_EQ(made->GetFieldKind(), kFormFieldUIKind);
        EXPECT_EQ(made->GetSettingsPanelWidget(), kInvalidWidgetID);
        EXPECT_EQ(made->GetSettingsWidget(kFirstFlag), 0);
        EXPECT_EQ(made->CountOwnSettings(), 0);
        // The factory reaches the kind's own interfaces.
        EXPECT_TRUE(InterfacePtr<IFieldDataHolder>(made.get(), IFieldDataHolder::kDefaultIID)) << kind.Get();
    }
    // This button has a name, which the generic factory would show. The push-button factory leaves
    // the name and the choice as SetUp left them.
    aim({kGo});
    factory(kPushButtonFieldBoss)->LoadFieldSettings(panel().get(), target.get());
    EXPECT_EQ(text(ks::kFieldName), L"");
    EXPECT_EQ(shownChoice(), -1);
}

TEST_F(FieldSettings, TheTwoFlagsMakeTheVisibilityChoice) {
    // The first flag alone, for example, gives 2, visible but not printed, and the second alone
    // gives 3, hidden but printable. The cases share one panel, so each load must also replace the
    // choice of the case before.
    const struct {
        bool first, second;
        std::int32_t choice;
    } cases[] = {{true, true, 0}, {false, false, 1}, {true, false, 2}, {false, true, 3}};
    const auto generic = factory(kGenericFieldBoss);
    ASSERT_TRUE(generic && panel());
    for (const auto& c : cases) {
        // Both buttons get the same pair, as only values the fields have in common lead to a
        // choice.
        for (const std::uint32_t button : {kGo, kStop}) {
            setFlag(button, kFirstFlag, c.first);
            setFlag(button, kSecondFlag, c.second);
        }
        aim({kGo, kStop});
        generic->LoadFieldSettings(panel().get(), target.get());
        EXPECT_EQ(shownChoice(), c.choice) << c.first << c.second;
        // The same table checked on the function alone, without panel or attributes.
        EXPECT_EQ(VisibilityChoice(c.first ? kTrue : kFalse, c.second ? kTrue : kFalse), c.choice);
    }
    EXPECT_EQ(text(ks::kFieldName), L"");  // the two names differ: shown empty
}

TEST_F(FieldSettings, FieldsThatDifferInEitherFlagLeaveNoChoice) {
    const auto generic = factory(kGenericFieldBoss);
    for (const std::int32_t differing : {kFirstFlag, kSecondFlag}) {
        for (const std::int32_t attribute : {kFirstFlag, kSecondFlag}) {
            setFlag(kGo, attribute, true);
            // The first button has both flags on, and the second lacks just the differing one.
            // With the first flag differing, they would show 0 and 3 if loaded one at a time.
            setFlag(kStop, attribute, attribute != differing);
        }
        // Loading one button first puts 0 in the list, so the -1 below proves that the choice was
        // cleared and not merely never set.
        aim({kGo});
        generic->LoadFieldSettings(panel().get(), target.get());
        EXPECT_EQ(shownChoice(), 0);
        aim({kGo, kStop});
        generic->LoadFieldSettings(panel().get(), target.get());
        EXPECT_EQ(shownChoice(), -1) << differing;
    }
    // One field: its own name and the common values.
    aim({kStop});
    generic->LoadFieldSettings(panel().get(), target.get());
    EXPECT_EQ(text(ks::kFieldName), L"Stop");
}

TEST_F(FieldSettings, WithoutAttributesTheKindsDefaultsShow) {
    const auto generic = factory(kGenericFieldBoss);
    // Without a target no attribute can be read, and the values come from the kind's defaults.
    generic->LoadFieldSettings(panel().get(), nullptr);
    // A generic field starts with the first flag only.
    EXPECT_EQ(shownChoice(), 2);
    // Only that there is a default name is checked, not its wording.
    EXPECT_NE(text(ks::kFieldName), L"");
    EXPECT_EQ(text(ks::kFieldDescription), L"");
    // Without a panel, or with widgets missing, nothing breaks.
    generic->LoadFieldSettings(nullptr, target.get());
    EXPECT_EQ(GetDefaultBoolAttribute(nullptr, kFirstFlag), kFalse);
    bool16 value = kFalse;
    // The return value tells whether a common value was found, and with no target there is none.
    EXPECT_EQ(GetCommonBoolAttribute(nullptr, kFirstFlag, &value), kFalse);
}

}  // namespace
