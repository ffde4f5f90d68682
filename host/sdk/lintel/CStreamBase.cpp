/*
 * Moves bytes and typed values between memory and an IXferBytes, in the one direction given at
 * construction or by Attach. The typed calls serve both directions: they end in Read or Write,
 * which check the direction, so one routine can describe a format for loading and for saving. A
 * transfer that falls short sets kStreamBad, and nothing but Attach or SetState sets the state
 * good again, so a caller may run several transfers and ask GetState once at the end.
 */
#include "lintel/ITSStream.h"

#include <cstring>
#include <string>

CStreamBase::CStreamBase(IXferBytes* bytes, StreamDirection direction)
    : bytes_(bytes), direction_(direction) {}

CStreamBase::~CStreamBase() = default;

ITSUnknown* CStreamBase::QueryInterface(TSIID iid) { return iid == kStreamIID ? this : nullptr; }

void CStreamBase::AddRef() {}

void CStreamBase::Release() {}

void CStreamBase::Attach(IXferBytes* bytes, StreamDirection direction) {
    bytes_ = bytes;
    direction_ = direction;
    state_ = kStreamGood;
}

StreamDirection CStreamBase::GetDirection() const { return direction_; }

StreamState CStreamBase::GetState() const { return state_; }

void CStreamBase::SetState(StreamState state) { state_ = state; }

std::uint32_t CStreamBase::Read(void* buffer, std::uint32_t count) {
    const std::uint32_t done = bytes_ && direction_ == kStreamReading ? bytes_->Read(buffer, count) : 0;
    if (done < count) {
        // Only the unfilled tail is zeroed: asking for 4 bytes with 1 left returns 1 and leaves
        // that byte and three zeros.
        std::memset(static_cast<std::uint8_t*>(buffer) + done, 0, count - done);
        state_ = kStreamBad;
    }
    return done;
}

std::uint32_t CStreamBase::Write(const void* buffer, std::uint32_t count) {
    const std::uint32_t done = bytes_ && direction_ == kStreamWriting ? bytes_->Write(buffer, count) : 0;
    if (done < count) state_ = kStreamBad;
    return done;
}

bool16 CStreamBase::Seek(std::int32_t offset, XferSeekOrigin origin) {
    return bytes_ ? bytes_->Seek(offset, origin) : kFalse;
}

std::uint32_t CStreamBase::Tell() const { return bytes_ ? bytes_->Tell() : 0; }

void CStreamBase::Flush() {
    if (bytes_) bytes_->Flush();
}

void CStreamBase::Close() {
    // Flush has to come first, since it does nothing once bytes_ is null.
    Flush();
    bytes_ = nullptr;
}

// The host runs little-endian, so a value's bytes are its stream form.
// A value that cannot be read whole reads as zero.
void CStreamBase::xferRaw(void* value, std::uint32_t size) {
    if (direction_ == kStreamReading) {
        if (Read(value, size) < size) std::memset(value, 0, size);
    } else {
        Write(value, size);
    }
}

void CStreamBase::XferInt32(std::int32_t& value) { xferRaw(&value, sizeof value); }

void CStreamBase::XferBool16(bool16& value) { xferRaw(&value, sizeof value); }

void CStreamBase::XferReal64(double& value) { xferRaw(&value, sizeof value); }

void CStreamBase::XferBytes(std::uint8_t* bytes, std::uint32_t count) { xferRaw(bytes, count); }

void CStreamBase::XferReference(UID& value) {
    std::uint32_t raw = value.Get();
    xferRaw(&raw, sizeof raw);
    value = UID(raw);
}

void CStreamBase::XferString(TSString& value) {
    if (direction_ == kStreamWriting) {
        // The count on the stream is in wchar_t units, not bytes.
        std::int32_t length = value.UnitLength();
        XferInt32(length);
        Write(value.GrabTString(), static_cast<std::uint32_t>(length) * sizeof(wchar_t));
        return;
    }
    std::int32_t length = 0;
    XferInt32(length);
    std::wstring units;
    // A damaged length must not claim memory the stream cannot fill: read in pieces.
    constexpr std::int32_t kPiece = 4096;
    // A length of 10000 is read as 4096, 4096 and 1808 units. The first short piece ends the loop,
    // so at most one piece more than the stream holds is claimed.
    for (std::int32_t left = length; left > 0 && state_ == kStreamGood; left -= kPiece) {
        const std::int32_t piece = left < kPiece ? left : kPiece;
        const std::size_t at = units.size();
        units.resize(at + static_cast<std::size_t>(piece));
        Read(units.data() + at, static_cast<std::uint32_t>(piece) * sizeof(wchar_t));
    }
    if (length < 0) state_ = kStreamBad;
    // A string cut short comes back empty rather than partial, and so does a string read after the
    // state has gone bad.
    if (state_ != kStreamGood) units.clear();
    value.SetTString(units.c_str());
    value.SetTranslatable(kFalse);
}
