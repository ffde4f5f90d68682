#pragma once

// What a click on one of the welcome dialog's buttons does, and the host
// services that carry it out.
#include "greetpane/HostAction.h"

#include <optional>

namespace greetpane {

inline constexpr int kStartupToggle = 0x1a508;
inline constexpr int kRecentButtonLast = 0x1a526;

// The toggle's two icons and view resources.
inline constexpr int kToggleShownArt = 1065;
inline constexpr int kToggleHiddenArt = 1066;

enum class ButtonEffect { OpenRecent, HostAction, HelpPage, WebLink, FlipStartup };

struct ButtonRoute {
    ButtonEffect effect;
    int actionId = kInvalidAction;  // HostAction
    const wchar_t* key = nullptr;   // HelpPage and WebLink: the string key
    int recentIndex = -1;           // OpenRecent: 0 to 8
};

// None for a widget the dialog leaves to the host.
std::optional<ButtonRoute> routeForButton(int widgetId);

// The toggle's art for the preference.
int toggleArt(bool showAtStartup);

class DialogServices {
public:
    virtual ~DialogServices() = default;
    virtual void performHostAction(int actionId) = 0;
    virtual void openRecent(int index) = 0;
    virtual void showHelpPage(const wchar_t* pageKey) = 0;
    virtual void openWebLink(const wchar_t* urlKey) = 0;
    virtual void flipStartup() = 0;
};

// Carries out the click; answers whether the host's own dialog observer is
// to see the notification too (the toggle and every widget not handled here).
bool dispatchButton(int widgetId, DialogServices& services);

}  // namespace greetpane
