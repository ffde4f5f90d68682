#pragma once

#include "swf/SwfCharacter.h"
#include "swf/SwfGlyph.h"
#include "swf/SwfHostObject.h"

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swf {

class DefineFontTag;
class DefineFontInfoTag;
class DefineFontNameTag;

// An embedded font of the movie: glyphs collected by key while text is drawn, written when the
// font's definition ends as a DefineFont (version 1, with DefineFontInfo or DefineFontInfo2),
// DefineFont2 or DefineFont3 tag and a DefineFontName tag.
class SwfFont : public SwfCharacter {
public:
    // fontFlags
    static constexpr uint32_t kItalic = 0x01;
    static constexpr uint32_t kBold = 0x02;
    static constexpr uint32_t kSmallText = 0x04;
    static constexpr uint32_t kAnsi = 0x08;
    static constexpr uint32_t kShiftJis = 0x10;
    static constexpr uint32_t kWideCodes = 0x20;
    static constexpr uint32_t kLayout = 0x40;

    static constexpr size_t kLongestName = 31;

    // The font-tag version a movie of the SWF version embeds: 3 from SWF 8, 1 below SWF 3, else 2.
    static int32_t VersionFor(int32_t swfVersion);

    SwfFont(SwfAnimation* movie, int32_t version);
    ~SwfFont() override;

    // Keeps the first 31 bytes of the text.
    void SetName(std::string_view text);
    // The host's font behind the glyphs (its dictionary, an instance of it and
    // a translator), replacing and releasing the one held before.
    void SetFontDict(std::unique_ptr<SwfHostObject> hostFont) { hostFont_ = std::move(hostFont); }
    // The reference behind the key a movie's font cache holds the font under,
    // so that no other host object takes the key's place while the font lives.
    void KeepCacheKey(std::unique_ptr<SwfHostObject> key) { cacheKey_ = std::move(key); }
    const SwfHostObject* hostFont() const { return hostFont_.get(); }
    // A new open glyph under the key while the font is open, else null. A key already in the
    // table answers the glyph it holds.
    SwfGlyph* NewGlyph(int32_t key);
    SwfGlyph* FindGlyph(int32_t key) const;
    // The position of the key in ascending key order, or -1; logarithmic in the glyph count.
    int32_t GlyphIndex(int32_t key) const;
    // Ends the glyphs still open, then fills the tags. A version-1 font without glyphs keeps only
    // its DefineFontName tag.
    void EndDefinition() override;

    const std::string& name() const { return name_; }
    size_t GlyphCount() const { return glyphs_.size(); }
    DefineFontTag* fontTag() const { return fontTag_; }
    DefineFontInfoTag* fontInfoTag() const { return fontInfoTag_; }
    DefineFontNameTag* fontNameTag() const { return fontNameTag_; }

    double curveTolerance = 0.1;
    uint32_t fontFlags = 0;
    int32_t fontTagVersion;
    float ascent = 0;
    float descent = 0;
    float leading = 0;

private:
    // Key to glyph, ordered, answering a key's rank in logarithmic time.
    using GlyphTable = __gnu_pbds::tree<int32_t, SwfGlyph*, std::less<int32_t>, __gnu_pbds::rb_tree_tag,
                                        __gnu_pbds::tree_order_statistics_node_update>;

    void dropTag(SwfTag* tag);
    void fillInfoTag();
    void fillFontTag();

    std::string name_;
    GlyphTable glyphs_;
    std::vector<std::unique_ptr<SwfGlyph>> ownedGlyphs_;
    // The keys in ascending order once the font is closed and its table no longer changes: every
    // write pass asks for the index of every glyph of every text, and a flat table answers fastest.
    std::vector<int32_t> closedKeys_;
    DefineFontTag* fontTag_ = nullptr;
    DefineFontInfoTag* fontInfoTag_ = nullptr;
    DefineFontNameTag* fontNameTag_ = nullptr;
    // Released first when the font goes.
    std::unique_ptr<SwfHostObject> cacheKey_;
    std::unique_ptr<SwfHostObject> hostFont_;
};

}  // namespace swf
