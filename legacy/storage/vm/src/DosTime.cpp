/*
 * Converts between Windows UTC file times and the packed local DOS form, and takes that form from
 * the clock or from a file on disk. DOS times count in two-second steps, so a round trip need not
 * return the exact time.
 */
#include "DosTime.h"

namespace brkvm {

bool fileTimeToDos(const FILETIME& utc, uint32_t& dos) {
    FILETIME local;
    WORD date = 0;
    WORD time = 0;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToDosDateTime(&local, &date, &time)) return false;
    dos = (static_cast<uint32_t>(date) << 16) | time;
    return true;
}

bool dosToFileTime(uint32_t dos, FILETIME& utc) {
    FILETIME local;
    if (!DosDateTimeToFileTime(static_cast<WORD>(dos >> 16), static_cast<WORD>(dos & 0xFFFF), &local))
        return false;
    return LocalFileTimeToFileTime(&local, &utc) != 0;
}

uint32_t currentDosTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME local;
    WORD date = 0;
    WORD time = 0;
    // A failed conversion gives 0, which FMISetTime takes to mean there is no time to set.
    if (!SystemTimeToFileTime(&now, &local) || !FileTimeToDosDateTime(&local, &date, &time)) return 0;
    return (static_cast<uint32_t>(date) << 16) | time;
}

bool lastWriteTimeOfPath(const char* path, uint32_t& dos) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
    return fileTimeToDos(data.ftLastWriteTime, dos);
}

}  // namespace brkvm
