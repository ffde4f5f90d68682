/*
 * Puts each kind of toolkit window through a long run of random messages and checks that the
 * toolkit outlives them and remembers no dead view. storm fills a window with views whose handlers
 * misbehave at random, sends or posts messages to it, and builds a new one when the window or its
 * views are gone. Each view enters itself in gLiveViews when made and leaves it when destroyed;
 * expectNoDeadNodes holds the node manager's pointers against that set.
 */
#include "canvas_windows/OS_DialogViewContainer.h"
#include "canvas_windows/OS_PopupWindow.h"
#include "support/TestDepth.h"
#include "testing/WindowTesting.h"

#include <functional>
#include <random>
#include <set>
#include <stdexcept>

namespace {

using namespace windows_testing;

// Addresses are only compared here, not followed, so a stale pointer can be looked up without
// touching freed memory.
std::set<const UI_Node*> gLiveViews;

// A view whose handlers now and then throw, take themselves out of the tree,
// destroy their window, start timers or take the focus.
class StormView : public FillView {
public:
    StormView(std::mt19937* random, std::function<void()> destroyWindow)
        : FillView({0.5f, 0.5f, 0.5f, 1}), random_(random), destroyWindow_(std::move(destroyWindow)) {
        gLiveViews.insert(this);
        focusable = true;
        timerRepeats = true;
        onEvent = [this] { act(); };
        SetToolTip(u"storm");
    }
    ~StormView() override { gLiveViews.erase(this); }

private:
    void act() {
        // Of 100 rolls, 0 to 7 throw, 8 to 11 remove the view, 12 and 13 destroy the window, 14 to
        // 19 start a timer, 20 to 23 take the focus, and the other 76 do nothing. storm has no
        // catch, so the exception must be stopped before it gets back there.
        const int roll = std::uniform_int_distribution<int>(0, 99)(*random_);
        if (roll < 8) throw std::runtime_error("storm handler");
        if (roll < 12) {
            if (UI_Container* parent = GetParentContainer()) {
                // The parent may hold the last reference; this one keeps the view alive until
                // RemoveChild has returned.
                CountedRef<UI_Node> self(this);
                parent->RemoveChild(this);
            }
            return;
        }
        if (roll < 14) return destroyWindow_();
        if (roll < 20) return StartTimer(0.001f * roll, roll);
        if (roll < 24) TakeFocus();
    }

    std::mt19937* random_;
    std::function<void()> destroyWindow_;
};

// One window kind: makes a window with a few storm views, again whenever a handler
// destroyed the last one.
struct WindowKind {
    const char* name;
    std::function<CountedRef<OS_Window>(UI_Node* host)> make;
};

class MessageStorm : public ToolkitTest {
protected:
    CountedRef<OS_Window> populate(const WindowKind& kind) {
        CountedRef<OS_Window> window = kind.make(host.get());
        window->SetBounds({0, 0, 200, 150});
        window->SetVisible(true);
        HWND handle = window->GetWindowHandle();
        for (int i = 0; i < 4; ++i) {
            // The views capture the bare handle, not a counted window, so that they do not keep
            // their own parent alive. Neighbours overlap by 20: the first spans 10 to 70 across,
            // the second 50 to 110.
            CountedRef<StormView> view(new StormView(&random, [handle] { DestroyWindow(handle); }));
            view->SetBounds({10.0f + 40 * i, 10.0f * i, 60, 60});
            view->SetVisible(true);
            window->AddChild(view.get());
        }
        return window;
    }

    // A message a window may meet, with parameters chosen at random, extremes among them.
    void stormOnce(OS_Window* window, HDC printTarget) {
        HWND handle = window->GetWindowHandle();
        if (!handle) return;
        auto pick = [this](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const int extremes[] = {0, -1, 1, 32767, -32768, 100, 199, 200};
        auto coordinate = [&] { return pick(0, 3) == 0 ? extremes[pick(0, 7)] : pick(-50, 250); };
        // The cast keeps the low 16 bits, so -1 travels as 0xFFFF and becomes -1 again in code
        // that reads signed coordinates.
        const LPARAM point = MAKELPARAM(static_cast<WORD>(coordinate()), static_cast<WORD>(coordinate()));
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = point;
        switch (pick(0, 19)) {
        case 0:
        case 1:
        case 2:
            message = WM_MOUSEMOVE;
            wParam = pick(0, 0x13);
            break;
        case 3:
            message = UINT(WM_LBUTTONDOWN + pick(0, 8));
            wParam = pick(0, 0x13);
            break;
        case 4:
            message = WM_MOUSEWHEEL;
            wParam = MAKEWPARAM(0, pick(-480, 480));
            break;
        case 5:
            message = WM_MOUSELEAVE;
            lParam = 0;
            break;
        case 6:
            // One of six messages, WM_KEYDOWN to WM_SYSKEYUP; bit 30 of lParam says the key was
            // already down.
            message = UINT(WM_KEYDOWN + pick(0, 5));
            wParam = pick(0, 255);
            lParam = pick(0, 1) << 30;
            break;
        case 7:
            message = WM_SIZE;
            wParam = pick(0, 2);
            break;
        case 8:
            ShowWindow(handle, pick(0, 1) ? SW_MINIMIZE : SW_RESTORE);
            return;
        case 9: {
            message = WM_TIMER;
            const auto records = window->GetTimerManager(false)->Records();
            // If there are records, half the time the id is the address of a real one; otherwise
            // it is a random number. The empty test comes first because pick(0, -1) would not be a
            // valid range.
            wParam = !records.empty() && pick(0, 1)
                         ? reinterpret_cast<WPARAM>(records[pick(0, int(records.size()) - 1)])
                         : static_cast<WPARAM>(random());
            lParam = 0;
            break;
        }
        case 10:
            message = WM_CLOSE;
            lParam = 0;
            break;
        case 11:
            message = WM_ACTIVATE;
            wParam = pick(0, 2);
            lParam = 0;
            break;
        case 12:
            SetCapture(handle);
            return;
        case 13:
            ReleaseCapture();
            return;
        case 14:
            message = pick(0, 1) ? WM_SETFOCUS : WM_KILLFOCUS;
            wParam = 0;
            lParam = 0;
            break;
        case 15:
            InvalidateRect(handle, nullptr, FALSE);
            return;
        case 16:
            message = WM_PRINTCLIENT;
            wParam = reinterpret_cast<WPARAM>(printTarget);
            lParam = PRF_CLIENT;
            break;
        case 17:
            message = WM_SETCURSOR;
            wParam = reinterpret_cast<WPARAM>(handle);
            lParam = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
            break;
        case 18:
            message = WM_COMMAND;
            wParam = MAKEWPARAM(pick(0, 9), pick(0, 1) ? EN_SETFOCUS : EN_KILLFOCUS);
            lParam = reinterpret_cast<LPARAM>(handle);
            break;
        default:
            message = WM_CAPTURECHANGED;
            lParam = 0;
            break;
        }
        // A sent message is handled before this call returns, a posted one only at a later pump,
        // when the view or timer it concerns may be gone.
        if (pick(0, 1))
            PostMessageW(handle, message, wParam, lParam);
        else
            SendMessageW(handle, message, wParam, lParam);
    }

    void storm(const WindowKind& kind) {
        // Declared before the window so that it outlives it: a posted WM_PRINTCLIENT carries this
        // device context until the queue is pumped.
        DibCanvas printTarget(200, 150, RGB(0, 0, 0));
        CountedRef<OS_Window> window = populate(kind);
        const int kMessages = testing_support::testDepth(2500, 25000);
        for (int i = 0; i < kMessages; ++i) {
            if (!window->GetWindowHandle() || window->ChildCount() == 0) {
                window.reset();
                window = populate(kind);
            }
            stormOnce(window.get(), printTarget.DeviceContext());
            if (i % 16 == 0) pumpMessages();
        }
        pumpMessages();
        window.reset();
        // Containers are children of the host as well, so they are detached there after our own
        // reference is dropped.
        host->RemoveAllChildren();
        pumpMessages();
    }

    // Every node the manager remembers is alive.
    void expectNoDeadNodes(const char* kind) {
        UI_NodeManager& manager = *UI_NodeManager::Get();
        for (const UI_Node* remembered :
             {manager.FocusNode(), manager.PreviousFocusNode(), manager.HoveredNode(), manager.MouseNode()}) {
            // The set holds storm views only, so a remembered window other than the host counts as
            // dead too; storm has let it go by now.
            if (!remembered || remembered == host.get()) continue;
            EXPECT_TRUE(gLiveViews.count(remembered)) << kind;
        }
        for (const auto& entry : manager.ModalStack()) EXPECT_TRUE(gLiveViews.count(entry.node)) << kind;
        if (CountedRef<UI_ToolTip> tip = manager.ToolTips().CurrentTip()) {
            EXPECT_TRUE(gLiveViews.count(tip->GetNode()) || tip->GetNode() == host.get()) << kind;
        }
    }

    // A fixed seed gives the same sequence of numbers in each run. The views point at this engine,
    // so it must outlive them.
    std::mt19937 random{41};
    CountedRef<TestWindow> host{new TestWindow({0, 0, 400, 300})};
};

TEST_F(MessageStorm, EveryWindowKindSurvivesRandomMessagesAndForgetsItsDeadNodes) {
    const WindowKind kinds[] = {
        {"top-level window",
         [](UI_Node*) {
             return CountedRef<OS_Window>(new TestWindow({0, 0, 200, 150}));
         }},
        {"pop-up", [this](UI_Node*) { return CountedRef<OS_Window>(new OS_PopupWindow(supplier.Get())); }},
        {"view container",
         [](UI_Node* host) {
             CountedRef<OS_Window> container(new OS_ViewContainer(true));
             host->AddChild(container.get());
             return container;
         }},
        {"dialog view container",
         [](UI_Node* host) {
             CountedRef<OS_Window> container(new OS_DialogViewContainer);
             host->AddChild(container.get());
             return container;
         }},
    };
    for (const WindowKind& kind : kinds) {
        storm(kind);
        EXPECT_TRUE(IsWindow(host->GetWindowHandle())) << kind.name;
        expectNoDeadNodes(kind.name);
    }
    EXPECT_TRUE(gLiveViews.empty());
}

}  // namespace
