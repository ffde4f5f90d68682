// The plug-in object: the shell's, answering yes to the first query.
#include "shell/PlugIn.h"

namespace {

class ModularyPlugin final : public PlugIn {
public:
    bool16 FirstQuery() override { return kTrue; }
};

}  // namespace

PLUGIN_CLASS(ModularyPlugin)
