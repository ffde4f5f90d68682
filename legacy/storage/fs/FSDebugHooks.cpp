// Tracing and checking hooks that earlier builds of the library offered to
// debug their callers. Callers still bind them by ordinal, so they stay, and
// return at once.
#include "brkfs/FSApi.h"

extern "C" {

uint16_t FSAPI FSWalkTables(void*, void*) { return 0; }
uint16_t FSAPI FSDumpTable(void*, void*) { return 0; }
uint16_t FSAPI FSDumpSession(void*) { return 0; }
uint16_t FSAPI FSDumpThix(void*, void*) { return 0; }
uint16_t FSAPI FSTableData(void*, void*, void*) { return 0; }
uint16_t FSAPI FSPrintCallCounts(void*, void*) { return 0; }
uint16_t FSAPI FSInitCallCounts() { return 0; }
uint16_t FSAPI FSEnableCheckSum() { return 0; }
uint16_t FSAPI FSDisableCheckSum() { return 0; }
uint16_t FSAPI FSPrintRequests(void*) { return 0; }
uint16_t FSAPI FSStartRIXTrace(void*, void*, void*, void*) { return 0; }
uint16_t FSAPI FSStopRIXTrace() { return 0; }
uint16_t FSAPI FSStartTIDTrace(void*, void*, void*) { return 0; }
uint16_t FSAPI FSStopTIDTrace() { return 0; }
uint16_t FSAPI FSPubCheck(void*, void*, void*) { return 0; }

// The library's exit procedure, in a code section of its own as it always was.
__attribute__((section(".wep"))) uint16_t FSAPI WEP(uint32_t) { return 1; }

}  // extern "C"
