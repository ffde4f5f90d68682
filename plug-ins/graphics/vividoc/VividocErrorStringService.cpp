// The texts of the plug-in's error codes: the host's service over the
// plug-in's error table.
#include "lintel/IErrorStringService.h"
#include "shell/RegisterImplementation.h"

namespace {

constexpr PluginID kVividocPlugin{0x20501};
constexpr std::uint32_t kErrorTableID = 1200;

}  // namespace

class VividocErrorStringService final : public CErrorStringService {
public:
    explicit VividocErrorStringService(ITSUnknown* boss)
        : CErrorStringService(boss, kVividocPlugin, kErrorTableID) {}
};

REGISTER_IMPLEMENTATION(VividocErrorStringService, 0x20508, false);
