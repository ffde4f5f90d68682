// The host's fonts over the binding host's font engine: one host font per
// font-engine font, held while the service lives, and font instances that
// read advances through the engine's own instance at the text's matrix.
#include "HostFonts.h"

#include "BindingHost.h"
#include "HostImplementations.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_fz.h"
#include "lintel/CTSUnknown.h"
#include "lintel/GRUser.h"
#include "lintel/IHostFonts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace lintel {
namespace {

// The technology value GetFontType reports as kCompositeHostFont; other values pass through as the
// host gave them.
constexpr KIVInt32 kCompositeTechnology = 4;

// Looks a procedure up by name on each call and returns null when there is no acquire procedure.
// The cast is unchecked, so Procedure has to be the type that fullName spells.
template <class Procedure>
Procedure engineProc(const char* interfaceName, const char* row, const char* fullName) {
    const KIVAcquireProc acquire = GRUser::Instance()->GetAcquireProc();
    return acquire ? reinterpret_cast<Procedure>(acquire(interfaceName, row, fullName)) : nullptr;
}

// Takes over an error the caller has no use for and gives it back to the host; null means success
// and needs nothing.
void dropError(KIVErr error) {
    if (!error) return;
    if (auto release = bindingHostProc<decltype(&KIVHost_ErrorRelease)>("KIVHost_ErrorRelease")) release(error);
}

// Length of the vector the matrix makes of a unit step in y. {12, 0, 0, 12} gives 12, and so does
// the quarter turn {0, 12, -12, 0}, so rotation leaves the scale alone.
double yScaleOf(const TSMatrix& m) { return std::hypot(m.c, m.d); }

class FontService;

// Answers from the facts read when the service first met the font, so later changes in the engine
// don't show here. The service owns it.
class HostFont final : public IHostFont {
public:
    HostFont(FontService& service, KIVContainer font, const KIVHostFontFacts& facts)
        : service_(service), font_(font), facts_(facts) {}

    std::int32_t GetFontType() const override {
        return facts_.technology == kCompositeTechnology ? kCompositeHostFont : facts_.technology;
    }
    TSString GetName(std::int32_t) const override { return TSString::FromUTF8(facts_.name); }
    const IHostFont* GetComponentFont(std::uint32_t glyph) const override;
    KIVContainer GetFontEngineFont() const override { return font_; }
    bool GetLogFont(LOGFONTW& out) const override {
        // An empty face name means no GDI description, and out is left untouched.
        if (facts_.face[0] == 0) return false;
        out = LOGFONTW{};
        std::copy(std::begin(facts_.face), std::end(facts_.face), out.lfFaceName);
        out.lfFaceName[LF_FACESIZE - 1] = 0;
        out.lfCharSet = DEFAULT_CHARSET;
        // A negative height asks GDI for the em height instead of the cell height: 2048 units give
        // -2048. The floor of 1 keeps out 0, which GDI takes as its default height.
        out.lfHeight = -std::max<LONG>(facts_.unitsPerEm, 1);
        return true;
    }
    // The facts are for size 1, so they scale directly with the size; the descent comes out
    // positive below the baseline.
    bool GetAscentDescent(double size, double& ascent, double& descent) const override {
        ascent = facts_.ascent * size;
        descent = facts_.descent * size;
        return true;
    }
private:
    FontService& service_;
    KIVContainer font_;  // held by the service
    KIVHostFontFacts facts_;
};

// A font at one text matrix. It keeps a reference to its HostFont, so the caller must delete it
// before the service goes away.
class FontInstance final : public IHostFontInstance {
public:
    FontInstance(const HostFont& font, const TSMatrix& matrix) : font_(font), matrix_(matrix) {
        auto make = engineProc<FZFontInstanceNewFontInstanceProcV3>("FZFontInstanceInterface", "NewFontInstance",
                                                                     "FZFontInstanceNewFontInstanceProcV3");
        width_ = engineProc<FZFontInstanceGetWidthProc>("FZFontInstanceInterface", "GetWidth",
                                                        "FZFontInstanceGetWidthProc");
        release_ = engineProc<FZBaseReleaseProc>("FZBaseInterface", "Release", "FZBaseReleaseProc");
        // The translation is dropped: advances and bounds here are relative to the glyph's origin.
        const KIVMatrix at{float(matrix.a), float(matrix.b), float(matrix.c), float(matrix.d), 0, 0};
        // All three procedures must be there before an instance is made, so a made instance can be
        // measured and released without further null checks.
        if (make && width_ && release_) dropError(make(&instance_, font.GetFontEngineFont(), &at));
        // Read now: the document may give them after the host font was first made.
        KIVHostFontFacts facts{};
        auto read = bindingHostProc<decltype(&KIVHost_GetFontFacts)>("KIVHost_GetFontFacts");
        if (read && read(font.GetFontEngineFont(), &facts))
            verticalFirst_ = facts.verticalFirst, verticalSecond_ = facts.verticalSecond;
    }
    ~FontInstance() override {
        if (instance_) release_(instance_);
    }
    bool made() const { return instance_ != nullptr; }

    std::uint32_t GetGlyph(char32_t character) const override {
        auto glyphOf = bindingHostProc<decltype(&KIVHost_GlyphOfCode)>("KIVHost_GlyphOfCode");
        return glyphOf ? glyphOf(font_.GetFontEngineFont(), KIVUInt32(character)) : 0;
    }
    void GetAdvance(std::uint32_t glyph, double& ax, double& ay) const override {
        float x = 0, y = 0;
        // width_ and instance_ are set here because NewFontInstance hands out made instances only.
        // A failed call gives a zero advance, not half-written values.
        if (KIVErr error = width_(instance_, glyph, &x, &y)) {
            dropError(error);
            x = y = 0;
        }
        ax = x, ay = y;
    }
    // Maps the four corners of the size-1 box and takes their extremes, since a turn or skew can
    // move any corner to the edge. Under {0, 12, -12, 0}, x 0 to 0.5 and y 0 to 0.75 become x -9
    // to 0 and y 0 to 6.
    void GetBounds(std::uint32_t glyph, double (&box)[4]) const override {
        box[0] = box[1] = box[2] = box[3] = 0;
        auto bounds = bindingHostProc<decltype(&KIVHost_GetGlyphBounds)>("KIVHost_GetGlyphBounds");
        float unit[4] = {};
        if (!bounds || !bounds(font_.GetFontEngineFont(), glyph, unit)) return;
        bool first = true;
        for (const float x : {unit[0], unit[2]})
            for (const float y : {unit[1], unit[3]}) {
                const double px = matrix_.a * x + matrix_.c * y, py = matrix_.b * x + matrix_.d * y;
                // The first corner seeds the box; starting from zero would pull the origin into
                // boxes that don't touch it.
                if (first) box[0] = box[2] = px, box[1] = box[3] = py;
                box[0] = std::min(box[0], px), box[1] = std::min(box[1], py);
                box[2] = std::max(box[2], px), box[3] = std::max(box[3], py);
                first = false;
            }
    }
    void GetVerticalMetrics(double& first, double& second) const override {
        first = verticalFirst_ * yScaleOf(matrix_);
        second = verticalSecond_ * yScaleOf(matrix_);
    }

private:
    const HostFont& font_;
    TSMatrix matrix_;
    KIVContainer instance_ = nullptr;
    FZFontInstanceGetWidthProc width_ = nullptr;
    FZBaseReleaseProc release_ = nullptr;
    double verticalFirst_ = 0, verticalSecond_ = 0;
};

// Keeps one HostFont for each container and one reference on that container, so the pointer used
// as key stays valid while it is in the map.
class FontService final : public CTSUnknown<IHostFontService> {
public:
    using CTSUnknown::CTSUnknown;
    // Gives back the one reference GetHostFont took for each entry.
    ~FontService() override {
        auto release = engineProc<FZBaseReleaseProc>("FZBaseInterface", "Release", "FZBaseReleaseProc");
        for (auto& [container, font] : fonts_)
            if (release) release(container);
    }

    const IHostFont* GetHostFont(KIVContainer font) override {
        if (font == nullptr) return nullptr;
        if (const auto known = fonts_.find(font); known != fonts_.end()) return known->second.get();
        auto facts = bindingHostProc<decltype(&KIVHost_GetFontFacts)>("KIVHost_GetFontFacts");
        auto addRef = engineProc<FZBaseAddRefProc>("FZBaseInterface", "AddRef", "FZBaseAddRefProc");
        KIVHostFontFacts read{};
        // Facts that can't be read, as for a container that is no font, end here before a
        // reference is taken or an entry made.
        if (!facts || !addRef || !facts(font, &read)) return nullptr;
        addRef(font);
        return (fonts_[font] = std::make_unique<HostFont>(*this, font, read)).get();
    }

    // The caller owns the result. It is null for a font of another service or when the engine
    // makes no instance.
    IHostFontInstance* NewFontInstance(const IHostFont& font, const TSMatrix& matrix) override {
        const HostFont* own = GetHostFontOf(font);
        if (own == nullptr) return nullptr;
        auto instance = std::make_unique<FontInstance>(*own, matrix);
        return instance->made() ? instance.release() : nullptr;
    }

private:
    // Only fonts this service answered.
    const HostFont* GetHostFontOf(const IHostFont& font) const {
        // Finds the entry by container, then compares addresses, so another IHostFont over the
        // same container is refused and no downcast is needed.
        const auto known = fonts_.find(font.GetFontEngineFont());
        return known != fonts_.end() && known->second.get() == &font ? known->second.get() : nullptr;
    }

    std::map<KIVContainer, std::unique_ptr<HostFont>> fonts_;
};

// A plain font is its own component. For a composite the host names the glyph's component, and the
// service turns it into the same HostFont a direct request would get; a glyph past the components
// gives null.
const IHostFont* HostFont::GetComponentFont(std::uint32_t glyph) const {
    if (GetFontType() != kCompositeHostFont) return this;
    auto component = bindingHostProc<decltype(&KIVHost_GetGlyphComponent)>("KIVHost_GetGlyphComponent");
    KIVUInt32 inner = 0;
    KIVContainer found = component ? component(font_, glyph, &inner) : nullptr;
    return found ? service_.GetHostFont(found) : nullptr;
}

class LiveTextFonts final : public CTSUnknown<ILiveTextFonts> {
public:
    using CTSUnknown::CTSUnknown;
    // Asks the host each time, so a changed list counts at once. Without the procedure nothing is
    // refused.
    bool MayBeLiveText(const IHostFont& font, std::uint32_t glyph) const override {
        auto refused = bindingHostProc<decltype(&KIVHost_IsLiveTextRefused)>("KIVHost_IsLiveTextRefused");
        return !(refused && refused(font.GetFontEngineFont(), glyph));
    }
};

}  // namespace

void registerHostFonts(ImplementationTable& implementations) {
    implementations.add(hostImplementation<FontService>(kHostFontServiceImpl));
    implementations.add(hostImplementation<LiveTextFonts>(kLiveTextFontsImpl));
}

}  // namespace lintel
