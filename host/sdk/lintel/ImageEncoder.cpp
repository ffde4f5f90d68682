/*
 * Encodes a GDI+ bitmap into a byte vector by saving it to a memory stream and copying the
 * contents out. A started GdiPlusSession has to outlive the bitmap and the call, as GDI+ works
 * only between startup and shutdown. Failed calls end in an empty vector.
 */
#include "ImageEncoder.h"

namespace lintel {

GdiPlusSession::GdiPlusSession() {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) token_ = token;
}

GdiPlusSession::~GdiPlusSession() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
}

std::vector<std::uint8_t> encodeImage(Gdiplus::Bitmap& bitmap, const wchar_t* mimeType, int jpegQuality) {
    CLSID encoder;
    if (!mimeType || !findImageEncoder(mimeType, encoder)) return {};
    IStream* memory = nullptr;
    // TRUE ties the memory block to the stream, so the final Release frees it and the bytes must
    // be copied out before that.
    if (CreateStreamOnHGlobal(nullptr, TRUE, &memory) != S_OK) return {};
    Gdiplus::EncoderParameters parameters{};
    ULONG quality = static_cast<ULONG>(jpegQuality);
    parameters.Count = 1;
    parameters.Parameter[0].Guid = Gdiplus::EncoderQuality;
    parameters.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    parameters.Parameter[0].NumberOfValues = 1;
    parameters.Parameter[0].Value = &quality;
    std::vector<std::uint8_t> bytes;
    if (bitmap.Save(memory, &encoder, jpegQuality >= 0 ? &parameters : nullptr) == Gdiplus::Ok) {
        HGLOBAL global = nullptr;
        STATSTG status{};
        if (GetHGlobalFromStream(memory, &global) == S_OK && memory->Stat(&status, STATFLAG_NONAME) == S_OK) {
            // The block can be larger than what was written to it, so the length comes from the
            // stream.
            const auto size = static_cast<std::size_t>(status.cbSize.QuadPart);
            if (const void* data = GlobalLock(global)) {
                bytes.assign(static_cast<const std::uint8_t*>(data),
                             static_cast<const std::uint8_t*>(data) + size);
                GlobalUnlock(global);
            }
        }
    }
    memory->Release();
    return bytes;
}

}  // namespace lintel
