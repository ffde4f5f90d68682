#pragma once

#include <windows.h>

#include <cstdint>

namespace zelui::ui {

// What a live message carries besides its parameters.
struct OS_EventExtra {
    std::int32_t present = 0;
    std::uint32_t messageTime = 0;
    std::uint32_t reserved[4] = {};
};

class OS_EventBase {
public:
    virtual ~OS_EventBase() = default;
    virtual OS_EventExtra CopyExtra() const = 0;
};

// One Win32 message as the window procedure received it.
class OS_Event : public OS_EventBase {
public:
    OS_Event() = default;
    // Takes the message time of the message being handled.
    OS_Event(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    OS_Event(const OS_Event&) = default;
    OS_Event& operator=(const OS_Event&) = default;

    OS_EventExtra CopyExtra() const override { return extra; }

    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    OS_EventExtra extra;
    LRESULT result = 0;
};

}  // namespace zelui::ui
