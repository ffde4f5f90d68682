/*
 * Parses well-formed, malformed and damaged XML through the MSXML reader and compares the handler
 * callbacks, flattened to strings, with expected lists. A test owns an Events vector, gives the
 * factory a handler that refers to it, and reads the vector after ParseMemory or ParseFile
 * returns, so the vector has to outlive the parser. One pair of document tables feeds the event
 * tests and the comparison with files and xmllint, and the well-formed table also supplies the
 * texts to damage. The fixture opens COM on the thread before a test body and closes it
 * afterwards; parsers are locals of the bodies, so they are gone by then.
 */
#include "MSXMLParseHandler.h"
#include "canvas_core/xml/DocParserFactory.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelcore::xml {
namespace {

using Events = std::vector<std::wstring>;

// Writes each event as a line; adjacent text chunks are joined, since the reader may
// split one run of text anywhere.
class RecordingHandler : public AbstractParseHandler {
public:
    explicit RecordingHandler(Events& events) : events_(events) {}
    void StartDocument() override { events_.push_back(L"start"); }
    void EndDocument() override { events_.push_back(L"end"); }
    // Attributes are written in the order the map iterates, not in document order: the entity test
    // has at, b, a in its text and expects a, at, b. The closing bracket is left out of the line.
    void StartElement(const std::wstring& name, const AttributeMap& attributes) override {
        std::wstring line = L"<" + name;
        for (const auto& [key, value] : attributes) line += L" " + key + L"=" + value;
        events_.push_back(line);
    }
    void EndElement(const std::wstring& name) override { events_.push_back(L"</" + name); }
    // The "text:" prefix marks a line that may still grow. Any other event in between ends the
    // run, so text before and after a child element stays two events, while CDATA followed by
    // character references becomes one.
    void Characters(const std::wstring& text) override {
        ++chunks;
        if (!events_.empty() && events_.back().starts_with(L"text:")) {
            events_.back() += text;
            return;
        }
        events_.push_back(L"text:" + text);
    }
    int chunks = 0;

private:
    Events& events_;
};

class SaxParsing : public testing::Test {
protected:
    // SUCCEEDED also lets S_FALSE through, which COM returns when the thread is already
    // initialized; that call too has to be paired with CoUninitialize.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    void TearDown() override { CoUninitialize(); }

    // A parser over a recording handler, the way the toolkit gets one.
    std::unique_ptr<AbstractDocParser> recordingParser(Events& events) {
        // The handler moves into the parser while the vector stays with the caller. Nothing here
        // empties the vector, so a test that parses twice with one parser clears it in between.
        std::unique_ptr<AbstractParseHandler> handler = std::make_unique<RecordingHandler>(events);
        return MSXMLParserFactory().CreateParser(std::move(handler));
    }
};

// For a well-formed document the events are the complete list; for a malformed one they are just
// the beginning that has to be seen before the failure.
struct DocumentCase {
    const char* name;
    std::string document;
    Events events;
};

// Built on the first call and returned by reference, so the table's address stays valid for the
// test that loops over both tables by pointer. In the namespace case p:v="1" and q:v="2" share the
// local name v, and the later value is the one expected. The UTF-16 case passes its length,
// because the bytes contain zeros that would end a plain literal: 2 for the byte order mark plus 4
// characters of 2 bytes make 10.
const std::vector<DocumentCase>& wellFormedDocuments() {
    static const std::vector<DocumentCase> cases = {
        {"plain",
         "<dialog name=\"main\"><label>Hello &amp; bye</label></dialog>",
         {L"start", L"<dialog name=main", L"<label", L"text:Hello & bye", L"</label", L"</dialog", L"end"}},
        {"namespaces-with-one-local-name",
         "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" xmlns:q=\"urn:q\"><p:e p:v=\"1\" q:v=\"2\"/><q:e/></r>",
         // The reader lists the namespace declarations as attributes with an empty
         // local name, so the last of them stands for all.
         {L"start", L"<r =urn:q", L"<e v=2", L"</e", L"<e", L"</e", L"</r", L"end"}},
        {"cdata-and-character-references",
         "<a><![CDATA[<raw> & ]]>&#233;&#x4E00;</a>",
         {L"start", L"<a", L"text:<raw> & \u00e9\u4e00", L"</a", L"end"}},
        {"utf8-text",
         "<a k=\"\xc3\xa9\">\xe4\xb8\x80\xf0\x9f\x98\x80</a>",
         {L"start", L"<a k=\u00e9", L"text:\u4e00\U0001F600", L"</a", L"end"}},
        {"utf16-with-bom", std::string("\xff\xfe<\0a\0/\0>\0", 10), {L"start", L"<a", L"</a", L"end"}},
    };
    return cases;
}

// Each list stops at the last event that is certain. In "crossed" the wrong end tag fails, so
// nothing after the start of b is required. An empty list requires no event, but does not forbid
// one either, since the comparison covers just the prefix.
const std::vector<DocumentCase>& malformedDocuments() {
    static const std::vector<DocumentCase> cases = {
        {"unclosed", "<a><b>text</b>", {L"start", L"<a", L"<b", L"text:text", L"</b"}},
        {"crossed", "<a><b></a></b>", {L"start", L"<a", L"<b"}},
        {"two-roots", "<a/><b/>", {L"start", L"<a", L"</a"}},
        {"undefined-entity", "<a>&nothing;</a>", {L"start", L"<a"}},
        {"unquoted-attribute", "<a k=v/>", {L"start"}},
        {"bare-ampersand", "<a>x & y</a>", {L"start", L"<a"}},
        {"empty", "", {}},
        {"text-only", "hello", {}},
        {"nul-reference", "<a>&#0;</a>", {L"start", L"<a"}},
        {"duplicate-attribute", "<a k=\"1\" k=\"2\"/>", {L"start"}},
    };
    return cases;
}

TEST_F(SaxParsing, WellFormedDocumentsGiveTheirEvents) {
    for (const auto& [name, document, expected] : wellFormedDocuments()) {
        Events events;
        // The comparison below takes the whole list, so a missing or repeated "end" fails as well.
        EXPECT_EQ(recordingParser(events)->ParseMemory(document), kParseSucceeded) << name;
        EXPECT_EQ(events, expected) << name;
    }
}

TEST_F(SaxParsing, MalformedDocumentsFailAfterTheEventsBeforeTheFault) {
    for (const auto& [name, document, expected] : malformedDocuments()) {
        Events events;
        EXPECT_EQ(recordingParser(events)->ParseMemory(document), kParseFailed) << name;
        // Checked before the resize, which would otherwise pad a short list with empty strings.
        // The resize then drops whatever the reader reported beyond the required prefix.
        ASSERT_GE(events.size(), expected.size()) << name;
        events.resize(expected.size());
        EXPECT_EQ(events, expected) << name;
    }
}

// Theme texts name their colours through entities of the internal subset. Wine's
// reader does not define them ("Entity 'accent' not defined") and fails at the
// first use, after the events before it; a reader that defines them expands them
// in text and attributes.
TEST_F(SaxParsing, InternalEntitiesExpandOrFailAtTheirFirstUse) {
    // The entity "both" is built from "accent", so a reader that expands it has to go two levels
    // deep to reach "#ff8800 and #ff8800".
    const std::string document = "<?xml version=\"1.0\"?>\n<!DOCTYPE theme [\n<!ENTITY accent \"#ff8800\">\n"
                                 "<!ENTITY both \"&accent; and &accent;\">\n]>\n"
                                 "<theme><key at=\"&accent;\" b=\"2\" a=\"1\"/><t>&both;</t></theme>";
    const Events expanded = {L"start", L"<theme",  L"<key a=1 at=#ff8800 b=2",
                             L"</key", L"<t",      L"text:#ff8800 and #ff8800",
                             L"</t",   L"</theme", L"end"};
    Events events;
    if (recordingParser(events)->ParseMemory(document) == kParseSucceeded) {
        EXPECT_EQ(events, expanded);
    } else {
        // The first use sits in an attribute of key, and a start event carries its attributes, so
        // the failure comes before key is reported and theme is the last event.
        EXPECT_EQ(events, (Events{L"start", L"<theme"}));
    }
}

TEST_F(SaxParsing, LongTextArrivesWhole) {
    // A reference in each word gives the reader 20000 places to split the text. The result is
    // 208890 characters: 6 for "word&" and the space in each of 20000 words, plus 88890 digits.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "word&amp;" + std::to_string(i) + " ";
    Events events;
    ASSERT_EQ(recordingParser(events)->ParseMemory("<a>" + text + "</a>"), kParseSucceeded);
    std::wstring expected;
    for (int i = 0; i < 20000; ++i) expected += L"word&" + std::to_wstring(i) + L" ";
    // The five are start, the opening of a, one joined text, the closing of a, and end, which puts
    // the text at index 2.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[2], L"text:" + expected);
}

TEST_F(SaxParsing, FilesAndXmllintAgreeWithEveryAnswer) {
    testing_support::TempDir temp(L"sax");
    std::vector<std::pair<std::string, int>> answers;
    // Numbers run on across both tables, so the file names stay distinct: doc-0 to doc-4 are the
    // well-formed documents and doc-5 to doc-14 the malformed ones.
    int index = 0;
    for (const auto* table : {&wellFormedDocuments(), &malformedDocuments()}) {
        for (const auto& [name, document, expected] : *table) {
            const std::string file = "doc-" + std::to_string(index++) + ".xml";
            // Widening the name character by character is enough because it is made of ASCII
            // alone.
            testing_support::writeFileBytes(temp / std::wstring(file.begin(), file.end()), document);
            Events events;
            const int answer = recordingParser(events)->ParseMemory(document);
            answers.emplace_back(file, answer);
            // The same document read from its file gives the same answer and events.
            Events fromFile;
            EXPECT_EQ(recordingParser(fromFile)->ParseFile(
                          (temp / std::wstring(file.begin(), file.end())).wstring()),
                      answer)
                << name;
            // For a failed parse just the answers have to agree; how many events came before the
            // failure may differ between memory and file.
            if (answer == kParseSucceeded) {
                EXPECT_EQ(fromFile, events) << name;
            }
        }
    }
    // The first echo puts a newline before the first result, so the search below can anchor each
    // name between a newline and a space. The loop ends in an echo, so the command exits with 0
    // even when xmllint rejects a file.
    const auto verdicts = testing_support::runHostTool(
        "cd " + testing_support::hostPath(temp.path()) +
        " && echo && for f in *.xml; do xmllint --noout \"$f\" >/dev/null 2>&1; echo \"$f $?\"; done");
    ASSERT_EQ(verdicts.exitCode, 0) << verdicts.output;
    for (const auto& [file, answer] : answers) {
        const auto at = verdicts.output.find("\n" + file + " ");
        ASSERT_NE(at, std::string::npos) << file;
        // The match starts at the newline, so the exit code follows after 1 + name + 1 characters:
        // for "doc-3.xml", 9 long, it is at offset 11. The first digit is enough, as no exit code
        // but 0 itself starts with 0.
        const bool xmllintAccepts = verdicts.output[at + file.size() + 2] == '0';
        EXPECT_EQ(answer == kParseSucceeded, xmllintAccepts) << file << "\n" << verdicts.output;
    }
}

TEST_F(SaxParsing, FilesAreReadWithoutOutsideEntities) {
    testing_support::TempDir temp(L"sax");
    testing_support::writeFileBytes(temp / L"secret.txt", "SECRET");
    testing_support::writeFileBytes(temp / L"theme.xml", "<theme><a x=\"1\">t</a></theme>");
    // generic_string gives forward slashes, which the file URL needs on Windows too.
    const std::string secretUrl = "file:///" + std::string(temp.path().generic_string()) + "/secret.txt";
    testing_support::writeFileBytes(temp / L"outside.xml",
                                    "<!DOCTYPE a [<!ENTITY s SYSTEM \"" + secretUrl + "\">]><a>&s;</a>");

    Events events;
    // One parser reads all three files in turn, so the test also covers reuse after a success and
    // after a failure.
    auto parser = recordingParser(events);
    EXPECT_EQ(parser->ParseFile((temp / L"theme.xml").wstring()), kParseSucceeded);
    EXPECT_EQ(events, (Events{L"start", L"<theme", L"<a x=1", L"text:t", L"</a", L"</theme", L"end"}));

    events.clear();
    EXPECT_EQ(parser->ParseFile((temp / L"absent.xml").wstring()), kParseFailed);
    // A file that cannot be opened must not even report the start of a document.
    EXPECT_TRUE(events.empty());

    events.clear();
    // The answer is left open: refusing the document and dropping the entity are both acceptable,
    // as long as the file's content reaches no event. Joined text chunks keep a word split by the
    // reader findable.
    parser->ParseFile((temp / L"outside.xml").wstring());
    for (const auto& event : events) EXPECT_EQ(event.find(L"SECRET"), std::wstring::npos);
}

// Throws at one element, or answers with its own text when told.
class ThrowingHandler : public RecordingHandler {
public:
    using RecordingHandler::RecordingHandler;
    void StartElement(const std::wstring& name, const AttributeMap& attributes) override {
        // Thrown before the base class records anything, so the refused element leaves no event.
        if (name == L"bad") throw std::runtime_error("handler refused");
        RecordingHandler::StartElement(name, attributes);
    }
};

// The exception starts in a callback made by the COM reader and has to come out of ParseMemory
// with its type and message intact.
TEST_F(SaxParsing, HandlerExceptionsStopTheReaderAndReachTheCaller) {
    Events events;
    auto parser = MSXMLParserFactory().CreateParser(std::make_unique<ThrowingHandler>(events));
    try {
        parser->ParseMemory("<a><bad/><after/></a>");
        FAIL() << "the handler's exception was lost";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "handler refused");
    }
    // Neither the element after the refused one nor "end" may appear: the reader must stop at the
    // exception and not run on to the end of the text.
    EXPECT_EQ(events, (Events{L"start", L"<a"}));
    // The parser is usable again, and the old exception does not come back.
    events.clear();
    EXPECT_EQ(parser->ParseMemory("<a><good/></a>"), kParseSucceeded);
    EXPECT_EQ(events, (Events{L"start", L"<a", L"<good", L"</good", L"</a", L"end"}));
}

TEST_F(SaxParsing, ContentHandlerAnswersOnlyItsOwnInterfaces) {
    Events events;
    MSXMLParseHandler parser(std::make_unique<RecordingHandler>(events));
    // A non-null junk value, so the first comparison passes only if the call really stores a
    // pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(parser.QueryInterface(IID_IUnknown, &object), S_OK);
    EXPECT_EQ(object, static_cast<ISAXContentHandler*>(&parser));
    object = nullptr;
    EXPECT_EQ(parser.QueryInterface(kISAXContentHandler, &object), S_OK);
    EXPECT_EQ(object, static_cast<ISAXContentHandler*>(&parser));
    // The pointer still holds the address from the query before, so finding null afterwards shows
    // that a refused query clears it, as COM requires.
    EXPECT_EQ(parser.QueryInterface(IID_IDispatch, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(parser.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(SaxParsing, InstalledFactoryMakesTheParsers) {
    Events events;
    std::unique_ptr<AbstractParseHandler> handler = std::make_unique<RecordingHandler>(events);
    // The factory is state shared by the whole process. Without one, create_doc_parser gives null
    // and leaves the handler with the caller, which is why the same handler can be used again
    // below.
    install_doc_parser_factory(nullptr);
    EXPECT_EQ(create_doc_parser(handler), nullptr);
    EXPECT_NE(handler, nullptr);

    install_doc_parser_factory(std::make_unique<MSXMLParserFactory>());
    auto parser = create_doc_parser(handler);
    ASSERT_NE(parser, nullptr);
    // On success the parser has taken the handler, and the caller's pointer is null.
    EXPECT_EQ(handler, nullptr);
    EXPECT_EQ(parser->ParseMemory("<x/>"), kParseSucceeded);
    EXPECT_EQ(events, (Events{L"start", L"<x", L"</x", L"end"}));
    // Removed again so that the installed factory does not carry over into other tests.
    install_doc_parser_factory(nullptr);
}

// Counts text without keeping it, so an expansion that runs away shows as a count.
class CountingHandler : public AbstractParseHandler {
public:
    explicit CountingHandler(std::size_t& count) : count_(count) {}
    // Just the length is added up; the other callbacks keep the behaviour of the base class.
    void Characters(const std::wstring& text) override { count_ += text.size(); }

private:
    std::size_t& count_;
};

TEST_F(SaxParsing, NestedEntityBombEndsBounded) {
    std::string document = "<?xml version=\"1.0\"?>\n<!DOCTYPE bomb [\n<!ENTITY e0 \"laughs\">\n";
    // Level n holds ten references to level n - 1. With 6 characters in e0, e1 stands for 60, e2
    // for 600, and e10 for 60 billion.
    for (int level = 1; level <= 10; ++level) {
        document += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) document += "&e" + std::to_string(level - 1) + ";";
        document += "\">\n";
    }
    document += "]>\n<bomb>&e10;</bomb>";
    std::size_t characters = 0;
    auto parser = MSXMLParserFactory().CreateParser(std::make_unique<CountingHandler>(characters));
    const int answer = parser->ParseMemory(document);
    // Two endings pass: the reader refuses the document, or it accepts it after delivering fewer
    // than 100 million characters.
    EXPECT_TRUE(answer == kParseFailed || characters < 100'000'000u) << characters;
}

// Damaged copies of the documents: every answer is one of the two, the events of a
// failed truncated copy are the intact document's up to the cut, and a copy that
// parses has balanced elements.
TEST_F(SaxParsing, DamagedDocumentsFailCleanly) {
    // The fixed seed makes a failing copy come back on the next run of the same build.
    std::mt19937 random(35);
    int failed = 0;
    int parsed = 0;
    const int kDamagedCopies = testing_support::testDepth(500, 5000);
    for (const auto& [name, document, expected] : wellFormedDocuments()) {
        Events intact;
        ASSERT_EQ(recordingParser(intact)->ParseMemory(document), kParseSucceeded);
        // The cut stays below the full size, so each copy lacks at least its last byte. A cut that
        // still parses is skipped, since its events need not match a failure's.
        for (std::size_t cut = 0; cut < document.size(); ++cut) {
            Events events;
            const int answer = recordingParser(events)->ParseMemory(document.substr(0, cut));
            ASSERT_TRUE(answer == kParseFailed || answer == kParseSucceeded);
            if (answer != kParseFailed) continue;
            ++failed;
            // The last event seen may be a text cut short.
            for (std::size_t i = 0; i + 1 < events.size(); ++i)
                ASSERT_EQ(events[i], intact[i]) << name << " cut " << cut;
        }
        for (int round = 0; round < kDamagedCopies; ++round) {
            std::string damaged = document;
            const int flips = 1 + static_cast<int>(random() % 3);
            // The mask is between 1 and 255, never 0, so each flip changes the byte it hits; two
            // flips on the same byte can still cancel out.
            for (int f = 0; f < flips; ++f)
                damaged[random() % damaged.size()] ^= static_cast<char>(1 + random() % 255);
            // Rounds 0, 3, 6 and so on also get a stray tag, which upsets the nesting in a way
            // that byte flips rarely do.
            if (round % 3 == 0) damaged.insert(random() % damaged.size(), random() % 2 ? "<x>" : "</x>");
            Events events;
            const int answer = recordingParser(events)->ParseMemory(damaged);
            ASSERT_TRUE(answer == kParseFailed || answer == kParseSucceeded);
            if (answer == kParseFailed) {
                ++failed;
                continue;
            }
            ++parsed;
            int depth = 0;
            // End events are tested first because they begin with "<" as well. Text such as
            // "<raw>" does not count, since its line begins with "text:".
            for (const auto& event : events) {
                if (event.starts_with(L"</"))
                    --depth;
                else if (event.starts_with(L"<"))
                    ++depth;
                // Checked after each event, so an end before its start fails even if the totals
                // would balance.
                ASSERT_GE(depth, 0);
            }
            EXPECT_EQ(depth, 0) << name;
        }
    }
    // These floors keep the test from passing without effect: the damage has to cause many
    // failures and still leave some copies that parse.
    EXPECT_GT(failed, 2000);
    EXPECT_GT(parsed, 0);
}

}  // namespace
}  // namespace zelcore::xml
