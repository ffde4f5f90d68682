// The path lines of the information dialog: breaks after the last space,
// colon or backslash that fits, a cut at the width where there is none, and
// the text's own line ends kept.
#include "FilePathLineBreaker.h"
#include "ModularyHost.h"
#include "lintel/CreateObject.h"
#include "trellis/StaticTextLineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using modulary::BreakPathLines;

const std::wstring kBreaks = L" :\\";

// Every character one unit wide, but 'W' five.
std::pair<double, double> unitWidths(const std::wstring& piece) {
    double width = 0;
    for (const wchar_t c : piece) width += c == L'W' ? 5 : 1;
    return {width, 10};
}

std::vector<std::wstring> texts(const std::vector<modulary::TextLine>& lines) {
    std::vector<std::wstring> result;
    for (const auto& line : lines) result.push_back(line.text);
    return result;
}

// Far wider than the width: the piece is halved before it is cut one by one.
std::vector<std::wstring> hundredInThrees() {
    std::vector<std::wstring> lines(33, L"xxx");
    lines.push_back(L"x");
    return lines;
}

TEST(FilePathLineBreaker, BreaksAfterTheLastBreakCharacterThatFits) {
    struct Case {
        std::wstring text;
        double width;
        std::vector<std::wstring> lines;
    };
    const std::vector<Case> cases = {
        {L"C:\\Apps\\Plug-Ins\\a.dll", 10, {L"C:\\Apps\\", L"Plug-Ins\\", L"a.dll"}},
        {L"C:\\Program Files\\x", 12, {L"C:\\Program ", L"Files\\x"}},
        {L"abcdefghijklmnop", 5, {L"abcde", L"fghij", L"klmno", L"p"}},
        {std::wstring(100, L'x'), 3, hundredInThrees()},
        {L"short", 40, {L"short"}},
        {L"ab\ncd", 40, {L"ab", L"cd"}},
        {L"ab\n\ncd", 40, {L"ab", L"", L"cd"}},
        {L"", 40, {L""}},
        {L"WWa", 3, {L"W", L"W", L"a"}},
        {L"a:bcdefgh", 6, {L"a:", L"bcdefg", L"h"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(texts(BreakPathLines(c.text, c.width, kBreaks, unitWidths)), c.lines);
    }
}

TEST(FilePathLineBreaker, LinesInTheInterfaceFontFitAndKeepEveryCharacter) {
    const std::wstring path = L"C:\\Program Files\\Brivane\\Plug-Ins\\Utilities\\AVeryLongPlugInFileNameWithoutBreaks.dll";
    const auto measure = modulary::InterfaceFontMeasure();
    ASSERT_GT(measure(L"x").first, 0);
    for (const double width : {40.0, 90.0, 200.0}) {
        const auto lines = BreakPathLines(path, width, kBreaks, measure);
        std::wstring joined;
        for (const auto& line : lines) {
            joined += line.text;
            EXPECT_LE(line.width, width + 1e-8) << std::string(line.text.begin(), line.text.end());
            EXPECT_EQ(line.width, measure(line.text).first);
        }
        EXPECT_EQ(joined, path);
        EXPECT_GT(lines.size(), 1u);
    }
}

// The path static text's breaker as the plug-in registers it: the whole
// path in lines that each fit the width in the interface font, every line
// but the last ending at one of the path's break characters.
using PathStaticText = modulary_testing::ModularyHost;

TEST_F(PathStaticText, BreaksAPathIntoLinesThatFitAfterItsBreakCharacters) {
    const InterfacePtr<ILineBreaker> breaker(static_cast<ILineBreaker*>(
        CreateObject(ClassID{0xB12A}, ILineBreaker::kDefaultIID)));
    ASSERT_TRUE(breaker);
    const std::wstring path = L"C:\\Program Files\\Brivane Publisher\\Plug-Ins\\Utilities\\SetsChainTop.dll";
    const double width = StaticTextLineBreaker::MeasureInInterfaceFont(L"C:\\Program Files\\Brivane").first;
    breaker->BreakLines(modulary_testing::text(path.c_str()), width);
    ASSERT_GT(breaker->CountLines(), 2);
    std::wstring joined;
    for (std::int32_t n = 0; n < breaker->CountLines(); ++n) {
        double lineWidth = 0;
        const std::wstring line = breaker->GetLine(n, &lineWidth, nullptr).GrabTString();
        EXPECT_LE(lineWidth, width) << n;
        if (n + 1 < breaker->CountLines()) {
            EXPECT_NE(kBreaks.find(line.back()), std::wstring::npos) << line;
        }
        joined += line;
    }
    EXPECT_EQ(joined, path);
}

}  // namespace
