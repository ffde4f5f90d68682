#include "ApplicationServices.h"

#include "ApplicationCommands.h"
#include "DragDropManagerState.h"
#include "RecordedTexts.h"
#include "StandInParts.h"

#include "lintel/CTSUnknown.h"
#include "lintel/InterfaceColors.h"
#include "lintel/inspect/ModelControl.h"
#include "lintel/ids.h"
#include "trellis/IInterfaceColorState.h"
#include "trellis/IStartupChecks.h"
#include "trellis/IThemeService.h"
#include "trellis/IWebLinkService.h"
#include "trellis/inspect/ApplicationRecords.h"
#include "trellis/inspect/StartupChecks.h"
#include "trellis/inspect/Theme.h"

#include <algorithm>
#include <string>
#include <vector>

namespace trellis {
namespace {

constexpr std::uint32_t kWebLinkServiceImpl = 0xFF0640;

// Handed out by reference, so the service, the two readers and the clear work on one list.
// Registering the services again does not empty it; TrellisClearWebLinks does.
std::vector<std::wstring>& openedLinks() {
    static std::vector<std::wstring> links;
    return links;
}

// Only web addresses go on: a link that named a program or a local file would
// run or open it on the user's machine.
bool isWebAddress(const std::wstring& url) {
    constexpr std::wstring_view kSchemes[] = {L"https://", L"http://"};
    return std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](std::wstring_view scheme) {
        return url.size() > scheme.size() && _wcsnicmp(url.c_str(), scheme.data(), scheme.size()) == 0;
    });
}

// Records each address instead of launching a browser.
class WebLinkService final : public CTSUnknown<IWebLinkService> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 OpenURL(const TSString& url) override {
        const std::wstring address(url.GrabTString());
        // A refused address leaves no record, so the count tells accepted links only.
        if (!isWebAddress(address)) return kFalse;
        openedLinks().push_back(address);
        return kTrue;
    }
};

// The theme and the interface-colour state follow settings tests change in
// place of the system's.
constexpr std::uint32_t kThemeServiceImpl = 0xFF0650;
constexpr std::uint32_t kInterfaceColorStateImpl = 0xFF0651;

// The hot frame's face inside its border in the selection colour.
constexpr InterfaceColor kHotFace{225, 230, 240};

bool hotTracking = true;
std::int32_t colorState = 1;

// The port takes components from 0 to 1, so a byte is divided by 255: 230 becomes about 0.902.
void setColour(IGraphicsPort* port, const InterfaceColor& colour) {
    port->setrgbcolor(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

class ThemeService final : public CTSUnknown<IThemeService> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsHotTracking() const override { return hotTracking ? kTrue : kFalse; }
    void DrawHotFrame(IGraphicsPort* port, const TSRect& box, std::int32_t) override {
        const double width = box.right - box.left, height = box.bottom - box.top;
        // The face is inset by one unit on each side, so a side under 2 would give it a negative
        // size. At exactly 2 the face is empty and the border remains.
        if (!port || width < 2 || height < 2) return;
        port->gsave();
        setColour(port, kHotFace);
        // For the box (2, 3)-(22, 13) the face starts at (3, 4) and is 18 by 8. The border below
        // then runs from (2, 3), 19 by 9, which puts its far edges on column 21 and row 12, still
        // inside the box.
        port->rectfill(box.left + 1, box.top + 1, width - 2, height - 2);
        setColour(port, kInterfaceSelection);
        port->setlinewidth(1);
        // On the edge pixels, whose centres stand at whole units.
        port->rectstroke(box.left, box.top, width - 1, height - 1);
        port->grestore();
    }
};

class InterfaceColorState final : public CTSUnknown<IInterfaceColorState> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t GetColorState() const override { return colorState; }
};

// Adds the theme (0x691) and the interface-colour state (0x654) to the
// session; false when the host refused them.
bool registerThemeServices() {
    // A host started again in the same process begins with hot tracking on, whatever was set
    // before. colorState is not reset and keeps counting.
    hotTracking = true;
    if (!registerStandInPart<ThemeService>(kThemeServiceImpl) ||
        !registerStandInPart<InterfaceColorState>(kInterfaceColorStateImpl))
        return false;
    // Pairs of interface ID and implementation ID. The 2 passed below counts pairs, not array
    // elements, so it must grow with each pair added.
    const std::uint32_t session[] = {IThemeService::kDefaultIID.Get(), kThemeServiceImpl,
                                     IInterfaceColorState::kDefaultIID.Get(), kInterfaceColorStateImpl};
    return LintelDefineModelClass(kSessionBoss.Get(), 0, session, 2) == 1;
}

// The start-up checks answer as tests set them.
constexpr std::uint32_t kStartupDialogCheckImpl = 0xFF0652;
constexpr std::uint32_t kSessionDialogCheckImpl = 0xFF0653;

bool startupDialogsHeldBack = false;
bool sessionDialogsHeldBack = true;

class StartupDialogCheck final : public CTSUnknown<IStartupDialogCheck> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsHeldBack() const override { return startupDialogsHeldBack ? kTrue : kFalse; }
};

class SessionDialogCheck final : public CTSUnknown<ISessionDialogCheck> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsHeldBack() const override { return sessionDialogsHeldBack ? kTrue : kFalse; }
};

// Adds the start-up checks to the utilities; false when the host refused them.
bool registerStartupChecks() {
    // Back to the starting answers at each registration, so a restarted host does not inherit what
    // a test set.
    startupDialogsHeldBack = false;
    sessionDialogsHeldBack = true;
    if (!registerStandInPart<StartupDialogCheck>(kStartupDialogCheckImpl) ||
        !registerStandInPart<SessionDialogCheck>(kSessionDialogCheckImpl))
        return false;
    const std::uint32_t utilities[] = {IStartupDialogCheck::kDefaultIID.Get(), kStartupDialogCheckImpl,
                                       ISessionDialogCheck::kDefaultIID.Get(), kSessionDialogCheckImpl};
    return LintelDefineModelClass(kUtilsBoss.Get(), 0, utilities, 2) == 1;
}

}  // namespace

bool registerApplicationServices() {
    if (!registerStandInPart<WebLinkService>(kWebLinkServiceImpl)) return false;
    const std::uint32_t session[] = {kSubjectIID.Get(), kSubjectImpl.Get(), IWebLinkService::kDefaultIID.Get(),
                                     kWebLinkServiceImpl};
    // The implementations named in the pairs are registered first, here and in the helpers above,
    // before the class definition that refers to them.
    return LintelDefineModelClass(kSessionBoss.Get(), 0, session, 2) == 1 && registerApplicationCommands() &&
           registerThemeServices() && registerStartupChecks() && registerDragDropManagerState();
}

}  // namespace trellis

std::int32_t TrellisWebLinkCount() { return static_cast<std::int32_t>(trellis::openedLinks().size()); }

std::int32_t TrellisWebLinkAt(std::int32_t index, wchar_t* buffer, std::int32_t capacity) {
    return trellis::copyRecorded(trellis::openedLinks(), index, buffer, capacity);
}

void TrellisClearWebLinks() { trellis::openedLinks().clear(); }

void TrellisSetHotTracking(std::int16_t on) { trellis::hotTracking = on != 0; }

// Callers can compare two readings to learn of a change; the number itself carries no other
// meaning here.
void TrellisChangeInterfaceColors() { ++trellis::colorState; }

void TrellisSetStartupDialogsHeldBack(std::int16_t held) { trellis::startupDialogsHeldBack = held != 0; }

void TrellisSetSessionDialogsHeldBack(std::int16_t held) { trellis::sessionDialogsHeldBack = held != 0; }
