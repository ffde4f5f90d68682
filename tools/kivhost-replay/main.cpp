// kivhost-replay DOC.json [--page N] (--log | --png OUT.png | --swf OUT.swf --vantry Vantry.dll [--compress])
// Draws page N (from 0) of the document through the host's painter into the
// KIV host's recording port, printing its call log, into a raster port over
// a 32-bit image of the page's size, written as a PNG, or through the SWF
// library's offered interfaces into a movie written with Export2 (its body
// deflated with --compress). Exit code 0 when the page was drawn (and the
// movie written), 1 when the page left an error on the port or the movie
// could not be written, 2 for bad use.
#include "PngFile.h"
#include "ReplayDraw.h"
#include "SwfReplay.h"
#include "hostdoc/DocumentReader.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_rov.h"

#include <fcntl.h>
#include <io.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

using replay::draw;
using replay::hostRow;
using replay::release;

int usage() {
    std::fputs("usage: kivhost-replay DOC.json [--page N] (--log | --png OUT.png | --swf OUT.swf --vantry "
               "Vantry.dll [--compress])\n",
               stderr);
    return 2;
}

int replayLog(const hostdoc::Document& document, int page) {
    KIVContainer port = KIVHost_NewRecordingPort();
    // A recording port keeps page points as the painter gives them, y down.
    const int result = draw(port, document, page, {1, 0, 0, 1, 0, 0});
    std::string text(KIVHost_RecordingPortText(port, nullptr, 0) + 1, '\0');
    KIVHost_RecordingPortText(port, text.data(), text.size());
    // The log's own line ends, as the recording port wrote them.
    _setmode(_fileno(stdout), _O_BINARY);
    std::fputs(text.c_str(), stdout);
    release(port);
    return result;
}

int replayPng(const hostdoc::Document& document, int page, const std::wstring& out) {
    const hostdoc::Rect& box = document.pages[size_t(page)].bounds;
    const KIVInt32 bounds[4] = {0, 0, KIVInt32(std::ceil(box.right - box.left)),
                                KIVInt32(std::ceil(box.bottom - box.top))};
    KIVContainer space = nullptr, image = nullptr;
    hostRow<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5")(
        &space, kROVFamilyRGB, kROVColorSpaceWithAlpha);
    KIVErr made = hostRow<ROVNewImageAllocProcV5>("ROVNewImageInterface", "ROVNewImageAllocProcV5")(
        &image, space, bounds, 32, 0, 0, 0, 0, 0, 0);
    KIVErr refused = nullptr;
    KIVContainer port =
        made ? nullptr
             : hostRow<ROVRasterPortNewImagePortV3Proc>("ROVNewRasterPortInterface",
                                                        "ROVRasterPortNewImagePortV3Proc")(image, &refused);
    int result = 2;
    if (port) {
        hostRow<ROVRasterPortEraseProc>("ROVRasterPortInterface", "ROVRasterPortEraseProc")(port);
        // The image's pixels are page points from the page's top left.
        result = draw(port, document, page, {1, 0, 0, 1, float(-box.left), float(-box.top)});
        KIVSharedBuff pixels = nullptr;
        KIVInt32 byteWidth = 0;
        hostRow<ROVImageGetSharedBuffer>("ROVImageInterface", "ROVImageGetSharedBuffer")(image, &pixels);
        hostRow<ROVImageGetByteWidth>("ROVImageInterface", "ROVImageGetByteWidth")(image, &byteWidth);
        const auto* argb = static_cast<const std::uint8_t*>(hostRow<KIVSharedBuffGetBufferProc>(
            "KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc")(pixels));
        if (!replay::writePng(out, argb, bounds[2], bounds[3], byteWidth)) {
            std::fputs("kivhost-replay: the PNG could not be written\n", stderr);
            result = 2;
        }
    } else {
        std::fputs("kivhost-replay: the page is no image a raster port draws into\n", stderr);
    }
    KIVHost_ErrorRelease(made);
    KIVHost_ErrorRelease(refused);
    release(port);
    release(image);
    release(space);
    return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return usage();
    std::wstring documentPath = argv[1], png, swf, vantry;
    int page = 0;
    bool log = false, compress = false;
    for (int i = 2; i < argc; ++i) {
        const std::wstring option = argv[i];
        if (option == L"--log") {
            log = true;
        } else if (option == L"--png" && i + 1 < argc) {
            png = argv[++i];
        } else if (option == L"--swf" && i + 1 < argc) {
            swf = argv[++i];
        } else if (option == L"--vantry" && i + 1 < argc) {
            vantry = argv[++i];
        } else if (option == L"--compress") {
            compress = true;
        } else if (option == L"--page" && i + 1 < argc) {
            page = _wtoi(argv[++i]);
        } else {
            return usage();
        }
    }
    if (int(log) + int(!png.empty()) + int(!swf.empty()) != 1 || swf.empty() != vantry.empty() ||
        (compress && swf.empty()))
        return usage();
    hostdoc::Document document;
    hostdoc::DocumentError error;
    if (!hostdoc::readDocumentFile(documentPath, document, error)) {
        std::fprintf(stderr, "kivhost-replay: %s\n", error.text().c_str());
        return 2;
    }
    if (page < 0 || size_t(page) >= document.pages.size()) {
        std::fputs("kivhost-replay: no such page\n", stderr);
        return 2;
    }
    // The painter refuses what it cannot make (an unreadable image file, a
    // paint it does not know) by throwing; that is the document's fault.
    try {
        if (!swf.empty()) return replay::replaySwf(document, page, swf, vantry, compress);
        return log ? replayLog(document, page) : replayPng(document, page, png);
    } catch (const std::exception& refused) {
        std::fprintf(stderr, "kivhost-replay: %s\n", refused.what());
        return 1;
    }
}
