#include "DefaultHandlers.h"
#include "ControlData.h"
#include "ListScrolling.h"

#include "MenuChoices.h"
#include "MenuNameData.h"
#include "WidgetBroadcast.h"
#include "WidgetEvents.h"
#include "lintel/InterfacePtr.h"
#include "trellis/CListControllers.h"
#include "trellis/DragDropControl.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IDragDropSource.h"
#include "trellis/IListControlData.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IRolloverTracker.h"
#include "trellis/IWidgetParent.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>

namespace trellis {
namespace {

// Whether a point in the widget's coordinates is over it.
bool over(ITSUnknown* widget, const TSPoint& where) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    if (!view) return false;
    const TSRect frame = view->GetFrame();
    return where.x >= 0 && where.y >= 0 && where.x < frame.right - frame.left &&
           where.y < frame.bottom - frame.top;
}

bool isMouse(const WidgetEvent& event) {
    return event.kind == WidgetEventKind::ButtonDown || event.kind == WidgetEventKind::ButtonUp ||
           event.kind == WidgetEventKind::DoubleClick;
}

// The list box above a row and the row's index among its children; null when
// the row is in no list box.
ITSUnknown* listBoxOf(ITSUnknown* row, std::int32_t& index) {
    for (ITSUnknown* at = row; at;) {
        const InterfacePtr<IWidgetParent> place(at, IWidgetParent::kDefaultIID);
        ITSUnknown* parent = place ? place->GetParent() : nullptr;
        if (const InterfacePtr<IListBoxController> list(parent, IListBoxController::kDefaultIID); list) {
            const InterfacePtr<IPanelControlData> rows(parent, IPanelControlData::kDefaultIID);
            index = rows ? rows->GetIndex(at) : -1;
            return parent;
        }
        at = parent;
    }
    return nullptr;
}

// What a click on a row does to its list box's selection. The host's clicks go
// through its own controller; a plug-in's controller hears them as selections
// by code.
void clickRow(IListBoxController* controller, std::int32_t row, std::uint32_t modifiers) {
    if (auto* own = dynamic_cast<CListBoxController*>(controller))
        own->ClickRow(row, (modifiers & kControlModifier) != 0, (modifiers & kShiftModifier) != 0);
    else if (row >= 0)
        controller->Select(row);
    else
        controller->DeselectAll();
}

// A press on a widget with a drag source that the user is dragging from.
bool startsDrag(ITSUnknown* widget, const WidgetEvent& press) {
    const InterfacePtr<IDragDropSource> source(widget, IDragDropSource::kDefaultIID);
    return source && source->WillDrag(press) && IsUserStartingDrag(press) &&
           GetDragDropController()->StartDrag(widget, press);
}

// A row's event as its list box sees it: the point in the list's coordinates.
WidgetEvent inListBox(ITSUnknown* row, WidgetEvent event) {
    const InterfacePtr<IControlView> view(row, IControlView::kDefaultIID);
    if (!view) return event;
    ITSUnknown* list = nullptr;
    if (const InterfacePtr<IWidgetParent> place(row, IWidgetParent::kDefaultIID); place) list = place->GetParent();
    event.where.x += view->GetFrame().left;
    event.where.y += view->GetFrame().top - scrolledBy(list);
    return event;
}

// The pointer's coming, moving and leaving, told to a button that tracks
// its rollover.
void trackRollover(ITSUnknown* button, const WidgetEvent& event) {
    const InterfacePtr<IRolloverTracker> rollover(button, IRolloverTracker::kDefaultIID);
    if (!rollover) return;
    if (event.kind == WidgetEventKind::MouseEnter)
        rollover->BeginRollover(event.where);
    else if (event.kind == WidgetEventKind::MouseMove)
        rollover->SetPoint(event.where);
    else
        rollover->EndRollover();
}

}  // namespace

}  // namespace trellis

using namespace trellis;

bool16 CButtonEventHandler::HandleEvent(const WidgetEvent& event) {
    switch (event.kind) {
    case WidgetEventKind::MouseEnter:
    case WidgetEventKind::MouseMove:
    case WidgetEventKind::MouseLeave:
        trackRollover(Boss(), event);
        setPressed(pressed_, event.kind != WidgetEventKind::MouseLeave && over(Boss(), event.where));
        return kFalse;
    case WidgetEventKind::ButtonDown:
    case WidgetEventKind::DoubleClick:
        setPressed(true, over(Boss(), event.where));
        return kTrue;
    case WidgetEventKind::ButtonUp: {
        const bool completed = pressed_ && over(Boss(), event.where);
        setPressed(false, over_);
        if (!completed) return kTrue;
        break;
    }
    case WidgetEventKind::KeyDown:
        if (event.key != VK_SPACE) return kFalse;
        break;
    case WidgetEventKind::Character:
    case WidgetEventKind::Wheel:
    case WidgetEventKind::RightButtonDown:
        return kFalse;
    }
    // A pop-up menu button opens its menu instead of being pressed.
    if (const InterfacePtr<IMenuNameData> menu(Boss(), IMenuNameData::kPopupMenuIID); menu) {
        showNamedMenu(Boss(), IMenuNameData::kPopupMenuIID, event.where);
        return kTrue;
    }
    broadcast(Boss(), kTurnedOnMessage, clickProtocol());
    return kTrue;
}

// The button redraws whenever what it shows as pressed changes.
void CButtonEventHandler::setPressed(bool pressed, bool pointerOver) {
    const bool16 before = IsPressed();
    pressed_ = pressed;
    over_ = pointerOver;
    if (IsPressed() == before) return;
    if (const InterfacePtr<IControlView> view(Boss(), IControlView::kDefaultIID); view) view->Invalidate();
}

TSIID CButtonEventHandler::clickProtocol() const { return kButtonProtocol; }

TSIID CGenericButtonEventHandler::clickProtocol() const { return ITriStateControlData::kDefaultIID; }

bool16 IsButtonPressed(ITSUnknown* widget) {
    const InterfacePtr<IEventHandler> handler(widget, IEventHandler::kDefaultIID);
    const auto* button = dynamic_cast<const CButtonEventHandler*>(handler.get());
    return button ? button->IsPressed() : kFalse;
}

bool16 HasKeyboardFocus(ITSUnknown* widget) { return hasFocus(widget) ? kTrue : kFalse; }

// A press starts on the control and the release completes the click only
// over it, so dragging off cancels; the press shows while it is held.
bool16 WTriStateControlEventHandler::HandleEvent(const WidgetEvent& event) {
    switch (event.kind) {
    case WidgetEventKind::ButtonDown:
    case WidgetEventKind::DoubleClick:
        pressed_ = true;
        return kTrue;
    case WidgetEventKind::ButtonUp: {
        const bool completed = pressed_ && trellis::over(Boss(), event.where);
        pressed_ = false;
        if (completed) Click();
        return kTrue;
    }
    case WidgetEventKind::KeyDown:
        if (event.key != VK_SPACE) return kFalse;
        Click();
        return kTrue;
    default:
        return kFalse;
    }
}

void WTriStateControlEventHandler::Click() {
    const InterfacePtr<ITriStateControlData> state(Boss(), ITriStateControlData::kDefaultIID);
    if (!state) return;
    if (ClickGoesThroughMixed() && state->IsMixed()) return state->Deselect();
    if (!state->IsSelected()) return state->Select();
    if (ClickOnlyTurnsOn()) return;
    if (ClickGoesThroughMixed())
        state->SetMixed();
    else
        state->Deselect();
}

namespace trellis {

// The other radio buttons of the cluster go off after this one is on, so the
// cluster's observers see the new choice first.
void RadioButtonEventHandler::Click() {
    const InterfacePtr<ITriStateControlData> state(Boss(), ITriStateControlData::kDefaultIID);
    if (!state || state->IsSelected()) return;
    WTriStateControlEventHandler::Click();
    const InterfacePtr<IWidgetParent> place(Boss(), IWidgetParent::kDefaultIID);
    ITSUnknown* parent = place ? place->GetParent() : nullptr;
    const InterfacePtr<ITSUnknown> cluster(parent, kRadioClusterIID);
    const InterfacePtr<IPanelControlData> radios(parent, IPanelControlData::kDefaultIID);
    if (!cluster || !radios) return;
    const InterfacePtr<ITSUnknown> self(Boss(), kBossIID);
    for (std::int32_t i = 0; i < radios->Length(); ++i) {
        ITSUnknown* other = radios->GetWidget(i);
        if (other == self.get()) continue;
        const InterfacePtr<IEventHandler> handler(other, IEventHandler::kDefaultIID);
        if (!dynamic_cast<RadioButtonEventHandler*>(handler.get())) continue;
        const InterfacePtr<ITriStateControlData> otherState(other, ITriStateControlData::kDefaultIID);
        if (otherState && !otherState->IsDeselected()) otherState->Deselect();
    }
}

bool16 TextEditEventHandler::HandleEvent(const WidgetEvent& event) {
    const InterfacePtr<ITextControlData> data(Boss(), ITextControlData::kDefaultIID);
    if (!data) return kFalse;
    if (event.kind == WidgetEventKind::KeyDown && event.key == VK_RETURN) {
        commit();
        return kTrue;
    }
    if (event.kind != WidgetEventKind::Character) return isMouse(event) ? kTrue : kFalse;
    // Enter and Tab arrive as keys; other control characters type nothing.
    const auto unit = static_cast<wchar_t>(event.key);
    const bool numeric = InterfacePtr<IRangeData>(Boss(), IRangeData::kDefaultIID).get() != nullptr;
    std::wstring text = data->GetString().GrabTString();
    std::int32_t start = 0, end = 0;
    data->GetSelection(start, end);
    if (start < end && (unit == L'\b' || (unit >= 0x20 && unit != 0x7F))) {
        // What is selected goes first: Back deletes it, a character replaces it.
        text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        if (unit != L'\b') text.insert(text.begin() + start, unit);
    } else if (unit == L'\b') {
        if (text.empty()) return kTrue;
        text.pop_back();
        // A surrogate pair goes as one character.
        if (!text.empty() && IS_HIGH_SURROGATE(text.back())) text.pop_back();
    } else if (unit < 0x20 || unit == 0x7F) {
        return kFalse;
    } else if (numeric && !std::iswdigit(unit) && unit != L'-') {
        // A numeric field takes digits and a sign only.
        return kTrue;
    } else {
        text.push_back(unit);
    }
    TSString changed(text.c_str());
    changed.SetTranslatable(kFalse);
    data->SetString(changed);
    data->SelectText(0, 0);
    if (const InterfacePtr<ITextMixedState> mixed(Boss(), ITextMixedState::kDefaultIID); mixed)
        mixed->ClearMixed();
    changed_ = true;
    return kTrue;
}

void TextEditEventHandler::FocusChanged(bool16 gained) {
    if (!gained && changed_) commit();
}

// A numeric field commits the whole number within its range that its text
// stands for, shown as such.
void TextEditEventHandler::commit() {
    changed_ = false;
    const InterfacePtr<ITextControlData> data(Boss(), ITextControlData::kDefaultIID);
    if (!data) return;
    if (const InterfacePtr<IRangeData> range(Boss(), IRangeData::kDefaultIID); range) {
        TSString number(std::to_wstring(NumberWithinRange(data->GetString(), *range.get())).c_str());
        number.SetTranslatable(kFalse);
        data->SetString(number);
    }
    data->Commit();
}

bool16 ComboBoxEventHandler::HandleEvent(const WidgetEvent& event) {
    if (event.kind == WidgetEventKind::ButtonDown) {
        const InterfacePtr<IDropDownListController> list(Boss(), IDropDownListController::kDefaultIID);
        if (const auto chosen = list ? takeMenuChoice() : std::nullopt) {
            list->Select(*chosen);
            return kTrue;
        }
    }
    return TextEditEventHandler::HandleEvent(event);
}

bool16 ListBoxEventHandler::typeToFind(IListBoxController* controller, std::uint32_t unit) {
    // Control characters are Enter, Escape, Tab and Back, which are others'.
    if (unit < 0x20 || unit == 0x7F) return kFalse;
    const unsigned long now = GetTickCount();
    if (now - lastTyped_ > kTypeToFindPause) typed_.clear();
    lastTyped_ = now;
    typed_.push_back(static_cast<wchar_t>(unit));
    const InterfacePtr<IListControlData> list(Boss(), IListControlData::kDefaultIID);
    const int typed = static_cast<int>(typed_.size());
    for (std::int32_t row = 0; list && row < list->Length(); ++row) {
        const std::wstring name = controller->GetRowName(row).GrabTString();
        if (name.size() >= typed_.size() &&
            CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.c_str(), typed, typed_.c_str(), typed) ==
                CSTR_EQUAL) {
            clickRow(controller, row, 0);
            break;
        }
    }
    // What was typed is the list's even when no row starts with it.
    return kTrue;
}

bool16 ListBoxEventHandler::HandleEvent(const WidgetEvent& event) {
    const InterfacePtr<IListBoxController> controller(Boss(), IListBoxController::kDefaultIID);
    if (!controller) return kFalse;
    const std::int32_t row = controller->RowAt(event.where.y);
    const bool onScrollBar = scrollBarOf(Boss()).Contains(event.where);
    if (onScrollBar && event.kind == WidgetEventKind::ButtonDown) scrollByBarPress(Boss(), event.where.y);
    if (onScrollBar && (event.kind == WidgetEventKind::ButtonDown || event.kind == WidgetEventKind::DoubleClick))
        return kTrue;
    switch (event.kind) {
    case WidgetEventKind::ButtonDown: {
        // A press on a selected row may drag the selection; it becomes a
        // click only when the mouse comes up without moving off.
        const bool onSelection = row >= 0 && event.modifiers == 0 && controller->IsSelected(row);
        if (!onSelection) clickRow(controller.get(), row, event.modifiers);
        if (row >= 0 && event.modifiers == 0 && startsDrag(Boss(), event)) return kTrue;
        if (onSelection) clickRow(controller.get(), row, event.modifiers);
        return kTrue;
    }
    case WidgetEventKind::DoubleClick:
        if (row >= 0) broadcast(Boss(), kListDoubleClickMessage, kListProtocol);
        return kTrue;
    case WidgetEventKind::ButtonUp:
        return kTrue;
    case WidgetEventKind::Character:
        return typeToFind(controller.get(), event.key);
    case WidgetEventKind::Wheel:
        return scrollByWheel(Boss(), event);
    case WidgetEventKind::KeyDown: {
        if (event.key != VK_UP && event.key != VK_DOWN) return kFalse;
        const InterfacePtr<IListControlData> list(Boss(), IListControlData::kDefaultIID);
        const std::int32_t length = list ? list->Length() : 0;
        if (length == 0) return kTrue;
        const std::int32_t now = controller->GetSelectedIndex();
        const std::int32_t next =
            event.key == VK_UP ? (now <= 0 ? 0 : now - 1) : std::min(now + 1, length - 1);
        clickRow(controller.get(), next, 0);
        return kTrue;
    }
    default:
        return kFalse;
    }
}

bool16 RowEventHandler::HandleEvent(const WidgetEvent& event) {
    if (event.kind != WidgetEventKind::ButtonDown && event.kind != WidgetEventKind::DoubleClick)
        return kFalse;
    std::int32_t row = -1;
    ITSUnknown* listBox = listBoxOf(Boss(), row);
    const InterfacePtr<IListBoxController> controller(listBox, IListBoxController::kDefaultIID);
    if (!controller || row < 0) return kFalse;
    if (event.kind == WidgetEventKind::DoubleClick) {
        broadcast(listBox, kListDoubleClickMessage, kListProtocol);
        return kTrue;
    }
    // As on the list box itself: a press on a selected row may drag the
    // list's selection, and becomes a click only when it does not.
    const bool onSelection = event.modifiers == 0 && controller->IsSelected(row);
    if (!onSelection) clickRow(controller.get(), row, event.modifiers);
    if (event.modifiers == 0 && startsDrag(listBox, inListBox(Boss(), event))) return kTrue;
    if (onSelection) clickRow(controller.get(), row, event.modifiers);
    return kTrue;
}

bool16 DropDownEventHandler::HandleEvent(const WidgetEvent& event) {
    const InterfacePtr<IDropDownListController> controller(Boss(), IDropDownListController::kDefaultIID);
    if (!controller) return kFalse;
    if (event.kind == WidgetEventKind::ButtonDown) {
        if (const auto chosen = takeMenuChoice()) controller->Select(*chosen);
        return kTrue;
    }
    if (event.kind == WidgetEventKind::KeyDown && (event.key == VK_UP || event.key == VK_DOWN)) {
        const InterfacePtr<IListControlData> list(Boss(), IListControlData::kDefaultIID);
        const std::int32_t length = list ? list->Length() : 0;
        const std::int32_t now = controller->GetSelected();
        const std::int32_t next = event.key == VK_UP ? now - 1 : now + 1;
        if (next >= 0 && next < length) controller->Select(next);
        return kTrue;
    }
    return isMouse(event) ? kTrue : kFalse;
}

}  // namespace trellis
