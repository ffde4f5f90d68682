/*
 * Supplies the embedded font for a host font dictionary and writing direction, making it on first
 * use and finding it in the movie's cache afterwards. A new font gets its name, style and metrics
 * from the dictionary, scaled to the em square of its tag version. It also holds references that
 * keep the dictionary alive as long as needed.
 */
#include "TextFonts.h"

#include "swf/SwfAnimation.h"
#include "swf/SwfFont.h"
#include "swf/SwfFrame.h"
#include "vantryport/SWFGraphicsPort.h"

#include <cmath>

namespace vantry {
namespace {

using KIV_T_MT::CFZFontDict;

constexpr size_t kSubsetTagLength = 7;
constexpr std::uint32_t kTextFontFlags = 0x64;  // small text, wide codes, layout
constexpr KIVInt32 kStyleItalic = 1, kStyleBold = 2;
constexpr double kSmallEm = 1024, kLargeEm = 20480;
constexpr int kLargeEmFontVersion = 3;
constexpr KIVInt32 kUnicodeEncoding = 13;

// A counted reference on the dictionary a cache key names.
class DictionaryKey final : public swf::SwfHostObject {
public:
    explicit DictionaryKey(const CFZFontDict& dictionary) : dictionary_(dictionary) {}

private:
    CFZFontDict dictionary_;
};

// What a font attached to its host font holds: the dictionary, an instance of
// it at the identity, and a translator from Unicode (none when the host
// cannot make one).
class HostFont final : public swf::SwfHostObject {
public:
    explicit HostFont(const CFZFontDict& dictionary)
        : dictionary_(dictionary), instance_(dictionary, &kIdentity) {
        // A host error here is swallowed and leaves the translator empty; the font stays usable
        // without it.
        try {
            translator_ = KIV_T_MT::NewFZTranslator(KIV_T_MT::NewFZPredefinedEncoding(kUnicodeEncoding), dictionary);
        } catch (const CKIVError&) {
        }
    }

private:
    static constexpr KIVMatrix kIdentity{1, 0, 0, 1, 0, 0};
    CFZFontDict dictionary_;
    KIV_T_MT::CFZFontInstance instance_;
    KIV_T_MT::FZObjectRef translator_;
};

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string WithoutSubsetTag(std::string_view name) {
    // "ABCDEF+Serif" becomes "Serif". A bare "ABCDEF+" is kept whole, since nothing would be left
    // of it.
    if (name.size() <= kSubsetTagLength || name[kSubsetTagLength - 1] != '+') return std::string(name);
    for (size_t i = 0; i + 1 < kSubsetTagLength; ++i)
        if (!isCapital(name[i])) return std::string(name);
    return std::string(name.substr(kSubsetTagLength));
}

double EmOf(const swf::SwfFont& font) {
    return font.fontTagVersion == kLargeEmFontVersion ? kLargeEm : kSmallEm;
}

swf::SwfFont& FontForRun(SWFGraphicsPort& port, const CFZFontDict& dictionary, bool vertical, bool runHasCodes) {
    auto& cache = port.movie()->fontCaches[vertical ? 1 : 0];
    // A cached font is returned as it is: runHasCodes matters just for the run that creates it.
    if (const auto found = cache.find(dictionary.get()); found != cache.end()) return *found->second;
    swf::SwfFont* font = port.defineInMovie() ? port.movie()->NewFont() : port.frame()->NewFont();
    if (!runHasCodes) font->SetFontDict(std::make_unique<HostFont>(dictionary));
    const KIV_T_MT::KIVStringAtom name = dictionary.GetFontName();
    // A null name becomes an empty one, as a string view cannot be built from null.
    font->SetName(WithoutSubsetTag(name.c_str() ? name.c_str() : ""));
    const KIVInt32 style = dictionary.GetStyle();
    font->fontFlags = kTextFontFlags | (style & kStyleItalic ? swf::SwfFont::kItalic : 0) |
                      (style & kStyleBold ? swf::SwfFont::kBold : 0);
    const CFZFontDict::Metrics metrics = dictionary.GetHorizontalMetrics();
    const double em = EmOf(*font);
    // The metrics are fractions of the em: an ascent of 0.75 gives 768 at 1024 and 15360 at 20480.
    // The ascent loses its sign, while descent and leading keep theirs.
    font->ascent = float(std::fabs(metrics.ascent) * em);
    font->descent = float(metrics.descent * em);
    font->leading = float(metrics.leading * em);
    font->BeginDefinition();
    // The cache is keyed by the dictionary's address. This reference keeps the address from being
    // reused for another dictionary while the font holds it.
    font->KeepCacheKey(std::make_unique<DictionaryKey>(dictionary));
    // Entered last, so a font whose setup threw is not found by a later run.
    cache[dictionary.get()] = font;
    return *font;
}

}  // namespace vantry
