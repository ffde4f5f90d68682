#include "ApplicationServices.h"

#include "ApplicationCommands.h"
#include "RecordedTexts.h"
#include "StandInParts.h"

#include "lintel/CTSUnknown.h"
#include "lintel/inspect/ModelControl.h"
#include "lintel/ids.h"
#include "trellis/IWebLinkService.h"
#include "trellis/inspect/ApplicationRecords.h"

#include <algorithm>
#include <string>
#include <vector>

namespace trellis {
namespace {

constexpr std::uint32_t kWebLinkServiceImpl = 0xFF0640;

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
        if (!isWebAddress(address)) return kFalse;
        openedLinks().push_back(address);
        return kTrue;
    }
};

}  // namespace

bool registerApplicationServices() {
    if (!registerStandInPart<WebLinkService>(kWebLinkServiceImpl)) return false;
    const std::uint32_t session[] = {kSubjectIID.Get(), kSubjectImpl.Get(), IWebLinkService::kDefaultIID.Get(),
                                     kWebLinkServiceImpl};
    return LintelDefineModelClass(kSessionBoss.Get(), 0, session, 2) == 1 && registerApplicationCommands();
}

}  // namespace trellis

std::int32_t TrellisWebLinkCount() { return static_cast<std::int32_t>(trellis::openedLinks().size()); }

std::int32_t TrellisWebLinkAt(std::int32_t index, wchar_t* buffer, std::int32_t capacity) {
    return trellis::copyRecorded(trellis::openedLinks(), index, buffer, capacity);
}

void TrellisClearWebLinks() { trellis::openedLinks().clear(); }
