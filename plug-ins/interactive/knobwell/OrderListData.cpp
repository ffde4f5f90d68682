// The rows of the tab-order list and its drop target.
#include "ListBoxListZOrderDDTarget.h"
#include "OrderListElement.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ListControlDataOf.h"

using WListBoxControlDataOf_OrderListElement = WListBoxControlDataOf<knobwell::OrderListElement>;
using ListBoxListZOrderDDTargetOf_OrderListElement =
    knobwell::ListBoxListZOrderDDTargetOf<knobwell::OrderListElement>;
// OrderListObserver casts the list's data to rows of this element type, so the two must agree.
REGISTER_IMPLEMENTATION(WListBoxControlDataOf_OrderListElement, 0x14667, false);
// Works on the same row type as the list data above.
REGISTER_IMPLEMENTATION(ListBoxListZOrderDDTargetOf_OrderListElement, 0x14668, false);
