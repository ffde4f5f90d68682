#pragma once

#include "marvosa/MVFileRef.h"
#include "marvosa/MVMemory.h"
#include "marvosa/MVXferBytes.h"

#include <cstdint>

class MARVOSA_API MVStream : public MVServiceAllocated {
public:
    MVStream();
    virtual ~MVStream();
    MVStream(const MVStream&) = delete;
    MVStream& operator=(const MVStream&) = delete;

    // Answers the bytes actually read.
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    // 0 when done; -1 for an unknown origin or a position before the start.
    virtual int32_t Seek(int32_t offset, int32_t origin) = 0;
    virtual uint32_t Tell() = 0;
    // A reader calls this when it is done with the stream it was given; the
    // stream stays alive, as its owner is the framework.
    virtual void ReleaseStream();

private:
    friend struct MVStreamAccess;
    uint32_t fReleaseCalls = 0;
};

// Reads a file of the system; every other opener may read, write and delete it
// meanwhile.
class MARVOSA_API MVFileStreamReadRef : public MVStream {
public:
    explicit MVFileStreamReadRef(const MVSysFileRef& file, uint32_t type = 0, uint32_t creator = 0);
    ~MVFileStreamReadRef() override;

    MVSysFileRef GetSysFile() const;
    uint32_t Read(void* buffer, uint32_t count) override;
    int32_t Seek(int32_t offset, int32_t origin) override;
    uint32_t Tell() override;

private:
    friend class MVStreamUtilRef;
    MVSysFileRef fFile;
    void* fHandle;
    uint32_t fType;
    uint32_t fCreator;
};

// A read view on byte buffers it does not own, with a position of its own.
class MARVOSA_API MVMemStreamRead : public MVStream {
public:
    explicit MVMemStreamRead(MVMemXferBytes* bytes);

    uint32_t Read(void* buffer, uint32_t count) override;
    int32_t Seek(int32_t offset, int32_t origin) override;
    uint32_t Tell() override;

private:
    MVMemXferBytes* fBytes;
    uint32_t fPosition = 0;
};

class MARVOSA_API MVStreamUtilRef {
public:
    // A new stream over the bytes, owned by the caller.
    static MVMemStreamRead* CreateMemoryStreamRead(MVMemXferBytes* bytes);
    // A new stream owned by the caller, or null when the file cannot be opened.
    // Type and creator are only recorded.
    static MVFileStreamReadRef* CreateFileStreamRead(const MVSysFileRef& file, uint32_t type,
                                                     uint32_t creator);
};
