// The welcome dialog's event handler: the host's dialog handling as it stands,
// Enter and Escape that no widget took closing the dialog.
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogEventHandler.h"

class WelcomeDialogEventHandler final : public CDialogEventHandler {
public:
    using CDialogEventHandler::CDialogEventHandler;
};

REGISTER_IMPLEMENTATION(WelcomeDialogEventHandler, 0x1A509, false);
