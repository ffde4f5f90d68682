#include "Fonts.h"

#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/HostLog.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"

#include <windows.h>

#include <cwctype>
#include <string>
#include <vector>

namespace kivhost {
namespace {

struct Font {
    std::wstring path;
    HFONT handle = nullptr;
    KIVInt32 unitsPerEm = 0;
};

void KIV_CALL destroyFont(void* instance) {
    auto* font = static_cast<Font*>(instance);
    if (font->handle) DeleteObject(font->handle);
    RemoveFontResourceExW(font->path.c_str(), FR_PRIVATE, nullptr);
    delete font;
}

bool sameFace(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (std::towlower(*a) != std::towlower(*b)) return false;
    return *a == *b;
}

HFONT fontAtHeight(const wchar_t* face, LONG height) {
    LOGFONTW description{};
    description.lfHeight = -height;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lstrcpynW(description.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&description);
}

// The face GDI selected for the font, and its em square.
bool selectedFace(HFONT handle, std::wstring& face, KIVInt32& unitsPerEm) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) return false;
    HGDIOBJ previous = SelectObject(dc, handle);
    bool found = false;
    if (UINT size = GetOutlineTextMetricsW(dc, 0, nullptr)) {
        std::vector<char> block(size);
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(block.data());
        if (GetOutlineTextMetricsW(dc, size, metrics)) {
            face = reinterpret_cast<const wchar_t*>(block.data() +
                                                    reinterpret_cast<size_t>(metrics->otmpFamilyName));
            unitsPerEm = static_cast<KIVInt32>(metrics->otmEMSquare);
            found = true;
        }
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    return found;
}

float fixedValue(FIXED f) { return float(f.value) + float(f.fract) / 65536.0f; }

// One TrueType outline buffer as GDI writes it for GGO_BEZIER: contours of a
// start point and records of lines and cubic pieces (three points each).
bool parseOutline(const std::vector<char>& data, float unitsPerEm, PathData& out) {
    size_t offset = 0;
    auto add = [&](KIVInt32 op, const POINTFX& p) {
        out.ops.push_back(op);
        out.points.push_back(fixedValue(p.x) / unitsPerEm);
        out.points.push_back(fixedValue(p.y) / unitsPerEm);
    };
    while (offset + sizeof(TTPOLYGONHEADER) <= data.size()) {
        const auto* header = reinterpret_cast<const TTPOLYGONHEADER*>(data.data() + offset);
        if (header->dwType != TT_POLYGON_TYPE || header->cb < sizeof(TTPOLYGONHEADER) ||
            offset + header->cb > data.size())
            return false;
        add(kROVPathMove, header->pfxStart);
        size_t record = offset + sizeof(TTPOLYGONHEADER);
        const size_t end = offset + header->cb;
        while (record + offsetof(TTPOLYCURVE, apfx) <= end) {
            const auto* curve = reinterpret_cast<const TTPOLYCURVE*>(data.data() + record);
            const size_t next = record + offsetof(TTPOLYCURVE, apfx) + sizeof(POINTFX) * curve->cpfx;
            if (next > end) return false;
            if (curve->wType == TT_PRIM_LINE) {
                for (WORD i = 0; i < curve->cpfx; ++i) add(kROVPathLine, curve->apfx[i]);
            } else if (curve->wType == TT_PRIM_CSPLINE && curve->cpfx % 3 == 0) {
                for (WORD i = 0; i < curve->cpfx; ++i) add(kROVPathCurve, curve->apfx[i]);
            } else {
                return false;
            }
            record = next;
        }
        add(kROVPathClose, header->pfxStart);
        offset = end;
    }
    return offset == data.size();
}

KIVErr KIV_CALL getUnitsPerEm(KIVContainer container, KIVInt32* units) {
    return queryInstance<Font>(container, kFontSignature, "FZFontDictGetUnitsPerEmProc", units != nullptr,
                               [&](const Font& font) { *units = font.unitsPerEm; });
}

}  // namespace

KIVContainer loadFont(const wchar_t* path, const wchar_t* face) {
    if (path == nullptr || face == nullptr) return nullptr;
    if (AddFontResourceExW(path, FR_PRIVATE, nullptr) == 0) {
        reportLine("KIVHost_LoadFont: the font file cannot be added");
        return nullptr;
    }
    auto* font = new Font{path};
    std::wstring selected;
    // The em square is known once a first instance is selected; outlines are
    // read at one pixel per font unit.
    font->handle = fontAtHeight(face, 2048);
    if (font->handle && selectedFace(font->handle, selected, font->unitsPerEm) && font->unitsPerEm != 2048) {
        DeleteObject(font->handle);
        font->handle = fontAtHeight(face, font->unitsPerEm);
    }
    if (font->handle == nullptr || !sameFace(selected.c_str(), face) || font->unitsPerEm <= 0) {
        reportLine("KIVHost_LoadFont: GDI answers another face than the one asked for");
        destroyFont(font);
        return nullptr;
    }
    return newHostObject(kFontSignature, {"FZFontDictInterface"}, font, &destroyFont);
}

bool glyphOutline(KIVContainer container, KIVUInt32 glyph, PathData& out, const char* procedure) {
    HostLock lock(hostMutex());
    auto* font = static_cast<Font*>(hostInstance(container, kFontSignature, procedure));
    if (font == nullptr) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) return false;
    HGDIOBJ previous = SelectObject(dc, font->handle);
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    constexpr UINT kFormat = GGO_BEZIER | GGO_GLYPH_INDEX | GGO_UNHINTED;
    const DWORD size = GetGlyphOutlineW(dc, glyph, kFormat, &metrics, 0, nullptr, &identity);
    bool read = size != GDI_ERROR;
    PathData outline;
    if (read && size > 0) {
        std::vector<char> data(size);
        read = GetGlyphOutlineW(dc, glyph, kFormat, &metrics, size, data.data(), &identity) != GDI_ERROR &&
               parseOutline(data, float(font->unitsPerEm), outline);
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    if (!read) return false;
    out = std::move(outline);
    return true;
}

void registerFontInterfaces() {
    registerHostInterface("FZFontDictInterface",
                          {{"GetUnitsPerEm", "FZFontDictGetUnitsPerEmProc", &getUnitsPerEm}});
}

}  // namespace kivhost
