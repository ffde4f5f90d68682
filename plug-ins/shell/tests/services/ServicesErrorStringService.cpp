// The services sample's error-string service: the host's, over its own table.
#include "ServicesContract.h"
#include "lintel/IErrorStringService.h"
#include "shell/RegisterImplementation.h"

class ServicesErrorStringService final : public CErrorStringService {
public:
    explicit ServicesErrorStringService(ITSUnknown* boss)
        : CErrorStringService(boss, services_sample::kServicesPlugin, services_sample::kErrorTableID) {}
};

REGISTER_IMPLEMENTATION(ServicesErrorStringService, 0xFE0202, false);
