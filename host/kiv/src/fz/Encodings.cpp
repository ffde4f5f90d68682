// The predefined Unicode encoding (13, UTF-16 big-endian) with its character
// map, and translators between it and a font's glyphs through the font's cmap.
#include "FontServices.h"
#include "Fonts.h"
#include "core/Atoms.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/FZLists.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_fz.h"

namespace kivhost {
namespace {

// The signature tells the three kinds of object apart: a row looks its container up under its own
// signature, so a translator passed as an encoding is refused with "invalid container".
constexpr const char* kEncodingSignature = "FZHostEncoding";
constexpr const char* kCMapSignature = "FZHostCMap";
constexpr const char* kTranslatorSignature = "FZHostTranslator";
constexpr const char* kUnicodeCMapName = "UniKIV-UTF16-H";

struct CMap {
    std::string name;
};

struct Encoding {
    KIVInt32 predefined = kFZEncodingUnicode;
    // The encoding's own reference to the map made along with it; getCMap lends it out.
    KIVContainer cmap = nullptr;  // held
};

// Holds a reference to each of its two containers, so the client may release its own right after
// newTranslator.
struct Translator {
    KIVContainer encoding = nullptr, font = nullptr;  // held
};

void KIV_CALL destroyCMap(void* instance) { delete static_cast<CMap*>(instance); }

void KIV_CALL destroyEncoding(void* instance) {
    auto* encoding = static_cast<Encoding*>(instance);
    // Dropped before the delete, since the handle is read from the record itself.
    dropContainer(encoding->cmap);
    delete encoding;
}

void KIV_CALL destroyTranslator(void* instance) {
    auto* translator = static_cast<Translator*>(instance);
    dropContainer(translator->encoding);
    dropContainer(translator->font);
    delete translator;
}

KIVErr KIV_CALL newFromPreDefEncoding(KIVContainer* out, KIVInt32 which) {
    static const char* procedure = "FZEncodingNewFromPreDefEncodingProc";
    // Cleared before any check, so a refused call leaves null and not an old handle.
    if (out) *out = nullptr;
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    if (which != kFZEncodingUnicode) return hostError(HostErrorCode::Unsupported, procedure);
    auto* encoding = new Encoding;
    // The new map's first reference passes straight to the encoding: no retain here, and
    // destroyEncoding gives it back.
    encoding->cmap =
        newHostObject(kCMapSignature, {"FZCMapInterface"}, new CMap{kUnicodeCMapName}, &destroyCMap);
    *out = newHostObject(kEncodingSignature, {"FZEncodingInterface"}, encoding, &destroyEncoding);
    return nullptr;
}

// The map is borrowed: no reference is added, so it lives only as long as something holds the
// encoding or the map.
KIVErr KIV_CALL getCMap(KIVContainer encoding, KIVContainer* cmap) {
    return queryInstance<Encoding>(encoding, kEncodingSignature, "FZEncodingGetCMapProc", cmap,
                                   [&](const Encoding& e) { *cmap = e.cmap; });
}

KIVErr KIV_CALL getWhichPreDefined(KIVContainer encoding, KIVInt32* which) {
    return queryInstance<Encoding>(encoding, kEncodingSignature, "FZEncodingGetWhichPreDefinedProc", which,
                                   [&](const Encoding& e) { *which = e.predefined; });
}

// The name comes as an atom that the client deletes after use, as the tests do.
KIVErr KIV_CALL getCMapName(KIVContainer cmap, KIVAtom* name) {
    if (name) *name = nullptr;
    return queryInstance<CMap>(cmap, kCMapSignature, "FZCMapGetNameProc", name,
                               [&](const CMap& c) { *name = clientAtom(c.name); });
}

KIVErr KIV_CALL newTranslator(KIVContainer* out, KIVContainer encoding, KIVContainer font) {
    static const char* procedure = "FZTranslatorNewTranslatorProc";
    if (out) *out = nullptr;
    // Held from the checks to the retains, so neither container can go away in between.
    HostLock lock(hostMutex());
    // A wrong encoding and a wrong font give the same error, and both are judged before a missing
    // out pointer.
    if (hostInstance(encoding, kEncodingSignature, procedure) == nullptr ||
        fontOf(font, procedure) == nullptr)
        return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    // The members are filled in the order they are declared: encoding, then font.
    auto* translator = new Translator{retainContainer(encoding), retainContainer(font)};
    *out = newHostObject(kTranslatorSignature, {"FZTranslatorInterface"}, translator, &destroyTranslator);
    return nullptr;
}

// Binds queryInstance to translators for the four rows below, which then run under the host lock.
template <typename Answer>
KIVErr query(KIVContainer translator, const char* procedure, bool hasOut, Answer answer) {
    return queryInstance<Translator>(translator, kTranslatorSignature, procedure, hasOut, answer);
}

// Lent without a new reference, as is the font below; the translator keeps both alive.
KIVErr KIV_CALL getEncoding(KIVContainer translator, KIVContainer* encoding) {
    return query(translator, "FZTranslatorGetEncodingProc", encoding,
                 [&](const Translator& t) { *encoding = t.encoding; });
}

KIVErr KIV_CALL getFont(KIVContainer translator, KIVContainer* font) {
    return query(translator, "FZTranslatorGetFontProc", font, [&](const Translator& t) { *font = t.font; });
}

// Reads one character from the front of the bytes and reports how many it used, so a client can
// step through a string. A code the font lacks is no error.
KIVErr KIV_CALL translateEncoding(KIVContainer translator, const KIVUInt8* bytes, KIVInt32 count,
                                  KIVUInt32* glyph, KIVInt32* used) {
    static const char* procedure = "FZTranslatorTranslateEncodingProc";
    // Null bytes are accepted only with a count of zero or less, where nothing is read.
    return query(translator, procedure, glyph && used && (bytes || count <= 0), [&](const Translator& t) {
        *glyph = 0;
        *used = 0;
        // Less than one code unit: glyph 0 and 0 bytes used, without an error.
        if (count < 2) return;
        const KIVUInt32 unit = KIVUInt32(bytes[0]) << 8 | bytes[1];
        KIVUInt32 code = unit;
        *used = 2;
        // A high surrogate joins with the next unit only if four bytes are there and that unit is
        // a low surrogate. D8 3D DE 00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 with 4 bytes
        // used. Otherwise the first unit is looked up alone and 2 bytes are used.
        if (unit >= 0xD800 && unit < 0xDC00 && count >= 4) {
            const KIVUInt32 low = KIVUInt32(bytes[2]) << 8 | bytes[3];
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                *used = 4;
            }
        }
        *glyph = glyphOfCode(*fontOf(t.font, procedure), code);
    });
}

KIVErr KIV_CALL translateGlyphID(KIVContainer translator, KIVUInt32 glyph, KIVUInt8* bytes, KIVInt32 capacity,
                                 KIVInt32* length) {
    static const char* procedure = "FZTranslatorTranslateGlyphIDProc";
    return query(translator, procedure, length, [&](const Translator& t) -> KIVErr {
        *length = 0;
        KIVUInt32 code = 0;
        // A glyph without a code succeeds with length 0. This comes before the buffer check, so a
        // missing or short buffer is refused only when there are bytes to write.
        if (!codeOfGlyph(*fontOf(t.font, procedure), glyph, code)) return nullptr;
        if (bytes == nullptr || capacity < 2) return hostError(HostErrorCode::InvalidArgument, procedure);
        // High byte first: code 0x41 is written as 00 41.
        bytes[0] = KIVUInt8(code >> 8);
        bytes[1] = KIVUInt8(code);
        *length = 2;
        return nullptr;
    });
}

}  // namespace

// The second string of each row is the full name its function also gives in errors, so the two
// must change together.
void registerEncodingInterfaces() {
    registerHostInterface<FZEncodingInterfaceList>(
        "FZEncodingInterface",
        {
            {"NewFromPreDefEncoding", "FZEncodingNewFromPreDefEncodingProc", &newFromPreDefEncoding},
            {"GetWhichPreDefined", "FZEncodingGetWhichPreDefinedProc", &getWhichPreDefined},
            {"GetCMap", "FZEncodingGetCMapProc", &getCMap},
        });
    registerHostInterface<FZCMapInterfaceList>("FZCMapInterface",
                                               {{"GetName", "FZCMapGetNameProc", &getCMapName}});
    registerHostInterface<FZTranslatorInterfaceList>(
        "FZTranslatorInterface",
        {
            {"NewTranslator", "FZTranslatorNewTranslatorProc", &newTranslator},
            {"GetEncoding", "FZTranslatorGetEncodingProc", &getEncoding},
            {"GetFont", "FZTranslatorGetFontProc", &getFont},
            {"TranslateEncoding", "FZTranslatorTranslateEncodingProc", &translateEncoding},
            {"TranslateGlyphID", "FZTranslatorTranslateGlyphIDProc", &translateGlyphID},
        });
}

}  // namespace kivhost
