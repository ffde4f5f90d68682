#pragma once

#include "canvas_nodes/ClickCounter.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_nodes/UI_NodeTimerManager.h"
#include "canvas_windows/UI_Window.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace zelui::ui {

// The node that owns a Win32 window. Its procedure turns each message into node
// operations: painting, sizing, activation and focus, timers, mouse and keys. The
// window's timers are Win32 timers whose id is the timer record's address.
class OS_Window : public UI_Node, public UI_Window {
public:
    OS_Window();
    // Stops the window's own timers, removes the children and destroys a window
    // that still exists.
    ~OS_Window() override;

    // UI_Node
    ScaleOffsetMatrix GetTransformToParent() override;
    RectL GetIntBounds(bool inParent) override;
    RectF GetBounds(bool inParent) override;
    void SetIntBounds(const RectL& bounds) override;
    void SetBounds(const RectF& bounds) override;
    void SetVisible(bool visible) override;
    bool IsVisible() override;
    bool IsShown() override;
    void Invalidate(const RectL* local) override;
    void Update(bool now) override;
    // Only 0 to 1; below 1 the window becomes layered with that alpha.
    void SetOpacity(float opacity) override;
    void SetParentContainer(UI_Container* parent) override;
    bool IsToolkitPainted() override { return false; }
    zelui::drawbot::SupplierInterface* GetSupplier() override { return nullptr; }
    void CaptureMouse() override;
    void ReleaseMouse() override;
    bool IsOSWindow() override { return true; }
    void OnEnabledChanged() override;
    void HandleOSEvent(OS_Event& event) override;
    // True when default processing is still wanted.
    bool ProcessOSEvent(OS_Event& event) override;
    void OnFocusIn() override;
    UI_NodeTimerManager* GetTimerManager(bool create) override;
    UI_NodeTimerManager* FindTimerManager(bool create) override;

    // UI_Window
    HWND GetHWND(bool create) override;
    HMENU GetMenu() override;
    void SetTitle(const std::u16string& title) override;
    bool IsMinimized() override;
    void SetMinimized(bool minimized) override;
    void OnDestroy() override {}
    void OnNCDestroy() override {}
    RectL GetWindowRect() override;
    void SetWindowRect(const RectL& rect) override;
    void SetWindowPosition(const zelcore::geom::PointT<long>& position) override;
    void Activate() override;

    virtual void AttachHWND(HWND window);
    // A window of the toolkit's class with this node as its creation parameter.
    virtual void CreateOSWindow(const std::u16string& title, HWND parent, const RectL& rect, DWORD style,
                                DWORD extendedStyle);
    // Adopts a foreign window; answers its previous procedure.
    virtual WNDPROC SubclassHWND(HWND window);
    // The Win32 parent follows the enclosing window node.
    virtual void SyncParentHWND();
    // True when the node paints the window itself.
    virtual bool PaintWindow();
    virtual bool HandleMouseMessage(OS_Event& event);
    virtual bool HandleKeyMessage(OS_Event& event);

    HWND GetWindowHandle() const { return window_; }
    // What default processing of a message does: DefWindowProcW unless a handler is
    // set; an adopted window's own procedure after `SubclassHWND`.
    void SetDefaultHandler(std::function<void(OS_Event&)> handler) { defaultHandler_ = std::move(handler); }
    void RunDefaultProcessing(OS_Event& event);
    // Forgets the window without destroying it; answers the handle.
    HWND DetachHWND();
    // Under an enclosing window node the window becomes a child window; without one
    // it is hidden.
    void MakeChildStyle();

    // The node itself when it is a window node, else its enclosing window node; a
    // window node of another class is reported as an invalid type conversion.
    static OS_Window* WindowNodeOf(UI_Node* node);
    // The window node of a window of the calling thread, or null.
    static OS_Window* FindOSWindow(HWND window);
    // The window node under a screen point, when its window belongs to this thread.
    static OS_Window* FindOSWindowAtPoint(const POINT& screenPoint);
    static bool IsToolkitWindow(HWND window);
    // Every toolkit window of the calling thread whose node has the name, in
    // enumeration order.
    static std::vector<OS_Window*> FindWindowsByName(const char* name);

    // The toolkit's procedure, shared by every toolkit window class and by
    // subclassed windows.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void CreateOSWindowOfClass(const wchar_t* windowClass, const std::u16string& title, HWND parent,
                               const RectL& rect, DWORD style, DWORD extendedStyle);

private:
    void drawForPrint(HDC deviceContext);
    void handleSize(OS_Event& event);
    void handleCommand(OS_Event& event);
    bool handleSetCursor();
    bool dispatchMouseEvent(OS_Window* receiver, const MouseEvent& event, bool skipOSWindows);
    RectL clientRect() const;
    // Whether the window stands at these bounds in its parent already.
    bool placedAt(const RectL& bounds) const;

    HWND window_ = nullptr;
    UI_NodeTimerManager timerManager_;
    bool wasVisibleBeforeDetach_ = false;
    int setRectNesting_ = 0;
    RectL requestedRect_;
    ClickCounter clicks_;
    std::function<void(OS_Event&)> defaultHandler_;
    WNDPROC previousProcedure_ = nullptr;
    // The client size of the last WM_SIZE that was not a minimization, and the one
    // the window had when it was minimized: a restore to that size is no resize.
    zelcore::geom::PointT<long> lastClientSize_;
    zelcore::geom::PointT<long> minimizedClientSize_;
    bool minimized_ = false;
};

}  // namespace zelui::ui
