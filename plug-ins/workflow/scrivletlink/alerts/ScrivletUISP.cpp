// The workflow manager's user-interface service provider: of the services the
// workflow may ask for, this plug-in shows the save alert.
#include "AlertIds.h"

#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/IWorkflowUI.h"
#include "shell/RegisterImplementation.h"

using namespace scrivletlink;

class ScrivletUISP final : public CTSUnknown<IAMUIServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;

    void Startup() override {}
    std::int32_t GetVersion() override { return 1; }
    IAMUIService* CreateService(std::uint32_t serviceID) override {
        if (serviceID != kSaveAlertServiceID) return nullptr;
        return CreateObject<IAMUIService>(kSaveAlertServiceBoss);
    }
    bool16 ProvidesService(std::uint32_t, std::uint32_t serviceID) override {
        return serviceID == kSaveAlertServiceID ? kTrue : kFalse;
    }
    void Shutdown() override {}
};

REGISTER_IMPLEMENTATION(ScrivletUISP, 0x18F18, false);
