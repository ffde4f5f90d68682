/*
 * Declares the C interface through which clients reach movable memory, files, compression,
 * resources and small helpers. Files are handled through a _FILESPEC that the caller owns and
 * passes to each call, while memory blocks and LZW sessions travel as HGLOBAL handles. Several
 * groups work in pairs, such as open and close, install and uninstall, or lock and unlock. The
 * number after @ is part of the interface: a client bound to it would reach another function if it
 * were reassigned, so a new export needs an unused number.
 */
#pragma once

// Exports of BRKVM32CJK. Clients bind them by ordinal (see BRKVM32CJK.def);
// every function runs on the caller's thread and takes no lock.

#include "FileSpec.h"
#include "FileSystemProcs.h"
#include "VMError.h"

#include <windows.h>
#include <stdarg.h>
#include <stdint.h>

// The caller removes the arguments from the stack, which the variadic functions here depend on.
// Callbacks such as FMCopyProgressProc must be declared with it too; another convention would
// unbalance the stack.
#define VMAPI __cdecl

// Progress procedure of FMCopyEx: nonzero goes on.
typedef uint16_t(VMAPI* FMCopyProgressProc)(uint32_t userValue, uint32_t total, uint32_t done);

#ifdef __cplusplus
extern "C" {
#endif

// Movable memory
void* VMAPI MMGetPointer(HGLOBAL handle);                       // @1
// The size has 16 bits in the fixed-block functions, so one block is at most 65,535 bytes; a
// larger argument is silently truncated by the conversion.
void* VMAPI MMGlobalFixAlloc(uint16_t size);                    // @2
uint16_t VMAPI MMGlobalFixFree(void* address);                  // @3
void* VMAPI MMGlobalFixReAlloc(void* address, uint16_t size);   // @4
// Takes the handle by address, so the call can replace it. Go on with the value found there
// afterwards, not with an earlier copy.
uint16_t VMAPI MMResizeHandle(HGLOBAL* handle, uint32_t size);  // @138
HGLOBAL VMAPI MMAllocLargest(uint16_t* size);                   // @139

// File records and paths
uint16_t VMAPI FMWInitFS(_FILESPEC* spec, const char* path, uint32_t typeCode);                        // @25
// Arguments after name are variadic: the compiler checks neither their number nor their types, so
// pass plain C types and no class objects such as std::string.
uint16_t VMAPI FMCreateSpec(_FILESPEC* spec, int16_t type, uint32_t typeCode, const char* name, ...);  // @34
uint16_t VMAPI FileSpec5to6(const void* oldSpec, _FILESPEC* spec);                                     // @150
// The old record is an untyped pointer without a size, so the caller has to provide a buffer large
// enough for it.
uint16_t VMAPI FMNewToOld(const _FILESPEC* spec, void* oldSpec);                                       // @26
uint16_t VMAPI FMFullName(const _FILESPEC* spec, uint16_t directoryOnly, HGLOBAL* copy);               // @28
uint16_t VMAPI FMCreateTempName(_FILESPEC* spec);                                                      // @146
// Takes const char* but returns char*, so constness is lost. Do not write through a result that
// points into constant text.
char* VMAPI FMLocateName(const char* path);                                                            // @147
char* VMAPI FMLocateExt(const char* path);                                                             // @148
uint16_t VMAPI FMFileHasExt(const char* path, const char* extension);                                  // @151
uint16_t VMAPI FMExtractDirectory(const char* path, char* directory);                                  // @149
// Takes the size of its output buffer, unlike FMExtractDirectory, where the caller alone must see
// to it that the directory fits.
uint16_t VMAPI FMGetRootPathName(const char* path, char* root, uint16_t size);                         // @154

// Opening and closing
uint16_t VMAPI FMOpen(_FILESPEC* spec, uint16_t mode);  // @13
uint16_t VMAPI FMOpenCreate(_FILESPEC* spec);           // @12
uint16_t VMAPI FMClose(_FILESPEC* spec);                // @6
uint16_t VMAPI FMDelete(_FILESPEC* spec);               // @8
uint16_t VMAPI FMCheckAccess(_FILESPEC* spec);          // @141

// Reading and writing
uint16_t VMAPI FMRead(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer);            // @14
// The count has 16 bits here and in FMRead, so larger transfers need a loop: 100,000 bytes take
// one call of 65,535 and one of 34,465, with the offset moved on in between.
uint16_t VMAPI FMWrite(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer);     // @19
uint16_t VMAPI FMSeek(_FILESPEC* spec, uint32_t position);                                        // @21
uint32_t VMAPI FMTell(_FILESPEC* spec);                                                           // @22
// The sequential calls take no offset and report through moved how many bytes were transferred;
// FMRead and FMWrite have no such output.
uint16_t VMAPI FMSeqRead(_FILESPEC* spec, uint16_t count, void* buffer, uint16_t* moved);         // @17
uint16_t VMAPI FMSeqWrite(_FILESPEC* spec, uint16_t count, const void* buffer, uint16_t* moved);  // @18
// The size itself is the return value, so there is no separate error code to test.
uint32_t VMAPI FMGetEOF(_FILESPEC* spec);                                                         // @11
uint16_t VMAPI FMSetEOF(_FILESPEC* spec, uint32_t size);                                          // @20
uint16_t VMAPI FMFlush(_FILESPEC* spec);                                                          // @9
uint32_t VMAPI FMGetPhysSize(_FILESPEC* spec);                                                    // @30
// Free space is the product of the first three outputs and can exceed 32 bits: 8 sectors of 512
// bytes times 1,048,576 clusters is 4,294,967,296, which wraps to 0 in a uint32_t. Widen to 64
// bits before multiplying.
uint16_t VMAPI FMGetDiskFreeSpace(const char* path, uint32_t* sectorsPerCluster, uint32_t* bytesPerSector,
                                  uint32_t* freeClusters, uint32_t* totalClusters);  // @155

// Whole files
uint16_t VMAPI FMCopy(_FILESPEC* source, _FILESPEC* destination);  // @7
// userValue is handed to each progress call, and its 32 bits can hold a pointer on this platform.
// A progress procedure that returns 0 stops the copy.
uint16_t VMAPI FMCopyEx(_FILESPEC* source, _FILESPEC* destination, FMCopyProgressProc progress,
                        uint32_t userValue);                    // @156
uint16_t VMAPI FMRename(_FILESPEC* spec, _FILESPEC* newSpec);   // @15
uint16_t VMAPI FMSameFile(_FILESPEC* spec, _FILESPEC* other);   // @16
uint16_t VMAPI FMFileExists(_FILESPEC* spec, uint16_t* error);  // @29
uint16_t VMAPI FMTime(_FILESPEC* spec, uint32_t* time);         // @23
uint16_t VMAPI FMISetTime(_FILESPEC* spec, uint32_t time);      // @31
uint16_t VMAPI FMSysTime(uint32_t* time);                       // @24

// Installable file systems
uint16_t VMAPI FMInstall(const FMFileSystemProcs* procs, int16_t* type);  // @32
// Takes the number that FMInstall stored through its type pointer, so the installer has to keep
// it.
uint16_t VMAPI FMUninstall(int16_t type);                                 // @33

// Buffering
uint16_t VMAPI FMBufInitReqParms(void* ignored, FMBufReqParms* request);                        // @96
uint16_t VMAPI FMBufSetDfltBuffering(int16_t type, const FMBufReqParms* request);               // @97
// The write permission comes before the read permission. Both are uint32_t, so the compiler does
// not notice swapped arguments.
uint16_t VMAPI FMBufAllowBuffering(int16_t type, uint32_t writeAllowed, uint32_t readAllowed);  // @98
uint16_t VMAPI FMBufRequestBuffering(_FILESPEC* spec, const FMBufReqParms* request);            // @99

// LZW compression
uint16_t VMAPI LzwCmOpen(HGLOBAL* session, uint32_t largestStrip, HGLOBAL* output);  // @35
// Called once per strip between LzwCmOpen and LzwCmClose; length should stay within the
// largestStrip given to LzwCmOpen.
uint16_t VMAPI LzwCmStrip(HGLOBAL session, uint32_t length, const void* strip,
                          uint32_t* compressedLength);                              // @36
uint16_t VMAPI LzwCmClose(HGLOBAL session);                                         // @37
uint16_t VMAPI LzwDeOpen(uint32_t codes, HGLOBAL* codeTable, HGLOBAL* codeBuffer);  // @38
// Here the code buffer comes before the code table, while LzwDeOpen and LzwDeClose take the table
// first. All are HGLOBAL, so a swap compiles without complaint.
uint16_t VMAPI LzwDeChunk(HGLOBAL compressed, uint32_t compressedLength, HGLOBAL codeBuffer,
                          HGLOBAL codeTable, uint32_t capacity, HGLOBAL output);  // @39
uint16_t VMAPI LzwDeClose(HGLOBAL codeTable, HGLOBAL codeBuffer);                 // @40

// Memory and clipboard file systems
uint16_t VMAPI MFInstallSFM(int16_t* type);      // @41
// Takes no type number, unlike FMUninstall, because the library itself remembers what MFInstallSFM
// installed.
uint16_t VMAPI MFUninstallSFM(void);             // @42
HGLOBAL VMAPI MFHandle(const _FILESPEC* spec);   // @43
uint16_t VMAPI CFInstallSFM(int16_t* type);      // @44
uint16_t VMAPI CFUninstallSFM(void);             // @45
uint16_t VMAPI CFFormat(const _FILESPEC* spec);  // @46

// Character translation
uint16_t VMAPI StartTranslation(const _FILESPEC* spec);                        // @47
// There is no session handle, so the translation begun by StartTranslation is state inside the
// library. As no lock is taken, threads must not overlap their translations.
uint16_t VMAPI EndTranslation(void);                                           // @48
uint16_t VMAPI TransText(const char* text, char* translated, uint16_t count);  // @49
uint16_t VMAPI TransFileSpec(_FILESPEC* spec);                                 // @50
uint16_t VMAPI FMTransFSpec(const _FILESPEC* source, _FILESPEC* spec);         // @51

// Formatting
int VMAPI lsprintf(char* out, const char* format, ...);                            // @81
// Neither this nor lsprintf is told the size of out, so the caller must provide room for the
// longest result. The va_list is used up by the call; take a va_copy first if it is needed again.
int VMAPI lvsprintf(char* out, const char* format, va_list arguments);             // @82
uint16_t VMAPI FormatDateTime(const uint32_t* dosTime, char* out, uint16_t size);  // @153

// Byte order
void VMAPI swapb(const void* source, void* destination, uint16_t count);  // @83
// Source comes first in swapb and swapw, the reverse of vmemcpy, so take care when replacing one
// with another.
void VMAPI swapw(const void* source, void* destination, uint16_t count);  // @84
void VMAPI SwapBitField(uint16_t* field);                                 // @85

// Debug hooks (empty)
void VMAPI DBFile(void* argument);                            // @87
void VMAPI DBPort(void* argument);                            // @88
void VMAPI DBHeap(void* argument);                            // @89
void VMAPI DBCallBack(void* first, void* second);             // @90
// The arguments are evaluated even though the function does nothing with them, so expensive
// expressions still cost time.
void VMAPI DBPrintf(const char* format, ...);                 // @91
void VMAPI DBVPrintf(const char* format, va_list arguments);  // @92
void VMAPI DBAppend(void* argument);                          // @93

// Versions, errors, language libraries and resources
uint16_t VMAPI VMErrorStr(uint16_t code, char* text, uint16_t size);  // @94
uint32_t VMAPI VMRevision(void);                                      // @95
uint16_t VMAPI VMGetSystemVersion(void);                              // @152
uint16_t VMAPI VMSetDLLLanguage(const char* folder);                  // @142
HMODULE VMAPI VMGetDLLResHdl(const char* libraryName);                // @143
uint16_t VMAPI VMBuildLangPath(const char* valueName1, const char* valueName2, char* text,
                               uint16_t size);                                     // @144
// Releases by library name, not by the HMODULE from VMGetDLLResHdl, so the caller has to keep the
// name.
uint16_t VMAPI VMFreeDLLResHdl(const char* libraryName);                           // @145
uint16_t VMAPI vrGetResource(HMODULE module, const char* type, const char* name);  // @119
// Takes the slot returned by vrGetResource, not a Windows resource handle; the same slot goes to
// vrUnlockResource.
void* VMAPI vrLockResource(uint16_t slot);                                         // @120
uint16_t VMAPI vrUnlockResource(uint16_t slot);                                    // @121
// Does the work of vrGetResource and vrLockResource in one call. Keep the slot as well as the
// address, since unlocking needs the slot.
uint16_t VMAPI vrGetItLockIt(HMODULE module, const char* type, const char* name, uint16_t* slot,
                             void** address);                                                      // @122
// The ignored argument still takes its place on the stack. Removing it would shift id and
// everything behind it for clients already built.
int VMAPI vrLoadString(HMODULE module, uint16_t ignored, uint16_t id, char* text, uint16_t size);  // @123
uint16_t VMAPI vrGetShortInt(HMODULE module, uint16_t ignored, uint16_t id, int16_t* value);       // @124

// 16-bit arithmetic
int16_t VMAPI addABC(int16_t a, int16_t b, int16_t c);                                 // @116
int16_t VMAPI ABdivC(int16_t a, int16_t b, int16_t c, int16_t d);                      // @117
// Takes a as 32 bits, where ABdivC takes 16, and has two 16-bit outputs: the return value and the
// number behind result.
int16_t VMAPI LABdivCpZ(int32_t a, int16_t b, int16_t c, int16_t z, int16_t* result);  // @118

// Strings and memory
void VMAPI vmemset(void* memory, int value, uint32_t count);                     // @125
void VMAPI vmemcpy(void* destination, const void* source, uint32_t count);       // @126
int16_t VMAPI vmemcmp(const void* first, const void* second, uint32_t count);    // @127
void VMAPI vwordset(void* memory, uint16_t value, uint32_t count);               // @128
int VMAPI vstrcmp(const char* first, const char* second);                        // @129
int VMAPI vstrcmpi(const char* first, const char* second);                       // @130
int16_t VMAPI vstrncmp(const char* first, const char* second, uint16_t count);   // @131
int16_t VMAPI vstrncmpi(const char* first, const char* second, uint16_t count);  // @132
// The length is 16 bits wide, so text longer than 65,535 characters cannot be reported correctly.
uint16_t VMAPI vstrlen(const char* text);                                        // @133
// No size is passed to vstrcpy or vstrcat, so the destination must already have room for the whole
// text and its terminating zero.
char* VMAPI vstrcpy(char* destination, const char* source);                      // @134
char* VMAPI vstrncpy(char* destination, const char* source, uint16_t count);     // @135
char* VMAPI vstrcat(char* destination, const char* source);                      // @136

#ifdef __cplusplus
}
#endif
