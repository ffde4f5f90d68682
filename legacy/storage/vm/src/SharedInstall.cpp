/*
 * Counts the users of one file system, so that the first install and the last uninstall alone
 * reach the file manager's table.
 */
#include "SharedInstall.h"

#include "brkvm/BRKVM32CJK.h"

namespace brkvm {

Result SharedInstall::install(int16_t* type, void (*firstInstall)(int16_t type)) {
    if (installCount_ == 0) {
        int16_t installed = 0;
        const Result error = Result::fromCode(FMInstall(&procs_, &installed));
        if (error) return error;
        type_ = installed;
        if (firstInstall) firstInstall(type_);
    }
    // Raised after FMInstall succeeded, so after a failure the next call tries again.
    ++installCount_;
    if (type) *type = type_;
    return VMError::None;
}

Result SharedInstall::uninstall() {
    if (installCount_ == 0) return VMError::NotInstalled;
    if (--installCount_ > 0) return VMError::None;
    FMUninstall(type_);
    type_ = FS_TYPE_NONE;
    return VMError::None;
}

bool SharedInstall::holds(const _FILESPEC* spec) const {
    // FS_TYPE_NONE is ruled out first, so nothing matches while uninstalled.
    return spec && type_ != FS_TYPE_NONE && spec->type == static_cast<uint16_t>(type_);
}

}  // namespace brkvm
