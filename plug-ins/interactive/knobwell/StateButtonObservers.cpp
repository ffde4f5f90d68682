// The Buttons panel's buttons that act on the selected item as a whole and on
// its states: Convert to Button, Convert to Object, Delete State, and the
// button that shows or hides the state section.
#include "FormFieldUIUtils.h"
#include "StateList.h"
#include "lintel/CAlert.h"
#include "lintel/ISelection.h"
#include "panel/ButtonsPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IDragDropManagerState.h"
#include "trellis/IPanelDetailController.h"
#include "trellis/IWidgetParent.h"
#include "trellis/IWidgetUtilities.h"
#include "trellis/WIconSuiteButtonView.h"

namespace {

using namespace knobwell;

constexpr std::int16_t kCancelAnswer = 2;

// True only when the layout has both a front document and a front view. The temporaries hold the
// queried pointers just for the length of the test.
bool frontDocumentAndView() {
    const InterfacePtr<ILayoutUtils> layout(
        static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
    return layout && InterfacePtr<ITSUnknown>(layout->QueryFrontDocument()) &&
           InterfacePtr<ITSUnknown>(layout->QueryFrontView());
}

// Alt skips the question; otherwise Cancel stops.
bool confirmed(const wchar_t* key) {
    // The alert is not even shown while Alt is down, because the first operand already decides the
    // result. Any answer other than kCancelAnswer counts as consent.
    return IsOptionAltKeyPressed() || CAlert::ModalAlert(TSString(key), TSString(L"OK"), TSString(L"Cancel"),
                                                         TSString(), 1, kCancelAnswer) != kCancelAnswer;
}

// An observer of its own button's presses.
class ButtonPressObserver : public CObserver {
public:
    using CObserver::CObserver;
    void AutoAttach() override { AttachToWidget(kInvalidWidgetID, kButtonProtocol); }
    void AutoDetach() override { DetachFromWidget(kInvalidWidgetID, kButtonProtocol); }
    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        // Both the protocol and the message must match for a press. Everything else, including
        // other messages of the button protocol, goes to OtherChange, which does nothing unless a
        // subclass overrides it.
        if (protocol == kButtonProtocol && change == kTurnedOnMessage) Pressed();
        else OtherChange();
    }

protected:
    virtual void Pressed() = 0;
    virtual void OtherChange() {}
};

class ConvertToButtonObserver final : public ButtonPressObserver {
public:
    using ButtonPressObserver::ButtonPressObserver;

protected:
    void Pressed() override {
        const auto fields = QueryFormFieldSuite();
        // The suite is asked again at the press itself, so a press does nothing when the selection
        // cannot be converted at that moment.
        if (fields && fields->CanConvertToField(kButtonFieldKind)) fields->ConvertToField(kButtonFieldKind);
    }
};

class ConvertToObjectObserver final : public ButtonPressObserver {
public:
    using ButtonPressObserver::ButtonPressObserver;

protected:
    void Pressed() override {
        const auto fields = QueryFormFieldSuite();
        bool16 otherStatesHaveContent = kFalse;
        // This call both answers whether the conversion is possible and fills in the flag, so it
        // has to come before the flag is read. The question is put only if the flag came back set.
        if (!fields || !fields->CanConvertToObject(&otherStatesHaveContent)) return;
        if (otherStatesHaveContent && !confirmed(L"$$$/Dialog/FormFieldUI/DestroyAlert")) return;
        fields->ConvertToObject();
    }
};

// Also hears the state list's changes, to which the list attaches it, and the
// session's drops beginning and ending, which disable deleting meanwhile.
class DeleteStateButtonObserver final : public ButtonPressObserver {
public:
    using ButtonPressObserver::ButtonPressObserver;
    void AutoAttach() override {
        ButtonPressObserver::AutoAttach();
        ObserveDragDropManagerBusy(this, true);
        // Sets the button's enabled state once by hand, since no change need have arrived yet to
        // do it.
        OtherChange();
    }
    // Undoes AutoAttach in reverse order: the drag and drop observation ends before the button's
    // own.
    void AutoDetach() override {
        ObserveDragDropManagerBusy(this, false);
        ButtonPressObserver::AutoDetach();
    }

protected:
    void Pressed() override {
        if (!frontDocumentAndView()) return;
        const auto panel = QueryButtonsPanelView();
        if (!panel) return;
        // States without content are deleted with no question. The content test runs first, so the
        // alert appears only when there is something to lose.
        if (SelectedStatesHaveContent(panel.get()) && !confirmed(L"$$$/Dialog/FormFieldUI/DeleteAlert")) return;
        DeleteSelectedStates(panel.get());
    }
    // Runs for each notice that is not a press, so it works out the answer afresh and touches the
    // button only when its enabled state differs. Without a button view or a panel the state is
    // left alone.
    void OtherChange() override {
        const InterfacePtr<IControlView> button(Boss(), IControlView::kDefaultIID);
        const auto panel = QueryButtonsPanelView();
        if (!button || !panel) return;
        if (CanDeleteSelectedStates(panel.get())) {
            if (!button->IsEnabled()) button->Enable(kTrue);
        } else if (button->IsEnabled()) {
            button->Disable();
        }
    }
};

constexpr WidgetID kStatesToggleWidget = 0x14612, kStateSeparatorWidget = 0x14614;
// The icon tells what the next press will do, not what is showing now: 260 while the section is
// visible, 259 while it is hidden.
constexpr std::uint32_t kShowStatesIcon = 259, kHideStatesIcon = 260;

// The toggle and the widgets it shows and hides, in the panel with the
// detail controller that holds the toggle.
class ToggleStatesButtonObserver final : public ButtonPressObserver {
public:
    using ButtonPressObserver::ButtonPressObserver;
    void AutoAttach() override {
        ButtonPressObserver::AutoAttach();
        const auto section = widget(kStateListsWidget);
        // The section may be visible or hidden when the observer attaches, so the icon is taken
        // from its actual state. A section that is not found counts as hidden. Only the icon is
        // set here; the section and the separator stay as they are.
        setToggleIcon(section && section->IsVisible() ? kHideStatesIcon : kShowStatesIcon);
    }

protected:
    void Pressed() override {
        const auto details = detailPanel();
        const auto section = widget(kStateListsWidget);
        const auto separator = widget(kStateSeparatorWidget);
        // The separator is left out of this test because the toggle works without it; it is
        // checked where it is used.
        if (!details || !section) return;
        // The section and the separator are kept opposite: a press on a visible section hides it,
        // sets icon 259 and shows the separator, and the next press reverses all three.
        if (section->IsVisible()) {
            section->Hide();
            setToggleIcon(kShowStatesIcon);
            if (separator) separator->Show();
        } else {
            section->Show();
            setToggleIcon(kHideStatesIcon);
            if (separator) separator->Hide();
        }
        // The level itself does not change. The panel is asked to show its current level again now
        // that the visibility of its widgets differs.
        details->ShowDetailLevel(details->GetDetailLevel());
    }

private:
    // Looks among the toggle's parents for the one with a detail controller. The result is null
    // when there is no such parent, so callers test it.
    InterfacePtr<IPanelDetailController> detailPanel() const {
        const InterfacePtr<IWidgetParent> parent(Boss(), IWidgetParent::kDefaultIID);
        return InterfacePtr<IPanelDetailController>(
            parent ? static_cast<IPanelDetailController*>(parent->QueryParentFor(IPanelDetailController::kDefaultIID))
                   : nullptr);
    }
    // Searches from the detail controller's panel, not from the toggle, because the section and
    // the separator are not the toggle's own children. A failed lookup gives a null pointer, which
    // every caller checks.
    InterfacePtr<IControlView> widget(WidgetID id) const {
        const auto details = detailPanel();
        const InterfacePtr<IWidgetUtils> widgets(
            static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
        ITSUnknown* found = details && widgets ? widgets->FindWidget(details.get(), id) : nullptr;
        return InterfacePtr<IControlView>(found, IControlView::kDefaultIID);
    }
    void setToggleIcon(std::uint32_t icon) const {
        const auto toggle = widget(kStatesToggleWidget);
        // The cast gives null both for a toggle that was not found and for a view of another
        // class, so either case is skipped. Invalidate then asks for a repaint with the new icon.
        if (auto* view = dynamic_cast<WIconSuiteButtonView*>(toggle.get())) {
            view->SetIconResourceID(icon);
            view->Invalidate();
        }
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(ConvertToButtonObserver, 0x1466C, false);
REGISTER_IMPLEMENTATION(ConvertToObjectObserver, 0x1466D, false);
REGISTER_IMPLEMENTATION(DeleteStateButtonObserver, 0x14624, false);
REGISTER_IMPLEMENTATION(ToggleStatesButtonObserver, 0x14606, false);
