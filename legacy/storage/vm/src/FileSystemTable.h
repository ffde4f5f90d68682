#pragma once

#include "brkvm/FileSystemProcs.h"
#include "brkvm/Result.h"

#include <windows.h>
#include <stdint.h>

namespace brkvm {

// What a file-system type allows of buffering, and its default request.
struct BufferingSettings {
    uint32_t writeAllowed = 0;
    uint32_t readAllowed = 0;
    FMBufReqParms defaultRequest{};
};

// The installed file systems: one slot per installed type in a growable array
// of movable memory. Type n lives in slot n-1; the fixed types -99 and -98 use
// the slot of their last installation. Process-wide and unguarded, as every
// caller runs on its own thread of control.
class FileSystemTable {
public:
    static Result install(const FMFileSystemProcs* procs, int16_t* type);
    static Result uninstall(int16_t type);

    // Copies the procedure table of an installed type; TypeOutOfRange for a type out
    // of range, NotInstalled for a free slot or a fixed type with nothing installed.
    static Result procsOf(uint16_t type, FMFileSystemProcs& procs);

    static bool settingsOf(uint16_t type, BufferingSettings& settings);
    static bool setSettings(uint16_t type, const BufferingSettings& settings);
};

}  // namespace brkvm
