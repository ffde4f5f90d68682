/*
 * Serves a copied block of bytes as a COM stream. Read and Seek share position_, which may lie
 * outside the data; Read checks it before touching the bytes. Entries that would write, copy, lock
 * or clone answer E_NOTIMPL.
 */
#include "IMemoryStream.h"

#include <algorithm>
#include <cstring>

namespace zelui::drawbot {

IMemoryStream::IMemoryStream(const void* data, std::size_t byteCount) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Null data gives an empty stream whatever byteCount says, which is why size_ is taken from
    // the copy and not from the argument.
    if (bytes) bytes_.assign(bytes, bytes + byteCount);
    size_ = bytes_.size();
}

HRESULT IMemoryStream::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // No reference is taken for the answer, so the pointer is good only as long as the stream
    // object itself.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStream) ||
        IsEqualIID(iid, IID_ISequentialStream)) {
        *object = static_cast<IStream*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG IMemoryStream::AddRef() { return 1; }
ULONG IMemoryStream::Release() { return 1; }

HRESULT IMemoryStream::Read(void* buffer, ULONG count, ULONG* countRead) {
    // Cleared first, so that each early return below reports zero bytes.
    if (countRead) *countRead = 0;
    if (!buffer) return E_POINTER;
    if (bytes_.empty()) return E_UNEXPECTED;
    // This must precede the subtraction below, which is unsigned and would wrap for a position
    // past the end.
    if (position_ >= size_ || count == 0) return S_FALSE;
    // At position 96 of 100, a request for 10 copies 4.
    const auto copied = static_cast<ULONG>(std::min<std::uint64_t>(count, size_ - position_));
    std::memcpy(buffer, bytes_.data() + position_, copied);
    position_ += copied;
    if (countRead) *countRead = copied;
    return S_OK;
}

HRESULT IMemoryStream::Write(const void*, ULONG, ULONG*) { return E_NOTIMPL; }

// Any position is accepted, also past the end or below zero (wrapping); reads there
// answer S_FALSE.
HRESULT IMemoryStream::Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* newPosition) {
    // Unsigned addition wraps, so moving by -4 from a size of 100 gives 96.
    const auto move = static_cast<std::uint64_t>(offset.QuadPart);
    switch (origin) {
    case STREAM_SEEK_SET:
        position_ = move;
        break;
    case STREAM_SEEK_CUR:
        position_ += move;
        break;
    case STREAM_SEEK_END:
        position_ = size_ + move;
        break;
    default:
        break;
    }
    if (newPosition) newPosition->QuadPart = position_;
    return S_OK;
}

HRESULT IMemoryStream::SetSize(ULARGE_INTEGER) { return E_NOTIMPL; }
HRESULT IMemoryStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) {
    return E_NOTIMPL;
}
HRESULT IMemoryStream::Commit(DWORD) { return E_NOTIMPL; }
HRESULT IMemoryStream::Revert() { return E_NOTIMPL; }
HRESULT IMemoryStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT IMemoryStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }

HRESULT IMemoryStream::Stat(STATSTG* statstg, DWORD) {
    if (!statstg) return E_POINTER;
    // Fields left unset read as zero, so the caller sees a null pwcsName and not a stray pointer.
    std::memset(statstg, 0, sizeof *statstg);
    statstg->cbSize.QuadPart = size_;
    return S_OK;
}

HRESULT IMemoryStream::Clone(IStream**) { return E_NOTIMPL; }

}  // namespace zelui::drawbot
