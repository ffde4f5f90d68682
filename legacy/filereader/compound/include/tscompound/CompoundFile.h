#pragma once

// The procedures that make a compound file look like a plain byte file to the
// file manager: the file's content is the compound file's main stream. They are
// installed under file-system type -98 by every process that reads legacy
// documents, and the storage library reaches them only through that table.

#include <brkvm/FileSpec.h>
#include <stdarg.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint16_t __cdecl mvCDCreateSpec(_FILESPEC* spec, va_list arguments);
uint16_t __cdecl mvCDOpenCreate(_FILESPEC* spec);
uint16_t __cdecl mvCDOpen(_FILESPEC* spec, uint16_t mode);
uint16_t __cdecl mvCDDelete(_FILESPEC* spec);
uint16_t __cdecl mvCDClose(_FILESPEC* spec);
uint16_t __cdecl mvCDRead(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer);
uint16_t __cdecl mvCDWrite(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer);
uint16_t __cdecl mvCDFlush(_FILESPEC* spec);
uint16_t __cdecl mvCDSetEOF(_FILESPEC* spec, uint32_t size);
uint32_t __cdecl mvCDGetEOF(_FILESPEC* spec);
uint16_t __cdecl mvCDSameFile(_FILESPEC* spec, _FILESPEC* other);

// Installs the procedures once per process under type -98; a second call is a
// no-op that succeeds.
uint16_t install_cd_file_system(void);
void uninstall_cd_file_system(void);

#ifdef __cplusplus
}
#endif
