/*
 * Tests the crawling text control by its layout, its pixels and its timing. Layout tests ask for
 * the ideal size and then read the lines, judging a line's font by its measured width. The fade
 * test prints the window and looks for the darkest ink. The timing tests start a run with a forced
 * update, pump messages so that timers can fire, and follow the offset and the running flag
 * through pause, run, restart and rest.
 */
#include "CrawlLayout.h"
#include "canvas_controls/UI_TextCrawl.h"
#include "testing/ControlTesting.h"

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace controls_testing;
using Clock = std::chrono::steady_clock;

// Whether the crawl runs at a tick.
using TickedCrawl = TickRecording<UI_TextCrawl, bool>;

class TextCrawls : public ControlWindowTest {
protected:
    // The class is a parameter so that a test can add the tick-recording subclass in place of the
    // plain crawl.
    template <typename Crawl = UI_TextCrawl>
    CountedRef<Crawl> AddCrawl(const RectF& bounds, const std::u16string& text) {
        CountedRef<Crawl> crawl = addView<Crawl>(window.get(), bounds);
        crawl->SetText(text.c_str());
        return crawl;
    }

    // Lays the crawl out without a paint, so no run starts.
    void LayOut(UI_TextCrawl& crawl) {
        Picture picture(*supplier, 8, 8);
        crawl.CalcIdealSize(picture.drawbot());
    }

    // The width of the text in the theme's font family of that style and size: a
    // line's font is known by how wide it sets a word.
    float WidthIn(const wchar_t* style, float size, const std::u16string& text) {
        zelui::drawbot::FontP font(*supplier, ThemeGetString(0).c_str(), style, size);
        // The cast relies on wchar_t being 16 bits wide, as it is on Windows, so both pointer
        // types see the same UTF-16 units.
        return font->MeasureWidth(reinterpret_cast<const wchar_t*>(text.c_str()), std::int32_t(text.size()));
    }

    static float LineWidth(const CrawlLine& line) {
        return line.font->MeasureWidth(reinterpret_cast<const wchar_t*>(line.text.c_str()),
                                       std::int32_t(line.text.size()));
    }

    drawbot_testing::PngVerdict Print(const char* name) {
        return PrintWindow(temp.path() / (std::string(name) + ".png"));
    }

    // Pumps messages, with timers, for the given time.
    void PumpFor(int milliseconds) {
        const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
        // Sleeping between pumps lets time pass for the timers without spinning, so the call may
        // overrun its time slightly.
        while (Clock::now() < end) {
            Pump();
            Sleep(5);
        }
    }

    testing_support::TempDir temp{L"text-crawl"};
};

TEST_F(TextCrawls, ParagraphTagsSetFontSpaceAndSize) {
    // The text mixes the three line endings. The pair after "Name" must count as one break,
    // otherwise there would be five lines and not four.
    CountedRef<UI_TextCrawl> crawl =
        AddCrawl({10, 10, 300, 150}, u"<B><S4>Title\nName\r\n<P20>After\r<Q5>odd");
    EXPECT_EQ(crawl->GetName(), "UI_TextCrawl");
    LayOut(*crawl);
    const std::vector<CrawlLine>& lines = crawl->GetLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, u"Title");
    // The S tag adds to the base size, so 11 + 4 = 15. The next check shows that the regular style
    // sets another width, which makes the width proof of the bold font.
    EXPECT_FLOAT_EQ(LineWidth(lines[0]), WidthIn(L"Bold", 15, u"Title"));
    EXPECT_NE(LineWidth(lines[0]), WidthIn(nullptr, 15, u"Title"));
    EXPECT_EQ(lines[1].text, u"Name");
    // Neither the bold nor the size tag carries over into the next paragraph.
    EXPECT_FLOAT_EQ(LineWidth(lines[1]), WidthIn(nullptr, 11, u"Name"));
    EXPECT_FLOAT_EQ(lines[0].baselineOffset, 13);
    EXPECT_FLOAT_EQ(lines[1].baselineOffset, 26);
    EXPECT_EQ(lines[2].text, u"After");
    // Baselines step by 13, and the P tag puts its 20 above the paragraph: 26 + 20 + 13 = 59.
    EXPECT_FLOAT_EQ(lines[2].baselineOffset, 26 + 20 + 13);
    // A tag with an unknown letter is kept as text and changes neither font nor spacing.
    EXPECT_EQ(lines[3].text, u"<Q5>odd");
    EXPECT_FLOAT_EQ(crawl->GetTextHeight(), lines[3].baselineOffset + lines[3].descent);
    Picture picture(*supplier, 8, 8);
    // With several lines the ideal width is the width of the bounds, 300, and not that of the
    // longest line.
    EXPECT_EQ(crawl->CalcIdealSize(picture.drawbot()),
              (std::pair<float, float>{300, crawl->GetTextHeight()}));
    // One line is as wide as its text.
    crawl->SetText(u"Name");
    const auto [width, height] = crawl->CalcIdealSize(picture.drawbot());
    EXPECT_FLOAT_EQ(width, WidthIn(nullptr, 11, u"Name"));
    EXPECT_FLOAT_EQ(height, crawl->GetLines()[0].baselineOffset + crawl->GetLines()[0].descent);
}

TEST_F(TextCrawls, WordsWrapAtTheWidthAndOddTagsStayText) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> lines;
        bool firstRegular;  // the first line is set in the regular font at the base size
    };
    // Forty wide letters cannot fit in 120 units, so this word forces the overflow cases.
    const std::u16string longWord(40, u'W');
    // Tags that are unclosed, empty or hold a space stay as text in the regular font. Trailing
    // spaces survive where nothing wraps, but the space at a wrap is dropped, so "one " becomes
    // "one". An over-long word keeps a line to itself, unbroken. Two returns give two empty lines,
    // because a final return opens no further line.
    const Case cases[] = {
        {u"<BName", {u"<BName"}, true},
        {u"<B Name>", {u"<B Name>"}, true},
        {u"<>x", {u"<>x"}, true},
        {u"one two   ", {u"one two   "}, true},
        {u"one " + longWord + u"\r<S4>Next", {u"one", longWord, u"Next"}, true},
        {longWord + u"\rNext", {longWord, u"Next"}, true},
        {u"\r\r", {u"", u""}, true},
        {u"<L7>a\rb", {u"a", u"b"}, true},
    };
    for (const Case& c : cases) {
        CountedRef<UI_TextCrawl> crawl = AddCrawl({10, 10, 120, 150}, c.text);
        LayOut(*crawl);
        const std::vector<CrawlLine>& lines = crawl->GetLines();
        std::vector<std::u16string> texts;
        for (const CrawlLine& line : lines) texts.push_back(line.text);
        EXPECT_EQ(texts, c.lines) << std::string(c.text.begin(), c.text.end());
        if (!lines.empty() && !lines[0].text.empty() && c.firstRegular) {
            EXPECT_FLOAT_EQ(LineWidth(lines[0]), WidthIn(nullptr, 11, lines[0].text));
        }
        // The crawl is taken out again so that the cases do not pile up in one window.
        window->RemoveChild(crawl.get());
    }
    // A paragraph after an over-long word reads its own tags again.
    CountedRef<UI_TextCrawl> crawl = AddCrawl({10, 10, 120, 150}, longWord + u"\r<S4>Next");
    LayOut(*crawl);
    ASSERT_EQ(crawl->GetLines().size(), 2u);
    EXPECT_FLOAT_EQ(LineWidth(crawl->GetLines()[1]), WidthIn(nullptr, 15, u"Next"));
    // The L tag widens the line spacing of its paragraph only.
    CountedRef<UI_TextCrawl> spaced =
        AddCrawl({10, 10, 120, 150}, u"<L7>a b c d e f g h i j k l m n o p q\rz");
    LayOut(*spaced);
    const auto& lines = spaced->GetLines();
    ASSERT_GE(lines.size(), 2u);
    // The L tag's 7 already counts for the first line, 13 + 7 = 20, while the step to the untagged
    // last paragraph is back to 13.
    EXPECT_FLOAT_EQ(lines[0].baselineOffset, 20);
    EXPECT_FLOAT_EQ(lines.back().baselineOffset - lines[lines.size() - 2].baselineOffset, 13);
}

TEST_F(TextCrawls, BadTextsLayOutToFiniteLines) {
    // The numbers go far beyond a 32-bit integer in both directions, and the long texts stress one
    // endless word, much wrapping, blanks alone and empty paragraphs.
    const std::u16string cases[] = {
        u"<S999999999999>big",
        u"<S-999999999999>small",
        u"<P999999999999>far",
        u"<L-999999999999>a\rb",
        u"<B>",
        u"<",
        std::u16string(100000, u'x'),
        [] {
            std::u16string words;
            for (int i = 0; i < 25000; ++i) words += u"abc ";
            return words;
        }(),
        std::u16string(100000, u' '),
        std::u16string(100000, u'\r'),
        std::u16string(u"a\0b", 3),
    };
    for (const std::u16string& text : cases) {
        CountedRef<UI_TextCrawl> crawl = AddCrawl({10, 10, 200, 100}, u"");
        crawl->SetCrawlRate(0);
        crawl->SetText(text.c_str());
        LayOut(*crawl);
        EXPECT_TRUE(std::isfinite(crawl->GetTextHeight())) << text.size();
        for (const CrawlLine& line : crawl->GetLines()) {
            ASSERT_TRUE(std::isfinite(line.baselineOffset));
            // Even an enormous negative size tag must leave a font with a positive height.
            ASSERT_TRUE(line.ascent > 0 && line.descent > 0);
        }
        // Painting as well takes the extreme layouts through the drawing code, not just through
        // the measuring.
        crawl->Update(true);
        window->RemoveChild(crawl.get());
    }
    // A crawl of no width still gives every word a line.
    CountedRef<UI_TextCrawl> narrow = AddCrawl({10, 10, 0, 100}, u"a b c");
    LayOut(*narrow);
    EXPECT_EQ(narrow->GetLines().size(), 3u);
}

TEST_F(TextCrawls, LinesFadeNearTheEdges) {
    // The size becomes 11 + 19 = 30, and the upright strokes of the letters give pixels that are
    // fully inked when nothing fades.
    CountedRef<UI_TextCrawl> crawl = AddCrawl({10, 10, 200, 180}, u"<S19>IIIIIIII");
    crawl->SetCrawlRate(0);
    crawl->SetFadeInOutDistance(20);
    LayOut(*crawl);
    ASSERT_EQ(crawl->GetLines().size(), 1u);
    const CrawlLine& line = crawl->GetLines()[0];
    // The darkest ink of the line, as a share of the way from the background to black.
    auto inkAt = [&](float bottomGap) {
        // The offset is the distance of the text's top above the bottom edge. Adding the line's
        // own depth and the gap therefore puts its lowest point bottomGap above that edge.
        crawl->SetInitialOffset(line.baselineOffset + line.descent + bottomGap);
        const auto picture = Print("fade");
        int darkest = 255;
        for (int x = 10; x < 210; ++x)
            for (int y = 10; y < 190; ++y) darkest = std::min(darkest, int((picture.at(x, y) >> 8) & 0xff));
        return (255 - darkest) / 255.0;
    };
    // With a fade distance of 20, a gap of 60 is clear of the fade, 10 is half way through it, and
    // -1 lies past the edge.
    const double whole = inkAt(60), half = inkAt(10), none = inkAt(-1);
    EXPECT_GT(whole, 0.9);
    // Dividing by the unfaded ink leaves the fade factor alone, 10 / 20 = 0.5.
    EXPECT_NEAR(half / whole, 0.5, 0.08);
    EXPECT_LT(none, 0.05);
}

TEST_F(TextCrawls, AStillCrawlNeverMoves) {
    CountedRef<UI_TextCrawl> crawl = AddCrawl({10, 10, 200, 100}, u"still");
    crawl->SetCrawlRate(0);
    crawl->Update(true);
    const float start = crawl->GetOffset();
    // Started and running are separate states: the paint starts the crawl, but a rate of zero
    // keeps it from ever running.
    EXPECT_TRUE(crawl->IsStarted());
    PumpFor(300);
    crawl->Update(true);
    EXPECT_FALSE(crawl->IsRunning());
    EXPECT_EQ(crawl->GetOffset(), start);
    // Without a rate the text rests with its top at the top of the view, an offset equal to the
    // height of 100.
    EXPECT_FLOAT_EQ(start, 100.0f);
}

// The pause is judged by the crawl's own timers, not by how long a busy machine
// took to deliver their ticks: the first paint sets one timer of the pause's two
// seconds, and its first tick begins the run and hands over to the frame timer.
TEST_F(TextCrawls, ThePauseBeforeStartHoldsTheFirstRun) {
    CountedRef<TickedCrawl> crawl = AddCrawl<TickedCrawl>({10, 10, 200, 100}, u"credits");
    // The recorder samples this around a tick, which fills the before and after values checked
    // below.
    crawl->observe = [](UI_TextCrawl& running) { return running.IsRunning(); };
    crawl->SetPauseBeforeStart(2);
    // Taken before the paint starts the pause, so a busy machine's paint cannot
    // shorten the pause measured.
    const auto painting = Clock::now();
    crawl->Update(true);
    EXPECT_TRUE(crawl->IsStarted());
    EXPECT_FALSE(crawl->IsRunning());
    const std::vector<UI_NodeTimerData*> pause = TimersOf(crawl.get());
    ASSERT_EQ(pause.size(), 1u);
    EXPECT_EQ(pause[0]->GetSeconds(), 2.0f);
    // The argument identifies the timer and is copied now, because the pause timer is gone from
    // the crawl's list once the run begins.
    const std::intptr_t pauseTimer = pause[0]->GetArgument();
    // The limit only guards against a run that never begins.
    EXPECT_TRUE(pumpUntil([&] { return crawl->IsRunning(); }, 20000));
    // The limit sits a little under the two seconds, which leaves room for timer granularity.
    EXPECT_GT(std::chrono::duration<double>(Clock::now() - painting).count(), 1.8) << "not before the pause";
    ASSERT_FALSE(crawl->ticks.empty());
    EXPECT_EQ(crawl->ticks[0].argument, pauseTimer);
    // Not running before the tick and running after it shows that this very tick began the run.
    EXPECT_FALSE(crawl->ticks[0].before);
    EXPECT_TRUE(crawl->ticks[0].after);
    const std::vector<UI_NodeTimerData*> frames = TimersOf(crawl.get());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NE(frames[0]->GetArgument(), pauseTimer);
    EXPECT_EQ(frames[0]->GetSeconds(), UI_TextCrawl::kFrameSeconds);
}

TEST_F(TextCrawls, TheOffsetFollowsTheClock) {
    std::u16string text;
    // A hundred lines at 13 units make about 1300, so a second at 100 units per second stays far
    // from the end and no restart can disturb the measurement.
    for (int i = 0; i < 100; ++i) text += u"line\r";
    CountedRef<UI_TextCrawl> crawl = AddCrawl({10, 10, 200, 100}, text);
    crawl->SetCrawlRate(100);
    crawl->SetInitialOffset(0);
    crawl->Update(true);
    ASSERT_TRUE(crawl->IsRunning());
    const auto start = Clock::now();
    const float first = crawl->GetOffset();
    PumpFor(1000);
    crawl->Invalidate(nullptr);
    crawl->Update(true);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double moved = crawl->GetOffset() - first;
    // The tolerance grows with the time really elapsed, so a slow machine does not fail the test:
    // after 1.2 seconds the move must be 120, give or take 30.
    EXPECT_NEAR(moved, 100 * seconds, 25 * seconds);
}

TEST_F(TextCrawls, ACrawlRestartsBelowTheBottomOnceItHasLeftTheTop) {
    CountedRef<UI_TextCrawl> crawl = AddCrawl({10, 10, 200, 40}, u"one\rtwo");
    crawl->SetCrawlRate(400);
    crawl->Update(true);
    ASSERT_TRUE(crawl->IsRunning());
    float previous = crawl->GetOffset();
    bool restarted = false;
    EXPECT_TRUE(pumpUntil(
        [&] {
            const float offset = crawl->GetOffset();
            // The offset grows during a run, so a drop between two looks can only be the restart.
            // The result is kept, because later looks see it growing again.
            restarted = restarted || offset < previous;
            previous = offset;
            return restarted && crawl->IsRunning();
        },
        3000));
    EXPECT_TRUE(restarted);
    // The bound is one full pass, text height plus view height, with half a second of travel, 200
    // units, allowed for late ticks.
    EXPECT_LE(crawl->GetOffset(), crawl->GetTextHeight() + 40 + 400 * 0.5f);
}

TEST_F(TextCrawls, ACrawlThatRunsOnceRestsAtTheHeight) {
    CountedRef<UI_TextCrawl> crawl = AddCrawl({10, 10, 200, 40}, u"one\rtwo");
    crawl->SetCrawlRate(400);
    // A negative restart pause makes the crawl run once.
    crawl->SetPauseBeforeRestart(-1);
    crawl->SetInitialOffset(0);
    crawl->Update(true);
    EXPECT_TRUE(pumpUntil([&] { return !crawl->IsRunning(); }, 3000));
    // Waiting on and painting again shows that the finished run does not begin anew or drift.
    PumpFor(100);
    crawl->Invalidate(nullptr);
    crawl->Update(true);
    EXPECT_FLOAT_EQ(crawl->GetOffset(), 40.0f);
}

}  // namespace
