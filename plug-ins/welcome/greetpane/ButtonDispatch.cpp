/*
 * Turns a widget id into a route, an effect with its argument, and then makes the one matching
 * call on the dialog's services. Recent-file buttons are recognised by their id range and the
 * others by a table, so a new fixed button needs just a table entry unless it brings a new effect.
 */
#include "greetpane/ButtonDispatch.h"

#include "greetpane/RecentColumn.h"

#include <array>

namespace greetpane {

namespace {

struct FixedRoute {
    int widgetId;
    ButtonRoute route;
};

// Host actions carry an action id, help pages and web links a string key. The count must match the
// entries: with too few, the spare places would answer to widget id 0.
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
    // The range is tested before the table, so its ids win. The index is the distance from the
    // base: kRecentButtonBase itself gives 0.
    if (widgetId >= kRecentButtonBase && widgetId <= kRecentButtonLast)
        return ButtonRoute{ButtonEffect::OpenRecent, kInvalidAction, nullptr, widgetId - kRecentButtonBase};
    for (const auto& fixed : kFixedRoutes)
        if (fixed.widgetId == widgetId) return fixed.route;
    return std::nullopt;
}

int toggleArt(bool showAtStartup) { return showAtStartup ? kToggleShownArt : kToggleHiddenArt; }

// Answers true for an id without a route and for the startup toggle, false once a recent file,
// action, page or link has been asked for.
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

}  // namespace greetpane
