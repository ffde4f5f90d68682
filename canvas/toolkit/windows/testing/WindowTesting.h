#pragma once

#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_nodes/UI_SubView.h"
#include "canvas_windows/ActionRecorder.h"
#include "canvas_windows/OS_ViewContainer.h"
#include "canvas_windows/OS_Window.h"
#include "testing/DrawbotTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace windows_testing {

using namespace zelui::ui;
using zelui::drawbot::ColorRGBA;

// The toolkit as the canvas sets it up, with GDI+ and a supplier, torn down after
// each test.
class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest();
    ~ToolkitTest() override;

    drawbot_testing::GdiPlusSession gdiplus;
    zelui::utility::SharedPImpl<zelui::drawbot::SupplierInterface> supplier;
};

// Dispatches every queued message of the thread.
void pumpMessages();
// Pumps until `done` answers true or the time runs out; answers `done`'s last answer.
bool pumpUntil(const std::function<bool()>& done, int milliseconds);
// Every window the calling thread owns, children and hidden ones included: a
// count that grows across a run of operations that each end cleanly is a leak.
int threadWindowCount();

// An action recorder that keeps what the roads hand it.
class RecordingActionRecorder : public ActionRecorder {
public:
    // Installs a new one and answers it; the installed recorder owns it.
    static RecordingActionRecorder* Install();

    void RecordMouseEvent(UI_Node* window, const MouseEvent& event) override {
        mouse.push_back({window, event.kind});
    }
    void RecordKeyEvent(UI_Node* target, const KeyboardEvent&) override { keys.push_back(target); }
    void RecordCommand(UI_Node*, unsigned id) override { commands.push_back(id); }
    void RecordMenuCommand(UI_Node*, zelui::utility::OS_Menu*, unsigned id) override {
        menuCommands.push_back(id);
    }

    std::vector<std::pair<UI_Node*, int>> mouse;
    std::vector<UI_Node*> keys;
    std::vector<unsigned> commands;
    std::vector<unsigned> menuCommands;
};

// A top-level toolkit window that records what its node hears. It may be drawn by
// its nodes, on a background of its own.
class TestWindow : public OS_Window {
public:
    explicit TestWindow(RectL rect = {100, 100, 200, 150},
                        zelui::drawbot::SupplierInterface* supplier = nullptr,
                        DWORD style = WS_POPUP | WS_VISIBLE);

    bool IsToolkitPainted() override { return supplier_ != nullptr; }
    zelui::drawbot::SupplierInterface* GetSupplier() override { return supplier_; }
    void Draw(Drawbot& drawbot) override;
    void OnResized(const RectF& bounds) override;
    bool OnActivate(int state) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;

    std::vector<RectF> resized;
    std::vector<int> activations;
    std::vector<std::int16_t> keys;
    std::vector<MouseEvent> mouse;
    ColorRGBA background{1, 1, 1, 1};
    // Called from the handlers, to let a test throw, remove nodes or destroy windows.
    std::function<void()> onEvent;

private:
    zelui::drawbot::SupplierInterface* supplier_;
};

// A windowless view that fills its area, optionally writes a text, and records
// what it is told.
class FillView : public UI_SubView {
public:
    explicit FillView(ColorRGBA color, std::u16string text = {}) : color_(color), text_(std::move(text)) {}

    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool AcceptsFocus() override { return focusable; }
    bool TakeTabFocus() override;
    bool OnTimer(std::intptr_t argument) override;
    void OnHoverChanged() override { ++hoverChanges; }

    std::vector<MouseEvent> mouse;
    std::vector<std::int16_t> keys;
    std::vector<std::intptr_t> timers;
    int hoverChanges = 0;
    bool handlesMouse = true;
    bool handlesKeys = true;
    bool focusable = false;
    // What `OnTimer` answers: false stops the timer after its first tick.
    bool timerRepeats = false;
    std::function<void()> onEvent;

private:
    ColorRGBA color_;
    std::u16string text_;
};

template <typename View = FillView, typename... Args>
CountedRef<View> addView(UI_Node* parent, RectF bounds, Args&&... args) {
    CountedRef<View> view(new View(std::forward<Args>(args)...));
    view->SetBounds(bounds);
    view->SetVisible(true);
    parent->AddChild(view.get());
    return view;
}

// A 32-bit top-down DIB section with its own device context, filled with one colour.
class DibCanvas {
public:
    DibCanvas(int width, int height, COLORREF fill);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC DeviceContext() const { return deviceContext_; }
    // The window's client area drawn into the bitmap through WM_PRINTCLIENT, with
    // its child windows when the flags ask for them (PRF_CHILDREN).
    void Print(HWND window, LPARAM flags = PRF_CLIENT) const;
    // 0xRRGGBB of a pixel.
    std::uint32_t At(int x, int y) const;
    // Saved as an opaque PNG, to be judged (drawbot_testing::judgePngs judges several with one host run).
    void Save(const std::filesystem::path& path) const;
    // Saved as an opaque PNG, then judged by pngcheck and read back by PIL.
    drawbot_testing::PngVerdict SaveAndJudge(const std::filesystem::path& path) const;

private:
    int width_, height_;
    HDC deviceContext_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};

// 0xRRGGBB of a colour.
std::uint32_t rgbOf(const ColorRGBA& color);
// The bounding box {left, top, right, bottom} of the pixels of one 0xRRGGBB colour
// in PIL's view of an image.
std::vector<int> boxOfColor(const drawbot_testing::PngVerdict& verdict, std::uint32_t rgb);

}  // namespace windows_testing
