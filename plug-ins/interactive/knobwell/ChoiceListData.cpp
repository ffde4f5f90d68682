// The choices of the choice-list editor's list box.
#include "ChoiceListElement.h"
#include "shell/RegisterImplementation.h"

using WListBoxControlDataOf_ChoiceListElement = WListBoxControlDataOf<knobwell::ChoiceListElement>;
REGISTER_IMPLEMENTATION(WListBoxControlDataOf_ChoiceListElement, 0x14619, false);
