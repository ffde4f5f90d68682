#pragma once

#include "canvas_nodes/UI_NodeTimerManager.h"

#include <windows.h>

namespace zelui::ui {

class OS_Window;

// A node timer as a Win32 timer of the window node's window, whose id is the
// record's own address, so WM_TIMER names the record.
class OS_NodeTimerData : public UI_NodeTimerData {
public:
    OS_NodeTimerData(UI_Node* node, std::intptr_t argument, float seconds, OS_Window* window);
    // Kills the timer while its window still exists.
    ~OS_NodeTimerData() override;

    UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    // Whole milliseconds of a period, within what SetTimer takes.
    static UINT PeriodMilliseconds(float seconds);

private:
    // The handle, not the node: a node may keep the record after its window node went.
    HWND window_;
};

// The timer maker of a window node's timer manager.
class OS_NodeTimerFactory : public UI_NodeTimerFactory {
public:
    explicit OS_NodeTimerFactory(OS_Window* window) : window_(window) {}
    UI_NodeTimerData* MakeTimer(UI_Node* node, std::intptr_t argument, float seconds,
                                UI_Node* window) override;

private:
    OS_Window* window_;
};

}  // namespace zelui::ui
