#pragma once

#include "lintel/ids.h"
#include "lintel/inspect/ServicesControl.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

// One alert as the host showed it.
struct AlertRecord {
    LintelAlertKind kind = kLintelModalAlert;
    std::string message;
    std::array<std::string, 3> buttons;
    std::int16_t defaultButton = 0;
    std::uint32_t alertID = 0;
    std::int16_t answer = 0;
    bool answered = false;  // false: nothing was queued and the default was taken
};

// What the running host recorded of its services, for tests to compare.
class Recorder {
public:
    static std::vector<AlertRecord> Alerts();
    static ErrorCode GlobalErrorCode();
    // The files plug-ins asked to open in an editor (UTF-8 paths).
    static std::vector<std::string> EditorOpens();
};

}  // namespace harness
