#pragma once

#include "canvas_drawbot/DrawingResources.h"
#include "canvas_drawbot/SharedPImpl.h"

#include <functional>
#include <string>
#include <vector>

namespace zelui::ui {

using CrawlFont = zelui::utility::SharedPImpl<zelui::drawbot::FontInterface>;

// One laid-out line of a crawl: its text, its baseline below the top of the text
// and the font of its paragraph, with the font's ascent and descent read once, as
// every frame places every line.
struct CrawlLine {
    std::u16string text;
    float baselineOffset = 0;
    CrawlFont font;
    float ascent = 0, descent = 0;
};

struct CrawlLayoutResult {
    std::vector<CrawlLine> lines;
    float textHeight = 0;
};

// What a paragraph's tags ask of its font.
struct CrawlFontRequest {
    bool bold = false, italic = false;
    float size = 0;
};

using CrawlFontMaker = std::function<CrawlFont(const CrawlFontRequest&)>;

// Breaks a text with "\r" paragraph breaks into lines no wider than `width` where
// the words allow. A paragraph may open with tags: <B> bold, <I> italic, <Pn> n
// pixels of space before it, <Sn> n added to the size, <Ln> n added to the line
// spacing; any other tag, or one never closed, stays text.
CrawlLayoutResult LayoutCrawlText(const std::u16string& text, float width, float fontSize, float lineSpacing,
                                  const CrawlFontMaker& makeFont);

}  // namespace zelui::ui
