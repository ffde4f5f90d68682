// The choices of the choice-list editor's list box and its drop target, which
// reorders them.
#include "ChoiceListElement.h"
#include "ListBoxListZOrderDDTarget.h"
#include "shell/RegisterImplementation.h"

using WListBoxControlDataOf_ChoiceListElement = WListBoxControlDataOf<knobwell::ChoiceListElement>;
using ListBoxListZOrderDDTargetOf_ChoiceListElement =
    knobwell::ListBoxListZOrderDDTargetOf<knobwell::ChoiceListElement>;
REGISTER_IMPLEMENTATION(WListBoxControlDataOf_ChoiceListElement, 0x14619, false);
REGISTER_IMPLEMENTATION(ListBoxListZOrderDDTargetOf_ChoiceListElement, 0x1461A, false);
