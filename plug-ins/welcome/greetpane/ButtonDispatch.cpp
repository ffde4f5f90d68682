#include "greetpane/ButtonDispatch.h"

#include "greetpane/RecentColumn.h"

#include <windows.h>

#include <array>

namespace greetpane {

namespace {

struct FixedRoute {
    int widgetId;
    ButtonRoute route;
};

const std::array<FixedRoute, 13> kFixedRoutes{{
    {0x1a505, {ButtonEffect::HostAction, 0x101}},
    {0x1a506, {ButtonEffect::HostAction, 0x127}},
    {kOpenButton, {ButtonEffect::HostAction, 0x103}},
    {0x1a517, {ButtonEffect::HostAction, 0x10102}},
    {0x1a518, {ButtonEffect::HostAction, 0x8601}},
    {0x1a519, {ButtonEffect::HelpPage, kInvalidAction, L"kTSWGettingStartedHelpPageIDKey"}},
    {0x1a542, {ButtonEffect::HelpPage, kInvalidAction, L"kTSWNewFeaturesHelpPageIDKey"}},
    {0x1a51a, {ButtonEffect::HelpPage, kInvalidAction, L"kTSWResourceHelpPageIDKey"}},
    {0x1a51c, {ButtonEffect::WebLink, kInvalidAction, L"kTSWBrivaneAtelierMartURLKey"}},
    {0x1a53f, {ButtonEffect::WebLink, kInvalidAction, L"kTSBrivaneUserGroupURLKey"}},
    {0x1a540, {ButtonEffect::WebLink, kInvalidAction, L"kTSBrivanePartnersURLKey"}},
    {0x1a541, {ButtonEffect::WebLink, kInvalidAction, L"kTSBrivanePluginsURLKey"}},
    {kStartupToggle, {ButtonEffect::FlipStartup}},
}};

}  // namespace

std::optional<ButtonRoute> routeForButton(int widgetId) {
    if (widgetId >= kRecentButtonBase && widgetId <= kRecentButtonLast)
        return ButtonRoute{ButtonEffect::OpenRecent, kInvalidAction, nullptr, widgetId - kRecentButtonBase};
    for (const auto& fixed : kFixedRoutes)
        if (fixed.widgetId == widgetId) return fixed.route;
    return std::nullopt;
}

int toggleArt(bool showAtStartup) { return showAtStartup ? kToggleShownArt : kToggleHiddenArt; }

bool dispatchButton(int widgetId, DialogServices& services) {
    const auto route = routeForButton(widgetId);
    if (!route) return true;
    switch (route->effect) {
    case ButtonEffect::OpenRecent: services.openRecent(route->recentIndex); return false;
    case ButtonEffect::HostAction: services.performHostAction(route->actionId); return false;
    case ButtonEffect::HelpPage: services.showHelpPage(route->key); return false;
    case ButtonEffect::WebLink: services.openWebLink(route->key); return false;
    case ButtonEffect::FlipStartup: services.flipStartup(); return true;
    }
    return true;
}

void performHostAction(int actionId, ActionHost& host) {
    if (actionId == kCancelAction || actionId == kInvalidAction) return;
    if (!host.knowsAction(actionId)) return;
    if (host.menuClaims(actionId)) {
        if (!host.menuHolds(actionId)) host.menuPerform(actionId);
        return;
    }
    constexpr int kEnabled = 1;
    if (host.updatedState(actionId) & kEnabled) host.perform(actionId);
}

int actionForKey(int key, int modifiers, ShortcutHost& host) {
    if (key == kEscapeKey && modifiers == 0) return kCancelAction;
    const auto bound = host.boundAction(key, modifiers);
    if (!bound || !host.knowsAction(*bound)) return kInvalidAction;
    return *bound;
}

bool isOpenableFile(const std::wstring& path) {
    if (path.empty() || path.find(L'\0') != std::wstring::npos) return false;
    if (path.rfind(L"\\\\.\\", 0) == 0) return false;
    // A device name ("CON", "LPT1", "\\.\PhysicalDrive0") is no document even
    // though the system answers for it: opening one could block or write to it.
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ordinary = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
                          !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
    CloseHandle(file);
    return ordinary;
}

void openRecentDocument(const std::wstring& path, DocumentOpener& opener) {
    if (!isOpenableFile(path)) {
        opener.setGlobalError(kRecentFileMissing);
        return;
    }
    opener.openFile(path);
}

}  // namespace greetpane
