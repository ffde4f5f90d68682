#pragma once

// The event handlers (0x108) the host's widget classes bring: what a widget
// does when a plug-in's class does not put its own handler in their place.
#include "lintel/CTSUnknown.h"
#include "trellis/CButtonEventHandler.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControllers.h"
#include "trellis/WTriStateControlEventHandler.h"

#include <string>

namespace trellis {

// Widgets that do nothing with events and pass them to their parents.
class PassingEventHandler : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 HandleEvent(const WidgetEvent&) override { return kFalse; }
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}
};

// The push button and the generic button handler (0x62D) that drawn
// buttons of plug-ins name.
using ButtonEventHandler = CButtonEventHandler;
using GenericButtonEventHandler = CGenericButtonEventHandler;

// A check box or eye cell: the host's tri-state handler, a click turning it
// on when it was off or mixed, and off when it was on.
using CheckBoxEventHandler = WTriStateControlEventHandler;

// A radio button: a click turns it on; turning off is its cluster's business.
class RadioButtonEventHandler final : public WTriStateControlEventHandler {
public:
    using WTriStateControlEventHandler::WTriStateControlEventHandler;

protected:
    bool16 ClickOnlyTurnsOn() const override { return kTrue; }
    void Click() override;
};

// Marks a cluster panel (0x64E), whose radio buttons turn each other off.
inline constexpr TSIID kRadioClusterIID{0xFF0622};

class RadioCluster final : public CTSUnknown<ITSUnknown> {
public:
    using CTSUnknown::CTSUnknown;
};

// A text edit: typed characters change its text (each change broadcast), Back
// deletes the last unit, Enter commits, and losing the focus commits a text
// changed since the last commit.
class TextEditEventHandler : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 HandleEvent(const WidgetEvent& event) override;
    bool16 WantsFocus() const override { return kTrue; }
    void FocusChanged(bool16 gained) override;

private:
    void commit();

    bool changed_ = false;
};

// A combo box: a text edit with a list beside it. A click takes the queued
// menu answer as the chosen entry (0x775 under 0x637) when there is one;
// otherwise, and for keys, it is a text edit.
class ComboBoxEventHandler final : public TextEditEventHandler {
public:
    using TextEditEventHandler::TextEditEventHandler;
    bool16 HandleEvent(const WidgetEvent& event) override;
};

// A list box: a click selects the row under it (Control toggles a row, Shift
// extends from the last clicked one, in a list with multiple selection), a
// click below the rows deselects all, a double click on a row broadcasts it;
// Up and Down move a single selection. Typed characters select the first
// row whose name, as the controller gives it, starts with what was typed,
// case aside, as a click on it would.
class ListBoxEventHandler final : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 HandleEvent(const WidgetEvent& event) override;
    bool16 WantsFocus() const override { return kTrue; }
    void FocusChanged(bool16) override { typed_.clear(); }

private:
    bool16 typeToFind(IListBoxController* controller, std::uint32_t unit);

    std::wstring typed_;
    unsigned long lastTyped_ = 0;
};

// A row view of a list box: a click selects its row in the list box above it
// (with Control and Shift as on the list box), a double click broadcasts the
// list box's double click. Its row is its place among the list box's children.
class RowEventHandler final : public PassingEventHandler {
public:
    using PassingEventHandler::PassingEventHandler;
    bool16 HandleEvent(const WidgetEvent& event) override;
};

// A drop-down: a click opens its menu, which takes the next queued answer;
// Up and Down choose the neighbouring item.
class DropDownEventHandler final : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 HandleEvent(const WidgetEvent& event) override;
    bool16 WantsFocus() const override { return kTrue; }
    void FocusChanged(bool16) override {}
};

}  // namespace trellis
