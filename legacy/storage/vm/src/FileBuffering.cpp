#include "FileBuffering.h"

#include "FileSystemTable.h"
#include "brkvm/BRKVM32CJK.h"

#include <string.h>

namespace brkvm {

uint16_t FileBuffering::setUp(_FILESPEC& spec)
{
    spec.bufferSlot = 0;
    return VM_OK;
}

uint16_t FileBuffering::release(_FILESPEC& spec)
{
    spec.bufferSlot = 0;
    return VM_OK;
}

uint16_t FileBuffering::writeOut(_FILESPEC&)
{
    return VM_OK;
}

void FileBuffering::dropReadBuffers(_FILESPEC&) {}

}  // namespace brkvm

extern "C" {

uint16_t VMAPI FMBufInitReqParms(void*, FMBufReqParms* request)
{
    if (!request) return VM_ERR_OTHER;
    memset(request, 0, sizeof(*request));
    return VM_OK;
}

uint16_t VMAPI FMBufAllowBuffering(int16_t type, uint32_t writeAllowed, uint32_t readAllowed)
{
    brkvm::BufferingSettings settings;
    if (!brkvm::FileSystemTable::settingsOf(static_cast<uint16_t>(type), settings)) return VM_ERR_NOT_INSTALLED;
    settings.writeAllowed = writeAllowed;
    settings.readAllowed = readAllowed;
    brkvm::FileSystemTable::setSettings(static_cast<uint16_t>(type), settings);
    return VM_OK;
}

uint16_t VMAPI FMBufSetDfltBuffering(int16_t type, const FMBufReqParms* request)
{
    if (!request) return VM_ERR_OTHER;
    brkvm::BufferingSettings settings;
    if (!brkvm::FileSystemTable::settingsOf(static_cast<uint16_t>(type), settings)) return VM_ERR_NOT_INSTALLED;
    settings.defaultRequest = *request;
    if (request->writeSize != 0) settings.writeAllowed = 1;
    if (request->readSize != 0) settings.readAllowed = 1;
    brkvm::FileSystemTable::setSettings(static_cast<uint16_t>(type), settings);
    return VM_OK;
}

uint16_t VMAPI FMBufRequestBuffering(_FILESPEC* spec, const FMBufReqParms* request)
{
    if (!spec || !request) return VM_ERR_NULL_SPEC;
    // No buffering state can be made: the file keeps working unbuffered.
    return VM_ERR_NO_MEMORY;
}

}  // extern "C"
