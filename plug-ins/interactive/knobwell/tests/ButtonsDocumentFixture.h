#pragma once

// The Buttons panel shown beside a document of two buttons and a plain item,
// whose selection the tests set as the user's clicks in the layout would.
#include "ButtonsPanelFixture.h"
#include "harness/DocumentBuilder.h"
#include "harness/Selection.h"
#include "lintel/CreateObject.h"
#include "lintel/IFormFields.h"
#include "lintel/inspect/CommandsControl.h"

#include <string>
#include <vector>

namespace knobwell_testing {

// "Go" has a rollover state that is off, with an appearance of its own, and no
// click state; "Stop" only its normal state. Neither normal state holds content.
inline constexpr const char* kButtonsDocument = R"({"hostdoc": 1, "name": "Buttons", "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "states": [{}, {"enabled": false, "items": [
      {"uid": 23, "rect": [0, 0, 60, 20]}]}]},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]},
    {"uid": 22, "rect": [0, 0, 50, 50], "matrix": [1, 0, 0, 1, 100, 100]}
  ]}]})";
inline constexpr std::uint32_t kGo = 20, kStop = 21, kPlain = 22;

inline constexpr WidgetID kNameLabel = 0x14604, kNameField = 0x14602, kEventList = 0x1465F,
                          kActionsPopup = 0x15913, kActionsFrame = 0x15906, kConvertToButton = 0x14699,
                          kConvertToObject = 0x1469A;

struct ButtonsDocument : ButtonsPanel {
    void SetUp() override {
        ButtonsPanel::SetUp();
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kButtonsDocument, "buttons.json", document, error))
            << error;
    }
    void TearDown() override {
        harness::DocumentBuilder::Close(document);
        ButtonsPanel::TearDown();
    }

    void select(const std::vector<std::uint32_t>& described) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, described));
        harness::Ui::RunMessages();
    }
    // The button's name as the model holds it.
    std::wstring nameOf(std::uint32_t described) const {
        const InterfacePtr<IButton> button(static_cast<IButton*>(
            document.database->Instantiate(document.uid(described), IButton::kDefaultIID)));
        return harness::QueryUtility<IButtonNameUtils>()->GetButtonName(button.get()).GrabTString();
    }
    std::wstring shownName() const {
        return harness::Ui::Text(ui.FindWidget(kButtonsPanel, kNameField).get());
    }
    bool enabled(WidgetID id) const { return harness::Ui::IsEnabled(ui.FindWidget(kButtonsPanel, id).get()); }
    bool visible(WidgetID id) const { return harness::Ui::IsVisible(ui.FindWidget(kButtonsPanel, id).get()); }
    static std::string lastStepName() {
        LintelStepRecord step{};
        return LintelUndoStepAt(0, &step) ? std::string(step.name) : std::string();
    }

    harness::BuiltDocument document;
};

}  // namespace knobwell_testing
