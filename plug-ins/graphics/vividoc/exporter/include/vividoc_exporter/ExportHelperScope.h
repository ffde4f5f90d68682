// The host's export helper, held for as long as an export (or its checks)
// runs, lent the session's export interface.
#pragma once

#include "lintel/IExportHelper.h"
#include "lintel/InterfacePtr.h"

namespace vividoc {

class ExportHelperScope {
public:
    ExportHelperScope();
    ~ExportHelperScope();
    ExportHelperScope(const ExportHelperScope&) = delete;
    ExportHelperScope& operator=(const ExportHelperScope&) = delete;

private:
    InterfacePtr<IExportHelper> helper_;
    InterfacePtr<ITSUnknown> lent_;
};

}  // namespace vividoc
