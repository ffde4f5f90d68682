// The HTML page beside a movie: the template's placeholders, the names
// written into markup and script, and the page as browsers' tools read it.
#include "PageEscapes.h"
#include "SettingsTesting.h"
#include "ShortStream.h"
#include "lintel/FileUtils.h"
#include "lintel/inspect/FileWriteControl.h"
#include "support/CurrentFolder.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "vividoc_exporter/MovieHTMLPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using vividoc_testing::ShortStream;

// The length comes from Size(), so the bytes need no terminator and a zero byte among them would
// be kept.
std::string textOf(const CVirtualXferBytes& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
}

// Runs ExpandTemplate from one memory stream into another that takes at most room bytes; the
// default is too large to matter for these texts. The result is copied into out whether or not the
// expansion succeeded, so a caller can also check what was written before a failure.
bool expand(const std::string& text, const TemplateParameters& parameters, std::string& out,
            std::uint32_t room = 0xFFFFFFFF) {
    CVirtualXferBytes source;
    source.Write(text.data(), std::uint32_t(text.size()));
    // The write leaves the position behind the last byte, so without this step the reader would
    // start at the end of the text.
    source.Seek(0, kSeekFromStart);
    CStreamRead reading(&source);
    CVirtualXferBytes target;
    ShortStream writing(&target, room);
    const bool expanded = ExpandTemplate(&reading, parameters, &writing);
    out = textOf(target);
    return expanded;
}

TEST(MovieTemplate, PlaceholdersWithValuesAreReplacedAndEveryOtherCaretStays) {
    // Slots count from zero and placeholders from one, so slot 0 answers ^1 and slot 4 answers ^5.
    // A slot set to an empty string still counts as having a value: ^2 disappears, while ^6 and
    // ^9, never set, are copied as they stand.
    TemplateParameters parameters;
    parameters[0] = "one";
    parameters[1] = "";
    parameters[4] = "five";
    // In "^^1" the second caret is taken as the character after the first, so both are copied and
    // the 1 is left as plain text. A caret that ends the text has no character after it and is
    // dropped: "end^" gives "end".
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"", ""},       {"a^1b", "aoneb"}, {"^2|^5", "|five"},
        {"^0", "^0"},   {"^6^9", "^6^9"},  {"^x", "^x"},
        {"^^1", "^^1"}, {"end^", "end"},   {"\r\n^1\r\n", "\r\none\r\n"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_TRUE(expand(c.text, parameters, out)) << c.text;
        EXPECT_EQ(out, c.expanded) << c.text;
    }
}

TEST(MovieTemplate, AWriteThatTakesTooLittleFailsTheExpansionAtAnyPoint) {
    TemplateParameters parameters;
    parameters[0] = "value";
    const std::string text = "ab^1cd";
    // The full result, "abvaluecd", has nine bytes, so rooms 0 to 8 each stop it somewhere: in the
    // leading text, inside the value or in the tail. The write that hits the limit is still taken
    // in part, so room 4 leaves "abva".
    for (std::uint32_t room = 0; room < 9; ++room) {
        std::string out;
        EXPECT_FALSE(expand(text, parameters, out, room)) << room;
        EXPECT_EQ(out, std::string("abvaluecd").substr(0, room)) << room;
    }
    std::string out;
    EXPECT_TRUE(expand(text, parameters, out, 9));
}

TEST(MovieNameEscapes, MarkupAndScriptStringsEachKeepTheirQuotingSafe) {
    // Markup keeps the apostrophe, so an escaped name belongs only in double-quoted attributes or
    // in text. In script strings <, > and & become \x escapes, because the HTML reader would end
    // the script element at "</script>" even inside a string. U+2028 and U+2029 are escaped for
    // script only, as older JavaScript treats them as line ends within a string. Other UTF-8 bytes
    // pass unchanged in both.
    const struct {
        std::string name, html, script;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"it's", "it's", "it\\'s"},
        {"a\"b", "a&quot;b", "a\\\"b"},
        {"x<y>&z", "x&lt;y&gt;&amp;z", "x\\x3Cy\\x3E\\x26z"},
        {"</script>", "&lt;/script&gt;", "\\x3C/script\\x3E"},
        {"back\\slash", "back\\slash", "back\\\\slash"},
        {"tab\tline\n", "tab\tline\n", "tab\\u0009line\\u000A"},
        {"sep\xE2\x80\xA8par\xE2\x80\xA9", "sep\xE2\x80\xA8par\xE2\x80\xA9", "sep\\u2028par\\u2029"},
        {"caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlEscaped(c.name), c.html) << c.name;
        EXPECT_EQ(ScriptStringEscaped(c.name), c.script) << c.name;
    }
}

TEST(MoviePageSize, ThePageCurlMarginIsTwiceTheHalfWidthDiagonalsExcessOverTheHeight) {
    // Half the width is 300, and with the height of 400 the diagonal is 500; the excess over the
    // height is 100, and twice that is 200. With no width the diagonal equals the height and the
    // margin is 0; with no height it is twice the half width, so 100 for a width of 100.
    EXPECT_EQ(PageCurlMargin(600, 400), 200);
    EXPECT_EQ(PageCurlMargin(600, 400) + 10, 210);
    EXPECT_EQ(PageCurlMargin(0, 400), 0);
    EXPECT_EQ(PageCurlMargin(601, 400), 200);  // the width is halved as an integer
    EXPECT_EQ(PageCurlMargin(100, 0), 100);
}

// The page's script run by node with a document that keeps what is written.
constexpr const char* kPageScript = R"JS(
const fs = require('fs');
const html = fs.readFileSync(process.argv[2], 'utf8');
let written = '';
const document = { write: (text) => { written += text; } };
const blocks = [...html.matchAll(/<script[^>]*>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
new Function('document', 'navigator', blocks.join('\n'))(document, { plugins: [] });
const attrs = {};
for (const m of written.matchAll(/ (\w+)="([^"]*)"/g))
  attrs[m[1]] = m[2].replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
console.log(JSON.stringify({ src: attrs.src, id: attrs.id, name: attrs.name, movie: attrs.movie,
                             width: attrs.width, height: attrs.height, bgcolor: attrs.bgcolor,
                             type: attrs.type ?? null }));
)JS";

class MoviePage : public vividoc_testing::SettingsTest {
protected:
    // Writes the page for a movie that is only named, never created, and returns the path where
    // the page is expected. That path is built from base, not taken from the BVFile filled in by
    // the call, so tests that read it also check the location. EXPECT is used because gtest's
    // ASSERT macros cannot stand in a function that returns a value.
    std::filesystem::path write(const std::wstring& base, std::int32_t width, std::int32_t height,
                                const std::vector<TSString>& urls = {}) {
        const std::filesystem::path movie = folder.path() / (base + L".swf");
        BVFile file;
        file.SetTString(movie.wstring().c_str());
        BVFile page;
        EXPECT_TRUE(WriteMovieHTMLPage(file, nullptr, width, height, &page, urls));
        return folder.path() / (base + L".html");
    }

    // gtest builds a new fixture for each test, so every test starts with its own folder. The
    // tests that list the folder's whole content depend on that.
    testing_support::TempDir folder{L"moviepage"};
};

TEST_F(MoviePage, TheScriptedEmbeddingNamesTheMovieAndTheMarkupPassesTheHtmlReader) {
    const std::wstring names[] = {
        L"movie", L"it's", L"say \"hi\"", L"a<b>&c", L"</script>", L"back\\slash", L"caf\u00E9 \u6F22\u5B57"};
    // Three of the seven names get past the filter below: the plain one, the one with an
    // apostrophe and the one with non-ASCII letters.
    for (const std::wstring& base : names) {
        if (base.find(L'\\') != std::wstring::npos || base.find(L'"') != std::wstring::npos ||
            base.find(L'<') != std::wstring::npos || base.find(L'>') != std::wstring::npos)
            continue;  // not a Windows file name; the escapes' own table covers them
        const std::filesystem::path page = write(base, 640, 480);
        ASSERT_TRUE(std::filesystem::exists(page));
        const std::string bytes = testing_support::readFileBytes(page);
        // None of the names holds a caret, so one found here would be a placeholder that was left
        // unexpanded.
        EXPECT_EQ(bytes.find("^"), std::string::npos);
        EXPECT_NE(bytes.find("\r\n"), std::string::npos);
        // The error stream is joined to the output, so the check for empty output also catches
        // complaints that xmllint prints while still exiting with zero.
        const testing_support::HostToolResult lint = testing_support::runHostTool(
            "xmllint --html --noout " + testing_support::hostPath(page) + " 2>&1");
        EXPECT_EQ(lint.exitCode, 0) << lint.output;
        EXPECT_EQ(lint.output, "");

        const std::filesystem::path script = folder.path() / L"page.js";
        testing_support::writeFileBytes(script, kPageScript);
        // Node runs the page's own script blocks and prints the attributes of the markup they
        // write, already unescaped. The checks below therefore compare real names and not their
        // escaped forms.
        const testing_support::HostToolResult run = testing_support::runHostTool(
            "node " + testing_support::hostPath(script) + " " + testing_support::hostPath(page) + " 2>&1");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string name = testing_support::utf8(std::filesystem::path(base));
        // Builds the string as JSON.stringify prints it, for names without control characters: a"b
        // becomes "a\"b" with its outer quotes.
        auto quoted = [](const std::string& text) {
            std::string out = "\"";
            for (const char c : text) {
                if (c == '"' || c == '\\') out += '\\';
                out += c;
            }
            return out + "\"";
        };
        EXPECT_NE(run.output.find("\"src\":" + quoted(name + ".swf")), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\"movie\":" + quoted(name + ".swf")), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\"id\":" + quoted(name)), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\"name\":" + quoted(name)), std::string::npos) << run.output;
        // One search covers three attributes because the script prints its keys in a fixed order.
        // The numbers are quoted since they are read back as attribute text.
        EXPECT_NE(run.output.find("\"width\":\"640\",\"height\":\"480\",\"bgcolor\":\"#999999\""),
                  std::string::npos)
            << run.output;
        // The noscript part names the movie file as markup text.
        EXPECT_NE(bytes.find("<title>" + HtmlEscaped(name) + "</title>"), std::string::npos);
        // From here the raw bytes of the file are searched, not node's output, because the part
        // for browsers without script never passes through document.write.
        EXPECT_NE(bytes.find("value=\"" + HtmlEscaped(name) + ".swf\""), std::string::npos);
        // Both embeddings name the movie by its file name alone, with no media type.
        EXPECT_NE(run.output.find("\"type\":null"), std::string::npos) << run.output;
        // The search includes the start of the media type, so a script element with a text type
        // would not match.
        EXPECT_EQ(bytes.find(" type=\"application/"), std::string::npos);
        EXPECT_NE(bytes.find("<embed src=\"" + HtmlEscaped(name) + ".swf\""), std::string::npos);
    }
}

// The comment of the URLs used in the movie lists them a line each, and
// nothing of a URL can end the comment early.
TEST_F(MoviePage, TheCommentOfTheMoviesURLsListsThemALineEach) {
    // A hyphen is escaped when it follows another hyphen or ends the URL, and < and > always are:
    // "a--b-->c" becomes "a-%2Db-%2D%3Ec". The ampersand stays, as entities are not read in a
    // comment. With no URLs the comment closes on its first line. The last literal is split after
    // \xBC because the letters b and e of "ber" would otherwise be read as further hex digits.
    const struct {
        std::vector<TSString> urls;
        const char* comment;
    } cases[] = {
        {{}, "<!-- url's used in the movie-->"},
        {{TSString(L"example.org"), TSString(L"https://example.org/a?b=1&c=2")},
         "<!-- url's used in the movie\r\nexample.org\r\nhttps://example.org/a?b=1&c=2\r\n-->"},
        {{TSString(L"http://x/a--b-->c<!-d-"), TSString(L"http://x/\u00FCber")},
         "<!-- url's used in the movie\r\nhttp://x/a-%2Db-%2D%3Ec%3C!-d%2D\r\nhttp://x/\xC3\xBC"
         "ber\r\n-->"},
    };
    // All cases use the same base name, so from the second one on the page replaces the one
    // written before it.
    for (const auto& c : cases) {
        const std::filesystem::path page = write(L"links", 100, 50, c.urls);
        const std::string bytes = testing_support::readFileBytes(page);
        EXPECT_NE(bytes.find(c.comment), std::string::npos) << c.comment << "\n" << bytes;
        EXPECT_NE(bytes.find("<!-- text used in the movie-->"), std::string::npos);
        const testing_support::HostToolResult lint = testing_support::runHostTool(
            "xmllint --html --noout " + testing_support::hostPath(page) + " 2>&1");
        EXPECT_EQ(lint.exitCode, 0) << lint.output;
        EXPECT_EQ(lint.output, "");
    }
}

TEST_F(MoviePage, APageThatCannotBeCreatedIsNoPageAndLeavesWhatStandsThere) {
    // A folder where the page would go.
    const std::filesystem::path page = folder.path() / L"taken.html";
    // The folder is given a file so that the last check of this part can show it was neither
    // removed nor emptied to make room for the page.
    std::filesystem::create_directory(page);
    testing_support::writeFileBytes(page / L"inside.txt", "kept");
    BVFile movie;
    movie.SetTString((folder.path() / L"taken.swf").wstring().c_str());
    BVFile written;
    EXPECT_FALSE(WriteMovieHTMLPage(movie, nullptr, 10, 10, &written));
    EXPECT_TRUE(written.IsEmpty());
    EXPECT_EQ(testing_support::readFileBytes(page / L"inside.txt"), "kept");

    // The parent folder does not exist, and the call must fail without creating it. The null last
    // argument shows that a caller may decline to receive the page's path.
    BVFile missing;
    missing.SetTString((folder.path() / L"no folder" / L"m.swf").wstring().c_str());
    EXPECT_FALSE(WriteMovieHTMLPage(missing, nullptr, 10, 10, nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / L"no folder"));
}

// A movie named without a folder lies in the current folder, and its page
// goes beside it there, with no spare left.
TEST_F(MoviePage, AMovieNamedWithoutAFolderGetsItsPageInTheCurrentFolder) {
    // Must stand before the call, since the bare name is resolved against the current folder. As a
    // local it is also destroyed before the fixture's folder.
    const testing_support::CurrentFolder here(folder.path());
    BVFile movie;
    movie.SetTString(L"bare.swf");
    BVFile page;
    ASSERT_TRUE(WriteMovieHTMLPage(movie, nullptr, 64, 48, &page));
    EXPECT_FALSE(page.IsEmpty());
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.push_back(entry.path().filename());
    // Comparing the whole listing shows both that no temporary file remains and that the movie
    // itself was not created.
    EXPECT_EQ(names, std::vector<std::filesystem::path>{L"bare.html"});
}

// A page the disk takes only part of, at any point, leaves the page written
// before it as it was and nothing else beside it; once the whole page can be
// written it replaces the old one.
TEST_F(MoviePage, APageCutShortAnywhereKeepsThePreviousPageAndLeavesNoSpare) {
    const std::filesystem::path old = folder.path() / L"kept.html";
    BVFile movie;
    movie.SetTString((folder.path() / L"kept.swf").wstring().c_str());
    ASSERT_TRUE(WriteMovieHTMLPage(movie, nullptr, 640, 480, nullptr));
    // The first page is written without a limit to learn its full length, from which the cut
    // points below are taken.
    const std::uint32_t size = std::uint32_t(std::filesystem::file_size(old));
    // The order of a directory listing is unspecified, which does not matter here because exactly
    // one name is expected.
    const auto names = [&] {
        std::vector<std::wstring> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            found.push_back(entry.path().filename().wstring());
        return found;
    };
    // Text that no generated page could equal, so an untouched old page can be told from a
    // rewritten one.
    testing_support::writeFileBytes(old, "old page");
    // The cuts fall before the first byte, after it, halfway and just short of the last byte.
    for (const std::uint32_t room : {0u, 1u, size / 2, size - 1}) {
        LintelFailFileWritesAfter(std::int32_t(room));
        BVFile written;
        EXPECT_FALSE(WriteMovieHTMLPage(movie, nullptr, 640, 480, &written)) << room;
        // The limit outlives the call, so it is lifted before anything else touches a file; -1
        // means no limit.
        LintelFailFileWritesAfter(-1);
        EXPECT_TRUE(written.IsEmpty()) << room;
        EXPECT_EQ(testing_support::readFileBytes(old), "old page") << room;
        EXPECT_EQ(names(), std::vector<std::wstring>{L"kept.html"}) << room;
    }
    // Exactly the page's length is allowed, the smallest limit that must succeed. It also shows
    // that the writer spends no bytes beyond the page itself.
    LintelFailFileWritesAfter(std::int32_t(size));
    EXPECT_TRUE(WriteMovieHTMLPage(movie, nullptr, 640, 480, nullptr));
    LintelFailFileWritesAfter(-1);
    EXPECT_EQ(std::filesystem::file_size(old), size);
    EXPECT_EQ(names(), std::vector<std::wstring>{L"kept.html"});
}

}  // namespace
