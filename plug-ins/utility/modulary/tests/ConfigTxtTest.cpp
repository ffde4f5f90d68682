// Reading and writing "PlugInConfig.txt" as text.
#include "text/ConfigTxt.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace modulary::text;

namespace {

PluginConfigTxtContents parsed(const std::string& text) {
    PluginConfigTxtContents contents;
    parsePluginConfigTxt(text, contents, {});
    return contents;
}

using Entries = std::vector<std::string>;

}  // namespace

TEST(ConfigTxtReading, SectionsAndEntries) {
    struct Case {
        const char* what;
        std::string text;
        Entries include, exclude, excludeRequired, path;
    };
    const Case cases[] = {
        {"plain sections",
         "=Include\nA.dll\n=Exclude\nB.dll\nC.dll\n",
         {"A.dll"},
         {"B.dll", "C.dll"},
         {},
         {}},
        {"quoted entry keeps =", "=Exclude\n\"x=y.dll\"\n", {}, {"x=y.dll"}, {}, {}},
        {"unquoted = ends the section", "=Exclude\nx=Include\nA\n", {"A"}, {"x"}, {}, {}},
        {"comment line inside a section", "=Exclude\nA\n;note\nB\n", {}, {"A", "B"}, {}, {}},
        {"semicolon inside an entry is kept",
         "=Exclude\n\"C:\\a;b\\P.dll\"\n",
         {},
         {"C:\\a;b\\P.dll"},
         {},
         {}},
        {"doubled quote is one quote", "=Exclude\n\"a\"\"b\"\n", {}, {"a\"b"}, {}, {}},
        {"doubled quote before = stays quoted", "=Exclude\n\"a\"\"=b\"\n", {}, {"a\"=b"}, {}, {}},
        {"CR and CRLF lines", "=Exclude\r\nA\rB\r\n=Path\r\nP\r\n", {}, {"A", "B"}, {}, {"P"}},
        {"blank and empty lines dropped", "=Exclude\n\n   \nA\n", {}, {"A"}, {}, {}},
        {"unknown tokens skipped", "junk =Other\n=ExcludeRequired\nR\n", {}, {}, {"R"}, {}},
        {"case matters", "=exclude\nA\n", {}, {}, {}, {}},
        {"leading comment lines", ";\n; header\n;\n\n=Exclude\n\"A\"\n", {}, {"A"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto contents = parsed(c.text);
        EXPECT_EQ(contents.include, c.include);
        EXPECT_EQ(contents.exclude, c.exclude);
        EXPECT_EQ(contents.excludeRequired, c.excludeRequired);
        EXPECT_EQ(contents.path, c.path);
    }
}

TEST(ConfigTxtReading, OverlongTokenIsSkippedWhole) {
    const std::string longToken = "=Exclude" + std::string(300, 'x');
    const auto contents = parsed(longToken + "\nA\n=Include\nB\n");
    EXPECT_TRUE(contents.exclude.empty());
    EXPECT_EQ(contents.include, Entries{"B"});
    // A token cut at 255 characters must not read as a section word.
    const auto cut = parsed(std::string(255, 'y') + "=Exclude\nA\n");
    EXPECT_TRUE(cut.exclude.empty());
}

TEST(ConfigTxtReading, EntriesAreResolvedExceptFurtherFiles) {
    PluginConfigTxtContents contents;
    parsePluginConfigTxt("=Exclude\nA\n=MorePluginConfiguration\nmore.txt\n", contents,
                         [](const std::string& entry) { return "C:\\app\\" + entry; });
    EXPECT_EQ(contents.exclude, Entries{"C:\\app\\A"});
    EXPECT_EQ(contents.morePluginConfiguration, Entries{"more.txt"});
}

TEST(ConfigTxtReading, FurtherFilesAreReadOnceEachAndBounded) {
    std::map<std::string, std::string> files = {
        {"main", "=Exclude\nA\n=MorePluginConfiguration\nself\nMAIN\nother\n"},
        {"self", "=Exclude\nS\n=MorePluginConfiguration\nmain\n"},
        {"other", "=Include\nI\n=MorePluginConfiguration\nother\nmain\n"},
    };
    ConfigTxtFiles disk{[&](const std::string& path, std::string* bytes) {
                            const auto found = files.find(path);
                            if (found == files.end()) return false;
                            *bytes = found->second;
                            return true;
                        },
                        {},
                        [](const std::string& path) {
                            std::string upper = path;
                            for (auto& c : upper)
                                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                            return upper;
                        }};
    PluginConfigTxtContents contents;
    ASSERT_TRUE(readPluginConfigTxt("main", disk, contents));
    EXPECT_EQ(contents.exclude, (Entries{"A", "S"}));
    EXPECT_EQ(contents.include, Entries{"I"});

    // A chain deeper than the bound ends there.
    std::map<std::string, std::string> chain;
    for (int n = 0; n < 40; ++n)
        chain[std::to_string(n)] =
            "=Exclude\nE" + std::to_string(n) + "\n=MorePluginConfiguration\n" + std::to_string(n + 1) + "\n";
    ConfigTxtFiles deep{[&](const std::string& path, std::string* bytes) {
                            const auto found = chain.find(path);
                            if (found == chain.end()) return false;
                            *bytes = found->second;
                            return true;
                        },
                        {},
                        {}};
    PluginConfigTxtContents deepContents;
    ASSERT_TRUE(readPluginConfigTxt("0", deep, deepContents));
    EXPECT_EQ(deepContents.exclude.size(), static_cast<std::size_t>(kMaxConfigDepth + 1));

    PluginConfigTxtContents missing;
    EXPECT_FALSE(readPluginConfigTxt("absent", deep, missing));
}

TEST(ConfigTxtWriting, ByteExactLayout) {
    PluginConfigTxtContents contents;
    EXPECT_EQ(formatPluginConfigTxt(contents, "Brivane"),
              ";\n; Brivane Plugin Configuration File\n; ** Machine generated file, do not edit **\n;\n\n"
              "=Exclude\n\n");
    contents.include = {"C:\\p\\I.dll"};
    contents.exclude = {"Plug-Ins\\A \"x\".dll", "D:\\B.dll"};
    contents.excludeRequired = {"R.dll"};
    contents.path = {"P"};
    contents.morePluginConfiguration = {"M.txt"};
    EXPECT_EQ(formatPluginConfigTxt(contents, "Brivane"),
              ";\n; Brivane Plugin Configuration File\n; ** Machine generated file, do not edit **\n;\n\n"
              "=Include\n\"C:\\p\\I.dll\"\n\n"
              "=Exclude\n\"Plug-Ins\\A \"\"x\"\".dll\"\n\"D:\\B.dll\"\n\n"
              "=Path\n\"P\"\n\n"
              "=ExcludeRequired\n\"R.dll\"\n\n"
              "=MorePluginConfiguration\n\"M.txt\"\n");
}

TEST(ConfigTxtWriting, WrittenEntriesReadBackWhole) {
    PluginConfigTxtContents contents;
    contents.exclude = {"a;b.dll", "q\"uote=d.dll", "C:\\Program Files\\x = y\\P.dll", ";lead.dll"};
    contents.include = {"I.dll"};
    const auto back = parsed(formatPluginConfigTxt(contents, "Brivane"));
    EXPECT_EQ(back.exclude, contents.exclude);
    EXPECT_EQ(back.include, contents.include);
}
