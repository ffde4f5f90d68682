#pragma once

// What a click on one of the welcome dialog's buttons does, and the host
// services that carry it out.
#include <optional>
#include <string>

namespace greetpane {

inline constexpr int kInvalidAction = 0;
inline constexpr int kCancelAction = 0x601;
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

// The application's action and menu managers as the dialog uses them.
class ActionHost {
public:
    virtual ~ActionHost() = default;
    virtual bool knowsAction(int actionId) = 0;
    virtual bool menuClaims(int actionId) = 0;
    // The menu manager's second test: true keeps it from performing.
    virtual bool menuHolds(int actionId) = 0;
    virtual void menuPerform(int actionId) = 0;
    // Updates a one-action state list; answers the first state's flags.
    virtual int updatedState(int actionId) = 0;
    virtual void perform(int actionId) = 0;
};

void performHostAction(int actionId, ActionHost& host);

// Escape without modifiers cancels; every other key is what the host's
// "DefaultContext" binds it to, when the action manager knows that action.
class ShortcutHost {
public:
    virtual ~ShortcutHost() = default;
    virtual std::optional<int> boundAction(int key, int modifiers) = 0;
    virtual bool knowsAction(int actionId) = 0;
};

inline constexpr int kEscapeKey = 0x1b;
int actionForKey(int key, int modifiers, ShortcutHost& host);

// Opening a recent document: a path that names no ordinary file sets the
// host's error code and opens nothing.
inline constexpr int kRecentFileMissing = 0x7306;

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    virtual void setGlobalError(int code) = 0;
    virtual void openFile(const std::wstring& path) = 0;
};

bool isOpenableFile(const std::wstring& path);
void openRecentDocument(const std::wstring& path, DocumentOpener& opener);

}  // namespace greetpane
