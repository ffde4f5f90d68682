#pragma once

#include "GdiPlus.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_drawbot/OSSupplier.h"
#include "canvas_drawbot/ResourceManager.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace drawbot_testing {

// Starts COM and GDI+ for the test program, as the host does for the canvas, and
// keeps them.
class GdiPlusSession {
public:
    GdiPlusSession();
    ~GdiPlusSession();
    GdiPlusSession(const GdiPlusSession&) = delete;
    GdiPlusSession& operator=(const GdiPlusSession&) = delete;

private:
    ULONG_PTR token_ = 0;
};

// The supplier with the test's reference.
zelui::utility::SharedPImpl<zelui::drawbot::SupplierInterface> makeSupplier();

// The bitmap a bitmap surface draws on.
Gdiplus::GpBitmap* bitmapOf(zelui::drawbot::SurfaceInterface& surface);
// The pixel as GDI+ gives it: non-premultiplied ARGB.
std::uint32_t pixelAt(Gdiplus::GpBitmap* bitmap, int x, int y);
// Saves with GDI+'s own PNG encoder.
void savePng(Gdiplus::GpBitmap* bitmap, const std::filesystem::path& path);

// pngcheck's verdict and PIL's view of a saved PNG.
struct PngVerdict {
    bool pngcheckPassed = false;
    std::string pngcheckOutput;
    int width = 0, height = 0;
    // PIL's RGBA of every pixel, row by row.
    std::vector<std::uint32_t> rgba;
    // The bounding box of the pixels that are not fully transparent: left, top, right, bottom (exclusive).
    int box[4] = {0, 0, 0, 0};
    std::uint32_t at(int x, int y) const { return rgba[y * width + x]; }
};
PngVerdict judgePng(const std::filesystem::path& path);
// The verdicts of several PNGs, in their order, from one host run: a host process
// costs far more than judging a small picture.
std::vector<PngVerdict> judgePngs(const std::vector<std::filesystem::path>& paths);
// Flushes a bitmap surface, saves its bitmap as PNG at `path` and judges that.
PngVerdict judgeSurface(zelui::drawbot::SurfaceInterface& surface, const std::filesystem::path& path);

// Module resources of the test program, found with FindResourceW.
class ModuleResources : public zelui::utility::ResourceManager {
public:
    void LoadResourceData(const wchar_t* name, const wchar_t* type,
                          std::vector<std::uint8_t>& bytes) override;
    bool HasResource(const wchar_t* name, const wchar_t* type) override;
    void SetCursor(std::int32_t) override {}
    int loads = 0;
};

std::uint32_t rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace drawbot_testing
