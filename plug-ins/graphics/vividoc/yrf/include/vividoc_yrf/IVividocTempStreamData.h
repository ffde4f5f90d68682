// The temporary stream (class 0x2050D): a host stream whose bytes go to a
// temporary file and, when it is closed, to a callback that reads them back,
// for output that cannot be written piece by piece (a package entry).
#pragma once

#include "lintel/ITSStream.h"
#include "lintel/ITSUnknown.h"
#include "vividoc/GraphicsRefCountedObject.h"

inline constexpr ClassID kVividocTempStreamBoss{0x2050D};
inline constexpr TSIID kVividocTempStreamDataIID{0x20514};

class IVividocTempStreamData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kVividocTempStreamDataIID;

    class Callback : public vividoc::GraphicsRefCountedObject {
    public:
        // A read stream over the finished bytes, or null when they cannot be
        // read back: then the content is lost and the receiver must fail.
        virtual void StreamClosed(ITSStream* finished) = 0;
    };

    // Holds a reference to the callback (null allowed) in place of the old one.
    virtual void SetCallback(Callback* callback) = 0;
    virtual Callback* GetCallback() const = 0;  // no reference added

protected:
    ~IVividocTempStreamData() = default;
};

// The stream of the temporary stream's boss (interface 0x141): the host's
// writing stream with an open operation after the others. Open answers true
// when the stream now writes to a new temporary file; false when it is open
// already or the file cannot be had.
class VividocTempStreamBase : public CStreamWrite {
public:
    VividocTempStreamBase() : CStreamWrite(nullptr) {}
    virtual bool Open() = 0;
};
