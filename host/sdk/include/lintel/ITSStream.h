#pragma once

#include "lintel/BVFile.h"
#include "lintel/ITSUnknown.h"
#include "lintel/IXferBytes.h"
#include "lintel/TSString.h"

#include <cstdint>

enum StreamDirection : std::int32_t { kStreamReading = 1, kStreamWriting = 2 };
enum StreamState : std::int32_t { kStreamGood = 0, kStreamBad = 1 };

// A stream (interface 0x141). Its transfer operations go both ways: on a
// reading stream they fill the value, on a writing stream they write it, so
// one function serves both directions of a persistent format. Values are
// little-endian. A read past the end sets the bad state and yields zeros; a
// failed write sets it too. Strings are a 32-bit unit count and UTF-16 units.
class ITSStream : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStreamIID;

    virtual StreamDirection GetDirection() const = 0;
    bool16 IsReading() const { return GetDirection() == kStreamReading ? kTrue : kFalse; }
    bool16 IsWriting() const { return GetDirection() == kStreamWriting ? kTrue : kFalse; }
    virtual StreamState GetState() const = 0;
    virtual void SetState(StreamState state) = 0;

    virtual std::uint32_t Read(void* buffer, std::uint32_t count) = 0;
    virtual std::uint32_t Write(const void* buffer, std::uint32_t count) = 0;
    virtual bool16 Seek(std::int32_t offset, XferSeekOrigin origin) = 0;
    virtual std::uint32_t Tell() const = 0;
    virtual void Flush() = 0;
    virtual void Close() = 0;

    virtual void XferInt32(std::int32_t& value) = 0;
    virtual void XferBool16(bool16& value) = 0;
    virtual void XferReal64(double& value) = 0;
    virtual void XferBytes(std::uint8_t* bytes, std::uint32_t count) = 0;
    virtual void XferString(TSString& value) = 0;
    virtual void XferReference(UID& value) = 0;

protected:
    ~ITSStream() = default;
};

// What a file stream answers besides (interface 0x13D): the file it is over.
class IFileStream : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFileStreamIID;
    virtual BVFile GetFile() const = 0;

protected:
    ~IFileStream() = default;
};

// A stream over bytes the caller owns, for use in the caller's scope: not a
// boss, not counted (AddRef and Release do nothing).
class LINTEL_API CStreamBase : public ITSStream {
public:
    CStreamBase(IXferBytes* bytes, StreamDirection direction);
    CStreamBase(const CStreamBase&) = delete;
    CStreamBase& operator=(const CStreamBase&) = delete;
    virtual ~CStreamBase();

    ITSUnknown* QueryInterface(TSIID iid) override;
    void AddRef() override;
    void Release() override;

    StreamDirection GetDirection() const override;
    StreamState GetState() const override;
    void SetState(StreamState state) override;
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    std::uint32_t Write(const void* buffer, std::uint32_t count) override;
    bool16 Seek(std::int32_t offset, XferSeekOrigin origin) override;
    std::uint32_t Tell() const override;
    void Flush() override;
    void Close() override;  // flushes; later transfers set the bad state

    void XferInt32(std::int32_t& value) override;
    void XferBool16(bool16& value) override;
    void XferReal64(double& value) override;
    void XferBytes(std::uint8_t* bytes, std::uint32_t count) override;
    void XferString(TSString& value) override;
    void XferReference(UID& value) override;

protected:
    // Sets where the bytes go, for a stream made before its bytes.
    void Attach(IXferBytes* bytes, StreamDirection direction);

private:
    void xferRaw(void* value, std::uint32_t size);

    IXferBytes* bytes_;
    StreamDirection direction_;
    StreamState state_ = kStreamGood;
};

class LINTEL_API CStreamWrite : public CStreamBase {
public:
    explicit CStreamWrite(IXferBytes* bytes) : CStreamBase(bytes, kStreamWriting) {}
};

class LINTEL_API CStreamRead : public CStreamBase {
public:
    explicit CStreamRead(IXferBytes* bytes) : CStreamBase(bytes, kStreamReading) {}
};
