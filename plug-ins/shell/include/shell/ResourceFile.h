#pragma once

#include "lintel/WBaseResourceAccess.h"

namespace plugin_shell {

// The plug-in's resource-file record, filled at process attach.
WBaseResourceAccess::ResourceFileInfo& resourceFileInfo();

}  // namespace plugin_shell

// The plug-in's access to its own resource file.
class WResourceAccess : public WBaseResourceAccess {
public:
    using WBaseResourceAccess::WBaseResourceAccess;
    ~WResourceAccess() override = default;
};
