/*
 * Cuts a text's glyphs into runs, breaking where the component, the matrix or the spacing changes
 * or where a glyph cannot be written as its character. Walk takes each pair of neighbours in turn:
 * pair judges the earlier glyph and the gap, cut stores the finished run and starts the next, and
 * finish closes the last one. Glyphs are drawn through the callback while the walk is under way,
 * so walking the same text twice would draw them twice.
 */
#include "vividoc_textruns/TextRunWalk.h"

#include "vividoc_textruns/RunSpacing.h"

#include <algorithm>
#include <cmath>

namespace vividoc {
namespace {

constexpr double kEpsilon = 1e-8;

char32_t FirstCharacter(const WideString& text) {
    if (text.empty()) return 0;
    const char32_t unit = char32_t(text[0]);
    // The second unit is not checked, because the map writes surrogates only in pairs.
    if (unit >= 0xD800 && unit <= 0xDBFF && text.size() > 1)
        return 0x10000 + ((unit - 0xD800) << 10) + (char32_t(text[1]) - 0xDC00);
    return unit;
}

char32_t LastCharacter(const WideString& text) {
    if (text.empty()) return 0;
    const char32_t unit = char32_t(text.back());
    if (unit >= 0xDC00 && unit <= 0xDFFF && text.size() > 1)
        return 0x10000 + ((char32_t(text[text.size() - 2]) - 0xD800) << 10) + (unit - 0xDC00);
    return unit;
}

class Walk {
public:
    explicit Walk(const TextRunWalkInput& input) : in_(input), glyphs_(*input.glyphs) {}

    std::vector<WalkedRun> run() {
        if (glyphs_.empty()) return {};
        runComponent_ = glyphs_[0].component;
        runMatrix_ = glyphs_[0].componentMatrix;
        for (std::size_t i = 1; i < glyphs_.size(); ++i) pair(i);
        finish();
        return std::move(runs_);
    }

private:
    // Glyphs i - 1 and i.
    void pair(std::size_t i) {
        const GlyphFacts& previous = glyphs_[i - 1];
        WideString characters;
        bool nonBMP = false;
        // Only glyph i - 1 is judged here, so the last glyph of the text is left to finish.
        const bool mapped = in_.map->GetGlyphRangeText(i - 1, i, characters, nonBMP);
        const bool tab = mapped && characters == L"\t";
        // A character that leads the font to another glyph, as with a ligature or an alternate
        // form, would look different when written as text. A glyph without mapped characters is
        // not called foreign.
        const bool foreign = mapped && !in_.isOwnGlyph(FirstCharacter(characters), i - 1);
        bool separate = false, ends = false;
        if (in_.composite) {
            separate = foreign || nonBMP || previous.scaledComponent;
            ends = separate || glyphs_[i].component != runComponent_ ||
                   !(glyphs_[i].componentMatrix == runMatrix_) || (previous.spaceGlyph && tab);
        } else if (previous.spaceGlyph && tab) {
            // Comes before the foreign test, so a space glyph standing for a tab ends its run but
            // stays in it. Otherwise it would be drawn separately whenever the font's glyph for a
            // tab is a different one.
            ends = true;
        } else {
            separate = ends = foreign || nonBMP;
        }
        if (separate) in_.drawSeparately(i - 1);
        // Accept changes the spacing when it agrees, so it is asked only if nothing else has ended
        // the run.
        if (!ends && !spacing_.Accept(gap(i), i == 1, glyphs_[i].tolerance)) ends = true;
        if (ends) cut(i, separate);
    }

    double gap(std::size_t i) const {
        const GlyphFacts& previous = glyphs_[i - 1];
        const double dx = double(glyphs_[i].record.x) - previous.record.x;
        // From x = 100 to 112 with an advance of 10 the gap is 2.
        if (!in_.vertical) return dx - std::fabs(previous.advanceX);
        if (previous.record.y >= 0) return dx + previous.advanceY;
        return dx - std::fabs(in_.textYScale) - previous.boundsHeight;
    }

    // The run's characters from the map, else (unless its last glyph went
    // on its own) through the font.
    bool characters(std::size_t first, std::size_t end, bool allowTranslation, WideString& text,
                    bool& nonBMP) {
        if (in_.map->GetGlyphRangeText(first, end, text, nonBMP)) return true;
        // A failed lookup may leave part of the text behind, so both results are reset before the
        // font is tried.
        text.clear();
        nonBMP = false;
        return allowTranslation && in_.translate(first, end, text) && !text.empty();
    }

    void cut(std::size_t i, bool previousSeparate) {
        // At i = 5 a separate glyph 4 is left out of the run, which ends after glyph 3; otherwise
        // glyph 4 is its last. The next run starts at 5 either way.
        const std::size_t end = previousSeparate ? i - 1 : i;
        WideString text;
        bool nonBMP = false;
        // A run with no characters leaves the spacing, font and matrix as they were.
        if (start_ >= end || !characters(start_, end, !previousSeparate, text, nonBMP)) {
            start_ = i;
            return;
        }
        runs_.push_back({start_, end, std::move(text), spacing_.LetterSpacing(), false});
        spacing_.Reset();
        runComponent_ = glyphs_[i].component;
        runMatrix_ = glyphs_[i].componentMatrix;
        start_ = i;
    }

    void finish() {
        const std::size_t count = glyphs_.size();
        WideString text;
        bool nonBMP = false;
        if (!characters(start_, count, true, text, nonBMP)) return;
        const bool separate = !in_.isOwnGlyph(LastCharacter(text), count - 1) || nonBMP ||
                              (in_.composite && glyphs_[count - 1].scaledComponent);
        if (separate) {
            in_.drawSeparately(count - 1);
            if (count < 2 || text.size() < 2 || start_ + 1 >= count) return;
            // Keeps at most one unit for each glyph that remains: from start_ 3 to a count of 8,
            // with the last glyph gone, that is four.
            text.resize(std::min(text.size(), count - start_ - 1));
            // A cut through a surrogate pair keeps neither half.
            if (const wchar_t last = text.back(); last >= 0xD800 && last <= 0xDBFF) text.pop_back();
            if (text.empty()) return;
        }
        // end still counts a last glyph that was drawn separately; the flag tells emit to measure
        // the width only up to that glyph's origin.
        runs_.push_back({start_, count, std::move(text), spacing_.LetterSpacing(), separate});
    }

    const TextRunWalkInput& in_;
    const std::vector<GlyphFacts>& glyphs_;
    std::vector<WalkedRun> runs_;
    RunSpacing spacing_;
    std::size_t start_ = 0;
    int runComponent_ = 0;
    TSMatrix runMatrix_;
};

}  // namespace

std::vector<WalkedRun> WalkTextRuns(const TextRunWalkInput& input) {
    if (input.glyphs == nullptr || input.map == nullptr) return {};
    return Walk(input).run();
}

}  // namespace vividoc
