/*
 * Turns the fonts a document describes into host fonts and keeps them by name until the book is
 * destroyed. named() looks in fonts_ first; on a miss it loads a TrueType face or builds a
 * composite from other named fonts, applies the description's extras, and adds the translator and
 * instance that shaping needs. runFont() puts functions for glyphs and advances on top and keeps
 * them in runFonts_. Those functions use the book's containers without owning them, so they must
 * not be called once the book is gone. named() reports trouble by exception, runFont() by a null
 * pointer.
 */
#include "hostdoc/FontBook.h"

#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_fz.h"

#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace hostdoc {
namespace {

// A relative font file is the document folder's, else one of Windows' fonts.
std::filesystem::path fontPath(const Document& document, const std::string& file) {
    // The name is UTF-8; a path made straight from the narrow string would be read in the Windows
    // code page.
    std::filesystem::path path = std::filesystem::u8path(file);
    if (path.is_absolute()) return path;
    if (!document.folder.empty() && std::filesystem::exists(document.folder / path))
        return document.folder / path;
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    // Whether the file exists is not asked here; a missing one shows when loaded() gets no font.
    return std::filesystem::path(windows) / L"Fonts" / path;
}

// A missing key and a value that is no text both give "", so callers have one case to test.
std::string textOf(const JsonValue& description, const char* key) {
    const JsonValue* value = description.find(key);
    return value && value->isString() ? value->string : "";
}

// Checks only that the value is an array, not what it holds; "composite" comes through here with
// objects as entries.
const JsonValue* numbers(const JsonValue& description, const char* key) {
    const JsonValue* value = description.find(key);
    return value && value->isArray() ? value : nullptr;
}

// What the document says of a font beyond its outlines: its descriptor flags,
// each component's baseline shift, its vertical metrics and the glyphs it
// will not have written as live text.
void describeFurther(KIVContainer font, const JsonValue& description) {
    if (const JsonValue* flags = description.find("descriptor"); flags && flags->isNumber())
        KIVHost_SetFontDescriptor(font, KIVInt32(flags->number));
    // k is also the component's index in the host font, because composite() adds one component for
    // each part in the same order.
    if (const JsonValue* parts = numbers(description, "composite"))
        for (std::size_t k = 0; k < parts->items.size(); ++k)
            if (const JsonValue* shift = parts->items[k].find("baselineShift"); shift && shift->isNumber())
                KIVHost_SetComponentBaselineShift(font, KIVInt32(k), float(shift->number));
    if (const JsonValue* vertical = numbers(description, "verticalMetrics"); vertical && vertical->items.size() == 2)
        KIVHost_SetFontVerticalMetrics(font, float(vertical->items[0].number), float(vertical->items[1].number));
    if (const JsonValue* refused = numbers(description, "notLiveText")) {
        std::vector<KIVUInt32> glyphs;
        for (const JsonValue& glyph : refused->items) glyphs.push_back(KIVUInt32(glyph.number));
        KIVHost_SetLiveTextRefusals(font, glyphs.data(), KIVInt32(glyphs.size()));
    }
}

}  // namespace

FontBook::FontBook(KIVAcquireProc acquire, const Document& document)
    : acquire_(acquire), document_(document) {}

FontBook::~FontBook() {
    const auto release = proc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc");
    // The instance and translator were made from the font, so they go before it. Either can be
    // null when named() stopped after storing the entry.
    for (auto& [name, font] : fonts_)
        for (KIVContainer held : {font.instance, font.translator, font.font})
            if (held) release(held);
}

// Never returns null, so callers can call the result at once. The cast is unchecked: Procedure has
// to be the type that belongs to fullName.
template <typename Procedure>
Procedure FontBook::proc(const char* interfaceName, const char* fullName) const {
    auto procedure = reinterpret_cast<Procedure>(acquire_(interfaceName, "", fullName));
    if (procedure == nullptr) throw std::runtime_error(std::string("the host offers no ") + fullName);
    return procedure;
}

// {"file", "face", "psName"}: the face of a TrueType file, under the document's
// name for it when one is given.
KIVContainer FontBook::loaded(const std::string& name, const JsonValue& description) {
    const std::string file = textOf(description, "file"), face = textOf(description, "face");
    if (file.empty() || face.empty())
        throw std::runtime_error("font " + name + " needs a \"file\" and a \"face\"");
    // The face is no path; the path class only serves to turn UTF-8 into wide characters.
    const std::wstring wideFace = std::filesystem::u8path(face).wstring();
    KIVContainer font = KIVHost_LoadFont(fontPath(document_, file).wstring().c_str(), wideFace.c_str());
    if (font == nullptr) throw std::runtime_error("font " + name + " cannot be opened as " + face);
    return font;
}

// {"composite": [{"font", "matrix", "encoding", "centreH", "centreV"}], "psName"}:
// components are fonts of the document; an "encoding" gives the component the
// Unicode encoding.
KIVContainer FontBook::composite(const std::string& name, const JsonValue& description) {
    // Only for descriptions that have the key, which named() has checked; the pointer is used
    // without a test.
    const JsonValue& parts = *description.find("composite");
    if (!parts.isArray() || parts.items.empty())
        throw std::runtime_error("font " + name + " has no components the painter can make");
    const auto newEncoding = proc<FZEncodingNewFromPreDefEncodingProc>("FZEncodingInterface",
                                                                       "FZEncodingNewFromPreDefEncodingProc");
    const auto release = proc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc");
    std::vector<KIVHostFontComponent> components;
    // The font holds its components' encodings; these references go in any case.
    struct Encodings {
        KIVReleaseContainerProc release;
        std::vector<KIVContainer> held;
        ~Encodings() {
            for (KIVContainer encoding : held) release(encoding);
        }
    } encodings{release, {}};
    for (const JsonValue& part : parts.items) {
        const std::string componentName = textOf(part, "font");
        const auto found = document_.resources.fonts.find(componentName);
        // Refusing composites as components keeps the recursion through named() one level deep and
        // rules out a font that contains itself.
        if (found == document_.resources.fonts.end() || found->second.find("composite"))
            throw std::runtime_error("font " + name + " names no TrueType font of the document");
        // The component font is stored in fonts_ and only lent here. The identity matrix stays
        // unless the part gives exactly six numbers.
        KIVHostFontComponent component{named(componentName).font, {1, 0, 0, 1, 0, 0}, nullptr, 0, 0};
        if (const JsonValue* m = part.find("matrix"); m && m->items.size() == 6)
            component.matrix = {float(m->items[0].number), float(m->items[1].number),
                                float(m->items[2].number), float(m->items[3].number),
                                float(m->items[4].number), float(m->items[5].number)};
        // A null result means success. Only the key's presence counts, not its value. Held
        // encodings are released when the function ends, also when a later part throws.
        if (part.find("encoding") && newEncoding(&component.encoding, kFZEncodingUnicode) == nullptr)
            encodings.held.push_back(component.encoding);
        const JsonValue* h = part.find("centreH");
        const JsonValue* v = part.find("centreV");
        component.centreH = h && h->boolean ? 1 : 0;
        component.centreV = v && v->boolean ? 1 : 0;
        components.push_back(component);
    }
    const std::string psName = textOf(description, "psName");
    KIVContainer font = KIVHost_NewCompositeFont(psName.empty() ? name.c_str() : psName.c_str(),
                                                 components.data(), KIVInt32(components.size()));
    if (font == nullptr) throw std::runtime_error("font " + name + " cannot be made of its components");
    return font;
}

const FontBook::Font& FontBook::named(const std::string& name) {
    if (auto found = fonts_.find(name); found != fonts_.end()) return found->second;
    const auto described = document_.resources.fonts.find(name);
    if (described == document_.resources.fonts.end()) throw std::runtime_error("unknown font " + name);
    const JsonValue& description = described->second;
    Font font;
    const bool isComposite = description.find("composite") != nullptr;
    font.font = isComposite ? composite(name, description) : loaded(name, description);
    Font& kept = fonts_.emplace(name, font).first->second;  // released with the book from here on
    if (isComposite) {
        const JsonValue& first = description.find("composite")->items.front();
        // composite() has already made this component, so the call only finds it in fonts_, and it
        // has refused an empty list, so front() exists.
        kept.face = named(textOf(first, "font")).face;
    } else {
        kept.face = textOf(description, "face");
    }
    const std::string psName = textOf(description, "psName");
    // A composite received its name when it was made; a TrueType font without a psName keeps the
    // name it has.
    if (!isComposite && !psName.empty()) KIVHost_SetFontName(kept.font, psName.c_str());
    describeFurther(kept.font, description);
    kept.description = std::string(isComposite ? "composite " : "font ") + name;

    KIVContainer encoding = nullptr;
    proc<FZEncodingNewFromPreDefEncodingProc>("FZEncodingInterface", "FZEncodingNewFromPreDefEncodingProc")(
        &encoding, kFZEncodingUnicode);
    // Without an encoding there is no translator, and the check at the end turns that into an
    // exception.
    if (encoding) {
        proc<FZTranslatorNewTranslatorProc>("FZTranslatorInterface", "FZTranslatorNewTranslatorProc")(
            &kept.translator, encoding, kept.font);
        proc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(encoding);
    }
    proc<FZFontInstanceNewFontInstanceProcV3>(
        "FZFontInstanceInterface", "FZFontInstanceNewFontInstanceProcV3")(&kept.instance, kept.font, nullptr);
    float ascent = 0, descent = 0, leading = 0;
    // On an error the ascent keeps its initial value. Descent and leading are only there because
    // the call fills them.
    if (proc<FZFontDictGetHorizontalMetricsProc>("FZFontDictInterface", "FZFontDictGetHorizontalMetricsProc")(
            kept.font, &ascent, &descent, &leading) == nullptr)
        kept.ascent = ascent;
    if (kept.translator == nullptr || kept.instance == nullptr)
        throw std::runtime_error("font " + name + " cannot be shaped");
    return kept;
}

const RunFont* FontBook::runFont(const std::string& name) {
    if (name.empty()) return nullptr;
    auto found = runFonts_.find(name);
    if (found == runFonts_.end()) {
        std::optional<RunFont> made;
        try {
            // If this throws, made stays empty and is stored all the same, so a font that cannot
            // be made is tried once and answered with null from then on.
            made = shaper(named(name));
        } catch (const std::runtime_error&) {
        }
        found = runFonts_.emplace(name, std::move(made)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// The host's answers; a glyph the font lacks, or a refused row, is glyph 0
// without advance. Host errors are dropped: shaping is the painter's own guess.
RunFont FontBook::shaper(const Font& font) const {
    const auto toGlyph =
        proc<FZTranslatorTranslateEncodingProc>("FZTranslatorInterface", "FZTranslatorTranslateEncodingProc");
    const auto width =
        proc<FZFontInstanceGetWidthProc>("FZFontInstanceInterface", "FZFontInstanceGetWidthProc");
    const auto dropError = proc<KIVErrorReleaseProc>("KIVErrorInterface", "KIVErrorReleaseProc");
    RunFont shaping;
    shaping.ascent = font.ascent;
    shaping.glyphOf = [toGlyph, dropError, translator = font.translator](std::uint32_t code) {
        KIVUInt8 bytes[4];
        KIVInt32 count = 2;
        // The translator gets UTF-16 with the high byte first: U+0041 becomes 00 41.
        if (code < 0x10000) {
            bytes[0] = KIVUInt8(code >> 8);
            bytes[1] = KIVUInt8(code);
        } else {
            // Codes from 0x10000 up take a surrogate pair. For U+1F600 the rest is 0xF600: its
            // upper bits 0x3D give D83D, its low ten bits 0x200 give DE00, so the bytes are D8 3D
            // DE 00.
            const std::uint32_t high = 0xD800 + ((code - 0x10000) >> 10),
                                low = 0xDC00 + ((code - 0x10000) & 0x3FF);
            bytes[0] = KIVUInt8(high >> 8);
            bytes[1] = KIVUInt8(high);
            bytes[2] = KIVUInt8(low >> 8);
            bytes[3] = KIVUInt8(low);
            count = 4;
        }
        KIVUInt32 glyph = 0;
        KIVInt32 used = 0;
        if (KIVErr error = toGlyph(translator, bytes, count, &glyph, &used)) {
            dropError(error);
            // The type is spelled out because both returns of the lambda must have the same one.
            return std::uint32_t(0);
        }
        return std::uint32_t(glyph);
    };
    shaping.advanceOf = [width, dropError, instance = font.instance](std::uint32_t glyph) {
        float ax = 0, ay = 0;
        if (KIVErr error = width(instance, glyph, &ax, &ay)) {
            dropError(error);
            return 0.0;
        }
        // Only the horizontal advance is used; ay is there for the call.
        return double(ax);
    };
    return shaping;
}

}  // namespace hostdoc
