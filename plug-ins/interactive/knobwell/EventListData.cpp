// The list data of drop-downs whose rows are a text and the number it stands
// for, such as the Buttons panel's Event list.
#include "EventListData.h"

#include "shell/RegisterImplementation.h"

using DropDownListControlDataOf_J7Pair_TSString_long = DropDownListControlDataOf<knobwell::EventListRow>;
REGISTER_IMPLEMENTATION(DropDownListControlDataOf_J7Pair_TSString_long, 0x15915, false);

// Drop-downs whose rows are a text and another text it stands for.
using DropDownListControlDataOf_J7Pair_TSString_TSString = DropDownListControlDataOf<J7Pair<TSString, TSString>>;
REGISTER_IMPLEMENTATION(DropDownListControlDataOf_J7Pair_TSString_TSString, 0x15918, false);
