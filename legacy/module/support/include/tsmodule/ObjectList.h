#pragma once

#include <cstdint>

class MVStream;
class OpenedStorages;
struct IStream;

// The document's hyper-content list: the "ObjectList" stream in the
// "HyperContent" storage of its "ObjectPool".

// The list's stream, or null (always for a stream that is not a file stream).
// `storages` gets whatever storages were opened on the way, for the caller to
// hand to the support object; null when none were.
IStream* OpenObjectList(MVStream* stream, OpenedStorages*& storages);

// Reads the list's entries into the support object: 1 when they were read, 0
// when there were none or the stream could not be read.
uint16_t ReadObjectList(IStream* stream);

// Releases the stream and, with its last reference, the storages the support
// object holds for it.
void CloseObjectList(IStream* stream);
