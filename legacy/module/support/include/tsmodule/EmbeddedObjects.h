#pragma once

#include <cstdint>

class MVMemXferBytes;
class MVStream;
class OpenedStorages;
struct IStream;

// The OLE objects of the document's object pool: one storage per object,
// named by its number in decimal.

inline constexpr uint32_t kNoPoolObject = 0xFFFFFFFF;

// The stream `streamName` of the pool storage `objectName`; `storages` gets
// the storages opened on the way, for the caller to delete after the stream is
// released. On failure everything opened is given back and both are null.
IStream* OpenPoolStream(MVStream* stream, const wchar_t* objectName, const wchar_t* streamName,
                        OpenedStorages*& storages);

// The whole stream in a new block of the module's memory (tsmodule::freeBlock);
// 0 for an empty stream or a failed read.
uint16_t ReadWholeStream(IStream* stream, uint8_t*& bytes, uint32_t& length);

// The native data of a pool object; null for kNoPoolObject, a missing object,
// one without data or one of more than kPictureTableLimit bytes (a picture's
// data is held in memory whole, and no larger than a picture table's).
MVMemXferBytes* ReadEmbeddedNative(uint32_t objectNumber);

// The whole "CONTENTS" stream of a pool object, positioned at its start;
// null for kNoPoolObject, a missing object or stream, or an empty one.
MVMemXferBytes* ReadEmbeddedContents(uint32_t objectNumber);

// The presentation of a pool object: its metafile, or a picture with the
// 512-byte header of its format in front. A graphic table other than 0xFFFF
// holds it instead.
MVMemXferBytes* ReadEmbeddedPresentation(uint32_t objectNumber, uint16_t graphicTid);
