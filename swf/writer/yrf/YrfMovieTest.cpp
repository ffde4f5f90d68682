/*
 * Exports whole movies as YRF packages and compares the XML and the list of entries with what was
 * put in. Each test fills a movie, writes it to a temporary folder, reads entries back as text and
 * lets the outside checker judge the package. The first two tests pin documents down line by line,
 * indentation included, for an empty frame and for a shape. The last mixes the kinds of content
 * over two frames, where the order of showing, updating and removing objects decides which
 * instances are expected.
 */
#include "SwfTesting.h"
#include "YrfMovies.h"
#include "YrfPackageCheck.h"
#include "support/TempDir.h"
#include "swf/SwfFrame.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfShape.h"
#include "swf/SwfText.h"
#include "swf/SwfZLibBitmap.h"
#include "swf/YRFNames.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace swf {
namespace {

using testing::checkYrfPackages;
using testing::entryText;
using testing::kMainDocument;
using testing::writeYrfPackage;
using testing::YrfMovieBuilder;

// Lines at their nesting levels, 4 spaces a level, each ended by a line break.
std::string indented(const std::vector<std::pair<int, std::string>>& lines) {
    std::string text;
    for (const auto& [level, line] : lines)
        text += std::string(static_cast<size_t>(level) * 4, ' ') + line + "\n";
    return text;
}

// The attributes are compared as text, so their order and spacing count as much as their values.
std::string rootStart(const char* width, const char* height, const char* rate, const char* colour) {
    return std::string("<DOMDocument xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns=\"") +
           yrf::kNamespace + "\" xsi:schemaLocation=\"" + yrf::kNamespace +
           " ../Javascript/Scripts/YRF_schema.xsd\" width=\"" + width + "\" height=\"" + height +
           "\" frameRate=\"" + rate + "\" backgroundColor=\"" + colour + "\">";
}

// Adds a non-fatal failure for each message, so one run shows them all and the caller's other
// checks still happen.
void expectPassed(const testing::YrfPackageReport& report) {
    for (const auto& failure : report.failures) ADD_FAILURE() << failure;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Moving on by one character rather than by the length of the part would count overlapping
    // matches too; the parts searched for here do not overlap themselves.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(YrfMovie, AnEmptyFrameGivesTheBareMainDocument) {
    struct Case {
        int32_t width, height;
        float rate;
        float red, green, blue;
        const char *widthText, *heightText, *rateText, *colour;
    };
    // Sizes are in twips, 20 to a pixel, and the fraction is cut off: 11000 gives 550, 19 gives 0
    // and 39 gives 1. The frame rate is cut the same way, 12.9 to 12 and 0.5 to 0. A colour part
    // is rounded instead: 0.5 of 255 is 127.5, which becomes 128, or 80 in hex.
    const Case cases[] = {
        {11000, 8000, 12.9f, 1, 0.5f, 0, "550", "400", "12", "#FF8000"},
        {19, 39, 0.5f, 0, 0, 0, "0", "1", "0", "#000000"},
    };
    testing_support::TempDir folder(L"yrfempty");
    std::vector<testing::YrfPackage> packages;
    std::vector<std::unique_ptr<SwfAnimation>> movies;
    for (const auto& c : cases) {
        auto movie = std::make_unique<SwfAnimation>();
        movie->frameWidth = c.width;
        movie->frameHeight = c.height;
        movie->frameRate = c.rate;
        movie->SetBackgroundColor(c.red, c.green, c.blue);
        movie->NewFrame(true);
        // The number of packages collected so far makes the file name unique, as the package is
        // added only at the end of the round.
        const auto path = folder / (L"empty" + std::to_wstring(packages.size()) + L".yrf");
        writeYrfPackage(*movie, path);
        // Comparing the whole text also shows that empty lists keep their elements, opened and
        // closed on one line.
        EXPECT_EQ(entryText(path, kMainDocument),
                  indented({{0, rootStart(c.widthText, c.heightText, c.rateText, c.colour)},
                            {1, "<media></media>"},
                            {1, "<symbols></symbols>"},
                            {1, "<timelines>"},
                            {2, "<DOMTimeline name=\"Scene 1\">"},
                            {3, "<layers>"},
                            {4, "<DOMLayer name=\"Layer 1\" frameCount=\"1\">"},
                            {5, "<frames>"},
                            {6, "<DOMFrame index=\"0\">"},
                            {7, "<elements></elements>"},
                            {6, "</DOMFrame>"},
                            {5, "</frames>"},
                            {4, "</DOMLayer>"},
                            {3, "</layers>"},
                            {2, "</DOMTimeline>"},
                            {1, "</timelines>"},
                            {0, "</DOMDocument>"}}));
        packages.push_back({path, {}});
        movies.push_back(std::move(movie));
    }
    // Both packages go to the checker in a single call, after the loop has written them.
    for (const auto& report : checkYrfPackages(packages)) {
        expectPassed(report);
        EXPECT_EQ(report.entries, std::vector<std::string>{kMainDocument});
    }
}

TEST(YrfMovie, AShapeOfTwoSubPathsIsASymbolWithFillAndStroke) {
    YrfMovieBuilder builder;
    SwfFrame& frame = *builder.movie().NewFrame(true);
    SwfShape& shape = builder.twoSubPathShape(frame);
    SwfObject& object = *shape.NewObject();
    // Depth and position are set before the object is shown, so that its placement carries them.
    object.SetDepth(1);
    object.Translate(5, 2.5);
    frame.ShowObject(object, 0, false);
    testing_support::TempDir folder(L"yrfshape");
    const auto path = folder / L"shape.yrf";
    writeYrfPackage(builder.movie(), path);

    const std::string name = "Symbol " + std::to_string(shape.characterId);
    // Each sub-path becomes a Path of its own. Both repeat the fill, while only the second has a
    // stroke, whose colour sits in a fill element nested inside it.
    EXPECT_EQ(
        entryText(path, "library/" + name + ".xml"),
        indented({{0, "<DOMSymbolItem xmlns=\"" + std::string(yrf::kNamespace) + "\" name=\"" + name + "\">"},
                  {1, "<timeline>"},
                  {2, "<DOMTimeline name=\"" + name + "\">"},
                  {3, "<layers>"},
                  {4, "<DOMLayer name=\"Layer 1\" current=\"true\">"},
                  {5, "<frames>"},
                  {6, "<DOMFrame index=\"0\">"},
                  {7, "<elements>"},
                  {8, "<DOMShape>"},
                  {9, "<paths>"},
                  {10, "<Path data=\"M 0,0 L 10,0 L 10,10 L 0,0 \">"},
                  {11, "<fill>"},
                  {12, "<SolidColor color=\"#FF7F00\"></SolidColor>"},
                  {11, "</fill>"},
                  {10, "</Path>"},
                  {10, "<Path data=\"M 20,20 L 30,20 \">"},
                  {11, "<fill>"},
                  {12, "<SolidColor color=\"#FF7F00\"></SolidColor>"},
                  {11, "</fill>"},
                  {11, "<stroke>"},
                  {12, "<Stroke weight=\"2\" caps=\"butt\" joints=\"miter\" miterLimit=\"3\">"},
                  {13, "<fill>"},
                  {14, "<SolidColor color=\"#0000FF\"></SolidColor>"},
                  {13, "</fill>"},
                  {12, "</Stroke>"},
                  {11, "</stroke>"},
                  {10, "</Path>"},
                  {9, "</paths>"},
                  {8, "</DOMShape>"},
                  {7, "</elements>"},
                  {6, "</DOMFrame>"},
                  {5, "</frames>"},
                  {4, "</DOMLayer>"},
                  {3, "</layers>"},
                  {2, "</DOMTimeline>"},
                  {1, "</timeline>"},
                  {0, "</DOMSymbolItem>"}}));
    const std::string main = entryText(path, kMainDocument);
    // The main document refers to the symbol's file by its entry name, while the instance below
    // uses the bare library name.
    EXPECT_NE(main.find(indented({{2, "<Include href=\"library/" + name + ".xml\"></Include>"}})),
              std::string::npos)
        << main;
    // Every line after the first follows a line break in the searched text, so its nesting has to
    // match exactly. The matrix holds only the translation, since the object was neither scaled
    // nor rotated.
    EXPECT_NE(main.find(indented(
                  {{8, "<DOMSymbolInstance libraryItemName=\"" + name + "\" symbolType=\"graphic\">"},
                   {9, "<matrix>"},
                   {10, "<Matrix tx=\"5\" ty=\"2.5\"></Matrix>"},
                   {9, "</matrix>"},
                   {8, "</DOMSymbolInstance>"}})),
              std::string::npos)
        << main;
    const auto reports = checkYrfPackages({{path, {}}});
    expectPassed(reports.at(0));
    // The main document is expected last, after the library entries it refers to.
    EXPECT_EQ(reports.at(0).entries, (std::vector<std::string>{"library/" + name + ".xml", kMainDocument}));
}

// Bitmaps of every kind, a bitmap fill, a text with non-ASCII and astral characters, an update
// placement, a clip, a removal and a movie-level shape, in one package judged by the outside tools.
TEST(YrfMovie, EveryKindOfContentPassesTheOutsideTools) {
    YrfMovieBuilder builder;
    SwfAnimation& movie = builder.movie();
    movie.frameWidth = 11000;
    movie.frameHeight = 8000;
    SwfFrame& first = *movie.NewFrame(true);
    SwfFrame& second = *movie.NewFrame(true);
    std::string gradient;
    // Three bytes for each of the 16 x 8 pixels; the largest values are 254, 255 and 240, so none
    // overflows a byte.
    for (int i = 0; i < 16 * 8; ++i) gradient += {char(i * 2), char(255 - i), char(i % 16 * 16)};
    SwfJPEGBitmap& jpeg = builder.jpegBitmap(&first, 16, 8, gradient);
    SwfZLibBitmap& rgb = builder.rgbBitmap(
        &first, 3, 2,
        std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0\x01\x02\x03", 18));
    // The explicit lengths matter, since the literals contain zero bytes that would otherwise end
    // the strings early. Twelve bytes make four RGB table entries, and fifteen indices cover 5 x 3
    // pixels without row padding.
    SwfZLibBitmap& mapped = builder.mappedBitmap(
        &first, 5, 3, std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\x80\x80\x80", 12),
        std::string("\x00\x01\x02\x03\x00\x01\x02\x03\x00\x01\x02\x03\x00\x01\x02", 15));
    SwfShape& filled = builder.bitmapFilledShape(first, rgb, 1, 2);
    // The code points cover markup that needs escaping, UTF-8 sequences of two, three and four
    // bytes, and the control codes 0 and 1, which XML 1.0 cannot hold.
    SwfText& text =
        builder.staticText(first, {'A', '<', '&', 0xE9, 0x20AC, 0x1F600, 0, 1}, "Caf\xC3\xA9 & <Sans>");
    SwfShape& outline = builder.twoSubPathShape(first);
    SwfMovieClip* clip = testing::closedClip(movie);
    // Defined on the movie rather than in a frame, yet expected in the library like the others,
    // after the symbols of the first frame.
    SwfShape& movieLevel = builder.twoSubPathShape(movie);

    // Returns the object so that the second frame can update or remove that same one.
    auto place = [](SwfFrame& frame, SwfCharacter& character, int32_t depth) {
        SwfObject& object = *character.NewObject();
        object.SetDepth(depth);
        frame.ShowObject(object, 0, false);
        return &object;
    };
    SwfObject* moved = place(first, filled, 1);
    SwfObject* shown = place(first, text, 2);
    place(first, *clip, 3);
    place(first, outline, 4);
    // The move comes before the update, so that the second frame's placement has the new position.
    moved->Translate(3, 0);
    second.UpdateObject(*moved);
    second.RemoveObject(*shown);
    place(second, movieLevel, 5);

    testing_support::TempDir folder(L"yrfrich");
    const auto path = folder / L"rich.yrf";
    writeYrfPackage(movie, path);
    const auto reports = checkYrfPackages({{path, builder.pngPixels()}});
    const auto& report = reports.at(0);
    expectPassed(report);
    auto bitmap = [](const SwfCharacter& c, const char* type) {
        return "library/Bitmap " + std::to_string(c.characterId) + type;
    };
    auto symbol = [](const SwfCharacter& c) {
        return "library/Symbol " + std::to_string(c.characterId) + ".xml";
    };
    // Bitmaps come first, then symbols, each group in the order of definition, and the main
    // document closes the list. The clip has no entry.
    EXPECT_EQ(report.entries, (std::vector<std::string>{bitmap(jpeg, ".jpg"), bitmap(rgb, ".png"),
                                                        bitmap(mapped, ".png"), symbol(filled), symbol(text),
                                                        symbol(outline), symbol(movieLevel), kMainDocument}));
    for (const char* line : {"png library/Bitmap ", "jpeg library/Bitmap "}) {
        // rfind from position 0 can match only at the start of the line, so this counts the lines
        // that begin with the prefix: two PNG bitmaps and one JPEG.
        EXPECT_EQ(std::count_if(report.lines.begin(), report.lines.end(),
                                [&](const std::string& l) { return l.rfind(line, 0) == 0; }),
                  line[0] == 'p' ? 2 : 1);
    }
    EXPECT_NE(std::find(report.lines.begin(), report.lines.end(), "jpeg " + bitmap(jpeg, ".jpg") + " 16x8"),
              report.lines.end());

    // Frame 1 moves the bitmap-filled shape, drops the text and shows the movie-level shape; the
    // clip has no YRF form.
    const std::string main = entryText(path, kMainDocument);
    auto instance = [](const SwfCharacter& c) {
        return "<DOMSymbolInstance libraryItemName=\"Symbol " + std::to_string(c.characterId) + "\"";
    };
    // The filled shape counts twice, once for its first placement and once for the update, which
    // finds the character through its depth. The outline stays on screen in the second frame but
    // has no tag there, so it is written once.
    EXPECT_EQ(occurrences(main, instance(filled)), 2u);
    EXPECT_EQ(occurrences(main, instance(text)), 1u);
    EXPECT_EQ(occurrences(main, instance(outline)), 1u);
    EXPECT_EQ(occurrences(main, instance(movieLevel)), 1u);
    // 2 + 1 + 1 + 1: the total leaves no room for an instance of the clip.
    EXPECT_EQ(occurrences(main, "<DOMSymbolInstance"), 5u);
    EXPECT_EQ(occurrences(main, "Symbol " + std::to_string(clip->characterId)), 0u);
    // The move was along x only, and the zero ty is left out.
    EXPECT_NE(main.find("<Matrix tx=\"3\"></Matrix>"), std::string::npos) << main;
    EXPECT_NE(main.find("<DOMBitmapItem name=\"Bitmap " + std::to_string(mapped.characterId) +
                        "\" originalCompressionType=\"lossless\" href=\"" + bitmap(mapped, ".png") +
                        "\"></DOMBitmapItem>"),
              std::string::npos);
    EXPECT_NE(main.find("originalCompressionType=\"photo\" href=\"" + bitmap(jpeg, ".jpg") + "\""),
              std::string::npos);

    const std::string filledSymbol = entryText(path, symbol(filled));
    EXPECT_NE(filledSymbol.find("<BitmapFill bitmapPath=\"Bitmap " + std::to_string(rgb.characterId) + "\">"),
              std::string::npos)
        << filledSymbol;
    // The offset 1, 2 given to bitmapFilledShape comes back as the matrix of the fill.
    EXPECT_NE(filledSymbol.find("<Matrix tx=\"1\" ty=\"2\"></Matrix>"), std::string::npos) << filledSymbol;

    const std::string textSymbol = entryText(path, symbol(text));
    // Each control code turns into a question mark. The backslash between the two keeps them and
    // the following < from forming a trigraph, which stands for an opening brace.
    EXPECT_NE(textSymbol.find("<characters>A&lt;&amp;\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80?\?</characters>"),
              std::string::npos)
        << textSymbol;
    EXPECT_NE(
        textSymbol.find("<DOMText textType=\"static\" top=\"2\" left=\"1\" width=\"60\" height=\"12.5\">"),
        std::string::npos)
        << textSymbol;
    EXPECT_NE(textSymbol.find("<Matrix ty=\"0\"></Matrix>"), std::string::npos) << textSymbol;
    // The font name passes through the same escaping as the characters, here inside an attribute
    // value, and its accented letter stays UTF-8.
    EXPECT_NE(
        textSymbol.find(
            "<DOMTextAttrs aliasText=\"false\" alignment=\"left\" autoKern=\"true\" bold=\"true\" "
            "characterPosition=\"normal\" characterSpacing=\"0\" face=\"Caf\xC3\xA9 &amp; &lt;Sans&gt;\" "
            "fillColor=\"#007FFF\" indent=\"0\" italic=\"false\" leftMargin=\"0\" letterSpacing=\"0\" "
            "lineSpacing=\"2\" rightMargin=\"0\" size=\"12\" target=\"\" url=\"\"></DOMTextAttrs>"),
        std::string::npos)
        << textSymbol;
}

}  // namespace
}  // namespace swf
