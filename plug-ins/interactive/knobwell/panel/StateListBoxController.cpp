// The controller of the Buttons panel's state lists: the host's list box
// selection, which the panel reads to know the chosen states, with the row
// height of the list's layout read from the panel's view.
#include "shell/RegisterImplementation.h"
#include "trellis/CListControllers.h"

namespace {

class StateListBoxController final : public CListBoxController {
public:
    using CListBoxController::CListBoxController;
};

}  // namespace

REGISTER_IMPLEMENTATION(StateListBoxController, 0x14620, true);
