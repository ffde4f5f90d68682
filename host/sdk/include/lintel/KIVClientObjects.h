#pragma once

// The host's halves of objects a plug-in hands to the binding host: a client
// stream over one of the host's streams, the EPS client of a placed image, and
// a progress object that moves a progress bar and stops when a cancel signal
// is raised. Each is a template
// over the plug-in's own client base (its operations answer the plug-in's
// error type by value), so the object is built in the plug-in's module
// against the plug-in's binding client, and only host errors cross.
#include "kiv/kiv_types.h"
#include "lintel/CancelSignal.h"
#include "lintel/ITSStream.h"
#include "lintel/LintelAPI.h"

#include <cmath>
#include <cstdint>
#include <utility>

// A new binding error with one reference for the caller, component "Lintel";
// null when no binding host runs.
extern "C" LINTEL_API KIVErr LintelNewKIVError(const char* message);
// A reference on a binding container, taken and given back through the binding host.
extern "C" LINTEL_API KIVContainer LintelHoldKIVContainer(KIVContainer container);
extern "C" LINTEL_API void LintelDropKIVContainer(KIVContainer container);
// Draws the image into the port so its pixel bounds cover the integer bounds
// {left, top, right, bottom}, between a GSave and a GRestore of the port;
// false when the port or the image cannot be used.
extern "C" LINTEL_API bool16 LintelPlayPlacedImage(KIVContainer port, KIVContainer image,
                                                   const std::int32_t bounds[4]);

// A client positionable stream over a host stream it holds a reference on.
// Its position is its own: every operation first puts the host stream where
// this object left it, so independently positionable copies over the same
// stream do not disturb each other. A short read is the end of the stream
// (count below the size, no error). handToHost makes the binding container of
// a copy (the plug-in's own hand-over, which owns the object from then on).
// CreateIndependentlyRewindableStream and the making of a copy of the
// plug-in's own kind are the plug-in's to supply.
template <class Base, KIVContainer (*handToHost)(Base*)>
class TSKIVClientStream : public Base {
public:
    using Error = decltype(std::declval<Base&>().Rewind());

    explicit TSKIVClientStream(ITSStream* stream) : TSKIVClientStream(stream, stream ? stream->Tell() : 0) {}
    TSKIVClientStream(const TSKIVClientStream&) = delete;
    TSKIVClientStream& operator=(const TSKIVClientStream&) = delete;
    ~TSKIVClientStream() override {
        if (stream_) stream_->Release();
    }

    Error Read(KIVInt32* count, void* buffer, KIVInt32 size) override {
        if (count) *count = 0;
        if (count == nullptr || size < 0 || (buffer == nullptr && size > 0))
            return failure("invalid argument");
        if (stream_ == nullptr || !stream_->IsReading() || !placed()) return failure("stream failure");
        const std::uint32_t read = stream_->Read(buffer, std::uint32_t(size));
        if (read < std::uint32_t(size)) stream_->SetState(kStreamGood);  // the end, not a fault
        position_ += read;
        *count = KIVInt32(read);
        return Error();
    }

    Error Write(const void* buffer, KIVInt32 size) override {
        if (size < 0 || (buffer == nullptr && size > 0)) return failure("invalid argument");
        if (stream_ == nullptr || !stream_->IsWriting() || !placed()) return failure("stream failure");
        const std::uint32_t written = stream_->Write(buffer, std::uint32_t(size));
        position_ += written;
        if (written != std::uint32_t(size) || stream_->GetState() != kStreamGood)
            return failure("stream failure");
        return Error();
    }

    Error Rewind() override {
        position_ = 0;
        return Error();
    }

    // origin 0 from the start, 1 from the current position, 2 from the end.
    Error Seek(KIVInt32 offset, KIVInt32 origin) override {
        if (origin < kSeekFromStart || origin > kSeekFromEnd) return failure("invalid argument");
        if (stream_ == nullptr || !placed() || !stream_->Seek(offset, XferSeekOrigin(origin)))
            return failure("stream failure");
        position_ = stream_->Tell();
        return Error();
    }

    Error Mark(KIVInt32* position) override {
        if (position == nullptr) return failure("invalid argument");
        *position = KIVInt32(position_);
        return Error();
    }

    Error CreateIndependentlyPositionableStream(KIVContainer* out) override {
        if (out == nullptr) return failure("invalid argument");
        *out = handToHost(NewCopy(stream_, position_));
        return *out ? Error() : failure("the copy could not be handed to the binding host");
    }

protected:
    TSKIVClientStream(ITSStream* stream, std::uint32_t position) : stream_(stream), position_(position) {
        if (stream_) stream_->AddRef();
    }
    // A copy of the plug-in's own kind over the stream, at the position.
    virtual TSKIVClientStream* NewCopy(ITSStream* stream, std::uint32_t position) const = 0;
    ITSStream* stream() const { return stream_; }
    std::uint32_t position() const { return position_; }
    Error failure(const char* message) const { return Error(LintelNewKIVError(message)); }

private:
    bool placed() const {
        return stream_->Tell() == position_ || stream_->Seek(std::int32_t(position_), kSeekFromStart);
    }

    ITSStream* stream_;
    std::uint32_t position_;
};

namespace lintel_detail {
// The handle type a client operation takes, as in bool PlayArtwork(const CROVPort&).
template <class Client, class Handle>
Handle handleOf(bool (Client::*)(const Handle&));
}  // namespace lintel_detail

// The host's EPS client of a placed image: it keeps the item's shape, the
// placed image (the graphics data it draws with, held), the item's integer
// bounds and the caller's value, and hands the EPS type to the plug-in's
// client base. Playing the artwork or the EPS draws the image over the bounds
// into the port it is given. The rest of the client's operations are the
// plug-in's to supply.
template <class Base>
class GenericEPSImageClient : public Base {
public:
    using Port = decltype(lintel_detail::handleOf(&Base::PlayArtwork));
    using GStatePort = decltype(lintel_detail::handleOf(&Base::PlayEPS));

    GenericEPSImageClient(ITSUnknown* shape, KIVContainer image, std::int32_t left, std::int32_t top,
                          std::int32_t right, std::int32_t bottom, std::int32_t value, KIVInt32 epsType)
        : Base(epsType),
          shape_(shape),
          image_(LintelHoldKIVContainer(image)),
          bounds_{left, top, right, bottom},
          value_(value) {
        if (shape_) shape_->AddRef();
    }
    GenericEPSImageClient(const GenericEPSImageClient&) = delete;
    GenericEPSImageClient& operator=(const GenericEPSImageClient&) = delete;
    ~GenericEPSImageClient() override {
        LintelDropKIVContainer(image_);
        if (shape_) shape_->Release();
    }

    bool PlayArtwork(const Port& port) override {
        return LintelPlayPlacedImage(port.get(), image_, bounds_) != kFalse;
    }
    bool PlayEPS(const GStatePort& port) override {
        return LintelPlayPlacedImage(port.get(), image_, bounds_) != kFalse;
    }

    ITSUnknown* shape() const { return shape_; }
    const std::int32_t* bounds() const { return bounds_; }
    std::int32_t value() const { return value_; }

private:
    ITSUnknown* shape_;
    KIVContainer image_;
    std::int32_t bounds_[4];
    std::int32_t value_;
};

// A progress object for the binding host: each update moves the bar (any
// class with SetPosition(int32)) to the fraction of its range from first to
// last, and the work goes on until the signal is raised. Either may be null.
template <class Base, class Bar>
class KIVProgressWrapper : public Base {
public:
    KIVProgressWrapper(Bar* bar, CancelSignal* signal, std::int32_t first, std::int32_t last)
        : bar_(bar), signal_(signal), first_(first), last_(last) {}

    bool Update(float fraction, KIVInt32, KIVInt32) override {
        if (bar_) {
            // Outside 0 to 1 (or not a number) the bar stays inside its range.
            const double f = fraction > 0 ? (fraction < 1 ? double(fraction) : 1.0) : 0.0;
            bar_->SetPosition(first_ + std::int32_t(std::lround(f * (last_ - first_))));
        }
        return !(signal_ && signal_->IsCancelled());
    }

private:
    Bar* bar_;
    CancelSignal* signal_;
    std::int32_t first_, last_;
};
