// The options of `brivane import`, read from its arguments.
#include "marvosa/host/ImportOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mvhost::parseImportOptions;

// The arguments mix flags that stand alone with options that take the next argument as their
// value, and the one left over becomes the document. --unicode-ref is absent because parsing
// refuses it together with a memory stream; the next test covers it.
TEST(ImportOptions, EveryOptionIsRead) {
    const auto [options, error] = parseImportOptions({"--module",
                                                      "m/r.mvrd",
                                                      "--out",
                                                      "d.txt",
                                                      "--stream",
                                                      "memory",
                                                      "--force-read",
                                                      "--no-prefs",
                                                      "--pref-size",
                                                      "0",
                                                      "--getters",
                                                      "late",
                                                      "--read-twice",
                                                      "--fail-alloc",
                                                      "12",
                                                      "--show",
                                                      "MVGColor,Font",
                                                      "--stream-bytes",
                                                      "0",
                                                      "--save-streams",
                                                      "s",
                                                      "--max-elements",
                                                      "5",
                                                      "doc.q65"});
    // An assertion rather than an expectation: a failed parse ends the test with its message
    // instead of a row of wrong option values.
    ASSERT_EQ(error, "");
    EXPECT_EQ(options.module, "m/r.mvrd");
    EXPECT_EQ(options.out, "d.txt");
    EXPECT_EQ(options.stream, mvhost::InputStream::Memory);
    EXPECT_TRUE(options.forceRead);
    EXPECT_TRUE(options.noPrefs);
    // prefSize can also be empty, as the defaults test checks, so a given 0 has to stay distinct
    // from no option at all.
    EXPECT_EQ(options.prefSize, 0);
    EXPECT_EQ(options.getters, mvhost::GetterTime::Late);
    EXPECT_TRUE(options.readTwice);
    EXPECT_EQ(options.failAlloc, 12u);
    // The single argument "MVGColor,Font" is split at the comma, and a leading MVG is dropped:
    // both spellings end up as the short class name.
    EXPECT_EQ(options.show, (std::vector<std::string>{"Color", "Font"}));
    // Zero is a real setting here and must not fall back to the default of 256.
    EXPECT_EQ(options.streamBytes, 0u);
    EXPECT_EQ(options.saveStreams, "s");
    EXPECT_EQ(options.maxElements, 5u);
    EXPECT_EQ(options.document, "doc.q65");
}

// Only --unicode-ref and the document are given, so every other expectation is a default. The pair
// also shows that --unicode-ref is accepted with the default file stream, the counterpart of the
// last usage error below.
TEST(ImportOptions, DefaultsAreTheDesignatedOnes) {
    const auto [options, error] = parseImportOptions({"--unicode-ref", "doc.q65"});
    ASSERT_EQ(error, "");
    EXPECT_TRUE(options.module.empty());
    EXPECT_FALSE(options.out);
    EXPECT_EQ(options.stream, mvhost::InputStream::File);
    EXPECT_TRUE(options.unicodeRef);
    EXPECT_FALSE(options.prefSize);
    EXPECT_EQ(options.getters, mvhost::GetterTime::Now);
    EXPECT_EQ(options.failAlloc, 0u);
    EXPECT_EQ(options.streamBytes, 256u);
    EXPECT_EQ(options.maxElements, 1000000u);
}

// Each case pairs an argument list with the whole message it must give, so a change of wording in
// the parser has to be repeated here. The numbers sit just outside the range: -1 is below 0, and
// 4294967296 is one more than the largest 32-bit value. An empty number is refused too, which
// leaves its message ending in "not ". "MVG" alone fails because the prefix without a class name
// names nothing.
TEST(ImportOptions, UsageErrorsSayWhatIsWrong) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } kCases[] = {
        {{}, "no FILE to import"},
        {{"a", "b"}, "one FILE to import, not 2"},
        {{"--frobnicate", "a"}, "unknown option --frobnicate"},
        {{"a", "--module"}, "--module needs a value"},
        {{"--stream", "pipe", "a"}, "--stream takes file or memory, not pipe"},
        {{"--getters", "soon", "a"}, "--getters takes now or late, not soon"},
        {{"--pref-size", "2", "a"}, "--pref-size takes 0 or 1, not 2"},
        {{"--max-elements", "-1", "a"}, "--max-elements takes a whole number from 0 to 4294967295, not -1"},
        {{"--fail-alloc", "4294967296", "a"},
         "--fail-alloc takes a whole number from 0 to 4294967295, not 4294967296"},
        {{"--stream-bytes", "", "a"}, "--stream-bytes takes a whole number from 0 to 4294967295, not "},
        {{"--show", "Color,Colour", "a"}, "--show names no framework class: Colour"},
        {{"--show", "MVG", "a"}, "--show names no framework class: MVG"},
        {{"--stream", "memory", "--unicode-ref", "a"}, "--unicode-ref needs a file stream"},
    };
    // Expectations let the remaining cases run after one fails. The parsed error is a std::string,
    // so the comparison is of text, not of pointers.
    for (const auto& kase : kCases) EXPECT_EQ(parseImportOptions(kase.arguments).error, kase.error);
}

// After "--" an argument that looks like an option is taken as the document, and the flag of the
// same name stays unset. Without this rule a file whose name starts with dashes could not be
// imported.
TEST(ImportOptions, ADoubleDashEndsTheOptions) {
    const auto [options, error] = parseImportOptions({"--", "--read-twice"});
    ASSERT_EQ(error, "");
    EXPECT_EQ(options.document, "--read-twice");
    EXPECT_FALSE(options.readTwice);
}

}  // namespace
