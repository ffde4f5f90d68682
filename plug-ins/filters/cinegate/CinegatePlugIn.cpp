// Cinegate's plug-in object and its two implementations.
#include "CinegateCodes.h"
#include "QTMLAccessProvider.h"
#include "lintel/IErrorStringService.h"
#include "shell/PlugIn.h"
#include "shell/RegisterImplementation.h"

namespace {

constexpr PluginID kCinegatePlugin{0x14A01};

// The shell's plug-in object with a member of its own; it answers as the shell does.
class CinegatePlugIn final : public PlugIn {
public:
    bool16 FirstQuery() override { return PlugIn::FirstQuery(); }
    bool16 SecondQuery() override { return PlugIn::SecondQuery(); }

private:
    std::uint32_t reserved_ = 0;
};

}  // namespace

PLUGIN_CLASS(CinegatePlugIn)

// The host's error-string service over the plug-in's error table.
class QTErrorStringService final : public CErrorStringService {
public:
    explicit QTErrorStringService(ITSUnknown* boss)
        : CErrorStringService(boss, kCinegatePlugin, static_cast<std::uint32_t>(cinegate::kErrorTableID)) {}
};

using cinegate::WQTMLAccessProvider;

REGISTER_IMPLEMENTATION(QTErrorStringService, 0x14A01, false);
REGISTER_IMPLEMENTATION(WQTMLAccessProvider, 0x14A02, false);
