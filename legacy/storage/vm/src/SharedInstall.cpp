#include "SharedInstall.h"

#include "brkvm/BRKVM32CJK.h"

namespace brkvm {

uint16_t SharedInstall::install(int16_t* type, void (*firstInstall)(int16_t type)) {
    if (installCount_ == 0) {
        int16_t installed = 0;
        const uint16_t error = FMInstall(&procs_, &installed);
        if (error != VM_OK) return error;
        type_ = installed;
        if (firstInstall) firstInstall(type_);
    }
    ++installCount_;
    if (type) *type = type_;
    return VM_OK;
}

uint16_t SharedInstall::uninstall() {
    if (installCount_ == 0) return VM_ERR_NOT_INSTALLED;
    if (--installCount_ > 0) return VM_OK;
    FMUninstall(type_);
    type_ = FS_TYPE_NONE;
    return VM_OK;
}

bool SharedInstall::holds(const _FILESPEC* spec) const {
    return spec && type_ != FS_TYPE_NONE && spec->type == static_cast<uint16_t>(type_);
}

}  // namespace brkvm
