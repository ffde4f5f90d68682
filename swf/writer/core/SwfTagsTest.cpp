/*
 * Checks the tag factory and the complete bytes, header included, of the smaller tags. The first
 * table pins the name and category the factory gives each listed code. The second builds one tag
 * per case and writes it twice, which shows up a Write that alters its own tag. In the expected
 * bytes the first two are code << 6 | length, lowest byte first.
 */
#include "SwfTesting.h"
#include "swf/CountedBlock.h"
#include "swf/DefineBinaryDataTag.h"
#include "swf/DoABC2Tag.h"
#include "swf/EmptyTags.h"
#include "swf/ExportAssetsTag.h"
#include "swf/FileAttributesTag.h"
#include "swf/FrameLabelTag.h"
#include "swf/NewSwfTag.h"
#include "swf/OStreamBuffer.h"
#include "swf/ProtectTag.h"
#include "swf/RemoveObjectTag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfBitWriter.h"
#include "swf/SymbolClassTag.h"
#include "swf/TagWriting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace swf {
namespace {

using testing::Bytes;
using testing::hexBytes;
using testing::tagBytes;

template <typename Tag>
std::unique_ptr<Tag> made(SwfTagCode code) {
    // Creates the tag through the factory and hands it over as its concrete type, so a case can
    // reach that type's own fields.
    auto tag = NewSwfTagAs<Tag>(code);
    EXPECT_NE(tag, nullptr);
    return tag;
}

TEST(SwfTags, FactoryNamesAndSortsEveryTagItHolds) {
    struct Case {
        uint16_t code;
        const char* name;
        TagCategory category;
    };
    // The categories follow the factory and not the tag names: FileAttributes counts as a
    // definition, and DefineBinaryData as a script. Unknown codes still yield a tag, up to 1023,
    // the largest code that fits the header's ten bits.
    const Case cases[] = {
        {0, "End", TagCategory::Control},
        {1, "ShowFrame", TagCategory::Control},
        {2, "DefineShape", TagCategory::Definition},
        {3, "FreeCharacter", TagCategory::Control},
        {5, "RemoveObject", TagCategory::Control},
        {9, "SetBackgroundColor", TagCategory::Control},
        {12, "DoAction", TagCategory::Script},
        {17, "DefineButtonSound", TagCategory::Definition},
        {23, "DefineButtonCxForm", TagCategory::Definition},
        {22, "DefineShape2", TagCategory::Definition},
        {24, "Protect", TagCategory::Control},
        {25, "PathsArePostScript", TagCategory::Definition},
        {4, "PlaceObject", TagCategory::Control},
        {26, "PlaceObject2", TagCategory::Control},
        {28, "RemoveObject2", TagCategory::Control},
        {32, "DefineShape3", TagCategory::Definition},
        {39, "DefineSprite", TagCategory::Definition},
        {40, "NameCharacter", TagCategory::NameCharacter},
        {43, "FrameLabel", TagCategory::Control},
        {46, "DefineMorphShape", TagCategory::Definition},
        {56, "ExportAssets", TagCategory::Control},
        {69, "FileAttributes", TagCategory::Definition},
        {70, "PlaceObject3", TagCategory::Control},
        {76, "SymbolClass", TagCategory::SymbolClass},
        {78, "DefineScalingGrid", TagCategory::Definition},
        {82, "DoABC2", TagCategory::Script},
        {83, "DefineShape4", TagCategory::Definition},
        {87, "DefineBinaryData", TagCategory::Script},
        {16, "Undefined Tag ID", TagCategory::Undefined},
        {27, "Undefined Tag ID", TagCategory::Undefined},
        {89, "Undefined Tag ID", TagCategory::Undefined},
        {1023, "Undefined Tag ID", TagCategory::Undefined},
    };
    for (const auto& c : cases) {
        auto tag = NewSwfTag(c.code);
        // Stops before the lines below use a null tag.
        ASSERT_NE(tag, nullptr) << c.code;
        EXPECT_EQ(tag->code, c.code);
        EXPECT_STREQ(tag->name, c.name);
        EXPECT_EQ(tag->Category(), c.category) << c.code;
        // A new tag has no length yet; the DoABC2 test below finds it filled in after a write.
        EXPECT_EQ(tag->length, 0u);
        EXPECT_EQ(tag->characterId, 0);
    }
}

TEST(SwfTags, TagsWriteTheirBytes) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<SwfTag>()> make;
        Bytes bytes;
    };
    const Case cases[] = {
        {"undefined code 16", [] { return NewSwfTag(16); }, hexBytes("00 04")},
        {"end", [] { return NewSwfTag(0); }, hexBytes("00 00")},
        {"show frame", [] { return NewSwfTag(1); }, hexBytes("40 00")},
        {"name character", [] { return NewSwfTag(40); }, hexBytes("00 0A")},
        {"button colour transform", [] { return NewSwfTag(23); }, hexBytes("C0 05")},
        {"button sound", [] { return NewSwfTag(17); }, hexBytes("40 04")},
        {"free character",
         [] {
             // 3 << 6 | 2 is 0x00C2, and the id 0x0102 follows with its low byte first.
             auto tag = NewSwfTag(3);
             tag->characterId = 0x0102;
             return tag;
         },
         hexBytes("C2 00 02 01")},
        {"remove object",
         [] {
             auto tag = made<RemoveObjectTag>(SwfTagCode::RemoveObject);
             tag->characterId = 7;
             tag->depth = 3;
             return tag;
         },
         hexBytes("44 01 07 00 03 00")},
        {"remove object 2",
         [] {
             auto tag = made<RemoveObjectTag>(SwfTagCode::RemoveObject2);
             // The id is set but must not appear: this form writes the depth alone, so the length
             // drops from 4 to 2.
             tag->characterId = 7;
             tag->depth = 3;
             return tag;
         },
         hexBytes("02 07 03 00")},
        {"protect without password", [] { return NewSwfTag(24); }, hexBytes("00 06")},
        {"protect with password",
         [] {
             auto tag = made<ProtectTag>(SwfTagCode::Protect);
             // With a password the body is two zero bytes and the terminated text, 4 in all;
             // without one it is empty.
             tag->password = "x";
             return tag;
         },
         hexBytes("04 06 00 00 78 00")},
        {"frame label",
         [] {
             auto tag = made<FrameLabelTag>(SwfTagCode::FrameLabel);
             tag->label = "go";
             return tag;
         },
         hexBytes("C3 0A 67 6F 00")},
        {"background without colour", [] { return NewSwfTag(9); }, hexBytes("40 02")},
        {"background",
         [] {
             auto tag = made<SetBackgroundColorTag>(SwfTagCode::SetBackgroundColor);
             // Setting a colour is what gives the tag a body; the case above has none and writes a
             // bare header.
             tag->SetColor(1, 2, 3);
             return tag;
         },
         hexBytes("43 02 01 02 03")},
        {"file attributes with metadata",
         [] {
             auto tag = made<FileAttributesTag>(SwfTagCode::FileAttributes);
             tag->flags = FileAttributesTag::kUseNetwork;
             // The text follows the four flag bytes inside this tag: 4 + 5 = 9. The flag byte 11
             // joins the flag set above with the one that metadata brings.
             tag->SetMetadata("<m/>");
             return tag;
         },
         hexBytes("49 11 11 00 00 00 3C 6D 2F 3E 00")},
        {"file attributes with empty metadata",
         [] {
             auto tag = made<FileAttributesTag>(SwfTagCode::FileAttributes);
             // Empty metadata counts as none: no flag, no text and no closing zero, which leaves
             // the four flag bytes.
             tag->SetMetadata("");
             return tag;
         },
         hexBytes("44 11 00 00 00 00")},
        {"export assets",
         [] {
             auto tag = made<ExportAssetsTag>(SwfTagCode::ExportAssets);
             // Entries keep the order they were added in, so id 2 stays ahead of id 1, unlike in
             // the symbol class case. The body is a count of 2 bytes and two entries of 4.
             tag->AddEntry(2, "a");
             tag->AddEntry(1, "b");
             return tag;
         },
         hexBytes("0A 0E 02 00 02 00 61 00 01 00 62 00")},
        {"symbol classes sorted by id, equal ids in their order",
         [] {
             auto tag = made<SymbolClassTag>(SwfTagCode::SymbolClass);
             // The ids arrive as 5, 0, 5 and go out as 0, 5, 5. "A" stays ahead of "C" because
             // equal ids must not change places.
             tag->AddEntry(5, "A");
             tag->AddEntry(0, "B");
             tag->AddEntry(5, "C");
             return tag;
         },
         hexBytes("0E 13 03 00 00 00 42 00 05 00 41 00 05 00 43 00")},
        {"empty binary data",
         [] {
             auto tag = made<DefineBinaryDataTag>(SwfTagCode::DefineBinaryData);
             // Four zero bytes follow the id even without data, so the smallest body is 6 bytes.
             tag->characterId = 9;
             return tag;
         },
         hexBytes("C6 15 09 00 00 00 00 00")},
        {"binary data",
         [] {
             auto tag = made<DefineBinaryDataTag>(SwfTagCode::DefineBinaryData);
             tag->characterId = 9;
             const uint8_t data[] = {0xAB, 0xCD};
             // The array ends with this lambda and the tag is written later, so the bytes can
             // match just because the tag holds its own copy.
             tag->SetData(data, 2);
             return tag;
         },
         hexBytes("C8 15 09 00 00 00 00 00 AB CD")},
    };
    for (const auto& c : cases) {
        auto tag = c.make();
        ASSERT_NE(tag, nullptr) << c.name;
        EXPECT_EQ(tagBytes(*tag), c.bytes) << c.name;
        // The second write must repeat the first, although the first has set the length and may
        // have sorted the entries.
        EXPECT_EQ(tagBytes(*tag), c.bytes) << c.name << ", written again";
    }
}

TEST(SwfTags, DoABC2CarriesTheLazyFlagAnEmptyNameAndTheBlock) {
    const Bytes code(10, 0x5A);
    auto block = NewHeapCountedBlock(code.data(), 10);
    auto tag = made<DoABC2Tag>(SwfTagCode::DoABC2);
    tag->SetBlock(block, block.Data(), block.Size(), true);
    block = CountedBlockRef();  // the tag keeps the bytes alive on its own
    // 82 << 6 | 15 is 0x148F. The 15 bytes are four for the flags, with 01 for lazy, one for the
    // empty name and ten from the block.
    Bytes expected = hexBytes("8F 14 01 00 00 00 00");
    expected.insert(expected.end(), code.begin(), code.end());
    EXPECT_EQ(tagBytes(*tag), expected);
    EXPECT_EQ(tag->length, 15u);

    tag->lazyInitialize = false;
    // Index 2 is the first byte after the short header, the lowest of the flags.
    EXPECT_EQ(tagBytes(*tag)[2], 0x00);
}

}  // namespace
}  // namespace swf
