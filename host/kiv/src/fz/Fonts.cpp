/*
 * Loads TrueType files through GDI, joins loaded fonts into composites, and answers outlines,
 * advances and character mappings for both. Loading reads the face from the file, adds the file to
 * the process, and accepts a GDI font only if it proves to be that same face. The accepted handle
 * is kept at one pixel per font unit, which is why GDI's results need only a division by
 * unitsPerEm to be in unit em. Composite queries split the glyph id with componentOf and pass the
 * rest to the component. Font objects are changed in place, so the functions taking containers
 * work under the host lock.
 */
#include "Fonts.h"

#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/HostLog.h"
#include "kiv/kiv_rov.h"

#include <windows.h>

#include <cstdio>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

namespace kivhost {
namespace {

// Undoes what selectFace or newCompositeFont set up: a loaded font owns a GDI handle, a composite
// owns references to its components and their optional encodings. selectFace also calls it for a
// font it rejects.
void KIV_CALL destroyFont(void* instance) {
    auto* font = static_cast<Font*>(instance);
    if (font->handle) DeleteObject(static_cast<HFONT>(font->handle));
    for (const FontComponent& component : font->components) {
        dropContainer(component.font);
        if (component.encoding) dropContainer(component.encoding);
    }
    delete font;
}

// Compares without regard to case. The loop stops at the end of the shorter name, so the last
// comparison is what tells "Arial" from "Arial Black".
bool sameFace(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (std::towlower(*a) != std::towlower(*b)) return false;
    return *a == *b;
}

// A memory DC with the font selected, for as long as it lives.
class FontDC {
public:
    explicit FontDC(void* handle) : dc_(CreateCompatibleDC(nullptr)) {
        if (dc_) previous_ = SelectObject(dc_, static_cast<HFONT>(handle));
    }
    // The earlier object goes back in first, because a GDI font must not be deleted while it is
    // selected into a DC. The handle itself belongs to the Font.
    ~FontDC() {
        if (dc_) {
            SelectObject(dc_, previous_);
            DeleteDC(dc_);
        }
    }
    FontDC(const FontDC&) = delete;
    FontDC& operator=(const FontDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

// GetFontData wants the tag's first character in the lowest byte, so "name" becomes 0x656D616E.
constexpr DWORD tableTag(const char (&tag)[5]) {
    return DWORD(KIVUInt8(tag[0])) | DWORD(KIVUInt8(tag[1])) << 8 | DWORD(KIVUInt8(tag[2])) << 16 |
           DWORD(KIVUInt8(tag[3])) << 24;
}

// Reads past the end give 0 instead of failing, so a truncated table shows up as zero counts or
// offsets; callers that must tell the difference check the size themselves.
unsigned bigEndian16(const std::vector<KIVUInt8>& data, size_t at) {
    return at + 2 <= data.size() ? unsigned(data[at]) << 8 | data[at + 1] : 0;
}

// The PostScript name (name id 6) of a 'name' table: the Windows record
// (UTF-16 big-endian) first, else the Macintosh one; PostScript names are
// ASCII, so anything else is left out.
std::string postScriptName(const std::vector<KIVUInt8>& data) {
    const unsigned count = bigEndian16(data, 2), strings = bigEndian16(data, 4);
    std::string mac;
    for (unsigned i = 0; i < count; ++i) {
        // Records of 12 bytes follow a 6-byte header, so record 2 starts at byte 30. String
        // offsets count from the storage area whose start the header gives.
        const size_t record = 6 + 12 * size_t(i);
        if (record + 12 > data.size()) break;
        const unsigned platform = bigEndian16(data, record), nameId = bigEndian16(data, record + 6);
        const size_t length = bigEndian16(data, record + 8),
                     offset = strings + bigEndian16(data, record + 10);
        if (nameId != 6 || offset + length > data.size()) continue;
        std::string text;
        if (platform == 3) {
            for (size_t at = offset; at + 1 < offset + length; at += 2)
                if (unsigned unit = bigEndian16(data, at); unit > 0x20 && unit < 0x7F) text += char(unit);
            // A usable Windows name ends the search at once, while a Macintosh name is only
            // remembered, since a Windows record may still follow.
            if (!text.empty()) return text;
        } else if (platform == 1 && mac.empty()) {
            for (size_t at = offset; at < offset + length; ++at)
                if (data[at] > 0x20 && data[at] < 0x7F) mac += char(data[at]);
        }
    }
    return mac;
}

// Asks for the size first and then reads. A missing table, an empty one and a short read all come
// back as an empty vector.
std::vector<KIVUInt8> selectedTable(HDC dc, DWORD tag) {
    const DWORD size = GetFontData(dc, tag, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0) return {};
    std::vector<KIVUInt8> data(size);
    if (GetFontData(dc, tag, 0, data.data(), size) != size) return {};
    return data;
}

// What the file itself says of its face: its PostScript name, weight class and
// style (OS/2 fsSelection: bit 0 italic, bit 5 bold), so GDI can be asked for
// exactly this face and its answer checked.
struct FileFace {
    std::string name;
    unsigned weight = FW_NORMAL;
    KIVInt32 style = 0;
};

bool readFileFace(const wchar_t* path, FileFace& face) {
    FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) return false;
    std::vector<KIVUInt8> data;
    KIVUInt8 chunk[65536];
    // Reading stops once 64 MiB are held. A table reaching beyond the part read then fails the
    // range check below.
    for (size_t read; (read = fread(chunk, 1, sizeof chunk, file)) > 0 && data.size() < (64u << 20);)
        data.insert(data.end(), chunk, chunk + read);
    fclose(file);
    const unsigned tables = bigEndian16(data, 4);
    bool named = false;
    for (unsigned i = 0; i < tables; ++i) {
        // The table directory has 16-byte records after a 12-byte header, each with the tag at 0,
        // the offset at 8 and the length at 12. The 32-bit values are put together from two 16-bit
        // halves.
        const size_t record = 12 + 16 * size_t(i);
        if (record + 16 > data.size()) return false;
        const std::string tag(reinterpret_cast<const char*>(&data[record]), 4);
        const size_t offset = size_t(bigEndian16(data, record + 8)) << 16 | bigEndian16(data, record + 10);
        const size_t length = size_t(bigEndian16(data, record + 12)) << 16 | bigEndian16(data, record + 14);
        // The offset is tested first so that the subtraction cannot wrap, and no sum of two file
        // values is formed that could overflow.
        if (offset > data.size() || length > data.size() - offset) return false;
        const std::vector<KIVUInt8> table(data.begin() + offset, data.begin() + offset + length);
        if (tag == "name") {
            face.name = postScriptName(table);
            named = !face.name.empty();
        } else if (tag == "OS/2" && table.size() >= 64) {
            face.weight = bigEndian16(table, 4);
            const unsigned selection = bigEndian16(table, 62);
            // Repacks the flags as 1 for italic and 2 for bold, so a selection of 0x21 gives 3.
            face.style = (selection & 1 ? 1 : 0) | (selection & 32 ? 2 : 0);
        }
    }
    return named;
}

HFONT fontAtHeight(const wchar_t* face, const FileFace& file, LONG height) {
    LOGFONTW description{};
    // A negative height asks GDI for the em height and not the cell height, so a height of 2048
    // makes the em 2048 pixels.
    description.lfHeight = -height;
    description.lfWeight = LONG(file.weight);
    description.lfItalic = file.style & 1 ? TRUE : FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lstrcpynW(description.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&description);
}

// The face GDI selected for the font, its em square, style and metrics.
bool readFace(Font& font, std::wstring& face) {
    FontDC dc(font.handle);
    if (dc.get() == nullptr) return false;
    // The first call only yields the size, as the names follow the structure in the same block.
    const UINT size = GetOutlineTextMetricsW(dc.get(), 0, nullptr);
    if (size == 0) return false;
    std::vector<char> block(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(block.data());
    if (!GetOutlineTextMetricsW(dc.get(), size, metrics)) return false;
    // GDI stores a byte offset from the start of the block in this pointer field, so it has to be
    // added to the block's address.
    face = reinterpret_cast<const wchar_t*>(block.data() + reinterpret_cast<size_t>(metrics->otmpFamilyName));
    font.unitsPerEm = KIVInt32(metrics->otmEMSquare);
    const float em = float(font.unitsPerEm);
    // These quotients are right only when the font is selected at unitsPerEm pixels, which is why
    // selectFace reads the face again after changing the height. An ascent of 1854 in an em of
    // 2048 gives about 0.905.
    font.ascent = float(metrics->otmAscent) / em;
    // GDI gives a descent below the baseline as negative; the sign is turned, so -434 in an em of
    // 2048 gives about 0.212.
    font.descent = float(-metrics->otmDescent) / em;
    font.leading = float(metrics->otmLineGap) / em;
    font.name = postScriptName(selectedTable(dc.get(), tableTag("name")));
    KIVUInt8 count[2] = {};
    // The glyph count is the big-endian word at byte 4 of 'maxp'. If it cannot be read the count
    // is 0, and hasGlyph then refuses every glyph.
    font.glyphCount =
        GetFontData(dc.get(), tableTag("maxp"), 4, count, 2) == 2 ? unsigned(count[0]) << 8 | count[1] : 0;
    return true;
}

// The whole part is signed and the fraction always counts upward, so -0.5 arrives as value -1 and
// fract 32768.
float fixedValue(FIXED f) { return float(f.value) + float(f.fract) / 65536.0f; }

// One TrueType outline buffer as GDI writes it for GGO_BEZIER: contours of a
// start point and records of lines and cubic pieces (three points each).
bool parseOutline(const std::vector<char>& data, float unitsPerEm, PathData& out) {
    size_t offset = 0;
    // Adds one point for each op, close included, so ops and coordinate pairs stay in step. A
    // cubic piece is therefore three curve ops.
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
            // The length of a record depends on its point count, so its end is worked out and
            // checked before a point is read.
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
    // Leftover bytes too short for another contour header mean a malformed buffer, so that counts
    // as a failure.
    return offset == data.size();
}

bool trueTypeOutline(const Font& font, KIVUInt32 glyph, PathData& out) {
    FontDC dc(font.handle);
    if (dc.get() == nullptr) return false;
    // FIXED lists the fraction before the whole part, so {0, 1} is 1.0 and not 1/65536.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    constexpr UINT kFormat = GGO_BEZIER | GGO_GLYPH_INDEX | GGO_UNHINTED;
    const DWORD size = GetGlyphOutlineW(dc.get(), glyph, kFormat, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR) return false;
    PathData outline;
    // A size of 0 is a glyph without ink, such as a space: it succeeds with an empty outline. The
    // result is built in a local, so a failure leaves out untouched.
    if (size > 0) {
        std::vector<char> data(size);
        if (GetGlyphOutlineW(dc.get(), glyph, kFormat, &metrics, size, data.data(), &identity) == GDI_ERROR ||
            !parseOutline(data, float(font.unitsPerEm), outline))
            return false;
    }
    out = std::move(outline);
    return true;
}

bool hasGlyph(const Font& font, KIVUInt32 glyph) { return glyph < font.glyphCount; }

// The component and its glyph of a composite's glyph id; null past the components.
// A file is added once and stays for the process: taking a private font away
// and adding it again while another font of it lives, or at once after, let
// Wine now and then select nothing for it.
bool addedPrivately(const wchar_t* path) {
    // Shared by all loads and used under the host lock. Paths are compared exactly as given, and a
    // failed add is not recorded, so a later call tries again.
    static std::set<std::wstring> added;
    HostLock lock(hostMutex());
    if (added.count(path)) return true;
    if (AddFontResourceExW(path, FR_PRIVATE, nullptr) == 0) return false;
    added.insert(path);
    return true;
}

// The font of the face at one pixel per font unit, its em square known once
// a first instance is selected; null when GDI selects another face:
// another family, or another face of it installed in the system (a regular
// for a bold), which shows in the PostScript name it selected.
Font* selectFace(const wchar_t* path, const wchar_t* face, const FileFace& file, std::string& refusal) {
    auto* font = new Font;
    font->path = path;
    std::wstring selected;
    // The em is not known yet, so 2048 is a first try. A font with an em of 1000 is made again at
    // 1000, and readFace then replaces the metrics taken at the wrong height.
    font->handle = fontAtHeight(face, file, 2048);
    if (font->handle && readFace(*font, selected) && font->unitsPerEm != 2048 && font->unitsPerEm > 0) {
        DeleteObject(static_cast<HFONT>(font->handle));
        font->handle = fontAtHeight(face, file, font->unitsPerEm);
        // An empty face name makes the check below fail, so a font that could not be read again is
        // not accepted with its old values.
        if (font->handle == nullptr || !readFace(*font, selected)) selected.clear();
    }
    if (font->handle && sameFace(selected.c_str(), face) && font->unitsPerEm > 0 && font->name == file.name) {
        font->style = file.style;
        return font;
    }
    // The message takes the name from the font, so it must be built before destroyFont frees it.
    refusal = font->handle == nullptr ? "no font" : "the face " + font->name;
    destroyFont(font);
    return nullptr;
}

}  // namespace

// Splits an id such as 0x20005 into component 2 and glyph 5. componentGlyph is set even when the
// result is null, and the pointer leads into the font's own vector, so it lasts only as long as
// that is unchanged.
const FontComponent* componentOf(const Font& font, KIVUInt32 glyph, KIVUInt32& componentGlyph) {
    const size_t index = glyph >> 16;
    componentGlyph = glyph & 0xFFFF;
    return index < font.components.size() ? &font.components[index] : nullptr;
}

Font* fontOf(KIVContainer container, const char* procedure) {
    return static_cast<Font*>(hostInstance(container, kFontSignature, procedure));
}

KIVContainer loadFont(const wchar_t* path, const wchar_t* face) {
    if (path == nullptr || face == nullptr) return nullptr;
    FileFace file;
    // The file's weight, style and name must be known before GDI is asked, because selectFace both
    // requests and verifies with them.
    if (!readFileFace(path, file)) {
        reportLine("KIVHost_LoadFont: the file is no TrueType font with a PostScript name");
        return nullptr;
    }
    if (!addedPrivately(path)) {
        reportLine("KIVHost_LoadFont: the font file cannot be added");
        return nullptr;
    }
    std::string refusal;
    Font* font = selectFace(path, face, file, refusal);
    // Under Wine a font just added is now and then not found at the first
    // look; a later look finds it.
    for (DWORD wait = 50; font == nullptr && wait <= 800; wait *= 2) {
        Sleep(wait);
        font = selectFace(path, face, file, refusal);
    }
    if (font == nullptr) {
        reportLine("KIVHost_LoadFont: GDI answers " + refusal + " for " + file.name);
        return nullptr;
    }
    return newHostObject(kFontSignature, {"FZFontDictInterface"}, font, &destroyFont);
}

KIVContainer newCompositeFont(const char* name, const FontComponent* components, KIVInt32 count) {
    // A component index has 16 bits in a glyph id, which limits a composite to 0x10000 components.
    if (name == nullptr || components == nullptr || count <= 0 || count > 0x10000) return nullptr;
    HostLock lock(hostMutex());
    // All components are checked before anything is allocated or retained, so a refusal has
    // nothing to undo. Composites are not accepted as components, which keeps the recursion in the
    // glyph functions one level deep.
    for (KIVInt32 i = 0; i < count; ++i) {
        const Font* component = fontOf(components[i].font, "KIVHost_NewCompositeFont");
        if (component == nullptr || component->composite()) return nullptr;
    }
    auto* font = new Font;
    font->name = name;
    // The composite takes its general metrics and style from component 0, so the order of
    // components matters beyond the glyph ids.
    const Font& first = *fontOf(components[0].font, "KIVHost_NewCompositeFont");
    font->unitsPerEm = first.unitsPerEm;
    font->style = first.style;
    font->ascent = first.ascent;
    font->descent = first.descent;
    font->leading = first.leading;
    for (KIVInt32 i = 0; i < count; ++i) {
        // The copy keeps the caller's matrix and shift but holds its own references, which
        // destroyFont drops again.
        FontComponent held = components[i];
        held.font = retainContainer(held.font);
        held.encoding = held.encoding ? retainContainer(held.encoding) : nullptr;
        font->components.push_back(held);
    }
    return newHostObject(kFontSignature, {"FZFontDictInterface"}, font, &destroyFont);
}

bool setFontName(KIVContainer container, const char* name) {
    HostLock lock(hostMutex());
    Font* font = fontOf(container, "KIVHost_SetFontName");
    if (font == nullptr || name == nullptr) return false;
    font->name = name;
    return true;
}

bool setFontDescriptor(KIVContainer container, KIVInt32 flags) {
    HostLock lock(hostMutex());
    Font* font = fontOf(container, "KIVHost_SetFontDescriptor");
    if (font == nullptr) return false;
    font->descriptor = flags;
    return true;
}

// Only a composite has components, so a TrueType font is refused for any index. The shift is just
// stored; glyphOutline and glyphAdvance apply the component's matrix alone.
bool setBaselineShift(KIVContainer container, KIVInt32 component, float shift) {
    HostLock lock(hostMutex());
    Font* font = fontOf(container, "KIVHost_SetComponentBaselineShift");
    if (font == nullptr || component < 0 || size_t(component) >= font->components.size()) return false;
    font->components[size_t(component)].baselineShift = shift;
    return true;
}

bool setVerticalMetrics(KIVContainer container, float first, float second) {
    HostLock lock(hostMutex());
    Font* font = fontOf(container, "KIVHost_SetFontVerticalMetrics");
    if (font == nullptr) return false;
    font->verticalFirst = first;
    font->verticalSecond = second;
    return true;
}

bool glyphOutline(KIVContainer container, KIVUInt32 glyph, PathData& out, const char* procedure) {
    // A composite calls this function again for its component while the lock is held, so the host
    // mutex must let the same thread lock it twice.
    HostLock lock(hostMutex());
    const Font* font = fontOf(container, procedure);
    if (font == nullptr) return false;
    if (!font->composite()) return hasGlyph(*font, glyph) && trueTypeOutline(*font, glyph, out);
    KIVUInt32 componentGlyph = 0;
    const FontComponent* component = componentOf(*font, glyph, componentGlyph);
    PathData outline;
    if (component == nullptr || !glyphOutline(component->font, componentGlyph, outline, procedure))
        return false;
    // Each component's outline is already divided by its own unitsPerEm, so components with
    // different em squares fit together before the matrix is applied.
    out = transformed(outline, &component->matrix);
    return true;
}

bool glyphAdvance(KIVContainer container, KIVUInt32 glyph, float& ax, float& ay, const char* procedure) {
    HostLock lock(hostMutex());
    const Font* font = fontOf(container, procedure);
    if (font == nullptr) return false;
    if (font->composite()) {
        KIVUInt32 componentGlyph = 0;
        const FontComponent* component = componentOf(*font, glyph, componentGlyph);
        float width = 0, unused = 0;
        if (component == nullptr || !glyphAdvance(component->font, componentGlyph, width, unused, procedure))
            return false;
        // A component's advance is horizontal, with y at 0, so only a and b of the matrix matter.
        ax = component->matrix.a * width;
        ay = component->matrix.b * width;
        return true;
    }
    if (!hasGlyph(*font, glyph)) return false;
    FontDC dc(font->handle);
    ABC widths{};
    if (dc.get() == nullptr || !GetCharABCWidthsI(dc.get(), glyph, 1, nullptr, &widths)) return false;
    // The advance is the sum of the left bearing, ink width and right bearing. The bearings may be
    // negative and abcB is unsigned, hence the cast: -50 + 1100 - 26 is 1024, or 0.5 in an em of
    // 2048.
    ax = float(widths.abcA + int(widths.abcB) + widths.abcC) / float(font->unitsPerEm);
    ay = 0;
    return true;
}

KIVUInt32 glyphOfCode(Font& font, KIVUInt32 code) {
    // GDI is asked with a single UTF-16 unit here, so characters above 0xFFFF answer 0, as do
    // composites, whose components glyphOfCharacter asks one by one.
    if (font.composite() || code > 0xFFFF) return 0;
    FontDC dc(font.handle);
    const WCHAR unit = WCHAR(code);
    WORD glyph = 0xFFFF;
    // The flag makes GDI mark a missing character with 0xFFFF; without it the font's default glyph
    // would come back and look like a match.
    if (dc.get() == nullptr || GetGlyphIndicesW(dc.get(), &unit, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != 1)
        return 0;
    return glyph == 0xFFFF ? 0 : glyph;
}

bool codeOfGlyph(Font& font, KIVUInt32 glyph, KIVUInt32& code) {
    if (font.composite()) {
        KIVUInt32 componentGlyph = 0;
        const FontComponent* component = componentOf(font, glyph, componentGlyph);
        Font* inner = component ? fontOf(component->font, "FZTranslatorTranslateGlyphIDProc") : nullptr;
        return inner && codeOfGlyph(*inner, componentGlyph, code);
    }
    // The reverse map is built at the first question and kept. The flag is set before the work, so
    // a failed read leaves the map empty and is not repeated.
    if (!font.codesRead) {
        font.codesRead = true;
        FontDC dc(font.handle);
        const DWORD size = dc.get() ? GetFontUnicodeRanges(dc.get(), nullptr) : 0;
        std::vector<char> block(size);
        auto* set = reinterpret_cast<GLYPHSET*>(block.data());
        if (size && GetFontUnicodeRanges(dc.get(), set)) {
            for (DWORD r = 0; r < set->cRanges; ++r) {
                std::vector<WCHAR> codes(set->ranges[r].cGlyphs);
                std::vector<WORD> glyphs(codes.size());
                // A range with wcLow 0x41 and three glyphs stands for the codes 0x41, 0x42 and
                // 0x43.
                for (size_t i = 0; i < codes.size(); ++i) codes[i] = WCHAR(set->ranges[r].wcLow + i);
                if (codes.empty() ||
                    GetGlyphIndicesW(dc.get(), codes.data(), int(codes.size()), glyphs.data(),
                                     GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
                    continue;
                // emplace keeps an existing entry, so a glyph shared by several characters answers
                // with the lowest: if U+0020 and U+00A0 use one glyph, the code is U+0020.
                for (size_t i = 0; i < codes.size(); ++i)
                    if (glyphs[i] != 0xFFFF) font.codeOfGlyph.emplace(glyphs[i], codes[i]);  // ranges ascend
            }
        }
    }
    const auto found = font.codeOfGlyph.find(glyph);
    if (found == font.codeOfGlyph.end()) return false;
    code = found->second;
    return true;
}

}  // namespace kivhost
