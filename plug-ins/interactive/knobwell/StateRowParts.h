#pragma once

// What the cells of a state row read while they draw: the row they lie in,
// whether its list has it selected, its state, and the interface colours.
#include "lintel/IGraphicsPort.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

namespace knobwell {

// The row widget the widget is or lies in, not counted; null outside rows.
ITSUnknown* StateRowOf(ITSUnknown* widget);
// Whether the list the row lies in has it selected.
bool StateRowHighlighted(ITSUnknown* row);
// The state of the row the widget is or lies in; -1 when none.
std::int32_t StateOfRow(ITSUnknown* widget);
// The width of the row's cell of the ID; 0 when it has none.
double RowCellWidth(ITSUnknown* row, std::int32_t cell);
// The host's interface colour of the number, each component times the factor.
void SetInterfaceColour(IGraphicsPort* port, int number, double factor = 1);
// A front layout view and a front document are open.
bool HaveFrontViewAndDocument();
bool HaveFrontDocument();

inline double WidthOf(const TSRect& r) { return r.right - r.left; }
inline double HeightOf(const TSRect& r) { return r.bottom - r.top; }

}  // namespace knobwell
