#include "ZipByteCodec.h"

#include "pkg/IPkgFSFile.h"
#include "pkg/PackageException.h"

#include <algorithm>
#include <utility>

namespace pkg::zip {
namespace {

// Starting a deflate stream allocates and clears about 400 KB; a package of many small entries
// would spend most of its time there, so finished streams are reset and kept for the next entry.
struct SpareStreams {
    z_stream* deflater = nullptr;
    z_stream* inflater = nullptr;
    ~SpareStreams() {
        if (deflater) deflateEnd(deflater);
        if (inflater) inflateEnd(inflater);
        delete deflater;
        delete inflater;
    }
};

SpareStreams& Spares() {
    thread_local SpareStreams spares;
    return spares;
}

z_stream* TakeDeflater() {
    z_stream* stream = std::exchange(Spares().deflater, nullptr);
    if (stream && deflateReset(stream) == Z_OK) return stream;
    if (stream) {
        deflateEnd(stream);
        delete stream;
    }
    stream = new z_stream{};
    if (deflateInit2(stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) == Z_OK)
        return stream;
    delete stream;
    return nullptr;
}

z_stream* TakeInflater() {
    z_stream* stream = std::exchange(Spares().inflater, nullptr);
    if (stream && inflateReset(stream) == Z_OK) return stream;
    if (stream) {
        inflateEnd(stream);
        delete stream;
    }
    stream = new z_stream{};
    if (inflateInit2(stream, -15) == Z_OK) return stream;
    delete stream;
    return nullptr;
}

// A reset keeps next_in and avail_in: a stream given up with input left (a corrupt entry, a
// stream closed before its end) would make the next codec inflate stale bytes from a buffer
// that is gone. A kept stream starts with no input and no output.
void ForgetBuffers(z_stream* stream) {
    stream->next_in = nullptr;
    stream->avail_in = 0;
    stream->next_out = nullptr;
    stream->avail_out = 0;
}

// Returns a stream for reuse; false when a spare is already kept and the caller must end it. A
// kept deflater is reset when it is taken, not here as well: a reset clears the 128 KB hash table,
// which costs more than deflating a small entry.
bool KeepDeflater(z_stream* stream) {
    if (Spares().deflater) return false;
    ForgetBuffers(stream);
    Spares().deflater = stream;
    return true;
}

bool KeepInflater(z_stream* stream) {
    if (Spares().inflater || inflateReset(stream) != Z_OK) return false;
    ForgetBuffers(stream);
    Spares().inflater = stream;
    return true;
}

void EndDeflater(z_stream* stream) {
    if (KeepDeflater(stream)) return;
    deflateEnd(stream);
    delete stream;
}

void EndInflater(z_stream* stream) {
    if (KeepInflater(stream)) return;
    inflateEnd(stream);
    delete stream;
}

}  // namespace

ZipByteCodec::ZipByteCodec(IPkgFSFilePtr file, uint64_t start, uint64_t end, int method, bool writing)
    : file_(std::move(file)), start_(start), current_(start), end_(end), method_(method), writing_(writing) {
    if (method_ != 8) return;
    if (writing_) {
        deflater_ = TakeDeflater();
        if (!deflater_) ThrowError(PackageError::CompressFailed);
        return;
    }
    inflater_ = TakeInflater();
    if (!inflater_) ThrowError(PackageError::DecompressFailed);
}

ZipByteCodec::~ZipByteCodec() {
    if (deflater_) EndDeflater(deflater_);
    if (inflater_) EndInflater(inflater_);
}

void ZipByteCodec::PositionFile() {
    if (!file_->IsSeekable()) return;
    if (static_cast<uint64_t>(file_->Tell()) == current_) return;
    file_->Seek(static_cast<int64_t>(current_), kSeekSet);
}

void ZipByteCodec::HoldOutput(size_t limit, std::function<void()> beforeFirstWrite) {
    holding_ = true;
    holdLimit_ = limit;
    beforeFirstWrite_ = std::move(beforeFirstWrite);
}

void ZipByteCodec::ReleaseHeld() {
    if (!holding_) return;
    holding_ = false;
    if (beforeFirstWrite_) beforeFirstWrite_();
    if (held_.empty()) return;
    const uint64_t end = current_;
    current_ = end - held_.size();
    PositionFile();
    file_->Write(held_.data(), held_.size());
    current_ = end;
    held_.clear();
}

void ZipByteCodec::WriteOut(const uint8_t* data, size_t count) {
    if (count == 0) return;
    if (holding_ && held_.size() + count <= holdLimit_) {
        held_.insert(held_.end(), data, data + count);
        current_ += count;
        return;
    }
    ReleaseHeld();
    PositionFile();
    file_->Write(data, count);
    current_ += count;
}

bool ZipByteCodec::DeflatePending(int flush) {
    do {
        deflater_->next_out = buffer_.data();
        deflater_->avail_out = static_cast<uInt>(buffer_.size());
        lastResult_ = deflate(deflater_, flush);
        if (lastResult_ == Z_STREAM_ERROR) return false;
        WriteOut(buffer_.data(), buffer_.size() - deflater_->avail_out);
    } while (deflater_->avail_out == 0);
    return true;
}

size_t ZipByteCodec::Write(const char* data, size_t count) {
    if (count == 0) return 0;
    if (method_ != 8) {
        WriteOut(reinterpret_cast<const uint8_t*>(data), count);
        return count;
    }
    inputGiven_ = true;
    deflater_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    deflater_->avail_in = static_cast<uInt>(count);
    DeflatePending(Z_NO_FLUSH);
    return count - deflater_->avail_in;
}

size_t ZipByteCodec::ReadStored(char* data, size_t count) {
    if (current_ >= end_) return 0;
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(count, end_ - current_));
    PositionFile();
    const size_t got = file_->Read(data, wanted);
    current_ += got;
    return got;
}

size_t ZipByteCodec::ReadInflated(char* data, size_t count) {
    if (streamEnded_) return 0;
    inflater_->next_out = reinterpret_cast<Bytef*>(data);
    inflater_->avail_out = static_cast<uInt>(count);
    while (inflater_->avail_out > 0) {
        if (inflater_->avail_in == 0 && current_ < end_) {
            const size_t chunk = static_cast<size_t>(std::min<uint64_t>(buffer_.size(), end_ - current_));
            PositionFile();
            const size_t got = file_->Read(buffer_.data(), chunk);
            current_ += got;
            if (got < chunk) end_ = current_;
            inflater_->next_in = buffer_.data();
            inflater_->avail_in = static_cast<uInt>(got);
        }
        lastResult_ = inflate(inflater_, Z_NO_FLUSH);
        if (lastResult_ == Z_STREAM_END) {
            streamEnded_ = true;
            break;
        }
        // Input used up before the end of the deflate stream: the data is cut short.
        if (lastResult_ == Z_BUF_ERROR && inflater_->avail_in == 0 && current_ >= end_)
            ThrowError(PackageError::DecompressFailed);
        if (lastResult_ != Z_OK && lastResult_ != Z_BUF_ERROR) ThrowError(PackageError::DecompressFailed);
    }
    return count - inflater_->avail_out;
}

size_t ZipByteCodec::Read(char* data, size_t count) {
    if (count == 0) return 0;
    if (method_ == 8) return ReadInflated(data, count);
    return ReadStored(data, count);
}

void ZipByteCodec::Finish() {
    bool failed = false;
    if (inflater_) {
        EndInflater(inflater_);
        inflater_ = nullptr;
    }
    if (deflater_) {
        if (lastResult_ != Z_STREAM_ERROR && inputGiven_) {
            deflater_->avail_in = 0;
            while (lastResult_ != Z_STREAM_END) {
                if (!DeflatePending(Z_FINISH)) break;
            }
        }
        failed = inputGiven_ && lastResult_ != Z_STREAM_END;
        EndDeflater(deflater_);
        deflater_ = nullptr;
    }
    if (failed) ThrowError(PackageError::CloseFailed);
}

}  // namespace pkg::zip
