#pragma once

#include <objidl.h>

#include <cstdint>
#include <vector>

namespace zelui::drawbot {

// A read-only COM stream over a private copy of encoded image bytes, through which
// GDI+ decodes them. It is not reference counted: AddRef and Release answer 1, and
// the image that owns it deletes it.
class IMemoryStream : public IStream {
public:
    IMemoryStream(const void* data, std::size_t byteCount);
    virtual ~IMemoryStream() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* countRead) override;
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* countWritten) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* newPosition) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* countRead,
                                     ULARGE_INTEGER* countWritten) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count,
                                         DWORD lockType) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count,
                                           DWORD lockType) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* statstg, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override;

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

}  // namespace zelui::drawbot
