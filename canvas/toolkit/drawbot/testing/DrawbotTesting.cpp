#include "testing/DrawbotTesting.h"

#include "OSImageInterface.h"
#include "OSSurfaceInterface.h"
#include "support/HostTool.h"
#include "support/Python.h"

#include <sstream>
#include <stdexcept>

namespace drawbot_testing {

using namespace zelui::drawbot;

// GDI+ and COM start once and stay up for the test program, as they do on the
// host's user-interface thread: the drawing layer keeps process-wide GDI+ objects
// for text, and MLang's font-link service, a COM object, among them.
GdiPlusSession::GdiPlusSession() {
    static const ULONG_PTR started = [] {
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            throw std::runtime_error("COM did not start");
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
            throw std::runtime_error("GDI+ did not start");
        return token;
    }();
    token_ = started;
}

GdiPlusSession::~GdiPlusSession() = default;

zelui::utility::SharedPImpl<SupplierInterface> makeSupplier() {
    return zelui::utility::SharedPImpl<SupplierInterface>(CreateOSSupplier());
}

Gdiplus::GpBitmap* bitmapOf(SurfaceInterface& surface) {
    ImageP image = surface.GetImage();
    return dynamic_cast<OSImageInterface&>(*image).bitmap();
}

std::uint32_t pixelAt(Gdiplus::GpBitmap* bitmap, int x, int y) {
    Gdiplus::ARGB pixel = 0;
    gdip::GdipBitmapGetPixel(bitmap, x, y, &pixel);
    return pixel;
}

void savePng(Gdiplus::GpBitmap* bitmap, const std::filesystem::path& path) {
    // {557CF406-1A04-11D3-9A73-0000F81EF32E}: the built-in PNG encoder.
    const CLSID pngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    if (gdip::GdipSaveImageToFile(bitmap, path.wstring().c_str(), &pngEncoder, nullptr) != Gdiplus::Ok)
        throw std::runtime_error("GDI+ did not save the PNG");
}

std::uint32_t rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return std::uint32_t(r) << 24 | std::uint32_t(g) << 16 | std::uint32_t(b) << 8 | a;
}

PngVerdict judgeSurface(zelui::drawbot::SurfaceInterface& surface, const std::filesystem::path& path) {
    surface.Flush();
    savePng(bitmapOf(surface), path);
    return judgePng(path);
}

PngVerdict judgePng(const std::filesystem::path& path) {
    PngVerdict verdict;
    const auto check = testing_support::runHostTool("pngcheck " + testing_support::hostPath(path));
    verdict.pngcheckPassed = check.exitCode == 0;
    verdict.pngcheckOutput = check.output;
    const auto pil = testing_support::runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGBA")
w, h = image.size
print(w, h)
box = image.getchannel("A").getbbox() or (0, 0, 0, 0)
print(*box)
print(" ".join("%d" % ((r << 24) | (g << 16) | (b << 8) | a) for r, g, b, a in image.getdata()))
)",
                                                {testing_support::hostPath(path)});
    if (pil.exitCode != 0) throw std::runtime_error("PIL could not read the PNG: " + pil.output);
    std::istringstream in(pil.output);
    in >> verdict.width >> verdict.height >> verdict.box[0] >> verdict.box[1] >> verdict.box[2] >>
        verdict.box[3];
    verdict.rgba.resize(std::size_t(verdict.width) * verdict.height);
    for (auto& pixel : verdict.rgba) in >> pixel;
    return verdict;
}

void ModuleResources::LoadResourceData(const wchar_t* name, const wchar_t* type,
                                       std::vector<std::uint8_t>& bytes) {
    ++loads;
    bytes.clear();
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found) return;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(loaded));
    if (data) bytes.assign(data, data + SizeofResource(nullptr, found));
}

bool ModuleResources::HasResource(const wchar_t* name, const wchar_t* type) {
    return FindResourceW(nullptr, name, type) != nullptr;
}

}  // namespace drawbot_testing
