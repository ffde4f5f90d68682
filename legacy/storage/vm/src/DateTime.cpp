// Dates and times for display, in the system locale's short forms.
#include "brkvm/BRKVM32CJK.h"

#include <string.h>

using brkvm::toCode;
using brkvm::VMError;

extern "C" {

// The high word of dosTime is the DOS date and the low word the time. The output is emptied first,
// so a value that cannot be converted leaves an empty string.
uint16_t VMAPI FormatDateTime(const uint32_t* dosTime, char* out, uint16_t size) {
    if (!dosTime || !out || size == 0) return toCode(VMError::Other);
    out[0] = '\0';
    FILETIME local;
    SYSTEMTIME time;
    if (!DosDateTimeToFileTime(static_cast<WORD>(*dosTime >> 16), static_cast<WORD>(*dosTime & 0xFFFF),
                               &local) ||
        !FileTimeToSystemTime(&local, &time)) {
        return toCode(VMError::Other);
    }
    char date[128] = {};
    char clock[128] = {};
    GetDateFormatA(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, sizeof(date));
    GetTimeFormatA(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS, &time, nullptr, clock, sizeof(clock));
    lstrcpynA(out, date, size);
    const size_t used = strlen(out);
    // Each part is added only if a character fits before the terminator, and is cut to the space
    // left. With size 12 and a 10-character date, only the comma is added and the clock is
    // dropped.
    if (used + 1 < size) lstrcpynA(out + used, ", ", static_cast<int>(size - used));
    const size_t withSeparator = strlen(out);
    if (withSeparator + 1 < size)
        lstrcpynA(out + withSeparator, clock, static_cast<int>(size - withSeparator));
    return toCode(VMError::None);
}

}  // extern "C"
