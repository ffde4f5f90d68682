/*
 * Parses a small XML text with the MSXML SAX reader and compares the callbacks it makes with an
 * expected list. The reader calls RecordingHandler, which turns the document, element and text
 * events into lines in the order they arrive. The test then joins neighbouring text lines, because
 * the parser is free to split a text run, and compares one string. The handler is a stack object,
 * so the reader must be released before it goes out of scope.
 */
#include <windows.h>
// msxml2.h needs the COM types above it.
#include <gtest/gtest.h>
#include <msxml2.h>

#include <string>
#include <vector>

namespace {

// The toolchain's headers declare the SAX interfaces but not these identifiers.
const CLSID kSaxXmlReader60 = {0x88d96a0c, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
const IID kISAXXMLReader = {0xa4f96ed0, 0xf829, 0x476e, {0x81, 0xc0, 0xcd, 0xc7, 0xbd, 0x2a, 0x08, 0x02}};
const IID kISAXContentHandler = {
    0x1545cdfa, 0x9e4e, 0x4497, {0xa8, 0xa4, 0x2b, 0xf7, 0xd0, 0x11, 0x2c, 0x44}};

// Records the parser's events as short text lines.
class RecordingHandler final : public ISAXContentHandler {
public:
    std::vector<std::wstring> events;

    // Hands out the object itself for the two interfaces it supports. It skips AddRef because the
    // counts here are constants.
    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kISAXContentHandler)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The object's lifetime is its scope, so references are not counted and Release never deletes.
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }

    // Callbacks that the test does not record still return S_OK, since a failure code would stop
    // the parse.
    HRESULT WINAPI putDocumentLocator(ISAXLocator*) override { return S_OK; }
    HRESULT WINAPI startDocument() override { return record(L"start-document"); }
    HRESULT WINAPI endDocument() override { return record(L"end-document"); }
    HRESULT WINAPI startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI endPrefixMapping(const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t* qname,
                                int qnameLength, ISAXAttributes* attributes) override {
        // The parser gives pointers with lengths and does not promise a terminating null, so every
        // string is built from both. The line has no closing bracket: the label element becomes
        // "<label", and an attribute follows as " name=main" without quotes.
        std::wstring line = L"<" + std::wstring(qname, qnameLength);
        int count = 0;
        attributes->getLength(&count);
        for (int i = 0; i < count; ++i) {
            const wchar_t* name = nullptr;
            const wchar_t* value = nullptr;
            int nameLength = 0, valueLength = 0;
            attributes->getQName(i, &name, &nameLength);
            attributes->getValue(i, &value, &valueLength);
            line += L" " + std::wstring(name, nameLength) + L"=" + std::wstring(value, valueLength);
        }
        return record(line);
    }
    HRESULT WINAPI endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t* qname,
                              int length) override {
        return record(L"</" + std::wstring(qname, length));
    }
    HRESULT WINAPI characters(const wchar_t* text, int length) override {
        return record(L"text:" + std::wstring(text, length));
    }
    HRESULT WINAPI ignorableWhitespace(const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI skippedEntity(const wchar_t*, int) override { return S_OK; }

private:
    // Returns S_OK so that a callback can record and finish in one statement.
    HRESULT record(std::wstring line) {
        events.push_back(std::move(line));
        return S_OK;
    }
};

TEST(SaxReader, ParsesDocumentIntoContentHandler) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    {
        // The inner scope ends the use of the reader and handler before CoUninitialize.
        ISAXXMLReader* reader = nullptr;
        ASSERT_EQ(CoCreateInstance(kSaxXmlReader60, nullptr, CLSCTX_INPROC_SERVER, kISAXXMLReader,
                                   reinterpret_cast<void**>(&reader)),
                  S_OK);
        RecordingHandler handler;
        ASSERT_EQ(reader->putContentHandler(&handler), S_OK);

        VARIANT input;
        VariantInit(&input);
        input.vt = VT_BSTR;
        input.bstrVal = SysAllocString(L"<dialog name=\"main\"><label>Hello &amp; bye</label></dialog>");
        ASSERT_EQ(reader->parse(input), S_OK);
        // Clearing the variant frees the string allocated above, as its type is VT_BSTR.
        VariantClear(&input);
        reader->Release();

        // The parser may hand one text run over in several pieces.
        std::wstring joined;
        // Pieces are joined only when directly adjacent. For example, "text:Hello ", "text:&" and
        // "text: bye" become "text:Hello & bye": the first keeps its prefix, and substr(5) drops
        // the five characters of "text:" from the others.
        bool previousWasText = false;
        for (const auto& event : handler.events) {
            const bool isText = event.rfind(L"text:", 0) == 0;
            if (isText && previousWasText) {
                joined += event.substr(5);
            } else {
                joined += (joined.empty() ? L"" : L"\n") + event;
            }
            previousWasText = isText;
        }
        EXPECT_EQ(
            joined,
            L"start-document\n<dialog name=main\n<label\ntext:Hello & bye\n</label\n</dialog\nend-document");
    }
    CoUninitialize();
}

}  // namespace
