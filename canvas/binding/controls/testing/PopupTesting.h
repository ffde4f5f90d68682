/*
 * Supplies helpers for pop-up tests: named solid pictures, a log of what a control reports, and
 * window and work area rectangles for checking placement. Pictures hands out plain pointers that
 * live as long as it keeps the image.
 */
#pragma once

#include "canvas_controls/UI_InteractiveControlView.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_drawbot/SupplierInterface.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eve_controls_testing {

// Solid pictures of given sizes, kept alive with their pixels for the test.
class Pictures {
public:
    explicit Pictures(zelui::drawbot::SupplierInterface& supplier) : supplier_(supplier) {}

    zelui::drawbot::ImageInterface* Make(const std::u16string& name, long width, long height) {
        auto& pixels = pixels_[name];
        // A 3 by 2 picture fills 6 pixels, and its rows are 3 * 4 = 12 bytes apart.
        pixels.assign(std::size_t(width * height), 0xFF3060A0u);
        images_[name] = zelui::drawbot::ImageP(supplier_.MakeImageFromPixels(
            width, height, width * 4, zelui::drawbot::PixelFormat::ARGB32, pixels.data()));
        return images_[name].Get();
    }
    zelui::drawbot::ImageInterface* Find(const std::u16string& name) {
        // Looks up without operator[], which would add an empty entry for an unknown name.
        auto found = images_.find(name);
        return found == images_.end() ? nullptr : found->second.Get();
    }

private:
    zelui::drawbot::SupplierInterface& supplier_;
    // Declared before images_, so the images are released before the pixels they were made from.
    std::map<std::u16string, std::vector<std::uint32_t>> pixels_;
    std::map<std::u16string, zelui::drawbot::ImageP> images_;
};

// The interaction kinds and changed notifications a control sends, in order:
// "begin", "update", "commit", "cancel", "changed".
struct InteractionLog {
    // The handlers capture this log by address, so it must stay in place and outlive any
    // notification from the control.
    void Watch(zelui::ui::UI_InteractiveControlView& control) {
        control.AddInteractionHandler(
            std::make_shared<std::function<void(zelui::ui::UI_InteractiveControlChangedMessage&)>>(
                [this](zelui::ui::UI_InteractiveControlChangedMessage& message) {
                    static const char* const kinds[] = {"begin", "update", "commit", "cancel"};
                    // The kind is used directly as an index, so it has to lie in 0 to 3 in the
                    // order of the names.
                    entries.push_back(kinds[message.kind]);
                }));
        control.AddChangedHandler(std::make_shared<std::function<void(zelui::ui::UI_ControlChangedMessage&)>>(
            [this](zelui::ui::UI_ControlChangedMessage&) { entries.push_back("changed"); }));
    }
    std::vector<std::string> entries;
};

// The work area of the monitor that shows the window, as Windows reports it.
inline RECT WorkAreaOf(HWND window) {
    MONITORINFO info{};
    // Windows requires the size to be filled in before the call, which fails without it.
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

inline RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace eve_controls_testing
