// The text-field options of a form field's settings: check boxes that exclude
// each other (a password, a scrolling or a multi-line field, a limit and a
// spelling check) and the widgets a limit allows.
#include "FormFieldUIUtils.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"

#include <initializer_list>

namespace {

constexpr WidgetID kBox41 = 0x14641, kBox42 = 0x14642, kLimit = 0x14643, kLimitValue = 0x14644,
                   kLimitLabel = 0x14645, kBox46 = 0x14646, kBox47 = 0x14647, kBox48 = 0x14648;
// Attaching, detaching and finding the sender all use this list, so a box added here also needs a
// case in Update. The limit's value and label are absent because they are only enabled and
// disabled.
constexpr WidgetID kSenders[] = {kLimit, kBox47, kBox46, kBox41, kBox42, kBox48};

class TextFieldUIObserver final : public CObserver {
public:
    using CObserver::CObserver;

    void AutoAttach() override {
        for (const WidgetID box : kSenders) AttachToWidget(box, ITriStateControlData::kDefaultIID);
    }
    void AutoDetach() override {
        for (const WidgetID box : kSenders) DetachFromWidget(box, ITriStateControlData::kDefaultIID);
    }
    void Update(MessageID change, ISubject* subject, TSIID, void*) override;

private:
    // Looked up anew at each call; the pointer is null when the panel has no such widget, and the
    // helpers below then pass over it.
    InterfacePtr<ITriStateControlData> box(WidgetID id) const {
        const InterfacePtr<IPanelControlData> panel(Boss(), IPanelControlData::kDefaultIID);
        return InterfacePtr<ITriStateControlData>(panel ? panel->FindWidget(id) : nullptr,
                                                  ITriStateControlData::kDefaultIID);
    }
    bool selected(WidgetID id) const {
        const auto found = box(id);
        return found && found->IsSelected();
    }
    // Not the opposite of selected: a missing box is neither. A rule written as !deselected
    // therefore lets a missing box pass, while one written as selected does not.
    bool deselected(WidgetID id) const {
        const auto found = box(id);
        return found && found->IsDeselected();
    }
    void deselect(std::initializer_list<WidgetID> ids) const {
        for (const WidgetID id : ids)
            if (const auto found = box(id)) found->Deselect();
    }
    void enable(std::initializer_list<WidgetID> ids, bool enabled) const {
        const InterfacePtr<IPanelControlData> panel(Boss(), IPanelControlData::kDefaultIID);
        for (const WidgetID id : ids) knobwell::EnableWidgetByID(panel.get(), enabled ? kTrue : kFalse, id);
    }
};

// Each case first changes the boxes the sender rules out and then enables widgets from the states
// that result, so the order of the two steps matters.
void TextFieldUIObserver::Update(MessageID change, ISubject* subject, TSIID, void*) {
    WidgetID sender = kInvalidWidgetID;
    // A subject that matches no box leaves the sender invalid, and the switch does nothing.
    for (const WidgetID candidate : kSenders)
        if (subject && subject == subjectOf(candidate)) sender = candidate;
    const bool on = change == kTurnedOnMessage;
    // Any message but the turned-on one counts as off.
    const bool off = !on;
    switch (sender) {
    case kLimit:
        enable({kLimitValue, kLimitLabel}, on);
        break;
    case kBox47:
        if (on) {
            deselect({kBox41});
            // kBox47 needs kBox42, so it selects that box itself; the kBox42 case clears kBox47
            // again when kBox42 goes off.
            if (const auto found = box(kBox42)) found->Select();
            deselect({kBox48, kLimit, kBox46});
        }
        // While kBox47 is on, everything in these three calls is disabled. Once it is off, kBox46
        // returns only if neither kBox41 nor kBox48 is selected.
        enable({kBox46}, off && !selected(kBox41) && !selected(kBox48));
        enable({kBox41, kBox42, kBox48, kLimit}, off);
        // The value and label also wait for the limit, which turning kBox47 on has cleared.
        enable({kLimitValue, kLimitLabel}, off && !deselected(kLimit));
        break;
    case kBox46:
        if (on) deselect({kBox41, kBox42, kBox48, kBox47});
        // Turning kBox46 on cleared kBox42, so turning it off leaves kBox47 disabled until kBox42
        // is selected again.
        enable({kBox47}, off && !deselected(kBox42) && !selected(kBox41) && !selected(kBox48));
        enable({kBox41, kBox42, kBox48}, off);
        break;
    case kBox41:
    case kBox48: {
        // The two exclude the same boxes; each also keeps the other from
        // allowing them back.
        const WidgetID other = sender == kBox41 ? kBox48 : kBox41;
        if (on) deselect({kBox46, kBox47});
        // With kBox41 turned off while kBox48 is still on, kBox47 and kBox46 both stay disabled.
        enable({kBox47}, off && !selected(kBox46) && !deselected(kBox42) && !selected(other));
        enable({kBox46}, off && !selected(kBox47) && !selected(other));
        break;
    }
    case kBox42:
        if (off) deselect({kBox47});
        // Selecting kBox42 makes kBox47 available but does not select it, and only while none of
        // the boxes that exclude it is on.
        enable({kBox47}, on && !selected(kBox46) && !selected(kBox41) && !selected(kBox48));
        break;
    default:
        break;
    }
}

}  // namespace

REGISTER_IMPLEMENTATION(TextFieldUIObserver, 0x14669, false);
