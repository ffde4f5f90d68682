// Entry points whose implementation is still to come.
#include "brkvm/BRKVM32CJK.h"

extern "C" {

void* VMAPI MMGetPointer(HGLOBAL handle) { return nullptr; }
void* VMAPI MMGlobalFixAlloc(uint16_t size) { return nullptr; }
uint16_t VMAPI MMGlobalFixFree(void* address) { return VM_ERR_OTHER; }
void* VMAPI MMGlobalFixReAlloc(void* address, uint16_t size) { return nullptr; }
uint16_t VMAPI MMResizeHandle(HGLOBAL* handle, uint32_t size) { return VM_ERR_OTHER; }
HGLOBAL VMAPI MMAllocLargest(uint16_t* size) { return nullptr; }
uint16_t VMAPI FMWInitFS(_FILESPEC* spec, const char* path, uint32_t typeCode) { return VM_ERR_OTHER; }
uint16_t VMAPI FMCreateSpec(_FILESPEC* spec, int16_t type, uint32_t typeCode, const char* name, ...) { return VM_ERR_OTHER; }
uint16_t VMAPI FileSpec5to6(const void* oldSpec, _FILESPEC* spec) { return VM_ERR_OTHER; }
uint16_t VMAPI FMNewToOld(const _FILESPEC* spec, void* oldSpec) { return VM_ERR_OTHER; }
uint16_t VMAPI FMFullName(const _FILESPEC* spec, uint16_t directoryOnly, HGLOBAL* copy) { return VM_ERR_OTHER; }
uint16_t VMAPI FMCreateTempName(_FILESPEC* spec) { return VM_ERR_OTHER; }
char* VMAPI FMLocateName(const char* path) { return nullptr; }
char* VMAPI FMLocateExt(const char* path) { return nullptr; }
uint16_t VMAPI FMFileHasExt(const char* path, const char* extension) { return VM_ERR_OTHER; }
uint16_t VMAPI FMExtractDirectory(const char* path, char* directory) { return VM_ERR_OTHER; }
uint16_t VMAPI FMGetRootPathName(const char* path, char* root, uint16_t size) { return VM_ERR_OTHER; }
uint16_t VMAPI FMOpen(_FILESPEC* spec, uint16_t mode) { return VM_ERR_OTHER; }
uint16_t VMAPI FMOpenCreate(_FILESPEC* spec) { return VM_ERR_OTHER; }
uint16_t VMAPI FMClose(_FILESPEC* spec) { return VM_ERR_OTHER; }
uint16_t VMAPI FMDelete(_FILESPEC* spec) { return VM_ERR_OTHER; }
uint16_t VMAPI FMCheckAccess(_FILESPEC* spec) { return VM_ERR_OTHER; }
uint16_t VMAPI FMRead(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer) { return VM_ERR_OTHER; }
uint16_t VMAPI FMWrite(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer) { return VM_ERR_OTHER; }
uint16_t VMAPI FMSeek(_FILESPEC* spec, uint32_t position) { return VM_ERR_OTHER; }
uint32_t VMAPI FMTell(_FILESPEC* spec) { return 0; }
uint16_t VMAPI FMSeqRead(_FILESPEC* spec, uint16_t count, void* buffer, uint16_t* moved) { return VM_ERR_OTHER; }
uint16_t VMAPI FMSeqWrite(_FILESPEC* spec, uint16_t count, const void* buffer, uint16_t* moved) { return VM_ERR_OTHER; }
uint32_t VMAPI FMGetEOF(_FILESPEC* spec) { return 0; }
uint16_t VMAPI FMSetEOF(_FILESPEC* spec, uint32_t size) { return VM_ERR_OTHER; }
uint16_t VMAPI FMFlush(_FILESPEC* spec) { return VM_ERR_OTHER; }
uint32_t VMAPI FMGetPhysSize(_FILESPEC* spec) { return 0; }
uint16_t VMAPI FMGetDiskFreeSpace(const char* path, uint32_t* sectorsPerCluster, uint32_t* bytesPerSector, uint32_t* freeClusters, uint32_t* totalClusters) { return VM_ERR_OTHER; }
uint16_t VMAPI FMCopy(_FILESPEC* source, _FILESPEC* destination) { return VM_ERR_OTHER; }
uint16_t VMAPI FMCopyEx(_FILESPEC* source, _FILESPEC* destination, FMCopyProgressProc progress, uint32_t userValue) { return VM_ERR_OTHER; }
uint16_t VMAPI FMRename(_FILESPEC* spec, _FILESPEC* newSpec) { return VM_ERR_OTHER; }
uint16_t VMAPI FMSameFile(_FILESPEC* spec, _FILESPEC* other) { return VM_ERR_OTHER; }
uint16_t VMAPI FMFileExists(_FILESPEC* spec, uint16_t* error) { return VM_ERR_OTHER; }
uint16_t VMAPI FMTime(_FILESPEC* spec, uint32_t* time) { return VM_ERR_OTHER; }
uint16_t VMAPI FMISetTime(_FILESPEC* spec, uint32_t time) { return VM_ERR_OTHER; }
uint16_t VMAPI FMSysTime(uint32_t* time) { return VM_ERR_OTHER; }
uint16_t VMAPI FMInstall(const FMFileSystemProcs* procs, int16_t* type) { return VM_ERR_OTHER; }
uint16_t VMAPI FMUninstall(int16_t type) { return VM_ERR_OTHER; }
uint16_t VMAPI FMBufInitReqParms(void* ignored, FMBufReqParms* request) { return VM_ERR_OTHER; }
uint16_t VMAPI FMBufSetDfltBuffering(int16_t type, const FMBufReqParms* request) { return VM_ERR_OTHER; }
uint16_t VMAPI FMBufAllowBuffering(int16_t type, uint32_t writeAllowed, uint32_t readAllowed) { return VM_ERR_OTHER; }
uint16_t VMAPI FMBufRequestBuffering(_FILESPEC* spec, const FMBufReqParms* request) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwCmOpen(HGLOBAL* session, uint32_t largestStrip, HGLOBAL* output) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwCmStrip(HGLOBAL session, uint32_t length, const void* strip, uint32_t* compressedLength) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwCmClose(HGLOBAL session) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwDeOpen(uint32_t codes, HGLOBAL* codeTable, HGLOBAL* codeBuffer) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwDeChunk(HGLOBAL compressed, uint32_t compressedLength, HGLOBAL codeBuffer, HGLOBAL codeTable, uint32_t capacity, HGLOBAL output) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwDeClose(HGLOBAL codeTable, HGLOBAL codeBuffer) { return VM_ERR_OTHER; }
uint16_t VMAPI MFInstallSFM(int16_t* type) { return VM_ERR_OTHER; }
uint16_t VMAPI MFUninstallSFM(void) { return VM_ERR_OTHER; }
HGLOBAL VMAPI MFHandle(const _FILESPEC* spec) { return nullptr; }
uint16_t VMAPI CFInstallSFM(int16_t* type) { return VM_ERR_OTHER; }
uint16_t VMAPI CFUninstallSFM(void) { return VM_ERR_OTHER; }
uint16_t VMAPI CFFormat(const _FILESPEC* spec) { return VM_ERR_OTHER; }
uint16_t VMAPI StartTranslation(const _FILESPEC* spec) { return VM_ERR_OTHER; }
uint16_t VMAPI EndTranslation(void) { return VM_ERR_OTHER; }
uint16_t VMAPI TransText(const char* text, char* translated, uint16_t count) { return VM_ERR_OTHER; }
uint16_t VMAPI TransFileSpec(_FILESPEC* spec) { return VM_ERR_OTHER; }
uint16_t VMAPI FMTransFSpec(const _FILESPEC* source, _FILESPEC* spec) { return VM_ERR_OTHER; }
int VMAPI lsprintf(char* out, const char* format, ...) { return 0; }
int VMAPI lvsprintf(char* out, const char* format, va_list arguments) { return 0; }
uint16_t VMAPI FormatDateTime(const uint32_t* dosTime, char* out, uint16_t size) { return VM_ERR_OTHER; }
void VMAPI swapb(const void* source, void* destination, uint16_t count) {}
void VMAPI swapw(const void* source, void* destination, uint16_t count) {}
void VMAPI SwapBitField(uint16_t* field) {}
void VMAPI DBFile(void* argument) {}
void VMAPI DBPort(void* argument) {}
void VMAPI DBHeap(void* argument) {}
void VMAPI DBCallBack(void* first, void* second) {}
void VMAPI DBPrintf(const char* format, ...) {}
void VMAPI DBVPrintf(const char* format, va_list arguments) {}
void VMAPI DBAppend(void* argument) {}
uint16_t VMAPI VMErrorStr(uint16_t code, char* text, uint16_t size) { return VM_ERR_OTHER; }
uint32_t VMAPI VMRevision(void) { return 0; }
uint16_t VMAPI VMGetSystemVersion(void) { return VM_ERR_OTHER; }
uint16_t VMAPI VMSetDLLLanguage(const char* folder) { return VM_ERR_OTHER; }
HMODULE VMAPI VMGetDLLResHdl(const char* libraryName) { return nullptr; }
uint16_t VMAPI VMBuildLangPath(const char* valueName1, const char* valueName2, char* text, uint16_t size) { return VM_ERR_OTHER; }
uint16_t VMAPI VMFreeDLLResHdl(const char* libraryName) { return VM_ERR_OTHER; }
uint16_t VMAPI vrGetResource(HMODULE module, const char* type, const char* name) { return VM_ERR_OTHER; }
void* VMAPI vrLockResource(uint16_t slot) { return nullptr; }
uint16_t VMAPI vrUnlockResource(uint16_t slot) { return VM_ERR_OTHER; }
uint16_t VMAPI vrGetItLockIt(HMODULE module, const char* type, const char* name, uint16_t* slot, void** address) { return VM_ERR_OTHER; }
int VMAPI vrLoadString(HMODULE module, uint16_t ignored, uint16_t id, char* text, uint16_t size) { return 0; }
uint16_t VMAPI vrGetShortInt(HMODULE module, uint16_t ignored, uint16_t id, int16_t* value) { return VM_ERR_OTHER; }
int16_t VMAPI addABC(int16_t a, int16_t b, int16_t c) { return 0; }
int16_t VMAPI ABdivC(int16_t a, int16_t b, int16_t c, int16_t d) { return 0; }
int16_t VMAPI LABdivCpZ(int32_t a, int16_t b, int16_t c, int16_t z, int16_t* result) { return 0; }
void VMAPI vmemset(void* memory, int value, uint32_t count) {}
void VMAPI vmemcpy(void* destination, const void* source, uint32_t count) {}
int16_t VMAPI vmemcmp(const void* first, const void* second, uint32_t count) { return 0; }
void VMAPI vwordset(void* memory, uint16_t value, uint32_t count) {}
int VMAPI vstrcmp(const char* first, const char* second) { return 0; }
int VMAPI vstrcmpi(const char* first, const char* second) { return 0; }
int16_t VMAPI vstrncmp(const char* first, const char* second, uint16_t count) { return 0; }
int16_t VMAPI vstrncmpi(const char* first, const char* second, uint16_t count) { return 0; }
uint16_t VMAPI vstrlen(const char* text) { return VM_ERR_OTHER; }
char* VMAPI vstrcpy(char* destination, const char* source) { return nullptr; }
char* VMAPI vstrncpy(char* destination, const char* source, uint16_t count) { return nullptr; }
char* VMAPI vstrcat(char* destination, const char* source) { return nullptr; }

}
