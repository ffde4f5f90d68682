#pragma once

// The application's recent-file list: what a test set, kept for the process.
#include "lintel/CTSUnknown.h"
#include "trellis/IRecentFileList.h"

namespace trellis {

class RecentFileList final : public CTSUnknown<IRecentFileList> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t GetCount() const override;
    bool16 GetFile(std::int32_t index, TSString& path) const override;
    std::int32_t GetOpenType(std::int32_t index) const override;
};

}  // namespace trellis
