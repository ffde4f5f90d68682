// The generator's publication skeleton through tsread: the validation pass
// leaves it as it is, and a named record of the English edition is written so
// that the reader's conversion gives back the fields the edition has.
#include "support/TempDir.h"
#include "testing/TsreadRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::TempDir;
using tsread_testing::generate;
using tsread_testing::linesOf;
using tsread_testing::tsread;

// A u16 of a record shown in hexadecimal, little-endian.
unsigned u16At(const std::string& hex, size_t offset) {
    return static_cast<unsigned>(
        std::stoul(hex.substr(offset * 2 + 2, 2) + hex.substr(offset * 2, 2), nullptr, 16));
}

std::string publicationRecord(const TempDir& dir, const std::string& description) {
    const auto document = generate(dir, description);
    const auto lines = linesOf(tsread(dir, document, L"--records 0"), "records");
    return lines.empty() ? std::string() : lines[0].substr(std::string("records 0 ").size());
}

TEST(TsreadSkeleton, TheValidationPassLeavesTheSkeletonAsItIs) {
    for (const char* layout : {"7J", "7E"}) {
        TempDir dir(L"tsreadskeleton");
        const auto document = generate(dir, std::string("layout ") + layout + "\npublication\n");
        const std::string recovered = tsread(dir, document, L"--recovery");
        for (const char* change : {"patched", "synthetic", "cut"})
            EXPECT_TRUE(linesOf(recovered, change).empty()) << layout << "\n" << recovered;
        EXPECT_EQ(linesOf(recovered, "table").size(), 18u) << layout << "\n" << recovered;
    }
}

TEST(TsreadSkeleton, EnglishRecordsReadBackTheNamedFieldsTheEditionHas) {
    const std::string fields = "publication\n"
                               "set flags 1\n"
                               "set leftPage.x0 -6120\n"
                               "set leftPage.x1 6120\n"
                               "set mode 1\n"
                               "set nudge 30\n"
                               "set sectionText \"Intro\"\n"
                               // Bit 3 and bit 7 have no place in the English record.
                               "set sides 0x0B\n"
                               "set adjustLayout 0xC1\n";
    struct Case {
        size_t offset;
        unsigned mask;  // 0xFF for a byte
        unsigned japanese;
        unsigned english;
    };
    const Case cases[] = {
        {0, 0xFFFF, 1, 1},        {56, 0xFFFF, 0xE818, 0xE818}, {60, 0xFFFF, 6120, 6120},
        {2448, 0xFF, 1, 1},       {2358, 0xFFFF, 30, 30},       {1268, 0xFFFF, 0x6E49, 0x6E49},
        {2452, 0xFF, 0x0B, 0x03}, {2338, 0xFF, 0xC1, 0x41},     {2444, 0xFFFF, 8, 8},
    };
    TempDir dir(L"tsreadskeleton");
    const std::string japanese = publicationRecord(dir, "layout 7J\n" + fields);
    const std::string english = publicationRecord(dir, "layout 7E\n" + fields);
    ASSERT_EQ(japanese.size(), 2474u * 2);
    ASSERT_EQ(english.size(), 2474u * 2);
    for (const Case& kase : cases) {
        EXPECT_EQ(u16At(japanese, kase.offset) & kase.mask, kase.japanese) << kase.offset;
        EXPECT_EQ(u16At(english, kase.offset) & kase.mask, kase.english) << kase.offset;
    }
}

}  // namespace
