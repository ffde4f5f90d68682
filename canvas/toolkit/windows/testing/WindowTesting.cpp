/*
 * Sets the toolkit up around a test and supplies windows and views that record the events they
 * receive, plus a bitmap to check what they draw. Queued messages reach the nodes when
 * pumpMessages or pumpUntil runs; the recording handlers append to public vectors, and most then
 * call onEvent. For pictures, DibCanvas has a window print into memory, where At reads single
 * pixels and Save writes a PNG. rgbOf turns an expected colour into the 0xRRGGBB form that At
 * answers and boxOfColor searches for.
 */
#include "testing/WindowTesting.h"

#include "GdiPlus.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_windows/ToolkitSetup.h"
#include "winimaging/DibInfo.h"

#include <algorithm>
#include <stdexcept>

namespace windows_testing {

ToolkitTest::ToolkitTest() : supplier(drawbot_testing::makeSupplier()) { RegisterNativeToolkitWindows(); }

ToolkitTest::~ToolkitTest() {
    // Messages still queued are dispatched while the node manager is installed, not after it has
    // gone.
    pumpMessages();
    ShutdownNativeToolkitWindows();
}

void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool pumpUntil(const std::function<bool()>& done, int milliseconds) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps, and the
        // condition gets one last look at the deadline.
        if (GetTickCount() - start > static_cast<DWORD>(milliseconds)) return done();
        // The 10 ms limit makes the loop ask `done` again even when no message comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pumpMessages();
    }
    return true;
}

namespace {

BOOL CALLBACK countWindow(HWND, LPARAM counter) {
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

BOOL CALLBACK countWindowAndDescendants(HWND window, LPARAM counter) {
    countWindow(window, counter);
    // EnumChildWindows reaches grandchildren by itself, so plain counting is enough: a window with
    // two children, one of which has a child, adds 1 + 3 = 4.
    EnumChildWindows(window, countWindow, counter);
    return TRUE;
}

}  // namespace

int threadWindowCount() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countWindowAndDescendants, reinterpret_cast<LPARAM>(&count));
    return count;
}

RecordingActionRecorder* RecordingActionRecorder::Install() {
    auto recorder = std::make_unique<RecordingActionRecorder>();
    RecordingActionRecorder* installed = recorder.get();
    InstallActionRecorder(std::move(recorder));
    return installed;
}

TestWindow::TestWindow(RectL rect, zelui::drawbot::SupplierInterface* supplier, DWORD style)
    : supplier_(supplier) {
    SetName("TestWindow");
    // Done in the body, when the recording vectors already exist, because a window receives
    // messages before its creation call returns.
    CreateOSWindow(u"TestWindow", nullptr, rect, style, 0);
}

void TestWindow::Draw(Drawbot& drawbot) {
    drawbot.GetSurface()->FillRect(background, GetBounds(false));
    DrawChildren(drawbot);
}

void TestWindow::OnResized(const RectF& bounds) {
    resized.push_back(bounds);
    if (onEvent) onEvent();
}

bool TestWindow::OnActivate(int state) {
    activations.push_back(state);
    return OS_Window::OnActivate(state);
}

bool TestWindow::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    keys.push_back(event.virtualKey);
    if (onEvent) onEvent();
    return false;
}

bool TestWindow::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    mouse.push_back(event);
    if (onEvent) onEvent();
    return false;
}

void FillView::Draw(Drawbot& drawbot) {
    drawbot.GetSurface()->FillRect(color_, GetBounds(false));
    if (text_.empty()) return;
    auto& supplier = *drawbot.GetSupplier();
    zelui::drawbot::FontP font(supplier, L"Tahoma", nullptr, 11.0f);
    zelui::drawbot::BrushP brush(supplier, {0, 0, 0, 1});
    // The cast holds because wchar_t is 16 bits wide on Windows, like char16_t.
    drawbot.GetSurface()->DrawTextInBox(*brush, *font, reinterpret_cast<const wchar_t*>(text_.c_str()),
                                        GetBounds(false), zelui::drawbot::TextAlignment::Left);
}

bool FillView::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    // Recorded before the callback, so the event is kept even when `onEvent` throws.
    mouse.push_back(event);
    if (onEvent) onEvent();
    return handlesMouse;
}

bool FillView::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    keys.push_back(event.virtualKey);
    if (onEvent) onEvent();
    return handlesKeys;
}

bool FillView::TakeTabFocus() {
    if (!focusable) return false;
    TakeFocus();
    return true;
}

bool FillView::OnTimer(std::intptr_t argument) {
    timers.push_back(argument);
    if (onEvent) onEvent();
    return timerRepeats;
}

DibCanvas::DibCanvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
    BITMAPINFO info = winimaging::topDownRgb32(width, height);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_) throw std::runtime_error("no DIB section");
    pixels_ = static_cast<std::uint32_t*>(bits);
    deviceContext_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(deviceContext_, bitmap_);
    // COLORREF has red in its low byte, the DIB pixel has blue there: RGB(255, 128, 0) is 0x0080FF
    // and is stored as 0xFF8000.
    const std::uint32_t pixel = GetRValue(fill) << 16 | GetGValue(fill) << 8 | GetBValue(fill);
    std::fill(pixels_, pixels_ + width * height, pixel);
}

DibCanvas::~DibCanvas() {
    // The bitmap must leave the device context before it can be deleted.
    SelectObject(deviceContext_, previous_);
    DeleteDC(deviceContext_);
    DeleteObject(bitmap_);
}

void DibCanvas::Print(HWND window, LPARAM flags) const {
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(deviceContext_), flags);
}

std::uint32_t DibCanvas::At(int x, int y) const {
    // GDI may batch drawing, so it is flushed before the memory is read. The coordinates must lie
    // inside the bitmap; at width 200, (5, 2) is element 405.
    GdiFlush();
    return pixels_[y * width_ + x] & 0xFFFFFF;
}

drawbot_testing::PngVerdict DibCanvas::SaveAndJudge(const std::filesystem::path& path) const {
    Save(path);
    return drawbot_testing::judgePng(path);
}

void DibCanvas::Save(const std::filesystem::path& path) const {
    GdiFlush();
    // GDI leaves the alpha byte as it finds it; the picture is opaque.
    std::vector<std::uint32_t> opaque(pixels_, pixels_ + width_ * height_);
    for (auto& pixel : opaque) pixel |= 0xFF000000u;
    Gdiplus::GpBitmap* bitmap = nullptr;
    // GDI+ uses the caller's pixels without copying them, so `opaque` has to outlive the bitmap.
    if (zelui::drawbot::gdip::GdipCreateBitmapFromScan0(width_, height_, width_ * 4, PixelFormat32bppARGB,
                                                        reinterpret_cast<BYTE*>(opaque.data()),
                                                        &bitmap) != Gdiplus::Ok)
        throw std::runtime_error("GDI+ made no bitmap of the DIB");
    drawbot_testing::savePng(bitmap, path);
    zelui::drawbot::gdip::GdipDisposeImage(bitmap);
}

std::uint32_t rgbOf(const ColorRGBA& color) {
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128 and 1 gives 255. Channels must lie
    // within 0 to 1, or they spill into their neighbours' bits.
    auto channel = [](float value) { return static_cast<std::uint32_t>(value * 255.0f + 0.5f); };
    return channel(color.red) << 16 | channel(color.green) << 8 | channel(color.blue);
}

std::vector<int> boxOfColor(const drawbot_testing::PngVerdict& verdict, std::uint32_t rgb) {
    int left = verdict.width, top = verdict.height, right = 0, bottom = 0;
    for (int y = 0; y < verdict.height; ++y)
        for (int x = 0; x < verdict.width; ++x) {
            // The shift drops the lowest byte, leaving the three colour bytes to compare.
            if ((verdict.at(x, y) >> 8) != rgb) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    // Right and bottom are exclusive, so a match makes `right` at least 1 and 0 means none was
    // found. Matches at (2, 3) and (5, 3) give {2, 3, 6, 4}.
    if (right == 0) return {0, 0, 0, 0};
    return {left, top, right, bottom};
}

}  // namespace windows_testing
