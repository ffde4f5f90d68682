#pragma once

#include "canvas_utility/MonitorInfo.h"

#include <windows.h>

#include <deque>

namespace zelui::utility {

// The monitor list as Windows reports it: work areas while the taskbar shows, whole
// monitors otherwise.
class OS_MonitorInfo : public MonitorInfo {
public:
    OS_MonitorInfo();

    void Refresh() override;
    // The device name of the monitor nearest to `rect`; the record stays for the
    // object's life, so the answer does too.
    const char* GetDeviceName(const RectL& rect) override;

private:
    // A deque, so a name handed out earlier stays where it is when another is added.
    std::deque<MONITORINFOEXA> devices_;
};

}  // namespace zelui::utility
