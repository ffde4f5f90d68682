#include "FontLink.h"

#include <mlang.h>

#include <cwchar>

namespace zelui::drawbot {
namespace {

// The toolchain's uuid library has MLang's class but not this interface.
const IID kIID_IMLangFontLink2 = {
    0xDCCFC162, 0x2B38, 0x11D2, {0xB7, 0xEC, 0x00, 0xC0, 0x4F, 0x8F, 0x5D, 0x9A}};
const CLSID kCLSID_CMultiLanguage = {
    0x275C23E2, 0x3747, 0x11D0, {0x9F, 0xEA, 0x00, 0xAA, 0x00, 0x3F, 0x86, 0x46}};
constexpr DWORD kAnyServer =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// What MLang said about the last face examined.
struct FontLinkCache {
    bool filled = false;
    LOGFONTW font{};
    DWORD codePages = 0;
    UINT codePage = 0;
    SCRIPT_ID script = 0;
};

// Never released: the service and its cache last as long as the process.
struct FontLinkService {
    IMLangFontLink2* link = nullptr;
    FontLinkCache cache;
};

FontLinkService& service() {
    static FontLinkService shared;
    return shared;
}

struct GdiFont {
    HFONT font;
    ~GdiFont() {
        if (font) DeleteObject(font);
    }
};

// The graphics' device context, given back whatever happens; GDI+ refuses other
// calls on the graphics until then.
struct BorrowedDC {
    Gdiplus::GpGraphics* graphics;
    HDC dc = nullptr;
    explicit BorrowedDC(Gdiplus::GpGraphics* graphics) : graphics(graphics) {
        if (gdip::GdipGetDC(graphics, &dc) != Gdiplus::Ok) dc = nullptr;
    }
    ~BorrowedDC() {
        if (dc) gdip::GdipReleaseDC(graphics, dc);
    }
};

// The face's code pages, code page and script, from the cache when the face is
// the last one asked about. Only a new face needs a GDI font and the graphics'
// device context, which on a bitmap graphics costs a copy of the whole bitmap.
bool fontScript(IMLangFontLink2* link, Gdiplus::GpGraphics* graphics, const LOGFONTW& logFont,
                FontLinkCache& cache) {
    if (cache.filled && std::wcscmp(cache.font.lfFaceName, logFont.lfFaceName) == 0) return true;
    const GdiFont gdiFont{CreateFontIndirectW(&logFont)};
    if (!gdiFont.font) return false;
    const BorrowedDC borrowed(graphics);
    if (!borrowed.dc) return false;
    FontLinkCache fresh;
    fresh.font = logFont;
    if (FAILED(link->GetFontCodePages(borrowed.dc, gdiFont.font, &fresh.codePages)) ||
        FAILED(link->CodePagesToCodePage(fresh.codePages, 0, &fresh.codePage)) ||
        FAILED(link->CodePageToScriptID(fresh.codePage, &fresh.script)))
        return false;
    fresh.filled = true;
    cache = fresh;
    return true;
}

}  // namespace

void startFontLink() {
    static const bool started = [] {
        void* link = nullptr;
        if (SUCCEEDED(
                CoCreateInstance(kCLSID_CMultiLanguage, nullptr, kAnyServer, kIID_IMLangFontLink2, &link)))
            service().link = static_cast<IMLangFontLink2*>(link);
        return true;
    }();
    (void)started;
}

bool fontLinkAvailable() { return service().link != nullptr; }

bool latinCheck(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, const wchar_t* text,
                std::int32_t length, Gdiplus::GpStringFormat* format, INT& options) {
    IMLangFontLink2* link = service().link;
    if (!link || !graphics || !font || !text || length <= 0) return false;
    LOGFONTW logFont{};
    if (gdip::GdipGetLogFontW(font, graphics, &logFont) != Gdiplus::Ok) return false;
    const FontLinkCache& cache = service().cache;
    if (!fontScript(link, graphics, logFont, service().cache) || cache.script != sidAsciiLatin) return false;
    DWORD textCodePages = 0;
    LONG covered = 0;
    UINT textCodePage = 0;
    SCRIPT_ID textScript = 0;
    const bool latin =
        SUCCEEDED(link->GetStrCodePages(text, length, cache.codePages, &textCodePages, &covered)) &&
        covered == length &&
        SUCCEEDED(link->CodePagesToCodePage(textCodePages, cache.codePage, &textCodePage)) &&
        SUCCEEDED(link->CodePageToScriptID(textCodePage, &textScript)) && textScript == cache.script;
    if (!latin) return false;
    options = Gdiplus::DriverStringOptionsCmapLookup | Gdiplus::DriverStringOptionsRealizedAdvance;
    INT flags = 0;
    if (format && gdip::GdipGetStringFormatFlags(format, &flags) == Gdiplus::Ok &&
        (flags & Gdiplus::StringFormatFlagsDirectionVertical))
        options |= Gdiplus::DriverStringOptionsVertical;
    return true;
}

}  // namespace zelui::drawbot
