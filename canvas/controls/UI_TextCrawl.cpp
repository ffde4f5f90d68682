/*
 * Moves laid-out text upwards through the control and fades lines near the top and bottom edges.
 * Setters that affect line breaking mark the layout stale, and the next Draw or CalcIdealSize
 * rebuilds it. The first Draw with text calls Start, which begins the crawl at once or after a
 * pause timer. From then on the tick timer only requests repaints; Draw itself advances offset_ by
 * the time elapsed, so the speed does not depend on the frame rate. EndRunIfDone then decides
 * whether the run stops, rests or is scheduled again.
 */
#include "canvas_controls/UI_TextCrawl.h"

#include "CrawlLayout.h"
#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_core/LineEndings.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zelui::ui {

namespace {

constexpr std::size_t kFontFamilyString = 0;

// A plain request gives null, so the font is created without naming a style.
const wchar_t* styleName(const CrawlFontRequest& request) {
    if (request.bold && request.italic) return L"Bold Italic";
    if (request.bold) return L"Bold";
    if (request.italic) return L"Italic";
    return nullptr;
}

}  // namespace

UI_TextCrawl::UI_TextCrawl()
    : lines_(std::make_unique<std::vector<CrawlLine>>()),
      lastTick_(CaptureTimestamp()),
      pauseTimerId_(NextControlTimerId()),
      tickTimerId_(NextControlTimerId()) {
    SetName("UI_TextCrawl");
}

UI_TextCrawl::~UI_TextCrawl() = default;

void UI_TextCrawl::SetText(const char16_t* text) {
    layoutStale_ = true;
    std::u16string stored = text ? std::u16string(text) : std::u16string();
    const bool wasUndetermined = IsUndetermined();
    if (wasUndetermined) ClearUndetermined();
    // text_ already holds normalized line endings while the new text does not yet, so passing the
    // same text with other line endings counts as a change and repaints.
    const bool changed = stored != text_;
    if (changed) text_ = std::move(stored);
    if (changed || wasUndetermined) Invalidate(nullptr);
    std::wstring wide(text_.begin(), text_.end());
    zelcore::normalize_line_endings(wide, zelcore::kLineEndingCr);
    text_.assign(wide.begin(), wide.end());
}

void UI_TextCrawl::SetFontSize(float size) {
    layoutStale_ = true;
    SetFloatAndInvalidate(*this, fontSize_, size);
}

void UI_TextCrawl::SetLineSpacing(float spacing) {
    layoutStale_ = true;
    SetFloatAndInvalidate(*this, lineSpacing_, spacing);
}

void UI_TextCrawl::SetTextColor(const ColorRGBA& color) {
    if (color.red == textColor_.red && color.green == textColor_.green && color.blue == textColor_.blue &&
        color.alpha == textColor_.alpha)
        return;
    textColor_ = color;
    Invalidate(nullptr);
}

void UI_TextCrawl::SetInitialOffset(float offset) {
    SetFloatAndInvalidate(*this, initialOffset_, offset);
    // The position is recomputed at once, so changing this during a crawl makes the text jump back
    // to its start.
    ComputeStartOffset();
}

void UI_TextCrawl::SetFadeInOutDistance(float distance) {
    SetFloatAndInvalidate(*this, fadeDistance_, distance);
    ComputeStartOffset();
}

void UI_TextCrawl::SetCrawlRate(float pixelsPerSecond) {
    SetFloatAndInvalidate(*this, crawlRate_, pixelsPerSecond);
}
void UI_TextCrawl::SetPauseBeforeStart(float seconds) {
    SetFloatAndInvalidate(*this, pauseBeforeStart_, seconds);
}
void UI_TextCrawl::SetPauseBeforeRestart(float seconds) {
    SetFloatAndInvalidate(*this, pauseBeforeRestart_, seconds);
}

void UI_TextCrawl::Layout(zelui::drawbot::SupplierInterface& supplier) {
    const std::wstring& family = ThemeGetString(kFontFamilyString);
    CrawlLayoutResult result = LayoutCrawlText(
        text_, GetBounds(false).width, fontSize_, lineSpacing_, [&](const CrawlFontRequest& request) {
            return CrawlFont(
                zelui::drawbot::FontP(supplier, family.c_str(), styleName(request), request.size));
        });
    *lines_ = std::move(result.lines);
    textHeight_ = result.textHeight;
    layoutStale_ = false;
}

void UI_TextCrawl::ComputeStartOffset() {
    // An initial offset of -1 means automatic: the text's origin starts one fade distance below
    // the top edge. With a height of 200 and a fade of 20, offset_ is 180, and Draw puts the
    // origin 180 above the bottom edge.
    offset_ = initialOffset_ == -1.0f ? GetBounds(false).height - fadeDistance_ : initialOffset_;
}

void UI_TextCrawl::Start() {
    // started_ stays false without a parent, so the next Draw tries again.
    if (!GetParentNode()) return;
    started_ = true;
    ComputeStartOffset();
    // A rate that is not positive, or a negative pause below, leaves the text resting at its start
    // offset. Since started_ is already true, Draw will not call Start again.
    if (!(crawlRate_ > 0)) return;
    if (pauseBeforeStart_ > 0)
        StartTimer(pauseBeforeStart_, pauseTimerId_);
    else if (pauseBeforeStart_ == 0)
        BeginCrawl();
}

void UI_TextCrawl::BeginCrawl() {
    if (running_) return;
    running_ = true;
    // The stamp is taken when movement begins, so a pause is not counted as crawl time. Otherwise
    // a 3 second pause at 40 pixels per second would make the first frame jump 120 pixels.
    lastTick_ = CaptureTimestamp();
    StartTimer(kFrameSeconds, tickTimerId_);
}

void UI_TextCrawl::StopCrawl() {
    running_ = false;
    StopTimer(tickTimerId_);
}

bool UI_TextCrawl::OnTimer(std::intptr_t argument) {
    if (argument == pauseTimerId_) {
        // Stopping the timer on its first call makes the pause a single wait.
        StopTimer(pauseTimerId_);
        BeginCrawl();
        return true;
    }
    if (argument == tickTimerId_) {
        Invalidate(nullptr);
        return true;
    }
    return false;
}

// Returns true when a run has just ended and Draw should paint nothing in this frame.
bool UI_TextCrawl::EndRunIfDone(float height) {
    // With -1 the text crawls once and comes to rest with its origin at the top edge, which is
    // where offset_ equal to height puts it. The position is held there whenever the crawl is not
    // running.
    if (pauseBeforeRestart_ == -1.0f) {
        if (offset_ > height) StopCrawl();
        if (!running_) offset_ = height;
        return false;
    }
    // A repeating run ends once the whole text has left through the top: a text 300 high in a
    // control 100 high runs until offset_ exceeds 400.
    if (!(offset_ > textHeight_ + height)) return false;
    StopCrawl();
    // Any other negative pause, like -1, leaves the crawl resting; a timer cannot wait
    // a negative time.
    if (pauseBeforeRestart_ >= 0) StartTimer(pauseBeforeRestart_, pauseTimerId_);
    // Zero puts the origin on the bottom edge, so the next run enters from below and does not
    // return to the start offset.
    offset_ = 0;
    return true;
}

// Alpha falls linearly to zero within fadeDistance_ of an edge: with a distance of 20, a line
// whose bottom is 5 above the lower edge gets a quarter of the colour's alpha. A line crossing an
// edge gets 0. The lower edge is tested first, so it decides for a line that lies in both zones.
float UI_TextCrawl::LineAlpha(float top, float bottom, const RectF& bounds) const {
    const float alpha = textColor_.alpha;
    if (!(fadeDistance_ > 0)) return alpha;
    const float b = bounds.y + bounds.height - bottom, t = top - bounds.y;
    if (b < 0) return 0;
    if (b < fadeDistance_) return alpha * b / fadeDistance_;
    if (t < 0) return 0;
    if (t < fadeDistance_) return alpha * t / fadeDistance_;
    return alpha;
}

void UI_TextCrawl::Draw(Drawbot& drawbot) {
    if (text_.empty()) return;
    if (layoutStale_) Layout(*drawbot.GetSupplier());
    if (!started_) ComputeStartOffset();
    if (running_) {
        const Timestamp now = CaptureTimestamp();
        const float advance = float(crawlRate_ * SecondsBetween(now, lastTick_));
        // A clock read before the stamp or a rate beyond floats leaves the text where it is.
        if (std::isfinite(advance) && advance > 0) offset_ += advance;
        // Stamped even when the advance was refused, so the next frame measures from this one.
        lastTick_ = now;
    }
    const RectF bounds = GetBounds(false);
    if (EndRunIfDone(bounds.height)) return;
    {
        SurfaceStateScope state(drawbot);
        zelui::drawbot::SurfaceInterface& surface = *drawbot.GetSurface();
        surface.SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
        ClipToRect(drawbot, bounds);
        const float boundsBottom = bounds.y + bounds.height;
        for (const CrawlLine& line : *lines_) {
            const float baseline = boundsBottom + line.baselineOffset - offset_;
            const float top = baseline - line.ascent, bottom = baseline + line.descent;
            // Lines wholly outside the bounds are skipped before a brush is made. The negated
            // comparisons also skip a line whose position is not a number.
            if (!(bottom > bounds.y) || !(top < boundsBottom)) continue;
            ColorRGBA color = textColor_;
            color.alpha = LineAlpha(top, bottom, bounds);
            if (!(color.alpha > 0)) continue;
            zelui::drawbot::BrushP brush(*drawbot.GetSupplier(), color);
            surface.DrawText(*brush, *line.font, reinterpret_cast<const wchar_t*>(line.text.c_str()),
                             {bounds.x, baseline}, zelui::drawbot::TextAlignment::Left);
        }
    }
    if (!started_) Start();
}

std::pair<float, float> UI_TextCrawl::CalcIdealSize(Drawbot& drawbot) {
    if (layoutStale_) Layout(*drawbot.GetSupplier());
    float width = GetBounds(false).width;
    // A single line reports its own measured width. Several lines were laid out to the current
    // width, so that width is the answer.
    if (lines_->size() == 1) {
        const CrawlLine& line = lines_->front();
        width = line.font->MeasureWidth(reinterpret_cast<const wchar_t*>(line.text.c_str()),
                                        std::int32_t(line.text.size()));
    }
    return {width, textHeight_};
}

}  // namespace zelui::ui
