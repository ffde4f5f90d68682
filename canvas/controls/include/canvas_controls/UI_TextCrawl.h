#pragma once

#include "canvas_controls/UI_ControlView.h"
#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_nodes/Timestamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelui::ui {

using zelui::drawbot::ColorRGBA;

struct CrawlLine;

// A text that scrolls upwards like closing credits, at a rate measured against the
// clock, fading in and out over bands at the bottom and top edges, with pauses
// before the first run and between runs. Paragraphs may open with formatting tags
// (bold, italic, space before, size and line spacing).
class UI_TextCrawl : public UI_ControlView {
public:
    static constexpr float kFrameSeconds = 0.0333f;

    UI_TextCrawl();
    ~UI_TextCrawl() override;

    void SetText(const char16_t* text);
    const std::u16string& GetText() const { return text_; }
    void SetFontSize(float size);
    void SetLineSpacing(float spacing);
    void SetTextColor(const ColorRGBA& color);
    void SetInitialOffset(float offset);
    void SetFadeInOutDistance(float distance);
    void SetCrawlRate(float pixelsPerSecond);
    void SetPauseBeforeStart(float seconds);
    // -1 runs the crawl once.
    void SetPauseBeforeRestart(float seconds);

    float GetFontSize() const { return fontSize_; }
    float GetLineSpacing() const { return lineSpacing_; }
    float GetCrawlRate() const { return crawlRate_; }
    const ColorRGBA& GetTextColor() const { return textColor_; }
    float GetInitialOffset() const { return initialOffset_; }
    float GetFadeInOutDistance() const { return fadeDistance_; }
    float GetPauseBeforeStart() const { return pauseBeforeStart_; }
    float GetPauseBeforeRestart() const { return pauseBeforeRestart_; }
    float GetOffset() const { return offset_; }
    float GetTextHeight() const { return textHeight_; }
    bool IsStarted() const { return started_; }
    bool IsRunning() const { return running_; }
    // The laid-out lines; empty until the first paint or ideal-size request.
    const std::vector<CrawlLine>& GetLines() const { return *lines_; }

    // Starts the first run (after its pause); needs a parent.
    void Start();

    void Draw(Drawbot& drawbot) override;
    bool OnTimer(std::intptr_t argument) override;
    std::pair<float, float> CalcIdealSize(Drawbot& drawbot) override;

private:
    void Layout(zelui::drawbot::SupplierInterface& supplier);
    void ComputeStartOffset();
    void BeginCrawl();
    void StopCrawl();
    // Ends a run that has left the bounds; answers whether this frame draws nothing.
    bool EndRunIfDone(float height);
    float LineAlpha(float top, float bottom, const RectF& bounds) const;

    std::u16string text_;
    float fontSize_ = 11.0f, lineSpacing_ = 13.0f;
    ColorRGBA textColor_{0, 0, 0, 1};
    float crawlRate_ = 15.0f, initialOffset_ = -1.0f, fadeDistance_ = 0.0f;
    float pauseBeforeStart_ = 0.0f, pauseBeforeRestart_ = 0.0f;
    float offset_ = 0.0f;
    std::unique_ptr<std::vector<CrawlLine>> lines_;
    float textHeight_ = 0.0f;
    Timestamp lastTick_;
    bool started_ = false, running_ = false, layoutStale_ = true;
    std::intptr_t pauseTimerId_, tickTimerId_;
};

}  // namespace zelui::ui
