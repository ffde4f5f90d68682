/*
 * Asks for an existing file with the system's open dialog and returns its path. ShowOpenFileDialog
 * finds the owner window from the node, builds the filter and, while the dialog runs, keeps the
 * owner's windows disabled and an entry on the modal stack. Cancelling and failure both give an
 * empty string.
 */
#include "canvas_windows/OpenFileDialog.h"

#include "OwnedWindows.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/OS_Window.h"

#include <commdlg.h>

#include <cctype>
#include <vector>

namespace zelui::ui {

namespace {

constexpr DWORD kPathCapacity = 520;
static_assert(sizeof(OPENFILENAMEW) == 88, "the request the 32-bit system dialog reads");

std::u16string widened(const std::string& text) { return std::u16string(text.begin(), text.end()); }

HWND ownerWindowOf(UI_Node* node) {
    if (!node) return nullptr;
    auto* window = dynamic_cast<OS_Window*>(node);
    // A node that is no window itself is tried one step up, at its parent node.
    if (!window) window = dynamic_cast<OS_Window*>(node->GetParentNode());
    HWND owner = window ? window->GetHWND(false) : nullptr;
    // The desktop must not become the owner, or the dialog would disable it.
    return owner == GetDesktopWindow() ? nullptr : owner;
}

// Keeps the owner's windows disabled for its life and gives each its state back.
class OwnerDisabler {
public:
    explicit OwnerDisabler(HWND owner) {
        if (!owner) return;
        windows_.push_back({owner, IsWindowEnabled(owner) != FALSE});
        for (HWND w : OwnedTopLevelWindows(owner, nullptr))
            windows_.push_back({w, IsWindowEnabled(w) != FALSE});
        // Disabling starts only after every state has been read, so it cannot alter what is
        // recorded.
        for (const auto& [window, enabled] : windows_) EnableWindow(window, FALSE);
    }
    ~OwnerDisabler() {
        for (const auto& [window, enabled] : windows_)
            if (IsWindow(window)) EnableWindow(window, enabled);
    }
    OwnerDisabler(const OwnerDisabler&) = delete;
    OwnerDisabler& operator=(const OwnerDisabler&) = delete;

private:
    std::vector<std::pair<HWND, bool>> windows_;
};

// An entry without a node on the modal stack while the system dialog runs.
class ModalScope {
public:
    ModalScope() : manager_(UI_NodeManager::Get()) {
        if (manager_) manager_->PushModal(nullptr);
    }
    ~ModalScope() {
        if (manager_) manager_->PopModal(nullptr);
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    UI_NodeManager* manager_;
};

}  // namespace

// Builds pairs of label and pattern, each ended by a zero, with one more zero to end the list.
// "Png" gives "PNG Files (*.png)" with "*.png", then "All Files (*.*)" with "*.*".
std::u16string OpenFileFilter(const std::string& extension) {
    std::string upper = extension;
    std::string lower = extension;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    std::u16string filter;
    for (const std::string& part : {upper + " Files (*." + lower + ")", "*." + lower,
                                    std::string("All Files (*.*)"), std::string("*.*")}) {
        filter += widened(part);
        filter += u'\0';
    }
    filter += u'\0';
    return filter;
}

std::u16string ShowOpenFileDialog(const std::string& extension, UI_Node* node) {
    HWND active = GetActiveWindow();
    HWND owner = ownerWindowOf(node);
    const std::u16string filter = OpenFileFilter(extension);
    std::vector<wchar_t> path(kPathCapacity, L'\0');
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = reinterpret_cast<const wchar_t*>(filter.c_str());
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = kPathCapacity;
    request.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
    BOOL chosen = FALSE;
    {
        // At the end of this block the modal entry goes first, then the windows are enabled again.
        // Both must happen before the activation below, which should find its window enabled.
        OwnerDisabler disabled(owner);
        ModalScope modal;
        chosen = GetOpenFileNameW(&request);
    }
    SetActiveWindow(active && IsWindow(active) ? active : nullptr);
    if (!chosen) return {};
    // The last element is forced to zero, so reading the path stops inside the buffer.
    path.back() = L'\0';
    return std::u16string(reinterpret_cast<const char16_t*>(path.data()));
}

}  // namespace zelui::ui
