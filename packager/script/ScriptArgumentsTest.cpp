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
