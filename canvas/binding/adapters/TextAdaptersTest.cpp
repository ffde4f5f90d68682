/*
 * Tests the edit, static text and display number adapters, partly through the native EDIT windows
 * that the edit adapters create. The helpers find those windows, measure fonts the way the
 * expected sizes need, and check that text is valid UTF-8. The tests cover the window style chosen
 * from the parameters, when text is sent to the monitor, sizes derived from letter widths, and
 * text typed as random messages. The number test takes its expected strings from Python, which
 * must be available to run it.
 */
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_binding_adapters/eve/EveDisplayNumberAdapter.h"
#include "canvas_binding_adapters/eve/EveStaticTextAdapter.h"
#include "canvas_binding_adapters/eve/EveTextEditAdapter.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_theme/Theme.h"
#include "support/Python.h"
#include "support/TestDepth.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace zeladameve;
using eve_testing::arr;
using eve_testing::dict;
using tolvo::any_regular_t;

namespace {

any_regular_t text(const char* value) { return any_regular_t(std::string(value)); }

// Called by EnumChildWindows for each window below the parent; list carries the address of the
// result vector. Class names are compared without regard to case, and returning TRUE keeps the
// enumeration going.
BOOL CALLBACK collectEdit(HWND child, LPARAM list) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Edit") == 0) reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// The native EDIT windows below a window.
std::vector<HWND> editWindows(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(parent, collectEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Well-formed UTF-8: no stray continuation, overlong form, surrogate or value beyond U+10FFFF.
bool wellFormedUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t value = 0;
        if (c < 0x80) { ++i; continue; }
        // The lead byte tells how many continuation bytes follow and gives the top bits of the
        // value. For C3 A9, extra is 1 and value starts at 3; the next byte adds 0x29, which makes
        // 0xE9.
        if ((c & 0xE0) == 0xC0) { extra = 1; value = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; value = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; value = c & 0x07; }
        else return false;
        // The last continuation byte would be at i + extra, so a sequence cut off by the end of
        // the string is rejected before it is read.
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            value = (value << 6) | (d & 0x3F);
        }
        // The smallest value allowed for each number of continuation bytes. C0 80 decodes to 0,
        // below 0x80, and is refused as overlong. Entry 0 is not reached, since single bytes are
        // handled earlier.
        static const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (value < least[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

class TextAdapters : public eve_testing::AdapterWindowTest {
protected:
    long lineHeight(float size) { return font_line_height(supplier.Get(), theme_font(size)); }
};

struct StyleCase {
    int lines;
    bool scrollable;
    int style;
    bool multiLine;
    bool vScroll;
};

TEST_F(TextAdapters, LinesAndScrollingChooseTheNativeEditsStyle) {
    // The scrollable flag means different things by line count: it turns style 0 into 2 for a
    // single line, but 1 into 5 for several lines, where a vertical scroll bar is expected as
    // well.
    const StyleCase cases[] = {{1, false, 0, false, false}, {1, true, 2, false, false},
                               {3, false, 1, true, false},  {3, true, 5, true, true}};
    for (const StyleCase& c : cases) {
        // Edits from earlier passes stay in the window, so the new one is found by comparing with
        // this list.
        const std::vector<HWND> before = editWindows(window->GetWindowHandle());
        auto* adapter = make<UI_EveTextEditAdapter>(
            dict({{"lines", any_regular_t(double(c.lines))}, {"scrollable", any_regular_t(c.scrollable)}}));
        EXPECT_EQ(adapter->style, c.style) << c.lines << " " << c.scrollable;
        // Only a lower bound: the height must have room for the asked number of text lines, and
        // may be larger.
        EXPECT_GE(adapter->default_height, lineHeight(adapter->control->GetFontSize()) * c.lines);
        std::vector<HWND> added;
        for (HWND edit : editWindows(window->GetWindowHandle()))
            if (std::find(before.begin(), before.end(), edit) == before.end()) added.push_back(edit);
        ASSERT_EQ(added.size(), 1u);
        const HWND edit = added[0];
        const LONG style = GetWindowLongW(edit, GWL_STYLE);
        EXPECT_EQ((style & ES_MULTILINE) != 0, c.multiLine) << c.style;
        if (c.vScroll) {
            EXPECT_NE(style & WS_VSCROLL, 0) << c.style;
        }
    }
}

TEST_F(TextAdapters, APasswordEditMasksWithABullet) {
    make<UI_EveTextEditAdapter>(dict({{"password", any_regular_t(true)}}));
    const std::vector<HWND> edits = editWindows(window->GetWindowHandle());
    ASSERT_EQ(edits.size(), 1u);
    // The mask is read from the native window itself, and 0x2022 is the bullet character.
    EXPECT_EQ(SendMessageW(edits[0], EM_GETPASSWORDCHAR, 0, 0), 0x2022);
}

TEST_F(TextAdapters, TheTextIsSentOnUpdateCommitAndCancelButNotOnBegin) {
    auto* adapter = make<UI_EveTextEditAdapter>(dict({{"label", text("Name:")}}));
    std::vector<std::string> sent;
    adapter->monitor([&](const std::string& value) { sent.push_back(value); });
    // The bytes C3 A9 must reach the control as the single unit U+00E9 and come back as the same
    // two bytes when sent.
    adapter->display("caf\xC3\xA9");
    EXPECT_EQ(adapter->control->GetText(), u"caf\u00e9");
    adapter->control->NotifyInteractionBegin();
    EXPECT_TRUE(sent.empty());
    // Each of these three notifications sends the text once, although it was not edited in
    // between, which gives three equal entries.
    adapter->control->NotifyInteractionUpdate(0);
    adapter->control->NotifyInteractionCommit();
    adapter->control->NotifyInteractionCancel();
    EXPECT_EQ(sent, std::vector<std::string>(3, "caf\xC3\xA9")) << "sent even when unchanged";
    EXPECT_TRUE(adapter->has_label);
}

TEST_F(TextAdapters, CharactersWidenTheEditToThatManyLettersOAndTheClearButtonAddsItsRoom) {
    auto* plain = make<UI_EveTextEditAdapter>(dict({{"characters", any_regular_t(12.0)}}));
    // Uses the control's own font size, so that the expected width of twelve letters O is measured
    // in the same font as the adapter's.
    zelui::drawbot::FontP font(*supplier.Get(), zelui::ui::ThemeGetString(7).c_str(), nullptr,
                               plain->control->GetFontSize());
    const long expected = static_cast<long>(std::ceil(font->MeasureWidth(L"OOOOOOOOOOOO", 12)));
    EXPECT_EQ(plain->default_width, expected);
    auto* cleared =
        make<UI_EveTextEditAdapter>(dict({{"characters", any_regular_t(12.0)}, {"clear_control", any_regular_t(true)}}));
    EXPECT_EQ(cleared->default_width, expected + 20);
    // Zero characters does not give a zero width: both sides are then 20.
    auto* none = make<UI_EveTextEditAdapter>(dict({{"characters", any_regular_t(0.0)}}));
    EXPECT_EQ(none->default_width, 20);
    EXPECT_EQ(none->default_height, 20);
}

// Random typing, with lone surrogates and odd code points, reaches the sheet
// only as well-formed UTF-8.
TEST_F(TextAdapters, TypingStormsSendOnlyWellFormedText) {
    auto* adapter = make<UI_EveTextEditAdapter>(dict({{"lines", any_regular_t(2.0)}}));
    int calls = 0;
    bool allWellFormed = true;
    adapter->monitor([&](const std::string& value) {
        ++calls;
        allWellFormed = allWellFormed && wellFormedUtf8(value);
    });
    const std::vector<HWND> edits = editWindows(window->GetWindowHandle());
    ASSERT_EQ(edits.size(), 1u);
    // A fixed seed makes every run post the same sequence, so a failure can be repeated.
    std::mt19937 random(96);
    // Units likely to break the conversion: lone halves of surrogate pairs, noncharacters, and
    // control codes such as 0, 8 for backspace and 13 for return.
    const WPARAM odd[] = {0xD800, 0xDC00, 0xDBFF, 0xFFFF, 0xFFFE, 0, 8, 13, 0x2022, 0x10, 'a', 0xE9, 0x7F};
    const int kUnits = testing_support::testDepth(3000, 30000);
    for (int i = 0; i < kUnits; ++i) {
        // About two thirds of the units come from the odd list and the rest from the whole 16-bit
        // range, surrogates included.
        const WPARAM unit = random() % 3 ? odd[random() % std::size(odd)] : WPARAM(random() % 0x10000);
        // About one message in ten is a backspace or left arrow key, so characters are also
        // deleted and inserted in the middle of the text, which can part the halves of a pair.
        if (random() % 10 == 0)
            PostMessageW(edits[0], WM_KEYDOWN, random() % 2 ? VK_BACK : VK_LEFT, 0);
        else
            PostMessageW(edits[0], WM_CHAR, unit, 0);
        // Posted messages wait in the thread's queue, which has a limited length, so it is emptied
        // every 200 units to keep messages from being lost.
        if (i % 200 == 0) windows_testing::pumpMessages();
    }
    // Handles what is still queued, so the commit below sends the final text.
    windows_testing::pumpMessages();
    adapter->control->NotifyInteractionCommit();
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(allWellFormed);
    // Has a lone high and a lone low surrogate next to a proper pair, D83D DE00, which stands for
    // U+1F600.
    EXPECT_TRUE(wellFormedUtf8(control_text_utf8(u"a\xD800" u"b\xDC00\xD83D\xDE00")));
    // EF BF BD is U+FFFD in UTF-8: the lone surrogate is replaced, not dropped, and the x after it
    // is kept.
    EXPECT_EQ(control_text_utf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

TEST_F(TextAdapters, AStaticTextWrapsAtTheWidthOfOneLetterXMoreThanItsCharacters) {
    const std::string longText(60, 'x');
    auto* adapter = make<UI_EveStaticTextAdapter>(
        dict({{"name", text(longText.c_str())}, {"characters", any_regular_t(20.0)}}));
    const float size = zelui::ui::ThemeGetFloat(7);
    zelui::drawbot::FontP font(*supplier.Get(), zelui::ui::ThemeGetString(7).c_str(), nullptr, size);
    // With characters set to 20 the wrap width is that of 21 letters x, rounded up. The 60-letter
    // text is wider than that, so it has to wrap and the measured width is the wrap width.
    const long wrap = static_cast<long>(std::ceil(font->MeasureWidth(std::wstring(21, L'x').c_str(), 21)));
    EXPECT_EQ(adapter->wrap_width, wrap);
    tolvo::extents_t extents;
    adapter->measure(extents);
    EXPECT_EQ(extents.horizontal().length, wrap);
    EXPECT_GT(extents.vertical().length, lineHeight(size)) << "the wrapped text takes more than one line";
    EXPECT_TRUE(adapter->control->GetMultiLine());

    // Without a characters parameter the short text is measured as a single line of the theme's
    // font size.
    auto* shortText = make<UI_EveStaticTextAdapter>(dict({{"name", text("Hi")}, {"display_disable", any_regular_t(true)}}));
    shortText->measure(extents);
    EXPECT_EQ(extents.vertical().length, lineHeight(size));
    EXPECT_TRUE(shortText->control->IsDisabled());
}

// The shown text equals python's formatting of the same division.
TEST_F(TextAdapters, ADisplayNumberChoosesTheLargestUnitThatFits) {
    // Units are listed with rising factors. 5000000 is at least 1048576 and is shown in MB as
    // 4.77; 2000 reaches only 1024 and gives 1.95 KB; 500 is below both factors and falls back to
    // the first unit, as 0.49 KB.
    const any_regular_t units(arr({any_regular_t(dict({{"name", text("KB")}, {"scale", any_regular_t(arr({any_regular_t(1024.0), any_regular_t(0.0)}))}, {"format", text("#.##")}})),
                                   any_regular_t(dict({{"name", text("MB")}, {"scale", any_regular_t(arr({any_regular_t(1048576.0), any_regular_t(0.0)}))}, {"format", text("#.##")}}))}));
    auto* adapter = make<UI_EveDisplayNumberAdapter>(dict({{"name", text("Size:")}, {"units", units}}));
    const auto python = testing_support::runPython(
        "for v, f in ((5000000, 1048576), (2000, 1024), (500, 1024)):\n"
        "    print('%.2f' % (v / f))\n");
    ASSERT_EQ(python.exitCode, 0) << python.output;
    std::vector<std::string> expected;
    std::string line;
    // Splits the output at each newline and drops carriage returns, which Python's text output
    // adds on Windows.
    for (char c : python.output) {
        if (c == '\n') { expected.push_back(line); line.clear(); }
        else if (c != '\r') line += c;
    }
    ASSERT_EQ(expected.size(), 3u);
    // Narrows each UTF-16 unit to one char, which is correct only while the shown text is plain
    // ASCII, as it is here.
    const auto shown = [&](double value) {
        adapter->display(value);
        const std::u16string t = adapter->control->GetText();
        return std::string(t.begin(), t.end());
    };
    EXPECT_EQ(shown(5000000), "Size: " + expected[0] + " MB");
    EXPECT_EQ(shown(2000), "Size: " + expected[1] + " KB");
    EXPECT_EQ(shown(500), "Size: " + expected[2] + " KB");
    // The name has become part of the shown text, so it must not also produce a label.
    EXPECT_FALSE(adapter->has_label);
}

}  // namespace
