/*
 * Turns a marked-up text into positioned lines in a single pass. Each paragraph first reads its
 * tags into a font request, takes or reuses a font, and then grows a line word by word, measuring
 * from the line's start each time, until the next word no longer fits. The running y is shared by
 * all paragraphs and is the baseline of the line stored last, so tags and line spacing only ever
 * add to it.
 */
#include "CrawlLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zelui::ui {

namespace {

// GDI+ makes no font of a size below a pixel, and tags may carry any number.
constexpr float kSmallestFontSize = 1.0f, kLargestFontSize = 1000.0f;

bool isBreak(char16_t c) { return c == u' ' || c == u'\r'; }

class Layout {
public:
    Layout(const std::u16string& text, float width, float fontSize, float lineSpacing,
           const CrawlFontMaker& makeFont)
        : text_(text), width_(width), fontSize_(fontSize), lineSpacing_(lineSpacing), makeFont_(makeFont) {}

    CrawlLayoutResult Run() {
        std::size_t i = 0;
        while (i < text_.size()) i = Paragraph(i);
        // y_ stands on the last baseline, so the part of the font below it completes the height.
        // Two lines with a spacing of 20 and a descent of 5 have baselines 20 and 40 and a height
        // of 45.
        if (!result_.lines.empty()) y_ += result_.lines.back().descent;
        result_.textHeight = result_.lines.empty() ? 0 : y_;
        // Moves the result out, so a Layout is good for one Run.
        return std::move(result_);
    }

private:
    // A number of up to any length, held inside the 32-bit range.
    static long long readNumber(const std::u16string& text, std::size_t from, std::size_t to) {
        bool negative = false;
        if (from < to && text[from] == u'-') {
            negative = true;
            ++from;
        }
        long long value = 0;
        // Capping after each digit keeps value * 10 + 9 well inside long long however many digits
        // follow: 99999999999 ends as 2147483647.
        constexpr long long kLimit = std::numeric_limits<std::int32_t>::max();
        for (; from < to && text[from] >= u'0' && text[from] <= u'9'; ++from)
            value = std::min(kLimit, value * 10 + (text[from] - u'0'));
        return negative ? -value : value;
    }

    // Reads the paragraph's tags from `i`; answers where its text starts.
    std::size_t ReadTags(std::size_t i, CrawlFontRequest& font) {
        while (i < text_.size() && text_[i] == u'<') {
            std::size_t end = i + 1;
            while (end < text_.size() && text_[end] != u'>' && !isBreak(text_[end])) ++end;
            // An empty tag, or one cut off by a space, a paragraph break or the end, is text from
            // its '<' on; the tags read before it still count.
            if (end >= text_.size() || text_[end] != u'>' || end == i + 1) return i;
            // Starts behind the '<' and the letter. For <B> that range is empty and the number is
            // 0.
            const float number = float(readNumber(text_, i + 2, end));
            switch (text_[i + 1]) {
            case u'B':
                font.bold = true;
                break;
            case u'I':
                font.italic = true;
                break;
            case u'P':
                y_ += number;
                break;
            case u'S':
                // Repeated tags add up: <S4><S2> makes the font 6 larger.
                font.size += number;
                break;
            case u'L':
                spacing_ += number;
                break;
            default:
                return i;
            }
            i = end + 1;
        }
        return i;
    }

    float Measure(std::size_t from, std::size_t to) {
        if (to <= from) return 0;
        // wchar_t is 16 bits wide on Windows, the same as char16_t, so the text can be passed
        // without a copy.
        return font_->MeasureWidth(reinterpret_cast<const wchar_t*>(text_.data() + from),
                                   std::int32_t(to - from));
    }

    void Store(std::size_t from, std::size_t to) {
        y_ += spacing_;
        result_.lines.push_back({text_.substr(from, to - from), y_, font_, ascent_, descent_});
    }

    std::size_t SkipSpaces(std::size_t i) const {
        while (i < text_.size() && text_[i] == u' ') ++i;
        return i;
    }

    // Lays out one paragraph from `i`; answers where the next one starts.
    std::size_t Paragraph(std::size_t i) {
        CrawlFontRequest request;
        request.size = fontSize_;
        // Set afresh so that an <L> tag lasts for its own paragraph only, while y_ runs on.
        spacing_ = lineSpacing_;
        i = ReadTags(i, request);
        // A size that is not finite is replaced first, because clamp would let a NaN through. A
        // size of 30 with <S-40> ends at 1.
        request.size = std::clamp(std::isfinite(request.size) ? request.size : kSmallestFontSize,
                                  kSmallestFontSize, kLargestFontSize);
        // Paragraphs mostly share one font; a text of many short ones should not
        // make a font for each.
        if (!font_ || request.bold != fontRequest_.bold || request.italic != fontRequest_.italic ||
            request.size != fontRequest_.size) {
            font_ = makeFont_(request);
            ascent_ = font_->GetAscent();
            descent_ = font_->GetDescent();
        }
        fontRequest_ = request;
        // `lineStart` is where the current line begins, `pos` where the search for the next word
        // end begins, and `remembered` the space after the last word that fitted. With one unit
        // per character and a width of 8, "aaa bbb ccc" remembers 3, then 7; 11 units do not fit,
        // so "aaa bbb" is stored and "ccc" starts the next line.
        std::size_t lineStart = i, pos = i;
        std::size_t remembered = std::u16string::npos;
        for (;;) {
            std::size_t candidate = pos;
            while (candidate < text_.size() && !isBreak(text_[candidate])) ++candidate;
            const bool atEnd = candidate == text_.size();
            // Strictly less: a line exactly as wide as `width_` does not fit.
            const bool fits = Measure(lineStart, candidate) < width_;
            if (fits && !atEnd && text_[candidate] == u' ') {
                remembered = candidate;
                pos = SkipSpaces(candidate);
                // Only spaces are left, and they stay with this line. Going round again could find
                // them too wide, break before them and add an empty line.
                if (pos == text_.size()) {
                    Store(lineStart, pos);
                    return pos;
                }
                continue;
            }
            if (fits) {
                // The line ends at a paragraph break or at the end of the text. An empty paragraph
                // stores an empty line here and so keeps its height.
                Store(lineStart, candidate);
                return atEnd ? candidate : candidate + 1;
            }
            if (remembered != std::u16string::npos) {
                Store(lineStart, remembered);
                // The spaces at a break belong to neither line.
                lineStart = pos = SkipSpaces(remembered);
                remembered = std::u16string::npos;
                continue;
            }
            // The first word alone is too wide. It is not split but gets a line of its own that
            // runs past the width.
            Store(lineStart, candidate);
            if (atEnd) return candidate;
            if (text_[candidate] == u'\r') return candidate + 1;
            // `candidate` is on a space here, so skipping always moves forward and the loop cannot
            // stall.
            lineStart = pos = SkipSpaces(candidate);
        }
    }

    // Held by reference, like `makeFont_`; both must outlive the Layout, as they do within the
    // single expression that builds and runs it.
    const std::u16string& text_;
    float width_, fontSize_, lineSpacing_;
    const CrawlFontMaker& makeFont_;
    CrawlLayoutResult result_;
    CrawlFont font_;
    // The request `font_` was made from, already clamped, so two requests that clamp to the same
    // size share a font.
    CrawlFontRequest fontRequest_;
    float y_ = 0, spacing_ = 0, ascent_ = 0, descent_ = 0;
};

}  // namespace

CrawlLayoutResult LayoutCrawlText(const std::u16string& text, float width, float fontSize, float lineSpacing,
                                  const CrawlFontMaker& makeFont) {
    return Layout(text, width, fontSize, lineSpacing, makeFont).Run();
}

}  // namespace zelui::ui
