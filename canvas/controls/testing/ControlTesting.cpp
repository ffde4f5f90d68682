/*
 * Drives toolkit controls through real window messages and checks what they send and paint.
 * ControlWindowTest posts mouse and key input to its window and pumps the queue before returning,
 * so a control has handled the input when the call ends. MessageLog records what the control sends
 * meanwhile, each entry with the value read at that moment. For painting, PaletteTheme hands out
 * distinct colours, a Picture takes the drawing, and its verdict must be made with Judge or
 * JudgeAll before pixels are read and classified back to an id.
 */
#include "testing/ControlTesting.h"

#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/OS_ToolTip_WIN.h"

#include <commctrl.h>

#include <cmath>
#include <limits>

namespace controls_testing {

namespace {

// Twenty colours, taken in turn and wrapping round. The twenty-first draw gives 0xFF0000 again,
// and from then on two ids can share a colour and Classify can't tell them apart.
constexpr std::uint32_t kPaletteColors[] = {
    0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080, 0x808000,
    0x800080, 0x008080, 0xFF8000, 0x80FF00, 0x0080FF, 0xFF0080, 0x8000FF, 0x00FF80, 0x404040, 0xC0C0C0,
};

// Splits 0xRRGGBB into opaque channels from 0 to 1: 0xFF8000 becomes 1, 128/255 (about 0.502), 0.
ColorRGBA colorOf(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

}  // namespace

// The handler captures this log's address, so the log must stay in place while the control can
// still send. A moved or copied log would leave the handler writing to the old one.
void MessageLog::AttachChanged(UI_ControlView& control, std::function<int()> valueOf) {
    auto changed =
        std::make_shared<ControlChangedHandlers::Function>([this, valueOf](UI_ControlChangedMessage& m) {
            // Only the button message carries modifiers here; any other changed message is logged
            // with 0.
            auto* button = dynamic_cast<UI_ButtonChangedMessage*>(&m);
            entries.push_back({"changed", button ? button->modifiers : std::uint8_t(0), valueOf()});
            if (onMessage) onMessage("changed");
        });
    control.AddChangedHandler(changed);
    handlers_.push_back(changed);
}

void MessageLog::Attach(UI_InteractiveControlView& control, std::function<int()> valueOf) {
    AttachChanged(control, valueOf);
    auto interaction = std::make_shared<InteractionHandlers::Function>(
        [this, valueOf](UI_InteractiveControlChangedMessage& m) {
            // Indexed by the message's kind, so the order must follow that enum's values: 0 is
            // begin, 3 is cancel.
            static const char* const kNames[] = {"begin", "update", "commit", "cancel"};
            entries.push_back({kNames[m.kind], m.modifiers, valueOf()});
            if (onMessage) onMessage(kNames[m.kind]);
        });
    control.AddInteractionHandler(interaction);
    handlers_.push_back(interaction);
}

// Gives the order of events without the updates: begin, update, update, commit comes back as
// begin, commit. Use Count for the updates.
std::vector<std::string> MessageLog::Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& entry : entries)
        if (entry.kind != "update") kinds.push_back(entry.kind);
    return kinds;
}

int MessageLog::Count(const std::string& kind) const {
    int count = 0;
    for (const auto& entry : entries) count += entry.kind == kind;
    return count;
}

PaletteTheme::PaletteTheme() { SetTheme(new Theme); }

void PaletteTheme::Set(ColorID id, const ColorRGBA& color) { ThemeSetColor(color, id, *GetTheme()); }

void PaletteTheme::Assign(const std::vector<ColorID>& ids) {
    for (ColorID id : ids) {
        // The counter is shared with AssignShared and moves on at each id, so colours depend on
        // the order of all earlier calls.
        const std::uint32_t rgb = kPaletteColors[next_++ % std::size(kPaletteColors)];
        palette_[id] = rgb;
        Set(id, colorOf(rgb));
    }
}

void PaletteTheme::AssignShared(const std::vector<ColorID>& ids) {
    // Drawn once before the loop, so the whole group uses up a single palette step.
    const std::uint32_t rgb = kPaletteColors[next_++ % std::size(kPaletteColors)];
    for (ColorID id : ids) {
        palette_[id] = rgb;
        Set(id, colorOf(rgb));
    }
}

// The surface is declared before the drawbot in the class and so is built first; the drawbot takes
// its pointer here.
Picture::Picture(zelui::drawbot::SupplierInterface& supplier, int width, int height)
    : surface_(supplier.MakeBitmapSurface(width, height)), drawbot_(&supplier, surface_.Get()) {
    surface_->FillRect({1, 1, 1, 1}, {0, 0, float(width), float(height)});
}

const drawbot_testing::PngVerdict& Picture::Judge() {
    JudgeAll({this});
    return verdict_;
}

// Saves all pictures, judges the files in one call, then hands the verdicts back by index, so
// files and pictures must keep the same order. The temporary directory has to live until the
// judging is done. Anything drawn afterwards stays out of RgbAt until the picture is judged again.
void Picture::JudgeAll(const std::vector<Picture*>& pictures) {
    testing_support::TempDir temp{L"control-picture"};
    std::vector<std::filesystem::path> files;
    for (Picture* picture : pictures) {
        picture->surface_->Flush();
        files.push_back(temp.path() / ("picture" + std::to_string(files.size()) + ".png"));
        drawbot_testing::savePng(drawbot_testing::bitmapOf(*picture->surface_), files.back());
    }
    std::vector<drawbot_testing::PngVerdict> verdicts = drawbot_testing::judgePngs(files);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i]->verdict_ = std::move(verdicts[i]);
        // An expectation rather than an assertion, so one bad picture doesn't keep the rest from
        // getting their verdicts.
        EXPECT_TRUE(pictures[i]->verdict_.pngcheckPassed) << pictures[i]->verdict_.pngcheckOutput;
    }
}

// Throws std::out_of_range for an id that never went through Assign or AssignShared; a colour
// given by Set alone isn't kept in the palette.
std::uint32_t PaletteTheme::RgbOf(ColorID id) const { return palette_.at(id); }

// The distance is the sum of the three channel differences: 0xFE0102 lies 1 + 1 + 2 = 4 from
// 0xFF0000. On a tie the lowest id wins, because the map is walked in order and only a smaller
// distance replaces the best. An empty palette gives kNoColorID and the largest int.
std::pair<ColorID, int> PaletteTheme::Classify(std::uint32_t rgb) const {
    std::pair<ColorID, int> best{kNoColorID, std::numeric_limits<int>::max()};
    for (const auto& [id, color] : palette_) {
        int distance = 0;
        for (int shift : {16, 8, 0})
            distance += std::abs(int((rgb >> shift) & 0xFF) - int((color >> shift) & 0xFF));
        if (distance < best.second) best = {id, distance};
    }
    return best;
}

void PaletteTheme::MakeLight(bool light) {
    Set(kColor_StaticTextNormalText, light ? ColorRGBA{1, 1, 1, 1} : ColorRGBA{0, 0, 0, 1});
}

ControlWindowTest::ControlWindowTest() {
    window = CountedRef<TestWindow>(new TestWindow({100, 100, 320, 200}, supplier.Get()));
    window->background = {1, 1, 1, 1};
    SetForegroundWindow(Handle());
    SetFocus(Handle());
    SetModifierKeys(0);
    Pump();
}

ControlWindowTest::~ControlWindowTest() {
    // A test may end with the button still down. The capture is ended here, while the window
    // member still exists.
    if (UI_NodeManager* manager = UI_NodeManager::Get(); manager && manager->HasCapture())
        manager->EndCapture(true);
    SetModifierKeys(0);
    pumpMessages();
}

POINT ControlWindowTest::ClientPoint(UI_Node* node, PointT<float> local) const {
    const PointT<float> root = window->RootToLocalPoint(node->LocalToRootPoint(local));
    // Rounds down rather than towards zero, so a point just outside the left or top edge stays
    // outside: -0.5 becomes -1, where a plain cast would give 0.
    return {static_cast<LONG>(std::floor(root.x)), static_cast<LONG>(std::floor(root.y))};
}

POINT ControlWindowTest::CentreOf(UI_Node* node) const {
    const RectF bounds = node->GetBounds(false);
    return ClientPoint(node, {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
}

std::vector<UI_NodeTimerData*> ControlWindowTest::TimersOf(const UI_Node* node) const {
    std::vector<UI_NodeTimerData*> timers;
    UI_NodeTimerManager* manager = window->GetTimerManager(false);
    if (!manager) return timers;
    for (UI_NodeTimerData* record : manager->Records())
        if (record->GetNode() == node) timers.push_back(record);
    return timers;
}

// Takes sent, posted, timer and paint messages first and looks at input only when none of those
// wait. It returns once both are empty, so a timer that keeps firing can hold it here.
void ControlWindowTest::Pump() {
    MSG message;
    for (;;) {
        if (PeekMessageW(&message, nullptr, 0, 0,
                         PM_REMOVE | PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT)) {
            // Windows posts this when the real pointer is outside the window, which would undo the
            // hover that the posted moves set up.
            if (message.message == WM_MOUSELEAVE) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
            continue;
        }
        // The pointer is where the posted messages put it. Mouse input Wine makes
        // from the shared cursor, which other programs move, is passed over.
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) return;
        const bool mouse = (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) ||
                           (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCXBUTTONDBLCLK);
        if (mouse) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void ControlWindowTest::PostMouse(UINT message, POINT at, WPARAM keys) {
    PostMessageW(Handle(), message, keys, MAKELPARAM(at.x, at.y));
    Pump();
}

void ControlWindowTest::MoveTo(POINT at) { PostMouse(WM_MOUSEMOVE, at); }

void ControlWindowTest::Press(POINT at, WPARAM keys) {
    MoveTo(at);
    PostMouse(WM_LBUTTONDOWN, at, keys | MK_LBUTTON);
}

void ControlWindowTest::Release(POINT at, WPARAM keys) {
    // The button-up flags leave out MK_LBUTTON, since they describe the state after the release.
    MoveTo(at);
    PostMouse(WM_LBUTTONUP, at, keys);
}

void ControlWindowTest::QueuedClick(POINT at, WPARAM keys) {
    MoveTo(at);
    // Windows makes timer messages only when no posted message waits, so the release is taken
    // before any timer the press starts.
    PostMessageW(Handle(), WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(Handle(), WM_LBUTTONUP, keys, MAKELPARAM(at.x, at.y));
    Pump();
}

void ControlWindowTest::Click(UI_Node* node) {
    const POINT at = CentreOf(node);
    Press(at);
    Release(at);
}

// Changes this thread's key table only, where 0x80 marks a key as down. It must stay set until the
// posted input has been dispatched, because handlers read it then.
void ControlWindowTest::SetModifierKeys(std::uint8_t modifiers) {
    BYTE state[256];
    GetKeyboardState(state);
    auto set = [&](int key, bool down) { state[key] = down ? 0x80 : 0; };
    set(VK_SHIFT, modifiers & kModifierShift);
    set(VK_LSHIFT, modifiers & kModifierShift);
    set(VK_CONTROL, modifiers & kModifierControl);
    set(VK_LCONTROL, modifiers & kModifierControl);
    set(VK_MENU, modifiers & kModifierAlt);
    set(VK_LMENU, modifiers & kModifierAlt);
    state[VK_CAPITAL] = 0;
    SetKeyboardState(state);
}

void ControlWindowTest::Key(UINT message, int virtualKey, std::uint8_t modifiers, bool repeat) {
    // Test programs running beside this one take the foreground now and then; the
    // focus goes back where the test put it.
    UI_NodeManager* manager = UI_NodeManager::Get();
    // Remembers the focused node while the window is in front, so that it can be restored after
    // another program has taken the foreground.
    if (GetForegroundWindow() == Handle() && manager->FocusNode()) keyFocus_ = manager->FocusNode();
    if (GetForegroundWindow() != Handle()) {
        SetForegroundWindow(Handle());
        SetFocus(Handle());
        Pump();
        if (keyFocus_ && !manager->FocusNode()) keyFocus_->TakeFocus();
    }
    SetModifierKeys(modifiers);
    const bool up = message == WM_KEYUP;
    // Builds the usual key message bits: repeat count 1, scan code from bit 16, bit 30 for a key
    // that was already down, bit 31 for a release. Return, scan code 0x1C, gives 0x001C0001 going
    // down and 0xC01C0001 coming up.
    const LPARAM flags = 1 | (MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC) << 16) |
                         ((repeat || up) ? 1u << 30 : 0) | (up ? 1u << 31 : 0);
    PostMessageW(Handle(), message, virtualKey, flags);
    Pump();
    SetModifierKeys(0);
}

drawbot_testing::PngVerdict ControlWindowTest::PrintWindow(const std::filesystem::path& png, HWND printed) {
    if (!printed) printed = Handle();
    RECT client{};
    GetClientRect(printed, &client);
    DibCanvas canvas(client.right, client.bottom, RGB(255, 255, 255));
    canvas.Print(printed);
    const auto verdict = canvas.SaveAndJudge(png);
    EXPECT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    return verdict;
}

void ControlWindowTest::Tap(int virtualKey, std::uint8_t modifiers) {
    Key(WM_KEYDOWN, virtualKey, modifiers);
    Key(WM_KEYUP, virtualKey, modifiers);
}

std::u16string WaitForToolTipText(int milliseconds) {
    UI_ToolTipManager& tips = UI_NodeManager::Get()->ToolTips();
    if (!pumpUntil([&] { return tips.CurrentTip() != nullptr; }, milliseconds)) return {};
    auto* tip = dynamic_cast<OS_ToolTip_WIN*>(tips.CurrentTip().get());
    if (!tip) return {};
    // Zero-filled, so a tool the control doesn't recognise reads as empty text. Its length is the
    // limit passed with the message, terminator included.
    wchar_t text[200] = {};
    TOOLINFOW tool{};
    // The size of the tool record before the reserved field, which older common
    // controls refuse.
    tool.cbSize = 44;
    // A tool is found by its window and id together; the id stays 0 from the initialisation above.
    tool.hwnd = GetWindow(tip->GetWindow(), GW_OWNER);
    tool.lpszText = text;
    SendMessageW(tip->GetWindow(), TTM_GETTEXTW, 200, reinterpret_cast<LPARAM>(&tool));
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

}  // namespace controls_testing
