#include "testing/DrawbotTesting.h"

#include "OSImageInterface.h"
#include "OSSurfaceInterface.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstring>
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

PngVerdict judgePng(const std::filesystem::path& path) { return judgePngs({path}).front(); }

std::vector<PngVerdict> judgePngs(const std::vector<std::filesystem::path>& paths) {
    // One host run does it all: for each PNG pngcheck's verdict, then PIL's
    // pixels. They come back as raw little-endian words in a file a PNG, not as
    // text, so that the test copies them instead of parsing a number a pixel.
    // The file holds pngcheck's exit code, its output's length, width, height and
    // the box (eight words), then pngcheck's output, then the pixels; PIL's
    // "ABGR" byte order read as little-endian words is r << 24 | g << 16 | b << 8 | a.
    testing_support::TempDir work(L"judgepng");
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        arguments.push_back(testing_support::hostPath(paths[i]));
        arguments.push_back(testing_support::hostPath(work / (std::to_wstring(i) + L".bin")));
    }
    const auto run = testing_support::runPython(R"(
import struct, subprocess, sys
from PIL import Image
for png, judged in zip(sys.argv[1::2], sys.argv[2::2]):
    check = subprocess.run(["pngcheck", png], stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    with open(judged, "wb") as out:
        image = Image.open(png).convert("RGBA")
        box = image.getchannel("A").getbbox() or (0, 0, 0, 0)
        out.write(struct.pack("<8i", check.returncode, len(check.stdout), *image.size, *box))
        out.write(check.stdout)
        out.write(image.tobytes("raw", "ABGR"))
)",
                                                arguments);
    if (run.exitCode != 0) throw std::runtime_error("PIL could not read the PNG: " + run.output);
    std::vector<PngVerdict> verdicts;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string bytes = testing_support::readFileBytes(work / (std::to_wstring(i) + L".bin"));
        std::int32_t head[8];
        if (bytes.size() < sizeof head) throw std::runtime_error("the PNG's judgement is cut short");
        std::memcpy(head, bytes.data(), sizeof head);
        const std::size_t outputLength = std::size_t(head[1]);
        PngVerdict& verdict = verdicts.emplace_back();
        verdict.pngcheckPassed = head[0] == 0;
        verdict.width = head[2];
        verdict.height = head[3];
        std::copy(head + 4, head + 8, verdict.box);
        verdict.rgba.resize(std::size_t(verdict.width) * verdict.height);
        const std::size_t pixelBytes = verdict.rgba.size() * sizeof(std::uint32_t);
        if (bytes.size() != sizeof head + outputLength + pixelBytes)
            throw std::runtime_error("the PNG's judgement is cut short");
        verdict.pngcheckOutput.assign(bytes, sizeof head, outputLength);
        std::memcpy(verdict.rgba.data(), bytes.data() + sizeof head + outputLength, pixelBytes);
    }
    return verdicts;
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
