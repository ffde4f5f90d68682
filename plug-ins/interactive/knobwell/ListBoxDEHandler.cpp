// The handler of a reorderable list's dragged rows. The rows themselves stay
// in their list: a drop moves that list's selected rows.
#include "ListBoxDragDrop.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDataExchangeHandlerFor.h"

namespace {

class ListBoxDEHandler final : public CDataExchangeHandlerFor {
public:
    using CDataExchangeHandlerFor::CDataExchangeHandlerFor;
    DragDrop::Flavor GetFlavor() const override { return knobwell::kListBoxRowsFlavor; }
};

}  // namespace

REGISTER_IMPLEMENTATION(ListBoxDEHandler, 0x1465C, false);
