#pragma once

#include "lintel/TSString.h"

// The host's alerts. Each answers the number of the button chosen (1 to 3).
// Texts are translated before they are shown.
class LINTEL_API CAlert {
public:
    // Up to three buttons; an empty button text means no button there.
    static std::int16_t ModalAlert(const TSString& message, const TSString& button1, const TSString& button2,
                                   const TSString& button3, std::int16_t defaultButton,
                                   std::int16_t cancelButton);
    // One "OK" button.
    static std::int16_t ErrorAlert(const TSString& message);
    static std::int16_t WarningAlert(const TSString& message);
    // A warning the user may ask not to see again: once asked, later calls with
    // the same alert ID answer the default at once, without showing anything.
    static std::int16_t WarningAlertWithDontShowAgain(std::uint32_t alertID, const TSString& message);
    // The same with a choice of buttons: set 1 is "OK" alone, set 2 "OK" (1)
    // and "Cancel" (3); a non-empty button text replaces the set's at its place.
    // The check box shows only when `dontShowAgainBox` is not 0.
    static std::int16_t WarningAlertWithDontShowAgain(std::uint32_t alertID, const TSString& message,
                                                      std::uint8_t dontShowAgainBox, std::int32_t buttonSet,
                                                      const TSString& button1, const TSString& button2,
                                                      const TSString& button3, std::int16_t defaultButton);
};
