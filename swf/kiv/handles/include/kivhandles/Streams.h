// Handles over host streams, one layer per method table: simple (read and
// write), rewindable, positionable (mark and seek); and the stream factory.
#pragma once

#include "kivhandles/ClientHandles.h"

namespace KIV_T_MT {

// True when the factory table is bound for the host's current counter.
bool EnsureKIVStreamFactoryInterface();
// A new positionable memory stream [new], or null when the factory is missing.
KIVContainer NewKIVMemoryStream();

class CKIVSimpleStream {
public:
    // Takes a reference; a null or refused container, or one without the
    // simple-stream table, raises "invalid container".
    explicit CKIVSimpleStream(KIVContainer stream);

    KIVContainer get() const { return ref_.get(); }
    // The count the host moved; 0 at the end.
    KIVInt32 Read(void* buffer, KIVInt32 size) const;
    void Write(const void* buffer, KIVInt32 size) const;

private:
    KIVContainerRef ref_;
    void* const* simple_;
};

class CKIVRewindableStream : public CKIVSimpleStream {
public:
    explicit CKIVRewindableStream(KIVContainer stream);

    void Rewind() const;
    // A stream over the same bytes with a position of its own.
    CKIVRewindableStream CreateIndependentlyRewindableStream() const;

private:
    void* const* rewindable_;
};

class CKIVPositionableStream : public CKIVRewindableStream {
public:
    explicit CKIVPositionableStream(KIVContainer stream);
    // A new memory stream; a missing factory raises "invalid container".
    static CKIVPositionableStream CreateMemoryStream();

    KIVInt32 Mark() const;
    // Modes: 0 from the start, 1 from the current position, 2 from the end.
    void Seek(KIVInt32 position, KIVInt32 mode) const;
    CKIVPositionableStream CreateIndependentlyPositionableStream() const;

private:
    void* const* positionable_;
};

}  // namespace KIV_T_MT
