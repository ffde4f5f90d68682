#pragma once

#include "lintel/BVFile.h"

#include <cstdint>

// Access to the file a plug-in's resources are read from.
class LINTEL_API WBaseResourceAccess {
public:
    // One static record per plug-in, filled at process attach.
    struct LINTEL_API ResourceFileInfo {
        ResourceFileInfo();
        BVFile file;
        bool16 noFile = kTrue;
        std::int16_t state16 = 0;
        std::int32_t state32 = 0;
    };

    explicit WBaseResourceAccess(ResourceFileInfo& info);
    virtual ~WBaseResourceAccess();
    WBaseResourceAccess(const WBaseResourceAccess&) = delete;
    WBaseResourceAccess& operator=(const WBaseResourceAccess&) = delete;

    // A copy of the recorded file; an empty file when none was recorded.
    BVFile GetResourceFile() const;
    bool16 HasResourceFile() const;

private:
    ResourceFileInfo& info_;
};
