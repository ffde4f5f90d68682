#pragma once

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_InteractiveControlView.h"
#include "canvas_nodes/UI_NodeTimerManager.h"
#include "canvas_theme/Theme.h"
#include "support/TempDir.h"
#include "testing/WindowTesting.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace controls_testing {

using namespace windows_testing;

// One message a control sent: "changed", "begin", "update", "commit" or "cancel",
// its modifiers and the control's value when it came.
struct LoggedMessage {
    std::string kind;
    std::uint8_t modifiers = 0;
    int value = 0;

    bool operator==(const LoggedMessage&) const = default;
};

// Listens on a control's changed and interaction lists.
class MessageLog {
public:
    // `valueOf` reads the control's value at each message.
    void Attach(UI_InteractiveControlView& control, std::function<int()> valueOf);
    void AttachChanged(UI_ControlView& control, std::function<int()> valueOf);
    std::vector<std::string> Kinds() const;
    int Count(const std::string& kind) const;

    std::vector<LoggedMessage> entries;
    std::function<void(const std::string&)> onMessage;

private:
    std::vector<std::shared_ptr<void>> handlers_;
};

// A fresh theme per test whose colours under test are saturated and apart, so a
// pixel tells which id painted it.
class PaletteTheme {
public:
    PaletteTheme();
    // Gives each id its own colour; ids given later get later colours.
    void Assign(const std::vector<ColorID>& ids);
    // Gives the ids one colour between them, as for both ends of a gradient.
    void AssignShared(const std::vector<ColorID>& ids);
    void Set(ColorID id, const ColorRGBA& color);
    // The id whose palette colour lies nearest to 0xRRGGBB, with the distance.
    std::pair<ColorID, int> Classify(std::uint32_t rgb) const;
    std::uint32_t RgbOf(ColorID id) const;
    void MakeLight(bool light);

private:
    std::map<ColorID, std::uint32_t> palette_;
    std::size_t next_ = 0;
};

// A control that notes each tick of its own timers with what the test observes
// of it just before and just after the tick, so a test judges what the control
// did at its ticks rather than how long a busy machine took between them.
// `observe` must be set before the first tick.
template <typename Control, typename State>
class TickRecording : public Control {
public:
    struct Tick {
        std::intptr_t argument;
        State before, after;
    };

    bool OnTimer(std::intptr_t argument) override {
        const State before = observe(*this);
        const bool own = Control::OnTimer(argument);
        if (own) ticks.push_back({argument, before, observe(*this)});
        return own;
    }

    std::function<State(Control&)> observe;
    std::vector<Tick> ticks;
};

// Controls in a visible foreground top-level toolkit window, driven by messages
// posted to its window procedure.
// A white bitmap surface to paint primitives on, judged by pngcheck and PIL.
class Picture {
public:
    Picture(zelui::drawbot::SupplierInterface& supplier, int width, int height);
    Drawbot& drawbot() { return drawbot_; }
    // Saves the picture as a PNG; PIL's pixels are what the test then reads.
    const drawbot_testing::PngVerdict& Judge();
    // Judge for each picture, with one host run for them all.
    static void JudgeAll(const std::vector<Picture*>& pictures);
    std::uint32_t RgbAt(int x, int y) const { return verdict_.at(x, y) >> 8; }

private:
    zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> surface_;
    Drawbot drawbot_;
    drawbot_testing::PngVerdict verdict_;
};

// The text of the tool tip the toolkit shows, read from its window, once one
// shows within `milliseconds`; empty when none does.
std::u16string WaitForToolTipText(int milliseconds);

class ControlWindowTest : public ToolkitTest {
protected:
    ControlWindowTest();
    ~ControlWindowTest() override;

    HWND Handle() const { return window->GetWindowHandle(); }
    POINT ClientPoint(UI_Node* node, PointT<float> local) const;
    POINT CentreOf(UI_Node* node) const;
    // The node's running timers in this window, with the periods it asked for.
    std::vector<UI_NodeTimerData*> TimersOf(const UI_Node* node) const;
    // Dispatches the thread's queued messages, but no mouse input but the posted.
    void Pump();
    void PostMouse(UINT message, POINT at, WPARAM keys = 0);
    void MoveTo(POINT at);
    void Press(POINT at, WPARAM keys = 0);
    void Release(POINT at, WPARAM keys = 0);
    void Click(UI_Node* node);
    // A click whose press and release are both queued before the control handles
    // either. Press and Release each pump until the queue is empty, and a press
    // that starts a repeating timer (a slider's paging, an arrow's stepping) is
    // held for as long as that takes: on a machine where each tick's repaint takes
    // longer than the interval, the queue never empties until the repeat runs out.
    // Here no timer can fire between the two, however slow the machine.
    void QueuedClick(POINT at, WPARAM keys = 0);
    // A key as the user gives it; modifiers go into the keyboard state first.
    void Key(UINT message, int virtualKey, std::uint8_t modifiers = 0, bool repeat = false);
    void Tap(int virtualKey, std::uint8_t modifiers = 0);
    void SetModifierKeys(std::uint8_t modifiers);
    // The whole window (the test window when null) printed on white, saved as a
    // PNG that pngcheck must pass and read back by PIL.
    drawbot_testing::PngVerdict PrintWindow(const std::filesystem::path& png, HWND printed = nullptr);

    PaletteTheme palette;
    CountedRef<TestWindow> window;

private:
    CountedRef<UI_Node> keyFocus_;
};

}  // namespace controls_testing
