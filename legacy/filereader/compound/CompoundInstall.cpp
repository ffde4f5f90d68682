#include "tscompound/CompoundError.h"
#include "tscompound/CompoundFile.h"

#include <brkvm/BRKVM32CJK.h>

using namespace tscompound;

namespace {

const FMFileSystemProcs kProcedures = {
    mvCDCreateSpec, mvCDOpenCreate, mvCDOpen,   mvCDDelete, mvCDClose,    mvCDRead,
    mvCDWrite,      mvCDFlush,      mvCDSetEOF, mvCDGetEOF, mvCDSameFile,
};

bool installed = false;

}  // namespace

extern "C" uint16_t install_cd_file_system(void) {
    if (installed) return toCode(CompoundError::None);
    int16_t type = FS_TYPE_COMPOUND;
    const uint16_t result = FMInstall(&kProcedures, &type);
    if (result != 0) return result;
    // A table that landed anywhere else is not the one the storage library
    // looks for; a later call tries again.
    if (type != FS_TYPE_COMPOUND) return toCode(CompoundError::Other);
    installed = true;
    return toCode(CompoundError::None);
}

extern "C" void uninstall_cd_file_system(void) {
    if (!installed) return;
    FMUninstall(FS_TYPE_COMPOUND);
    installed = false;
}
