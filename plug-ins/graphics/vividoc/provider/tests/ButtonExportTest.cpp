// Buttons and hyperlinks through the whole SWF export, as the host runs it:
// the written movie is judged by the SWF checker, then read by python for
// its buttons, what their records name, their hit areas and where and under
// which names they are placed.
#include "ExportProviderFixture.h"
#include "MovieWriterFailures.h"
#include "SettingsTesting.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SwfCheck.h"
#include "support/TestDepth.h"
#include "vividoc_settings/ISWFExportPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

namespace {

using namespace vividoc_testing;

// One line a fact, every timeline walked (the movie's and each sprite's):
// "button <id> <records>" for each DefineButton2, a record as
// "<states>:<char kind>" (kinds: shape <w> <h> in twips, sprite, button, data, or
// "undefined" for a character no earlier tag defined);
// "place <timeline> depth <d> <char kind> name <name|->" for each placement
// of a new character; "symbol <char kind|timeline> <class>" for each class
// bound, "abc" for each code unit. A second argument names a file to take the
// movie's binary data (the embedded document).
constexpr const char* kMovieScript = R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
body = data[8:] if data[:3] == b'FWS' else zlib.decompress(data[8:])
def bits(data, start, count):
    value = 0
    for i in range(count):
        byte = data[(start + i) // 8]
        value = (value << 1) | ((byte >> (7 - (start + i) % 8)) & 1)
    return value
def signed(value, count):
    return value - (1 << count) if count and value >> (count - 1) else value
def rect(data):
    n = bits(data, 0, 5)
    v = [signed(bits(data, 5 + i * n, n), n) for i in range(4)]
    return v[1] - v[0], v[3] - v[2]
def matrix_bytes(data):
    q = 1
    if bits(data, 0, 1):
        n = bits(data, 1, 5); q = 6 + 2 * n
    r = bits(data, q, 1); q += 1
    if r:
        n = bits(data, q, 5); q += 5 + 2 * n
    n = bits(data, q, 5); q += 5 + 2 * n
    return (q + 7) // 8
def cxform_bytes(data):
    add, mult, n = bits(data, 0, 1), bits(data, 1, 1), bits(data, 2, 4)
    return (6 + n * 4 * (add + mult) + 7) // 8
chars, out = {}, []
def kind(ident):
    return chars.get(ident, 'undefined')
def walk(tags, timeline):
    at = 0
    while at < len(tags):
        code, = struct.unpack('<H', tags[at:at + 2]); at += 2
        tag_kind, length = code >> 6, code & 0x3F
        if length == 0x3F:
            length, = struct.unpack('<I', tags[at:at + 4]); at += 4
        tag = tags[at:at + length]; at += length
        if tag_kind == 0: break
        if tag_kind in (2, 22, 32, 83):
            ident, = struct.unpack('<H', tag[0:2]); w, h = rect(tag[2:])
            chars[ident] = 'shape %d %d' % (w, h)
        elif tag_kind in (6, 20, 21, 35, 36, 90):
            ident, = struct.unpack('<H', tag[0:2]); chars[ident] = 'bitmap'
        elif tag_kind == 39:
            ident, = struct.unpack('<H', tag[0:2])
            walk(tag[4:], 'sprite%d' % ident)
            chars[ident] = 'sprite'
        elif tag_kind == 34:
            ident, = struct.unpack('<H', tag[0:2])
            p = 5; records = []
            while tag[p] != 0:
                flags = tag[p]; char, = struct.unpack('<H', tag[p + 1:p + 3])
                names = [n for b, n in ((1, 'up'), (2, 'over'), (4, 'down'), (8, 'hit')) if flags & b]
                records.append('%s:%s' % ('+'.join(names), kind(char)))
                p += 5
                p += matrix_bytes(tag[p:])
                p += cxform_bytes(tag[p:])
            out.append('button %d %s' % (ident, ' '.join(records)))
            chars[ident] = 'button'
        elif tag_kind == 76:
            count, = struct.unpack('<H', tag[0:2]); p = 2
            for i in range(count):
                ident, = struct.unpack('<H', tag[p:p + 2]); end = tag.index(b'\0', p + 2)
                out.append('symbol %s %s' % (kind(ident) if ident else 'timeline', tag[p + 2:end].decode('latin-1')))
                p = end + 1
        elif tag_kind == 87:
            ident, = struct.unpack('<H', tag[0:2]); chars[ident] = 'data'
            if len(sys.argv) > 2: open(sys.argv[2], 'wb').write(tag[6:])
        elif tag_kind == 82:
            out.append('abc')
        elif tag_kind in (26, 70):
            flags = tag[0]; p = 1
            if tag_kind == 70:
                flags3 = tag[1]; p = 2
            depth, = struct.unpack('<H', tag[p:p + 2]); p += 2
            if tag_kind == 70 and (flags3 & 0x08 or (flags3 & 0x10 and flags & 0x02)):
                end = tag.index(b'\0', p); p = end + 1
            if not flags & 0x02: continue
            char, = struct.unpack('<H', tag[p:p + 2]); p += 2
            if flags & 0x04: p += matrix_bytes(tag[p:])
            if flags & 0x08: p += cxform_bytes(tag[p:])
            if flags & 0x10: p += 2
            name = '-'
            if flags & 0x20:
                end = tag.index(b'\0', p); name = tag[p:end].decode('latin-1')
            out.append('place %s depth %d %s name %s' % (timeline, depth, kind(char), name))
nbits = body[0] >> 3
walk(body[(5 + 4 * nbits + 7) // 8 + 4:], 'movie')
print('\n'.join(out))
)";

class ButtonExport : public ExportProviderTest {
protected:
    void SetUp() override {
        ExportProviderTest::SetUp();
        if (HasFatalFailure()) return;
        preferences()->SetIncludeButtons(kTrue);
        preferences()->SetIncludeHyperlinks(kTrue);
    }
    void TearDown() override {
        preferences()->SetIncludeButtons(kFalse);
        preferences()->SetIncludeHyperlinks(kFalse);
        ExportProviderTest::TearDown();
    }
    static InterfacePtr<ISWFExportPreferences> preferences() {
        return sessionPreferences<ISWFExportPreferences>();
    }

    // The movie exported, checked and read; empty when the export failed.
    std::string exportAndRead(IDataBase* document, const std::wstring& name,
                              const std::filesystem::path& embedded = {}) {
        const std::filesystem::path movie = file(name);
        const ExportOutcome outcome = exportTo(document, "SWF", movie, 0);
        EXPECT_EQ(outcome.result, 0u);
        EXPECT_TRUE(outcome.errorAlerts.empty());
        if (outcome.result != 0 || !outcome.fileExists) return {};
        // The movie's version is the interactivity's to choose; the checker
        // holds it to what the header says.
        const std::string bytes = testing_support::readFileBytes(movie);
        if (bytes.size() < 4) return {};
        const testing_support::HostToolResult checked =
            testing_support::checkSwfMovies({{movie, bytes.substr(0, 3), int(static_cast<unsigned char>(bytes[3]))}});
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        const testing_support::HostToolResult read =
            testing_support::runPython(kMovieScript, embedded.empty() ? std::vector<std::string>{testing_support::hostPath(movie)}
                                                                      : std::vector<std::string>{testing_support::hostPath(movie), testing_support::hostPath(embedded)});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        return read.output;
    }
};

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
}

// The first page holds a rectangle linked to the second page and, above it, a
// button of three states.
constexpr const char* kButtonAndLink = R"({"hostdoc": 1, "name": "Buttons", "blendSpace": "rgb",
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}, "Green": {"rgb": [0, 1, 0]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 300, 200], "items": [
      {"uid": 100, "rect": [0, 0, 50, 30], "matrix": [1, 0, 0, 1, 10, 10], "fill": "Red"},
      {"uid": 101, "button": "Go", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 100, 50],
       "events": {"click": [{"kind": "next"}], "down": [{"kind": "goToPage", "page": 11}]}, "states": [
        {"items": [{"uid": 102, "rect": [0, 0, 60, 20], "fill": "Red"}]},
        {"items": [{"uid": 103, "rect": [0, 0, 60, 20], "fill": "Blue"}]},
        {"items": [{"uid": 104, "rect": [0, 0, 60, 20], "fill": "Green"}]}]}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 200], "items": [
      {"uid": 110, "rect": [0, 0, 40, 40], "fill": "Blue"}]}],
  "hyperlinks": [{"uid": 400, "source": {"item": 100}, "page": 11}]})";

TEST_F(ButtonExport, AButtonAndAHyperlinkBecomeTwoButtonsPlacedAboveThePage) {
    IDataBase* document = buildText(kButtonAndLink);
    ASSERT_NE(document, nullptr);
    const std::string movie = exportAndRead(document, L"buttons.swf");
    const std::vector<std::string> buttons = linesStartingWith(movie, "button ");
    ASSERT_EQ(buttons.size(), 2u) << movie;
    EXPECT_EQ(movie.find("undefined"), std::string::npos) << movie;
    // The document button: a clip a state and its whole-unit box as hit area.
    EXPECT_NE(movie.find("up:sprite over:sprite down:sprite hit:shape 1200 400"), std::string::npos) << movie;

    // Each button takes the page's next depth, above everything its page
    // showed before it, under the manager's name.
    std::map<std::string, int> deepest;  // the deepest depth of each timeline so far
    std::vector<std::string> named;      // "<depth> <name>" of each button placed
    std::istringstream lines(movie);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string place, where, depthWord, kind;
        int depth = 0;
        if (!(words >> place >> where >> depthWord >> depth >> kind) || place != "place") continue;
        if (kind == "button") {
            EXPECT_EQ(depth, deepest[where] + 1) << line << "\n" << movie;
            named.push_back(std::to_string(depth) + line.substr(line.rfind(' ')));
        }
        deepest[where] = std::max(deepest[where], depth);
    }
    EXPECT_EQ(named, (std::vector<std::string>{"3 fHyperlink_1", "4 Go"})) << movie;
}

// The embedded document tells the runtime what each button does: the
// document button's click and press, the link's jump to the second page.
TEST_F(ButtonExport, TheEmbeddedDocumentHoldsTheButtonsActionsAndTheLinksJump) {
    IDataBase* document = buildText(kButtonAndLink);
    ASSERT_NE(document, nullptr);
    const std::filesystem::path embedded = file(L"embedded.xml");
    exportAndRead(document, L"actions.swf", embedded);
    ASSERT_TRUE(std::filesystem::exists(embedded));
    const testing_support::HostToolResult lint =
        testing_support::runHostTool("xmllint --noout " + testing_support::hostPath(embedded));
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    const auto query = [&](const char* xpath) {
        const testing_support::HostToolResult answer = testing_support::runHostTool(
            "xmlstarlet sel -t -v " + testing_support::shellQuoted(xpath) + " " + testing_support::hostPath(embedded));
        std::string output = answer.output;
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
        return output;
    };
    EXPECT_EQ(query("concat(count(/App/Frames/Frame), ' ', count(/App/Actions/*))"), "2 3");
    // A click is "u", a press "d"; both jumps name the second frame (frames count from 1).
    EXPECT_EQ(query("concat(/App/Actions/Next/@t, ' ', /App/Actions/Next/@e)"), "Go u");
    EXPECT_EQ(query("concat(/App/Actions/GoTo[@t='Go']/@e, ' ', /App/Actions/GoTo[@t='Go']/@i)"), "d 2");
    EXPECT_EQ(query("concat(/App/Actions/GoTo[@t='fHyperlink_1']/@e, ' ', /App/Actions/GoTo[@t='fHyperlink_1']/@i)"),
              "u 2");
    EXPECT_EQ(query("concat(/App/Actions/Next/@f, ' ', /App/Actions/GoTo[@t='fHyperlink_1']/@f)"), "1 1");
}

// A link from a text frame becomes a button of the frame's size placed over
// the page. (The host's painter draws no story text, so the link from the
// story's characters is not marked and gives no button here.)
TEST_F(ButtonExport, ALinkFromATextFrameBecomesAButtonOfTheFramesSize) {
    IDataBase* document = buildText(R"({"hostdoc": 1, "name": "Text", "blendSpace": "rgb",
      "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 200], "items": [
        {"uid": 100, "frame": [0, 0, 120, 40], "matrix": [1, 0, 0, 1, 20, 20], "story": 300, "lines": [6]}]}],
      "stories": [{"uid": 300, "paragraphs": ["Hello"], "runs": [{"length": 6, "font": "Sans", "size": 12}]}],
      "hyperlinks": [{"uid": 400, "source": {"story": 300, "start": 0, "end": 4}, "url": "example.org/text"},
                     {"uid": 401, "source": {"item": 100}, "url": "example.org/frame"}]})");
    ASSERT_NE(document, nullptr);
    const std::string movie = exportAndRead(document, L"text.swf");
    EXPECT_NE(movie.find("shape 2400 800"), std::string::npos) << movie;
    EXPECT_NE(movie.find("depth 2 button name fHyperlink_1\n"), std::string::npos) << movie;
    EXPECT_EQ(movie.find("undefined"), std::string::npos) << movie;
}

// A link highlighted by inverting gets a class of its own bound to its
// button, and the code that defines it.
TEST_F(ButtonExport, AnInvertHyperlinkBindsItsOwnClassToItsButton) {
    IDataBase* document = buildText(R"({"hostdoc": 1, "name": "Invert", "blendSpace": "rgb",
      "paints": {"Red": {"rgb": [1, 0, 0]}},
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 200], "items": [
        {"uid": 100, "rect": [0, 0, 50, 30], "matrix": [1, 0, 0, 1, 10, 10], "fill": "Red"}]}],
      "hyperlinks": [{"uid": 400, "source": {"item": 100}, "url": "example.org", "highlight": "invert"}]})");
    ASSERT_NE(document, nullptr);
    const std::string movie = exportAndRead(document, L"invert.swf");
    EXPECT_EQ(linesStartingWith(movie, "button ").size(), 1u) << movie;
    EXPECT_EQ(linesStartingWith(movie, "symbol button "),
              std::vector<std::string>{"symbol button com.brivane.vividoc.InvertHyperlinkButton_1"})
        << movie;
    EXPECT_FALSE(linesStartingWith(movie, "abc").empty()) << movie;
}

// A page of buttons and links, some inside groups, empty graphic frames and
// text frames (whose stories it adds), links from items or a story's first
// characters to a page or an address, half-transparent sources, borders and
// highlights drawn at random.
std::string scanPage(std::mt19937& random, int page, int pageCount, std::string& links, std::string& stories) {
    int uid = 1000 * (page + 1);
    const auto box = [&](int w, int h) {
        return "[0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "], \"matrix\": [1, 0, 0, 1, " +
               std::to_string(random() % 200) + ", " + std::to_string(random() % 150) + "]";
    };
    const auto rect = [&] {
        const int at = ++uid;
        return R"({"uid": )" + std::to_string(at) + R"(, "rect": )" + box(10 + random() % 60, 10 + random() % 40) +
               R"(, "fill": "Red"})";
    };
    const auto link = [&](const std::string& source, const std::string& name) {
        const bool toPage = random() % 2 == 0;
        const char* highlights[] = {"none", "invert", "outline", "inset"};
        links += std::string(links.empty() ? "" : ", ") + R"({"uid": )" + std::to_string(50000 + uid) +
                 R"(, "source": )" + source + ", " +
                 (toPage ? R"("page": )" + std::to_string(10 + random() % pageCount)
                         : std::string(R"("url": "example.org/)") + name + "\"") +
                 R"(, "visible": )" + (random() % 2 ? "true" : "false") + R"(, "borderWidth": )" +
                 std::to_string(random() % 3) + R"(, "highlight": ")" + highlights[random() % 4] + "\"}";
    };
    const auto linkedRect = [&] {
        std::string item = rect();
        if (random() % 3 == 0) item.insert(item.size() - 1, R"(, "alpha": 0.5)");
        const std::string source = std::to_string(uid);
        link(R"({"item": )" + source + "}", source);
        return item;
    };
    // "Hello" and its paragraph mark on one line; its first four characters linked.
    const auto textFrame = [&] {
        const int at = ++uid, story = 90000 + uid;
        stories += std::string(stories.empty() ? "" : ", ") + R"({"uid": )" + std::to_string(story) +
                   R"(, "paragraphs": ["Hello"], "runs": [{"length": 6, "font": "Sans", "size": 12}]})";
        if (random() % 2) link(R"({"story": )" + std::to_string(story) + R"(, "start": 0, "end": 4})", "text");
        return R"({"uid": )" + std::to_string(at) + R"(, "frame": )" + box(120, 40) + R"(, "story": )" +
               std::to_string(story) + R"(, "lines": [6]})";
    };
    const auto button = [&] {
        const int at = ++uid;
        std::string states;
        const int count = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < count; ++i)
            states += std::string(i ? ", " : "") + R"({"items": [)" + rect() + "]}";
        const char* events[] = {R"({"click": [{"kind": "next"}]})", R"({"over": [{"kind": "previous"}]})",
                                R"({"down": [{"kind": "goToPage", "page": 10}]})", "{}"};
        return R"({"uid": )" + std::to_string(at) + R"(, "button": ")" + (random() % 2 ? "B" + std::to_string(at) : "") +
               R"(", "box": )" + box(10 + random() % 80, 10 + random() % 40) + R"(, "events": )" +
               events[random() % 4] + R"(, "states": [)" + states + "]}";
    };
    std::string items;
    const int count = static_cast<int>(random() % 5);
    for (int i = 0; i < count; ++i) {
        std::string item;
        switch (random() % 6) {
        case 0: item = rect(); break;
        case 5: item = textFrame(); break;
        case 1: item = linkedRect(); break;
        case 2: item = button(); break;
        case 3: {
            const int at = ++uid;
            const std::string inner = button() + ", " + linkedRect();
            item = R"({"uid": )" + std::to_string(at) + R"(, "group": "G", "matrix": [1, 0, 0, 1, 5, 5], "items": [)" +
                   inner + "]}";
            break;
        }
        default: {
            const int at = ++uid;
            const std::string inner = button();
            item = R"({"uid": )" + std::to_string(at) + R"(, "image": "", "box": )" + box(60, 40) +
                   R"(, "items": [)" + inner + "]}";
        }
        }
        items += (i ? ", " : "") + item;
    }
    return R"({"uid": )" + std::to_string(10 + page) + R"(, "name": ")" + std::to_string(page + 1) +
           R"(", "bounds": [0, 0, 300, 200], "items": [)" + items + "]}";
}

// Generated pages exported in one session, each once whole and once with the
// movie writer failing at a call chosen at random: every movie written passes
// the SWF checker, every failure is an error of its own with no file left.
TEST_F(ButtonExport, AScanOfGeneratedPagesWithFailuresLeavesACheckedMovieOrNone) {
    const MovieWriterFailures failures;
    ASSERT_TRUE(failures.ready());
    std::mt19937 random(76);
    std::vector<testing_support::SwfCheckedMovie> movies;
    int failed = 0;
    const int kRounds = testing_support::testDepth(12, 120);
    for (int round = 0; round < kRounds; ++round) {
        const int pageCount = 1 + static_cast<int>(random() % 3);
        std::string pages, links, stories;
        for (int page = 0; page < pageCount; ++page)
            pages += (page ? ", " : "") + scanPage(random, page, pageCount, links, stories);
        IDataBase* document = buildText(R"({"hostdoc": 1, "name": "Scan", "blendSpace": "rgb",
          "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}}, "paints": {"Red": {"rgb": [1, 0, 0]}},
          "pages": [)" + pages + R"(], "stories": [)" + stories + R"(], "hyperlinks": [)" + links + "]}");
        ASSERT_NE(document, nullptr) << round;
        std::int32_t calls = 0;  // the whole export's calls, counted in the first attempt
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::int32_t failAt = attempt ? 1 + static_cast<std::int32_t>(random() % std::max(calls, 1)) : 0;
            failures.failNth(kMovieCalls, failAt);
            const std::filesystem::path target =
                file(L"scan" + std::to_wstring(round) + L"_" + std::to_wstring(attempt) + L".swf");
            const ExportOutcome outcome = exportTo(document, "SWF", target, 0);
            if (attempt == 0) calls = failures.calls(kMovieCalls);
            failures.failNth(kMovieCalls, 0);
            const std::string where = "round " + std::to_string(round) + " fail at " + std::to_string(failAt);
            EXPECT_EQ(outcome.fileExists, outcome.result == 0) << where;
            if (attempt == 0) {
                EXPECT_EQ(outcome.result, 0u) << where;
            }
            if (outcome.result != 0) {
                ++failed;
                EXPECT_EQ(outcome.errorCode, outcome.result) << where;
                EXPECT_EQ(outcome.errorAlerts.size(), 1u) << where;
            }
            if (outcome.fileExists) {
                const std::string bytes = testing_support::readFileBytes(target);
                if (bytes.size() >= 4) movies.push_back({target, bytes.substr(0, 3), int(static_cast<unsigned char>(bytes[3]))});
            }
        }
    }
    EXPECT_GT(failed, 0);
    ASSERT_FALSE(movies.empty());
    const testing_support::HostToolResult checked = testing_support::checkSwfMovies(movies);
    EXPECT_EQ(checked.exitCode, 0) << checked.output.substr(0, 4000);
    EXPECT_NE(checked.output.find("DefineButton"), std::string::npos);
}

}  // namespace
