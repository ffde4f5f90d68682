// The rows of one of the Layers panel's list boxes: row views made from the
// plug-in's row resource, each holding a reference to its layer, stacked in
// the list box in row order, the list's texts their layers' names.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

namespace stratafold {

struct RowState {
    UIDRef layer;
    TSString name;
    bool visible = true;
    bool locked = false;
};

std::int32_t rowCount(ITSUnknown* listBox);
// The row view at the index, not counted; null outside the list.
ITSUnknown* rowAt(ITSUnknown* listBox, std::int32_t index);
// The row at the index shows the layer: the row there is pointed at it, or a
// new row is made at the end when the index is the row count. Its eye and
// pencil show the layer's switches. False when no row could be made.
bool showRow(ITSUnknown* listBox, std::int32_t index, const RowState& state);
// Rows from the index to the end go, their observers detached first.
void removeRowsFrom(ITSUnknown* listBox, std::int32_t index);
// The eye and pencil of a row show these switches; nothing is told.
void setRowSwitches(ITSUnknown* row, bool visible, bool locked);
// An eye or pencil cell shows its switch on or off: its state and its icon,
// redrawn; nothing is told.
void showSwitch(ITSUnknown* cell, bool on);

}  // namespace stratafold
