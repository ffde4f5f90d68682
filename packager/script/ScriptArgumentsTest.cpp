#include "ScriptArguments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace halvorn {
namespace {

ScriptValue stringValue(const char* text) { return ScriptValue::String(text); }

TEST(ScriptArguments, EntryPathsMustStayInsideThePackage) {
    // Accepted: well-formed in platform notation and staying inside the package.
    const struct {
        const char* text;
        bool accepted;
        const char* name;
    } cases[] = {
        {"META-INF\\container.xml", true, "META-INF/container.xml"},
        {"META-INF/container.xml", true, "META-INF/container.xml"},
        {"a\\.\\b.txt", true, "a/./b.txt"},
        {"dir\\name..txt", true, "dir/name..txt"},
        {"/META-INF/container.xml", false, nullptr},
        {"\\META-INF\\container.xml", false, nullptr},
        {"..\\outside.txt", false, nullptr},
        {"a\\..\\..\\outside.txt", false, nullptr},
        {"..", false, nullptr},
        {"C:\\Windows\\evil.dll", false, nullptr},
        {"C:evil.dll", false, nullptr},
        {"\\\\server\\share\\evil.txt", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const tolvo::qrb::APath path = PathArgument(stringValue(c.text));
        EXPECT_EQ(path.IsWellFormed() && StaysInsidePackage(path), c.accepted);
        if (c.name) {
            EXPECT_EQ(EntryName(path), c.name);
        }
    }
}

// A drive path of exactly `units` UTF-16 units, its components 100 pieces
// long, each piece the UTF-8 of one unit.
std::string drivePath(std::size_t units, const std::string& piece) {
    std::string text = "C:";
    for (std::size_t length = 2; length < units;) {
        text += '\\';
        ++length;
        for (int i = 0; i < 100 && length < units; ++i, ++length) text += piece;
    }
    return text;
}

// The platform takes no path longer than 32,767 UTF-16 units: a longer text
// names no file however well-formed its components are, and one far longer
// is refused from its length in bytes alone.
TEST(ScriptArguments, FileTextsLongerThanAnyPathNameNoFile) {
    std::string farTooLong;
    for (int i = 0; i < 1000000; ++i) farTooLong += "\xC3\xA9";
    const struct {
        std::string text;
        bool wellFormed;
    } cases[] = {
        {drivePath(32767, "a"), true},
        {drivePath(32768, "a"), false},
        {drivePath(32767, "\xC3\xA9"), true},       // two bytes a unit
        {drivePath(32768, "\xE2\x82\xAC"), false},  // three
        {"C:\\" + farTooLong, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileArgument(stringValue(c.text.c_str())).IsWellFormed(), c.wellFormed)
            << c.text.size() << " bytes";
    }
}

TEST(ScriptArguments, DecodesOnlyStringValues) {
    tolvo::qrb::AString text(L"unchanged");
    ScriptValue number{};
    number.type = ScriptValue::kUnsigned;
    EXPECT_FALSE(DecodeScriptString(number, text));
    EXPECT_EQ(std::wstring(text.Data()), L"unchanged");

    EXPECT_TRUE(DecodeScriptString(stringValue("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"), text));
    EXPECT_EQ(std::wstring(text.Data()), std::wstring(L"caf\x00E9 \x20AC \xD83D\xDE00"));
    EXPECT_EQ(ToUtf8(text), "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");

    // A string value whose text pointer is missing names no file.
    EXPECT_TRUE(DecodeScriptString(stringValue(nullptr), text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(FileArgument(stringValue(nullptr)).IsWellFormed());
}

}  // namespace
}  // namespace halvorn
