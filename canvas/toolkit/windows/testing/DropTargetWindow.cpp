/*
 * Takes real OLE drops in a window and sends real mouse and key input, so that a test can drive a
 * drag from start to end. Target answers OLE's calls and writes counts, effects, files and text
 * straight into its DropTargetWindow, where the test reads them. A drag holds the thread in OLE's
 * own message loop, so TimedSteps works from a thread timer whose ticks that loop dispatches. OLE
 * must be initialised on the thread before a DropTargetWindow is made, or the registration fails.
 */
#include "testing/DropTargetWindow.h"

#include <shellapi.h>

#include <map>

namespace windows_testing {

class DropTargetWindow::Target final : public IDropTarget {
public:
    explicit Target(DropTargetWindow& owner, DWORD accepted) : owner_(owner), accepted_(accepted) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IDropTarget) || IsEqualIID(iid, IID_IUnknown)) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++count_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG count = --count_;
        if (count == 0) delete this;
        return count;
    }

    STDMETHODIMP DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        // The mask below overwrites the source's set, so it is saved first, and just for the first
        // enter. With copy and move offered (3) and copy accepted (1), 3 is kept and 1 is
        // answered.
        if (owner_.enters++ == 0) owner_.allowedEffects = *effect;
        *effect &= accepted_;
        return S_OK;
    }
    STDMETHODIMP DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect &= accepted_;
        return S_OK;
    }
    STDMETHODIMP DragLeave() override {
        ++owner_.leaves;
        return S_OK;
    }
    STDMETHODIMP Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        ++owner_.drops;
        ReadFiles(*data);
        ReadText(*data);
        *effect &= accepted_;
        return S_OK;
    }

private:
    void ReadFiles(IDataObject& data) {
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (FAILED(data.GetData(&format, &medium))) return;
        auto drop = static_cast<HDROP>(medium.hGlobal);
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The first call answers the length without the closing zero, the second needs room
            // for it: a path of 12 characters is fetched with a size of 13, the zero landing on
            // the string's own terminator.
            std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
            DragQueryFileW(drop, i, path.data(), UINT(path.size() + 1));
            owner_.files.push_back(path);
        }
        ReleaseStgMedium(&medium);
    }
    void ReadText(IDataObject& data) {
        FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (FAILED(data.GetData(&format, &medium))) return;
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(medium.hGlobal))) {
            // Copied while the block is locked, before the medium is released. A later text
            // replaces this one, whereas files add up over several drops.
            owner_.text = text;
            GlobalUnlock(medium.hGlobal);
        }
        ReleaseStgMedium(&medium);
    }

    DropTargetWindow& owner_;
    DWORD accepted_;
    // Starts at 1 for the reference the DropTargetWindow holds; OLE adds its own on registration.
    ULONG count_ = 1;
};

namespace {

constexpr wchar_t kClassName[] = L"TestDropTargetWindow";

void registerClassOnce() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // Runs for each window made; once the class exists the call fails, the result is ignored and
    // the first registration serves.
    RegisterClassW(&windowClass);
}

std::map<UINT_PTR, TimedSteps*>& runningSteps() {
    static std::map<UINT_PTR, TimedSteps*> steps;
    return steps;
}

}  // namespace

DropTargetWindow::DropTargetWindow(RECT screenRect, DWORD acceptedEffects) {
    registerClassOnce();
    window_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, L"drop target", WS_POPUP | WS_VISIBLE,
                              screenRect.left, screenRect.top, screenRect.right - screenRect.left,
                              screenRect.bottom - screenRect.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    target_ = new Target(*this, acceptedEffects);
    registered_ = window_ && SUCCEEDED(RegisterDragDrop(window_, target_));
}

DropTargetWindow::~DropTargetWindow() {
    // Revoked while the window still exists, which drops OLE's reference; the Release below gives
    // up the owner's.
    if (registered_) RevokeDragDrop(window_);
    target_->Release();
    if (window_) DestroyWindow(window_);
}

POINT DropTargetWindow::Centre() const {
    RECT rect{};
    GetWindowRect(window_, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TimedSteps::TimedSteps(UINT milliseconds, std::vector<std::function<bool()>> steps)
    : steps_(std::move(steps)) {
    // Without a window the system picks the id, and Tick finds this object by it in the map.
    timer_ = SetTimer(nullptr, 0, milliseconds, &TimedSteps::Tick);
    runningSteps()[timer_] = this;
}

TimedSteps::~TimedSteps() {
    KillTimer(nullptr, timer_);
    runningSteps().erase(timer_);
}

void CALLBACK TimedSteps::Tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = runningSteps().find(id);
    if (found != runningSteps().end()) found->second->Run();
}

void TimedSteps::Run() {
    // A step that answers false stays current and runs again on the next tick, so it can wait for
    // a condition.
    if (next_ < steps_.size() && steps_[next_]()) ++next_;
}

void sendMouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void sendKey(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = WORD(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

void moveCursor(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    sendMouse(MOUSEEVENTF_MOVE);
}

namespace {

// Lets the thread's key state catch up with input sent to the system.
void pumpInput() {
    MSG message;
    for (int round = 0; round < 5; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

}  // namespace

void pressLeftButtonAt(POINT screen) {
    moveCursor(screen);
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    pumpInput();
}

void releaseLeftButton() {
    if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) sendMouse(MOUSEEVENTF_LEFTUP);
    pumpInput();
}

int cursorDisplayCount() {
    // ShowCursor answers the new count, so up and down again yields the old one: from 0 to 1, then
    // 0 is answered.
    ShowCursor(TRUE);
    return ShowCursor(FALSE);
}

}  // namespace windows_testing
