/*
 * Tests the parser through ParseScript alone: one script that mixes the accepted forms, then a
 * series of scripts with one mistake each, which must throw and name the right line.
 */
#include "scripting/ScriptParser.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace scripting {
namespace {

using Kind = ScriptLiteral::Kind;

TEST(ScriptParser, ReadsCallsResultsAndExpectations) {
    const auto statements = ParseScript(
        "# packaging\n"
        "\n"
        "book = CreatePackageFile(\"C:\\out\\a \\\"b\\\".zip\", undefined)  # trailing comment\r\n"
        "AddFileToPackage(book, \"C:\\\\in\\\\x.txt\", \"x.txt\", true) expect 0x34\n"
        "EndPackageUpdate(book, false)\n"
        "Nothing()\n");
    ASSERT_EQ(statements.size(), 4u);
    EXPECT_EQ(statements[0].line, 3);
    EXPECT_EQ(statements[0].target, "book");
    EXPECT_EQ(statements[0].function, "CreatePackageFile");
    ASSERT_EQ(statements[0].arguments.size(), 2u);
    // With the C++ escapes removed, the script holds single backslashes, which are kept, and \"
    // pairs, which become plain quotes. The next path is written with doubled backslashes and must
    // come out single.
    EXPECT_EQ(statements[0].arguments[0].text, "C:\\out\\a \"b\".zip");
    EXPECT_EQ(statements[0].arguments[1].kind, Kind::Undefined);
    EXPECT_FALSE(statements[0].expectedCode.has_value());
    EXPECT_EQ(statements[1].arguments[0].kind, Kind::Variable);
    EXPECT_EQ(statements[1].arguments[1].text, "C:\\in\\x.txt");
    EXPECT_TRUE(statements[1].arguments[3].boolean);
    // 0x34 is 3 * 16 + 4.
    EXPECT_EQ(statements[1].expectedCode, 52);
    EXPECT_EQ(statements[2].arguments[1].kind, Kind::Boolean);
    EXPECT_FALSE(statements[2].arguments[1].boolean);
    EXPECT_TRUE(statements[3].arguments.empty());
}

TEST(ScriptParser, NamesTheLineOfAMistake) {
    const char* const mistakes[] = {
        "f(\"open", "f(1 2)", "f(4294967296)", "f(1) extra", "(1)", "f(1) expect", "f(,)",
    };
    for (const char* mistake : mistakes) {
        try {
            ParseScript(std::string("ok()\n") + mistake + "\n");
            ADD_FAILURE() << mistake;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace scripting
