// The table-of-contents style list made of the paragraph styles marked for it.
#include "HyperlinkTesting.h"
#include "StructureTesting.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65TOCStyle.h"
#include "tsmodule/TS65TOCStyleListState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace hyperlink_testing;
using namespace structure_testing;

// The hexadecimal escape ends at the hyphen because that is not a hexadecimal digit; a letter from
// A to F there would be taken into the last byte.
constexpr char kJapanesePrefix[] = "\x96\xDA\x8E\x9F-";

// Needs an open document, whose support knows the marked styles. Init may run only once: the
// second call must raise, and the state must still be able to make its list afterwards. The caller
// owns the result.
ElementPtr styleList() {
    TS65TOCStyleListState state;
    state.Init();
    EXPECT_THROW(state.Init(), FailedAssertion);
    return ElementPtr(state.CreateElement());
}

TEST(TOCStyles, NoMarkedStyleMakesAnEmptyListAndNoStyleIdentifier) {
    Document document(publicationWith({}));
    TS65Support& support = document.open();
    const ElementPtr list = styleList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetElementType(), 170u);
    EXPECT_TRUE(childrenOf(*list).empty());
    // Without a marked style no TOC style is made, so the support goes on answering that there is
    // none.
    EXPECT_EQ(support.GetTOCStyleIdentifier(), TS65Support::kNoIdentifier);
}

TEST(TOCStyles, OneStyleHoldsAnEntryPerMarkedStyleFormattedByItsTOCStyle) {
    // The last column is the identifier of the style that should format the heading entry. It is
    // 11, the prefixed style, when the prefix fits the language of the publication, and otherwise
    // 10, the heading style itself.
    const struct {
        const char* what;
        bool japanese;
        const char* prefix;
        uint32_t formatted;
    } cases[] = {
        {"\"TOC \" and the name", false, "TOC ", 11},
        {"the Japanese prefix and the name", true, kJapanesePrefix, 11},
        {"a Japanese prefix in an English publication", false, kJapanesePrefix, 10},
        {"\"TOC \" in a Japanese publication", true, "TOC ", 10},
    };
    for (const auto& c : cases) {
        auto record = publicationWith({{1284, 3}, {1288, 1}});
        record[1422] = 0x80;
        std::memcpy(record.data() + 1290, "Contents", 8);
        std::memcpy(record.data() + 1322, "^tLong^t", 8);
        Document document(record);
        TS65Support& support = document.open();
        // The flag chooses which of the two prefixes counts, so it has to be set before the list
        // is made.
        support.SetJapaneseFlag(c.japanese ? 1 : 0);
        // Three styles are known by name but only 10 and 12 are marked, so the prefixed style 11
        // can format an entry without getting one of its own.
        support.AddParaStyleName("Heading", 10);
        support.AddParaStyleName((std::string(c.prefix) + "Heading").c_str(), 11);
        support.AddParaStyleName("Body", 12);
        support.SetSpecialIdentifier(TS65Support::kTOCTitleStyle, 13);
        support.AddTOCStyle(10);
        support.AddTOCStyle(12);
        const ElementPtr list = styleList();
        const auto styles = childrenOf(*list);
        // However many styles are marked, they share a single TOC style and become entries inside
        // it.
        ASSERT_EQ(styles.size(), 1u) << c.what;
        auto& style = static_cast<TS65TOCStyle&>(*styles[0]);
        // Making the list also tells the support which identifier the new style got, where the
        // empty list left none.
        EXPECT_EQ(support.GetTOCStyleIdentifier(), style.GetID());
        EXPECT_EQ(answer(style.GetTOCFlag()), "bool16 1");
        EXPECT_EQ(answer(style.GetName()), "string s0 \"Tessarine TOC style\"");
        EXPECT_EQ(answer(style.GetTOCOption()), "bool16 1");
        EXPECT_EQ(answer(style.GetTitle()), "string s32 \"Contents\"");
        EXPECT_EQ(answer(style.GetTitleStyleID()), "ref 13");
        const auto lists = childrenOf(style);
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0]->GetElementType(), 168u);
        const auto entries = childrenOf(*lists[0]);
        ASSERT_EQ(entries.size(), 2u);
        auto& heading = static_cast<TS65TOCEntry&>(*entries[0]);
        auto& body = static_cast<TS65TOCEntry&>(*entries[1]);
        EXPECT_EQ(answer(heading.GetParagraphStyleID()), "ref " + std::to_string(c.formatted)) << c.what;
        EXPECT_EQ(answer(heading.GetSourceStyleID()), "ref 10");
        // No style is named with a prefix and "Body", so this entry falls back to its own source
        // style in all four cases.
        EXPECT_EQ(answer(body.GetParagraphStyleID()), "ref 12") << c.what;
        EXPECT_EQ(answer(body.GetLevel()), "int32 1");
        EXPECT_EQ(answer(body.GetTOCEntryValue3()), "none");
        // The format belongs to the whole style: an entry repeats it and does not choose its own.
        EXPECT_EQ(answer(body.GetFormat()), answer(style.GetFormat()));
    }
}

TEST(TOCStyles, TheEntryTextIsCutToSevenCharactersAndTheFormatFollowsItsCode) {
    // The codes 0, 1 and 2 map to 0, 2 and 1, so 1 and 2 change places. A code outside that range,
    // such as 0xFFFF, falls back to 1.
    const struct {
        uint16_t code;
        const char* format;
    } cases[] = {{0, "0"}, {1, "2"}, {2, "1"}, {0xFFFF, "1"}};
    for (const auto& c : cases) {
        auto record = publicationWith({{1288, c.code}});
        // Eight letters are written so that the cut shows: the entry answers the first seven and
        // drops the H.
        std::memcpy(record.data() + 1322, "ABCDEFGH", 8);
        Document document(record);
        document.open();
        // Made directly and not through the list state. Both take their values from the
        // publication record of the open document, so they must come after open().
        TS65TOCEntry entry(1);
        TS65TOCStyle style;
        EXPECT_EQ(answer(entry.GetEntryText()), "string s0 \"ABCDEFG\"");
        EXPECT_EQ(answer(style.GetTOCFlag()), "bool16 0");
        EXPECT_EQ(answer(style.GetFormat()), std::string("enum toc-format ") + c.format) << c.code;
    }
}

}  // namespace
