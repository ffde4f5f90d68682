// The host's XML writer: escaping, nesting and closing, the formatting
// settings, the byte stream under it, and its output judged by xmllint.
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/IXMLOutStream.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using harness::HostSession;
using Attribute = IXMLOutStream::Attribute;

TSString text(const wchar_t* units) { return TSString(units); }

// Each test gets its own session and its own memory bytes. Writers and streams are locals of the
// test body, so they are gone before this destructor runs and nothing still points into memory_
// when it is reset.
class XMLOutput : public ::testing::Test {
protected:
    ~XMLOutput() override {
        memory_.reset();  // its bytes are the host's, given back before it stops
        EXPECT_EQ(session_.Stop(), "");
    }

    // Gives a null pointer both when the utilities are absent and when they refuse the stream or
    // encoding. The EXPECT_TRUE on utils tells the two apart, so a test that expects a refusal
    // still fails if the utilities are missing. Callers that need a writer assert on the result
    // themselves.
    InterfacePtr<IXMLOutStream> writerOver(ITSStream* stream, std::int32_t encoding = kXMLEncodingUTF8,
                                           std::int32_t declaration = 0) {
        const InterfacePtr<IXMLUtils> utils(static_cast<IXMLUtils*>(UtilsBoss::QueryUtils(kXMLUtilsIID)));
        EXPECT_TRUE(utils);
        return InterfacePtr<IXMLOutStream>(utils ? utils->CreateXMLOutStream(stream, encoding, declaration)
                                                 : nullptr);
    }
    // A writer over memory; `written` reads what reached the bytes.
    InterfacePtr<IXMLOutStream> memoryWriter(std::int32_t declaration = 0) {
        // This pointer lets go of the stream on return, so these tests rely on the writer keeping
        // the stream alive. The bytes under it belong to memory_ and outlast both.
        InterfacePtr<ITSStream> stream(StreamUtil::CreateMemoryStreamWrite(memory_.get()));
        return writerOver(stream.get(), kXMLEncodingUTF8, declaration);
    }
    // Shows only what has been passed down to the bytes, so a test calls Close or Flush before it
    // compares. The explicit length keeps a zero byte from cutting the result short.
    std::string written() const {
        return std::string(reinterpret_cast<const char*>(memory_->Data()), memory_->Size());
    }

    HostSession session_{{HostSession::plugin(L"ServicesSample.dll")}};
    std::unique_ptr<CVirtualXferBytes> memory_ = std::make_unique<CVirtualXferBytes>();
};

TEST_F(XMLOutput, EscapesValuesAndTextAndReplacesWhatXMLCannotCarry) {
    struct Case {
        const char* what;
        std::wstring value;
        std::string attribute;  // as the attribute's value is written
        std::string content;    // as character data is written
    };
    // The two columns differ only for line ends and tabs. A parser turns a literal tab or line
    // feed in an attribute into a space, so both need references there, while in text only the
    // carriage return does. Elsewhere EF BF BD is U+FFFD in UTF-8, the replacement character, and
    // the pair D83D DE00 is U+1F600, which becomes the four bytes F0 9F 98 80.
    const std::vector<Case> cases = {
        {"markup", L"a&b<c>d\"e", "a&amp;b&lt;c&gt;d&quot;e", "a&amp;b&lt;c&gt;d&quot;e"},
        {"line ends and tabs", L"1\t2\n3\r4", "1&#9;2&#10;3&#13;4", "1\t2\n3&#13;4"},
        {"control characters", std::wstring(L"x") + wchar_t(1) + L"y" + wchar_t(0x1F), "x\xEF\xBF\xBDy\xEF\xBF\xBD",
         "x\xEF\xBF\xBDy\xEF\xBF\xBD"},
        {"lone surrogates", std::wstring(1, wchar_t(0xD800)) + L"z" + wchar_t(0xDC00), "\xEF\xBF\xBDz\xEF\xBF\xBD",
         "\xEF\xBF\xBDz\xEF\xBF\xBD"},
        {"non-characters", std::wstring(1, wchar_t(0xFFFE)), "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"beyond the basic plane and CJK", L"\xD83D\xDE00\x6F22\x00FC", "\xF0\x9F\x98\x80\xE6\xBC\xA2\xC3\xBC",
         "\xF0\x9F\x98\x80\xE6\xBC\xA2\xC3\xBC"},
    };
    testing_support::TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = folder / L"escaped.xml";
        BVFile file;
        file.SetTString(path.c_str());
        {
            // The inner scope releases the writer and then the stream before the file is read back
            // and handed to xmllint.
            InterfacePtr<ITSStream> stream(StreamUtil::CreateFileStreamWrite(file));
            ASSERT_TRUE(stream);
            // The last argument, 1, asks for the XML declaration line that the expected bytes
            // start with. The memory tests pass 0 and get none.
            auto writer = writerOver(stream.get(), kXMLEncodingUTF8, 1);
            ASSERT_TRUE(writer);
            const Attribute attribute{text(L"v"), TSString(c.value.c_str())};
            writer->PushWithAttributes(text(L"e"), &attribute, 1, 0);
            writer->WriteCharacterData(TSString(c.value.c_str()), kFalse, kFalse);
            writer->Close();
            // Asked after Close because a refused write can show up as late as the flush, as the
            // last test here demonstrates.
            EXPECT_TRUE(writer->IsGood());
        }
        const auto bytes = testing_support::readFileBytes(path);
        EXPECT_EQ(bytes,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<e v=\"" + c.attribute + "\">" + c.content + "</e>");
        // The byte comparison only proves that the output matches this table. xmllint exits with a
        // non-zero code when a document is not well formed, so it also checks the table itself.
        const auto check = testing_support::runHostTool("xmllint --noout " + testing_support::hostPath(path));
        EXPECT_EQ(check.exitCode, 0) << check.output;
    }
}

// A writer whose texts come escaped (a static text's runs) has them written
// once more only where XML cannot carry a character; values stay escaped.
TEST_F(XMLOutput, PreEscapedTextKeepsItsReferencesAndLosesWhatXMLCannotCarry) {
    auto writer = memoryWriter();
    ASSERT_TRUE(writer);
    EXPECT_FALSE(writer->GetTextPreEscaped());
    const Attribute attribute{text(L"v"), text(L"a<b")};
    writer->PushWithAttributes(text(L"e"), &attribute, 1, 0);
    writer->SetTextPreEscaped(kTrue);
    EXPECT_TRUE(writer->GetTextPreEscaped());
    // The references and the quote pass through unchanged, the carriage return becomes &#13;, and
    // character 1 and the lone 0xD800 each become U+FFFD. The lone surrogate stands right before a
    // real pair, so the writer has to replace just the first unit and still join the next two.
    const std::wstring pre = std::wstring(L"a&#60;b &#38; c&#62;\"\r") + wchar_t(1) + wchar_t(0xD800) + L"\xD83D\xDE00";
    writer->WriteCharacterData(TSString(pre.c_str()), kFalse, kFalse);
    // The setting acts from the next write on, within the same element: the text after it has its
    // < and & escaped again.
    writer->SetTextPreEscaped(kFalse);
    writer->WriteCharacterData(text(L"|<&"), kFalse, kFalse);
    writer->Close();
    EXPECT_EQ(written(),
              "<e v=\"a&lt;b\">a&#60;b &#38; c&#62;\"&#13;\xEF\xBF\xBD\xEF\xBF\xBD\xF0\x9F\x98\x80|&lt;&amp;</e>");
}

TEST_F(XMLOutput, ElementsNestAndCloseInnermostFirst) {
    auto writer = memoryWriter();
    ASSERT_TRUE(writer);
    writer->Pop(kTrue);  // nothing open: nothing happens
    writer->Push(text(L"a"), 0);
    const Attribute attributes[] = {{text(L"x"), text(L"1")}, {text(L"y"), text(L"")}};
    writer->PushWithAttributes(text(L"b"), attributes, 2, 0);
    // The count decides how much of the array is used, so c gets x alone although y follows it. On
    // b, y shows that an empty value is still written as y="".
    writer->WriteEmptyElement(text(L"c"), attributes, 1);
    writer->WriteEmptyElement(text(L"d"), nullptr, 0);
    // Only a and b count as open, because an empty element closes itself.
    EXPECT_EQ(writer->GetOpenElementCount(), 2);
    writer->Close();
    EXPECT_EQ(writer->GetOpenElementCount(), 0);
    writer->Push(text(L"late"), 0);  // after closing: ignored
    // Flushed after the late Push so that anything it had left waiting would show up in the bytes.
    writer->Flush();
    EXPECT_EQ(written(), "<a><b x=\"1\" y=\"\"><c x=\"1\"/><d/></b></a>");
}

TEST_F(XMLOutput, ModeIndentsAndLineBreaksEndTags) {
    auto writer = memoryWriter();
    ASSERT_TRUE(writer);
    EXPECT_FALSE(writer->GetMode());
    writer->SetMode(kTrue);
    EXPECT_TRUE(writer->GetMode());
    writer->Push(text(L"root"), 1);
    writer->Push(text(L"item"), 1);
    // With the mode on, an element pushed with 1 starts a new line, indented two spaces for each
    // element already open. Two are open here, hence four spaces before characters. The root has
    // none around it and starts at the first byte without a line break.
    writer->Push(text(L"characters"), 1);
    writer->WriteCharacterData(text(L"kept as is "), kFalse, kFalse);
    // This end tag stays on the line of its text, where added white space would change the
    // content. The next Pop, with the same argument, puts the end tag of item on a line of its
    // own.
    writer->Pop(kTrue);
    writer->Pop(kTrue);
    // WriteEmptyElement has no argument for a line break, so this setting supplies it, and empty
    // is indented by two spaces for the open root.
    writer->SetLineBreak(kTrue);
    writer->WriteEmptyElement(text(L"empty"), nullptr, 0);
    writer->SetLineBreak(kFalse);
    writer->Pop(kTrue);
    writer->Flush();
    EXPECT_EQ(written(),
              "<root>\n  <item>\n    <characters>kept as is </characters>\n  </item>\n  <empty/>\n</root>");
}

TEST_F(XMLOutput, AnswersItsStreamAndRefusesWhatItCannotWrite) {
    InterfacePtr<ITSStream> stream(StreamUtil::CreateMemoryStreamWrite(memory_.get()));
    auto writer = writerOver(stream.get());
    ASSERT_TRUE(writer);
    const InterfacePtr<IXMLUnderlyingStream> under(writer.get(), UseDefaultIID());
    ASSERT_TRUE(under);
    const InterfacePtr<ITSStream> answered(under->GetStream());
    EXPECT_EQ(answered.get(), stream.get());

    EXPECT_FALSE(writerOver(stream.get(), 1));  // an encoding it does not write
    EXPECT_FALSE(writerOver(nullptr));
    // A stream that only reads is turned down when the writer is created, not at its first write.
    InterfacePtr<ITSStream> reading(StreamUtil::CreateMemoryStreamRead(memory_.get()));
    EXPECT_FALSE(writerOver(reading.get()));
}

// Bytes that refuse every write, as a full disk does.
class RefusingBytes final : public IXferBytes {
public:
    std::uint32_t Read(void*, std::uint32_t) override { return 0; }
    // A count below the one asked for is how the bytes report a refused write, so 0 means that
    // nothing was taken.
    std::uint32_t Write(const void*, std::uint32_t) override { return 0; }
    bool16 Seek(std::int32_t, XferSeekOrigin) override { return kFalse; }
    std::uint32_t Tell() const override { return 0; }
    std::uint32_t Size() const override { return 0; }
    void Flush() override {}
};

TEST_F(XMLOutput, AStreamThatRefusesBytesLeavesTheWriterNotGood) {
    RefusingBytes bytes;
    // Both objects live on the stack and are declared before the writer, so the writer is released
    // first.
    CStreamWrite stream(&bytes);
    auto writer = writerOver(&stream);
    ASSERT_TRUE(writer);
    writer->WriteEmptyElement(text(L"e"), nullptr, 0);
    // Still good, because the element has not reached the bytes yet. Flush passes it down and
    // meets the refusal.
    EXPECT_TRUE(writer->IsGood());
    writer->Flush();
    EXPECT_FALSE(writer->IsGood());
}

}  // namespace
