/*
 * Lends the execution context session's interface to an export helper for the life of a scope and
 * hands it back on destruction; without a helper, neither end does anything.
 */
#include "vividoc_exporter/ExportHelperScope.h"

#include "lintel/CreateObject.h"
#include "lintel/ISession.h"

namespace vividoc {

ExportHelperScope::ExportHelperScope()
    : helper_(static_cast<IExportHelper*>(CreateObject(kExportHelperBoss, kExportHelperIID))) {
    if (!helper_) return;
    if (ISession* session = GetExecutionContextSession())
        lent_ = InterfacePtr<ITSUnknown>(session->QueryInterface(kExportSessionIID));
    helper_->TakeSessionInterface(lent_.get());
}

ExportHelperScope::~ExportHelperScope() {
    if (helper_) helper_->GiveBackSessionInterface(lent_.get());
}

}  // namespace vividoc
