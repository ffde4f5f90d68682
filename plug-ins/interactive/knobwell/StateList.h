#pragma once

// The Buttons panel's state list as its buttons, drag handlers and eye cells
// reach it: which list the panel shows, the states of its rows and the state
// operations on the rows chosen in it.
#include "lintel/InterfacePtr.h"
#include "trellis/DragDrop.h"
#include "trellis/IControlView.h"

#include <cstdint>
#include <vector>

namespace knobwell {

// A dragged state row; it never leaves the application.
inline constexpr DragDrop::Flavor kStateProxyFlavor = 0x2030;
// A dragged eye: its state and that state's enabled flag when the drag began.
inline constexpr DragDrop::Flavor kStateEyeFlavor = 0x2032;

inline constexpr WidgetID kStateEyeWidget = 0x1466B;
inline constexpr WidgetID kDeleteStateWidget = 0x14664;
inline constexpr std::uint32_t kEyeOnIcon = 1513, kEyeOffIcon = 1515;
inline constexpr std::int32_t kNoRowState = -1;

// A state's row in the list is its number.
inline constexpr std::int32_t StatePositionOf(std::int32_t state) { return state; }
inline constexpr std::int32_t StateAtPosition(std::int32_t position) { return position; }

// The shown Buttons panel's view, counted; empty while it is not shown.
InterfacePtr<ITSUnknown> QueryButtonsPanelView();
// The state list the panel shows for its detail level; empty for none.
InterfacePtr<ITSUnknown> QueryShownStateList(ITSUnknown* panel);
// The row widget of a state list at the index, not counted; null outside.
ITSUnknown* StateRowAt(ITSUnknown* list, std::int32_t row);
// The state a row of the list stands for; kNoRowState outside the list.
std::int32_t StateOfRow(ITSUnknown* list, std::int32_t row);
// The states of the rows chosen in the panel's shown list, in list order.
std::vector<std::int32_t> SelectedStates(ITSUnknown* panel);

bool CanDeleteSelectedStates(ITSUnknown* panel);
ErrorCode DeleteSelectedStates(ITSUnknown* panel);
bool SelectedStatesHaveContent(ITSUnknown* panel);
bool CanAddNewState(ITSUnknown* panel);
ErrorCode AddStatesForSelection(ITSUnknown* panel);

// The eye cell of a row whose state is the one given, in the list holding
// `from` (the list or any widget inside it); empty when no row has it.
InterfacePtr<IControlView> FindEyeOfState(ITSUnknown* from, std::int32_t state);
// The list box holding the widget (or the widget itself when it is one).
InterfacePtr<ITSUnknown> QueryEnclosingStateList(ITSUnknown* widget);

}  // namespace knobwell
