#pragma once

// What only the host program and tests see of the framework: the state of an
// import, the contract notes, the memory service's counts and failure injection.
// Reader modules never include this header.

#include "marvosa/MVElement.h"
#include "marvosa/MVFileRef.h"
#include "marvosa/MVPreference.h"
#include "marvosa/MVReader.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"

#include <cstdint>

namespace mvhost {

// Clears the error-code log, the contract notes, the chunk depth and the
// framework-default mark before an import.
MARVOSA_API void ResetImportState();

// Every MVSetGlobalErrorCode call since the reset, in order.
MARVOSA_API uint32_t ErrorCallCount();
MARVOSA_API bool ErrorCallAt(uint32_t index, int32_t* code, int32_t* second);

MARVOSA_API int32_t ChunkDepth();

// Set by every getter the framework answers itself.
MARVOSA_API void ClearDefaultMark();
MARVOSA_API bool DefaultMarkSet();

MARVOSA_API uint32_t MemoryLiveBlocks();
MARVOSA_API uint64_t MemoryLiveBytes();
// The n-th Allocate from now answers null (counting from 1); 0 turns it off.
MARVOSA_API void FailAllocationAt(uint32_t n);

MARVOSA_API Element* FindLiveElement(uint32_t id);
MARVOSA_API uint32_t LiveElementCount();
// Live elements in the order of their identifiers.
MARVOSA_API Element* LiveElementAt(uint32_t index);
MARVOSA_API Element* ParentOf(const Element* element);
// The highest identifier given so far: a lower one that is not live was deleted.
MARVOSA_API uint32_t LastIssuedIdentifier();

// Texts of the reader's mistakes the framework refused or noticed since the reset.
MARVOSA_API uint32_t ContractNoteCount();
MARVOSA_API const char* ContractNoteAt(uint32_t index);

MARVOSA_API int32_t ReaderBaseValue(const MVReader* reader);
MARVOSA_API MVStream* ReaderStream(const MVReader* reader);

MARVOSA_API MVSysFileRef MakeUnicodeFileRef(const wchar_t* path);
MARVOSA_API uint32_t ReleaseStreamCalls(const MVStream* stream);

MARVOSA_API uint32_t XferSize(const MVMemXferBytes* bytes);
MARVOSA_API const uint8_t* XferData(const MVMemXferBytes* bytes);

// The constructor arguments and current value of a Boolean preference; false for
// any other preference.
MARVOSA_API bool BooleanPreferenceState(const MVPreference* preference, int16_t* first, uint32_t* second,
                                        uint16_t* current);

}  // namespace mvhost
