/*
 * Encodes a bitmap beside its target, under the path plus ".partial", and renames it over the
 * target, answering true only when both steps succeed.
 */
#include "PngWriter.h"

#include "ImageEncoder.h"

#include <string>

namespace lintel {

bool writePng(Gdiplus::Bitmap& bitmap, const wchar_t* path) {
    CLSID encoder;
    if (!path || !findImageEncoder(L"image/png", encoder)) return false;
    const std::wstring partial = std::wstring(path) + L".partial";
    if (bitmap.Save(partial.c_str(), &encoder, nullptr) == Gdiplus::Ok &&
        MoveFileExW(partial.c_str(), path, MOVEFILE_REPLACE_EXISTING))
        return true;
    // Reached when the save or the move failed, so the target is left as it was.
    DeleteFileW(partial.c_str());
    return false;
}

}  // namespace lintel
