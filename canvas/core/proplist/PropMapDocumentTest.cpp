/*
 * Pins the XML form of a property list byte by byte in memory, then checks the saved file with
 * outside tools. The in-memory tests compare whole documents, so a changed space or line break
 * fails them. The file tests run xmllint for well-formedness and for values read through XPath,
 * and a Python script for line endings. The last test covers files that cannot be written.
 */
#include "canvas_core/proplist/PropMapDocument.h"

#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>

namespace zelcore::proplist {
namespace {

constexpr char kHeader[] = "<?xml version='1.0'?>\n<prop.map version='4'>\n";

std::string documentOf(const PropList& list) {
    // The starting text must vanish, which shows that the writer replaces the string's contents.
    std::string document = "left over";
    write_prop_map_document(document, list);
    return document;
}

// The document of a list holding one value under the key k.
std::string singlePairDocument(const std::string& element) {
    // Everything around the element is the same in each case, so a mismatch points at the element
    // alone. The element brings its own final line break.
    return std::string(kHeader) + "<prop.list>\n<prop.pair>\n<key>k</key>\n" + element +
           "</prop.pair>\n</prop.list>\n</prop.map>\n";
}

TEST(PropMapDocuments, EmptyListIsFiveLines) {
    PropList list;
    EXPECT_EQ(documentOf(list),
              "<?xml version='1.0'?>\n<prop.map version='4'>\n<prop.list>\n</prop.list>\n</prop.map>\n");
    // A list that was filled and cleared must write the same text as one never used.
    list.SetValue("gone", true);
    list.Clear();
    EXPECT_EQ(documentOf(list),
              "<?xml version='1.0'?>\n<prop.map version='4'>\n<prop.list>\n</prop.list>\n</prop.map>\n");
}

// One row of the table: store puts a single value under the key k, and element is the exact text
// expected for it, line break included.
struct ElementCase {
    const char* name;
    std::function<void(PropList&)> store;
    std::string element;
};

TEST(PropMapDocuments, EachKindWritesItsElement) {
    // Floating-point text carries six significant digits. 0.1f widened to double is slightly more
    // than 0.1 but still prints as 0.1, while 1234567 is rounded to 1.23457e+06, so the document
    // does not keep the full number.
    const ElementCase cases[] = {
        {"ustring", [](PropList& l) { l.SetValue("k", L"\u00e9<\u4e00"); },
         "<ustring>\xc3\xa9&lt;\xe4\xb8\x80</ustring>\n"},
        {"string", [](PropList& l) { l.SetValue("k", "a&'\">"); },
         "<string>a&amp;&apos;&quot;&gt;</string>\n"},
        {"true", [](PropList& l) { l.SetValue("k", true); }, "<true/>\n"},
        {"false", [](PropList& l) { l.SetValue("k", false); }, "<false/>\n"},
        {"u16", [](PropList& l) { l.SetValue("k", static_cast<unsigned short>(65535)); },
         "<int type='unsigned' size='16'>65535</int>\n"},
        {"u32", [](PropList& l) { l.SetValue("k", 4294967295ul); },
         "<int type='unsigned' size='32'>4294967295</int>\n"},
        {"i32", [](PropList& l) { l.SetValue("k", -5l); }, "<int type='signed' size='32'>-5</int>\n"},
        {"i64", [](PropList& l) { l.SetValue("k", -9223372036854775807ll - 1); },
         "<int type='signed' size='64'>-9223372036854775808</int>\n"},
        {"u64", [](PropList& l) { l.SetValue("k", 18446744073709551615ull); },
         "<int type='unsigned' size='64'>18446744073709551615</int>\n"},
        {"float widened", [](PropList& l) { l.SetValue("k", 0.1f); }, "<float>0.1</float>\n"},
        {"double", [](PropList& l) { l.SetValue("k", 2.5); }, "<double>2.5</double>\n"},
        {"double exponent", [](PropList& l) { l.SetValue("k", 1234567.0); },
         "<double>1.23457e+06</double>\n"},
        {"double small", [](PropList& l) { l.SetValue("k", -0.0001234); }, "<double>-0.0001234</double>\n"},
        {"nested list", [](PropList& l) { l.GetOrAddPropList("k")->SetValue("x", true); },
         "<prop.list>\n<prop.pair>\n<key>x</key>\n<true/>\n</prop.pair>\n</prop.list>\n"},
        {"empty i32 array", [](PropList& l) { l.SetValue("k", std::list<long>{}); },
         "<array>\n<array.type><int type='signed' size='32'/></array.type>\n</array>\n"},
        {"ustring array",
         [](PropList& l) {
             // The array names its element type once in front, then writes each element just as a
             // single value would be, escaping included.
             l.SetValue("k", std::list<std::wstring>{L"a", L"&"});
         },
         "<array>\n<array.type><ustring/></array.type>\n<ustring>a</ustring>\n<ustring>&amp;</ustring>\n</"
         "array>\n"},
        {"string array", [](PropList& l) { l.SetValue("k", std::list<std::string>{"s"}); },
         "<array>\n<array.type><string/></array.type>\n<string>s</string>\n</array>\n"},
        {"bool array",
         [](PropList& l) {
             // The type line says bool, yet the elements are the true and false tags; no element
             // is itself called bool.
             l.SetValue("k", std::list<bool>{true, false});
         },
         "<array>\n<array.type><bool/></array.type>\n<true/>\n<false/>\n</array>\n"},
        {"u16 array", [](PropList& l) { l.SetValue("k", std::list<unsigned short>{7}); },
         "<array>\n<array.type><int type='unsigned' size='16'/></array.type>\n"
         "<int type='unsigned' size='16'>7</int>\n</array>\n"},
        {"u32 array", [](PropList& l) { l.SetValue("k", std::list<unsigned long>{8}); },
         "<array>\n<array.type><int type='unsigned' size='32'/></array.type>\n"
         "<int type='unsigned' size='32'>8</int>\n</array>\n"},
        {"i64 array", [](PropList& l) { l.SetValue("k", std::list<long long>{-9}); },
         "<array>\n<array.type><int type='signed' size='64'/></array.type>\n"
         "<int type='signed' size='64'>-9</int>\n</array>\n"},
        {"u64 array", [](PropList& l) { l.SetValue("k", std::list<unsigned long long>{10}); },
         "<array>\n<array.type><int type='unsigned' size='64'/></array.type>\n"
         "<int type='unsigned' size='64'>10</int>\n</array>\n"},
        {"float array",
         [](PropList& l) {
             // A small value switches to an exponent of at least two digits: 1e-07, not 1e-7.
             l.SetValue("k", std::list<float>{1.5f, 1e-7f});
         },
         "<array>\n<array.type><float/></array.type>\n<float>1.5</float>\n<float>1e-07</float>\n</array>\n"},
        {"double array",
         [](PropList& l) {
             // The two sides of the switch to exponents: 100000 has six digits and prints plainly,
             // while 1000000 would need seven and becomes 1e+06.
             l.SetValue("k", std::list<double>{100000, 1000000});
         },
         "<array>\n<array.type><double/></array.type>\n<double>100000</double>\n<double>1e+06</double>\n</"
         "array>\n"},
    };
    for (const auto& [name, store, element] : cases) {
        // A fresh list for each row, so the document holds exactly one pair.
        PropList list;
        store(list);
        EXPECT_EQ(documentOf(list), singlePairDocument(element)) << name;
    }
}

TEST(PropMapDocuments, KeysAreEscapedAndInByteOrder) {
    PropList list;
    // Stored out of order on purpose. The document must give B (0x42), then a<b (0x61 first), then
    // b (0x62), with the < escaped only in the output.
    list.SetValue("b", true);
    list.SetValue("a<b", false);
    list.SetValue("B", true);
    EXPECT_EQ(documentOf(list), std::string(kHeader) +
                                    "<prop.list>\n"
                                    "<prop.pair>\n<key>B</key>\n<true/>\n</prop.pair>\n"
                                    "<prop.pair>\n<key>a&lt;b</key>\n<false/>\n</prop.pair>\n"
                                    "<prop.pair>\n<key>b</key>\n<true/>\n</prop.pair>\n"
                                    "</prop.list>\n</prop.map>\n");
}

// A list with every kind, nested lists two deep and keys that need escaping.
void fillRichList(PropList& list) {
    list.SetValue("ustring", L"\u00e9t\u00e9 & \u4e00");
    list.SetValue("string", "it's <here>");
    list.SetValue("bool", true);
    list.SetValue("u16", static_cast<unsigned short>(16));
    list.SetValue("u32", 32ul);
    list.SetValue("i32", -32l);
    list.SetValue("i64", -64ll);
    list.SetValue("u64", 64ull);
    list.SetValue("float", 0.25f);
    // Chosen because it loses digits in text; the XPath check below expects 1.23457e+06.
    list.SetValue("double", 1234567.0);
    list.SetValue("ustring[]", std::list<std::wstring>{L"x", L"\"y\""});
    list.SetValue("string[]", std::list<std::string>{"a&b"});
    list.SetValue("bool[]", std::list<bool>{false});
    list.SetValue("u16[]", std::list<unsigned short>{1});
    list.SetValue("u32[]", std::list<unsigned long>{2});
    // An empty array, so that the file test can count zero int elements under it.
    list.SetValue("i32[]", std::list<long>{});
    list.SetValue("i64[]", std::list<long long>{3, 4});
    list.SetValue("u64[]", std::list<unsigned long long>{5});
    list.SetValue("float[]", std::list<float>{6.5f});
    list.SetValue("double[]", std::list<double>{7.25});
    PropList* inner = list.GetOrAddPropList("nested");
    // The key holds all five characters that need escaping, and it sorts before "deeper" because <
    // is 0x3C.
    inner->SetValue("<&'\">", "odd key");
    inner->GetOrAddPropList("deeper")->SetValue("leaf", 99l);
}

TEST(PropMapDocuments, FileHasCrLfLinesAndXmllintReadsIt) {
    testing_support::TempDir temp(L"propmap");
    PropList list;
    fillRichList(list);
    std::string inMemory;
    write_prop_map_document(inMemory, list);
    // In memory the lines end in a bare LF; the CR is added only on the way to the file.
    EXPECT_EQ(inMemory.find('\r'), std::string::npos);

    const auto file = temp / L"prefs.xml";
    ASSERT_TRUE(write_prop_map_document_utf16(file.wstring(), list));
    PropList empty;
    const auto emptyFile = temp / L"empty.xml";
    ASSERT_TRUE(write_prop_map_document_utf16(emptyFile.wstring(), empty));
    // The in-memory text is saved as raw bytes, so the script below can compare it with the
    // written file.
    testing_support::writeFileBytes(temp / L"memory.xml", inMemory);

    const auto path = testing_support::hostPath(file);
    // With --noout xmllint only parses, so exit code 0 means that both files are well-formed XML.
    const auto lint =
        testing_support::runHostTool("xmllint --noout " + path + " " + testing_support::hostPath(emptyFile));
    EXPECT_EQ(lint.exitCode, 0) << lint.output;

    // Each row pairs an XPath query with what xmllint prints for it. An attribute node comes out
    // as name and quoted value after a space, while string() and count() give the bare result. The
    // queries pick a pair by its key child, and // also finds pairs inside nested lists.
    const std::pair<std::string, std::string> reads[] = {
        {"/prop.map/@version", " version=\"4\""},
        {"string(//prop.pair[key='ustring']/ustring)", "\u00e9t\u00e9 & \u4e00"},
        {"string(//prop.pair[key='string']/string)", "it's <here>"},
        {"string(//prop.pair[key='i32']/int[@type='signed'][@size='32'])", "-32"},
        {"string(//prop.pair[key='double']/double)", "1.23457e+06"},
        {"count(//prop.pair[key='i32[]']/array/int)", "0"},
        {"string(//prop.pair[key='i64[]']/array/int[2])", "4"},
        {"string(//prop.pair[key='ustring[]']/array/ustring[2])", "\"y\""},
        {"string(//prop.pair[key='nested']/prop.list/prop.pair[starts-with(key, '<&')]/string)", "odd key"},
        {"string(//prop.pair[key='nested']/prop.list/prop.pair[1]/key)", "<&'\">"},
        {"string(//prop.pair[key='deeper']/prop.list/prop.pair[key='leaf']/int)", "99"},
    };
    for (const auto& [xpath, expected] : reads) {
        // The query contains quotes and brackets, so it has to be quoted to reach xmllint as one
        // argument.
        const auto read = testing_support::runHostTool("xmllint --xpath " +
                                                       testing_support::shellQuoted(xpath) + " " + path);
        EXPECT_EQ(read.output, expected + "\n") << xpath;
    }

    // The files are opened in binary mode, so Python does not translate line ends. Splitting at LF
    // leaves an empty piece after the last one, which [:-1] drops before each line is checked for
    // its CR. A failed assertion stops the script before it prints ok.
    const auto lines = testing_support::runPython(
        R"(
import sys
written = open(sys.argv[1], 'rb').read()
memory = open(sys.argv[2], 'rb').read()
empty = open(sys.argv[3], 'rb').read()
assert written.endswith(b'\r\n'), 'last line'
assert all(line.endswith(b'\r') for line in written.split(b'\n')[:-1]), 'a line without CR'
assert written.replace(b'\r\n', b'\n') == memory, 'file differs from memory'
assert b'\r' not in memory, 'CR in memory'
assert empty == b"<?xml version='1.0'?>\r\n<prop.map version='4'>\r\n<prop.list>\r\n</prop.list>\r\n</prop.map>\r\n", empty
print('ok')
)",
        {path, testing_support::hostPath(temp / L"memory.xml"), testing_support::hostPath(emptyFile)});
    EXPECT_EQ(lines.output, "ok\n");
}

TEST(PropMapDocuments, AFileThatCannotBeReplacedKeepsItsText) {
    testing_support::TempDir temp(L"propmap");
    const auto file = temp / L"prefs.xml";
    testing_support::writeFileBytes(file, "old");
    // Share mode 0 keeps others from opening the file while this handle is open, which makes the
    // write fail.
    const HANDLE holder = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    PropList list;
    list.SetValue("k", true);
    EXPECT_FALSE(write_prop_map_document_utf16(file.wstring(), list));
    // Must come before the read below, which the exclusive handle would block as well.
    CloseHandle(holder);
    // The failed write must leave the old bytes whole, neither emptied nor partly overwritten.
    EXPECT_EQ(testing_support::readFileBytes(file), "old");
    // A missing parent folder is reported as a failure; the writer does not create it.
    EXPECT_FALSE(write_prop_map_document_utf16((temp / L"missing" / L"prefs.xml").wstring(), list));
}

}  // namespace
}  // namespace zelcore::proplist
