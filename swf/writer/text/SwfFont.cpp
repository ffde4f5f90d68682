/*
 * Gathers the glyphs of one font by key and, when the definition ends, turns them into the tags
 * that describe it. The constructor creates the tags up front, and the raw pointers to them refer
 * to objects held by definitionTags. While the font is open, NewGlyph adds glyphs; EndDefinition
 * freezes the key order and fills the tags. Shapes, codes and metrics are all taken from glyphs_
 * in the same order, and this is what makes a glyph index mean the same thing in each table.
 */
#include "swf/SwfFont.h"

#include "swf/DefineFontInfoTag.h"
#include "swf/DefineFontNameTag.h"
#include "swf/DefineFontTag.h"
#include "swf/NewSwfTag.h"
#include "swf/OutOfMemory.h"
#include "swf/RoundToTwips.h"
#include "swf/SwfAnimation.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

constexpr int32_t kFirstSwfWithFont3 = 8;
constexpr int32_t kFirstSwfWithFont2 = 3;
constexpr int32_t kLastSwfWithFontInfo = 5;
constexpr double kFont2Em = 1024;
constexpr double kFont3Em = 20480;

SwfTagCode fontCode(int32_t version) {
    if (version == 1) return SwfTagCode::DefineFont;
    return version == 2 ? SwfTagCode::DefineFont2 : SwfTagCode::DefineFont3;
}

struct FlagBit {
    uint32_t model;
    uint8_t tag;
};

// The font's own flags and the tag's use different bits, so they are translated pair by pair;
// flags not listed are dropped.
uint8_t tagFlags(uint32_t fontFlags, std::initializer_list<FlagBit> bits) {
    uint8_t flags = 0;
    for (const auto& bit : bits) {
        if (fontFlags & bit.model) flags |= bit.tag;
    }
    return flags;
}

// Metrics a 16-bit field holds; others saturate, as they only guide line spacing.
int16_t metric(float value) {
    // NaN would pass through clamp, and casting it to an integer is undefined. Otherwise 40000
    // becomes 32767 and -12.7 becomes -12.
    if (std::isnan(value)) return 0;
    return static_cast<int16_t>(
        std::clamp(std::trunc(static_cast<double>(value)), double(INT16_MIN), double(INT16_MAX)));
}

}  // namespace

// SWF 8 and later give 3, SWF 3 to 7 give 2, and anything earlier gives 1.
int32_t SwfFont::VersionFor(int32_t swfVersion) {
    if (swfVersion >= kFirstSwfWithFont3) return 3;
    return swfVersion < kFirstSwfWithFont2 ? 1 : 2;
}

SwfFont::SwfFont(SwfAnimation* movie, int32_t version) : SwfCharacter(movie), fontTagVersion(version) {
    if (movie) curveTolerance = movie->cubicTolerance;
    auto fontTag = NewSwfTagAs<DefineFontTag>(fontCode(version));
    fontTag_ = fontTag.get();
    AddDefinitionTag(std::move(fontTag));
    // The name and info tags name the font without defining it, so they carry no character id.
    auto nameTag = NewSwfTagAs<DefineFontNameTag>(SwfTagCode::DefineFontName);
    nameTag->fontId = characterId;
    fontNameTag_ = nameTag.get();
    ReportingOutOfMemory(this, [&] { definitionTags.push_back(std::move(nameTag)); });
    // Only version 1 needs an info tag; later versions carry name, flags and codes in the font tag
    // itself.
    if (version != 1) return;
    const bool second = movie && movie->swfVersion > kLastSwfWithFontInfo;
    auto infoTag = second ? NewSwfTagAs<DefineFontInfoTag>(SwfTagCode::DefineFontInfo2)
                          : NewSwfTagAs<DefineFontInfoTag>(SwfTagCode::DefineFontInfo);
    fontInfoTag_ = infoTag.get();
    ReportingOutOfMemory(this, [&] { definitionTags.push_back(std::move(infoTag)); });
}

SwfFont::~SwfFont() = default;

void SwfFont::SetName(std::string_view text) {
    ReportingOutOfMemory(this, [&] { name_.assign(text.substr(0, kLongestName)); });
}

// Asking for a key again returns the glyph already held. Once the font is closed the result is
// null, even for a known key.
SwfGlyph* SwfFont::NewGlyph(int32_t key) {
    if (state != Open) return nullptr;
    if (SwfGlyph* held = FindGlyph(key)) return held;
    return ReportingOutOfMemory(this, [&] {
        // Making room first means the push_back below cannot fail after glyphs_ already points to
        // the glyph.
        ReserveOneMore(ownedGlyphs_);
        auto glyph = std::make_unique<SwfGlyph>(fontTag_->NewGlyphShape());
        glyph->key = key;
        glyph->curveTolerance = curveTolerance;
        SwfGlyph* made = glyph.get();
        glyphs_.insert({key, made});
        ownedGlyphs_.push_back(std::move(glyph));
        return made;
    });
}

SwfGlyph* SwfFont::FindGlyph(int32_t key) const {
    auto found = glyphs_.find(key);
    return found == glyphs_.end() ? nullptr : found->second;
}

// The index is the number of smaller keys, or -1 for an unknown key. With keys 65, 66 and 90, key
// 90 has index 2; adding 60 while the font is open moves it to 3, so indices are final only after
// EndDefinition.
int32_t SwfFont::GlyphIndex(int32_t key) const {
    if (state == Closed) {
        // lower_bound finds the first key not below the one sought, so a miss such as 70 among 65,
        // 66 and 90 stops at 90 and needs the equality test.
        auto found = std::lower_bound(closedKeys_.begin(), closedKeys_.end(), key);
        return found == closedKeys_.end() || *found != key
                   ? -1
                   : static_cast<int32_t>(found - closedKeys_.begin());
    }
    if (glyphs_.find(key) == glyphs_.end()) return -1;
    return static_cast<int32_t>(glyphs_.order_of_key(key));
}

void SwfFont::dropTag(SwfTag* tag) {
    // Erasing the tag destroys it, so the caller must clear its own pointer to it.
    std::erase_if(definitionTags, [&](const auto& held) { return held.get() == tag; });
}

void SwfFont::fillInfoTag() {
    const auto* bytes = reinterpret_cast<const uint8_t*>(name_.c_str());
    // The length includes the closing NUL, so "Arial" gives 6, while an empty name gives 0 without
    // a NUL.
    fontInfoTag_->SetName(bytes, name_.empty() ? 0 : static_cast<uint32_t>(name_.size() + 1));
    fontInfoTag_->flags = tagFlags(fontFlags, {{kItalic, DefineFontInfoTag::kItalic},
                                               {kBold, DefineFontInfoTag::kBold},
                                               {kSmallText, DefineFontInfoTag::kSmallText},
                                               {kAnsi, DefineFontInfoTag::kAnsi},
                                               {kShiftJis, DefineFontInfoTag::kShiftJis},
                                               {kWideCodes, DefineFontInfoTag::kWideCodes}});
    fontInfoTag_->font = fontTag_;
    fontInfoTag_->SetLanguageCode(0);
    auto& codes = fontInfoTag_->SetCodeTable(static_cast<uint16_t>(glyphs_.size()), fontFlags & kWideCodes);
    for (const auto& [key, glyph] : glyphs_) codes.AddCode(glyph->code);
}

void SwfFont::fillFontTag() {
    if (!name_.empty()) fontTag_->SetName(name_);
    fontTag_->flags =
        DefineFontTag::kWideOffsets | tagFlags(fontFlags, {{kItalic, DefineFontTag::kItalic},
                                                           {kBold, DefineFontTag::kBold},
                                                           {kSmallText, DefineFontTag::kSmallText},
                                                           {kAnsi, DefineFontTag::kAnsi},
                                                           {kShiftJis, DefineFontTag::kShiftJis},
                                                           {kWideCodes, DefineFontTag::kWideCodes}});
    // The font tag's Write stops after a zero glyph count, so codes, metrics and layout would have
    // no place.
    if (glyphs_.empty()) return;
    // A failed ending may have left metrics behind; ending again starts from none.
    fontTag_->advances.clear();
    fontTag_->bounds.clear();
    if (fontFlags & kLayout) {
        fontTag_->flags |= DefineFontTag::kHasLayout;
        fontTag_->ascent = metric(ascent);
        fontTag_->descent = metric(descent);
        fontTag_->leading = metric(leading);
    }
    auto& codes = fontTag_->SetCodeTable(static_cast<uint16_t>(glyphs_.size()), fontFlags & kWideCodes);
    // Advances are fractions of the em: 0.5 scales to 512 in version 2 and to 10240 in version 3,
    // whose units are 20 times finer. Bounds are passed on unscaled.
    const double em = fontTagVersion == 3 ? kFont3Em : kFont2Em;
    for (const auto& [key, glyph] : glyphs_) {
        codes.AddCode(glyph->code);
        fontTag_->AddGlyphMetrics(glyph->advance * em, glyph->bounds[0], glyph->bounds[1], glyph->bounds[2],
                                  glyph->bounds[3]);
    }
}

void SwfFont::EndDefinition() {
    if (state != Open) return;
    // Reserving first lets a lack of memory show before anything has changed. The state becomes
    // Closed only at the end, so after an exception the call can be repeated.
    ReportingOutOfMemory(this, [&] { closedKeys_.reserve(glyphs_.size()); });
    closedKeys_.clear();
    for (const auto& [key, glyph] : glyphs_) closedKeys_.push_back(key);
    // A glyph still open would go out as a shape without records.
    for (const auto& [key, glyph] : glyphs_) glyph->EndDefinition();
    fontNameTag_->fontName = name_;
    // A version-1 font without glyphs keeps only its name tag; the pointers are cleared because
    // the tags are gone.
    if (fontTagVersion == 1 && glyphs_.empty()) {
        dropTag(fontInfoTag_);
        dropTag(fontTag_);
        fontInfoTag_ = nullptr;
        fontTag_ = nullptr;
        state = Closed;
        return;
    }
    // Shapes left by an earlier attempt that failed would otherwise be listed twice.
    fontTag_->glyphShapes.clear();
    for (const auto& [key, glyph] : glyphs_) fontTag_->AddGlyphShape(*glyph->GetShape());
    if (fontTagVersion == 1) {
        fillInfoTag();
    } else {
        fillFontTag();
    }
    state = Closed;
}

}  // namespace swf
