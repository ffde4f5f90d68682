/*
 * Checks how the 210-byte records of a colour table become one list element with colours as
 * children, and what those colours and their value elements answer. A fill writes each record's
 * name and fields; colorList then opens the document, sets the edition and has TS65ColorListState
 * build the whole list in one CreateElement call. Building also registers the colours with the
 * support, so the tests look at the element tree and at the support's mappings, special
 * identifiers and colour entries.
 */
#include "RecordFields.h"
#include "StructureTesting.h"
#include "marvosa/inspect/MVHost.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Color.h"
#include "tsmodule/TS65ColorListState.h"
#include "tsmodule/TS65ColorValues.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;

// The colour table is the only table these documents hold, so its number is 1.
constexpr uint16_t kColorTID = 1;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint16_t kTint = 1u << 13;

using Fill = std::function<void(uint8_t*)>;

// The second fill runs last and can therefore overwrite the model set here. The returned function
// keeps just the pointer to the name, so the text has to live until the record has been filled;
// the tests pass literals.
Fill color(const char* name, Fill more = [](uint8_t*) {}) {
    return [=](uint8_t* r) {
        std::memcpy(r, name, std::strlen(name));
        setU16(r, 36, 3);  // no own values unless a case gives them
        more(r);
    };
}

Fill cmyk(uint16_t c, uint16_t m, uint16_t y, uint16_t k) {
    return [=](uint8_t* r) {
        setU16(r, 36, 0);
        setU16(r, 38, c);
        setU16(r, 40, m);
        setU16(r, 42, y);
        setU16(r, 44, k);
    };
}

// No table number is entered here, because the tests hand the colour table's number straight to
// the state's Init.
std::vector<uint8_t> publication() {
    std::vector<uint8_t> record(TS65Support::kPublicationRecordSize, 0);
    return record;
}

ElementPtr colorList(Document& document, bool japanese = false) {
    document.open().SetJapaneseFlag(japanese ? 1 : 0);
    TS65ColorListState state;
    state.Init(kColorTID);
    return ElementPtr(state.CreateElement());
}

std::vector<std::string> names(const Element& list) {
    std::vector<std::string> shown;
    for (Element* child : childrenOf(list)) shown.push_back(answer(static_cast<TS65Color*>(child)->GetName()));
    return shown;
}

// Flag 0x4 keeps a record out of the list, and tints follow all other colours. Of records 0 to 5,
// the order is 0, 1, 3 and then tint 2; 4 and 5 are gone. Tint 2 names record 3 as its base at
// offset 178, a later record, and its base colour still resolves because record 3 comes before it
// in the list.
TEST(ColorList, TintsComeLastAndFindTheirBase) {
    Document document(publication(), {recordsOf(210, {color("Paper", [](uint8_t* r) { setU16(r, 32, 0x10); }),
                                                      color("R"), color("Tint", [](uint8_t* r) {
                                                          setU16(r, 32, kTint);
                                                          setU16(r, 176, 32768);
                                                          setU16(r, 178, 3);
                                                      }),
                                                      color("K", [](uint8_t* r) { setU16(r, 32, 0x10); }),
                                                      color("Out", [](uint8_t* r) { setU16(r, 32, 0x4); }),
                                                      color("Out tint", [](uint8_t* r) { setU16(r, 32, kTint | 0x4); })})});
    const ElementPtr list = colorList(document);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetElementType(), 28u);
    EXPECT_EQ(names(*list), (std::vector<std::string>{"string s32 \"Paper\"", "string s32 \"Registration\"",
                                                      "string s32 \"Black\"", "string s32 \"Tint\""}));
    const auto colors = childrenOf(*list);
    auto* tint = static_cast<TS65Color*>(colors[3]);
    EXPECT_EQ(answer(tint->GetBaseColor()), "ref " + std::to_string(colors[2]->GetID()));
    EXPECT_EQ(answer(tint->GetTint()), "percent 32768/65535");
    EXPECT_EQ(answer(static_cast<TS65Color*>(colors[2])->GetBaseColor()), "none");
    EXPECT_EQ(answer(static_cast<TS65Color*>(colors[0])->GetIsFirstColor()), "bool16 1");
    EXPECT_EQ(answer(static_cast<TS65Color*>(colors[1])->GetIsFirstColor()), "bool16 0");

    TS65Support& support = document.support();
    EXPECT_EQ(support.GetSpecialIdentifier(TS65Support::kFirstColor), colors[0]->GetID());
    // The first colour is never the paper colour, whatever its flags say.
    EXPECT_EQ(support.GetSpecialIdentifier(TS65Support::kPaperColor), colors[2]->GetID());
    MVID_MVType found;
    // Mappings go by record index, not by place in the list: record 2 leads to the fourth colour.
    // Record 4 was left out and has no mapping.
    ASSERT_EQ(support.FindMappingByRIX({kColorTID, 2}, found), 1);
    EXPECT_EQ(found.id, colors[3]->GetID());
    EXPECT_EQ(support.FindMappingByRIX({kColorTID, 4}, found), 0);
}

TEST(ColorList, KeepsStoredNamesInJapaneseEditions) {
    Document document(publication(), {recordsOf(210, {color("a"), color("b"), color("c"), color("d")})});
    const ElementPtr list = colorList(document, true);
    EXPECT_EQ(names(*list), (std::vector<std::string>{"string s32 \"a\"", "string s32 \"b\"", "string s32 \"c\"",
                                                      "string s32 \"d\""}));
}

// The last five types, 26, 26, 133, 133, 63, are the same for every model. A colour's own values
// come before them: 26 for CMYK, 133 for both RGB models and 63 for HiFi. Model 3 has none, so it
// shows the five alone.
TEST(ColorList, ChildrenHoldTheOwnValuesThenTheFiveFixedSets) {
    struct Case {
        const char* name;
        Fill fill;
        std::vector<uint32_t> types;
    };
    const std::vector<Case> cases = {
        {"CMYK", cmyk(1, 2, 3, 4), {26, 26, 26, 133, 133, 63}},
        {"RGB 1", [](uint8_t* r) { setU16(r, 36, 1); }, {133, 26, 26, 133, 133, 63}},
        {"RGB 2", [](uint8_t* r) { setU16(r, 36, 2); }, {133, 26, 26, 133, 133, 63}},
        {"HiFi", [](uint8_t* r) { setU16(r, 36, 4); }, {63, 26, 26, 133, 133, 63}},
        {"model 3", [](uint8_t* r) { setU16(r, 36, 3); }, {26, 26, 133, 133, 63}},
    };
    for (const Case& kase : cases) {
        Document document(publication(), {recordsOf(210, {color("C", kase.fill)})});
        const ElementPtr list = colorList(document);
        std::vector<uint32_t> types;
        for (Element* child : childrenOf(*childrenOf(*list)[0])) types.push_back(child->GetElementType());
        EXPECT_EQ(types, kase.types) << kase.name;
    }
}

TEST(ColorList, ValuesAndEntriesScaleTheirComponents) {
    Document document(publication(), {recordsOf(210, {color("Orange", [](uint8_t* r) {
                                                          setU16(r, 36, 1);
                                                          r[38] = 255;
                                                          r[39] = 128;
                                                          r[40] = 0;
                                                      }),
                                                      color("Deep", cmyk(65535, 32768, 257, 65535)),
                                                      color("Grey", cmyk(0, 0, 0, 65534))})});
    // The Japanese flag keeps the stored names, and the entries below are looked up by those
    // names.
    const ElementPtr list = colorList(document, true);
    const auto colors = childrenOf(*list);
    auto* rgb = static_cast<TS65RGB*>(childrenOf(*colors[0])[0]);
    EXPECT_EQ(answer(rgb->GetRed()), "percent 255/255");
    EXPECT_EQ(answer(rgb->GetGreen()), "percent 128/255");
    EXPECT_EQ(answer(rgb->GetBlue()), "percent 0/255");
    auto* values = static_cast<TS65CMYK*>(childrenOf(*colors[1])[0]);
    EXPECT_EQ(answer(values->GetCyan()), "percent 65535/65535");
    EXPECT_EQ(answer(values->GetMagenta()), "percent 32768/65535");
    EXPECT_EQ(answer(values->GetYellow()), "percent 257/65535");
    EXPECT_EQ(answer(values->GetBlack()), "percent 65535/65535");

    TS65Support& support = document.support();
    // Deep has its black at 65535 and Grey one step lower at 65534; of these two, Deep alone gets
    // a key.
    EXPECT_EQ(support.HasColorKey(colors[1]->GetID()), 1);
    EXPECT_EQ(support.HasColorKey(colors[2]->GetID()), 0);
    uint32_t element = kNone;
    tsmodule::ColourEntry entry;
    entry.name = "Deep";
    entry.model = 0;
    // Entries hold 8-bit components, so the record's 16-bit ones are scaled down by 257: 65535
    // gives 255, 257 gives 1, and 32768 gives 127.5, cut to 127. Yellow stands before magenta
    // here, while the record has magenta first.
    const uint16_t components[] = {255, 1, 127, 255};  // cyan, yellow, magenta, black
    std::memcpy(entry.components, components, sizeof components);
    EXPECT_EQ(support.FindAttributeSet(entry, element), 1);
    EXPECT_EQ(element, colors[1]->GetID());
    tsmodule::ColourEntry orange;
    orange.name = "Orange";
    // The entry calls RGB model 2, although the record of Orange has model 1 at offset 36. Its
    // components are compared unscaled, as the record already holds bytes.
    orange.model = 2;
    orange.components[0] = 255;
    orange.components[1] = 128;
    orange.components[3] = 77;  // not compared for RGB
    EXPECT_EQ(support.FindAttributeSet(orange, element), 1);
    EXPECT_EQ(element, colors[0]->GetID());
}

TEST(ColorList, AnswersFlagsTextsAndTypes) {
    struct Case {
        const char* name;
        Fill fill;
        Value* (TS65Color::*getter)();
        const char* answer;
    };
    // Bits 8 and 9 of the flags give the type: 0 answers 1, 2 answers 2, and 3 answers nothing.
    // The ink model starts at bit 3 of byte 34, where 1 answers 1 and 2 answers 0. A density of
    // 250 reads as 0.25, but without bit 4 in that byte nothing is answered. A tint value also
    // needs the tint flag. The ruling fills its ten bytes, 194 to 203, without an end mark, and
    // reading has to stop there, right before the density at 204.
    const std::vector<Case> cases = {
        {"type 0", [](uint8_t*) {}, &TS65Color::GetColorType, "enum color-type 1"},
        {"type 2", [](uint8_t* r) { setU16(r, 32, 0x200); }, &TS65Color::GetColorType, "enum color-type 2"},
        {"type 3", [](uint8_t* r) { setU16(r, 32, 0x300); }, &TS65Color::GetColorType, "none"},
        {"flag 14", [](uint8_t* r) { setU16(r, 32, 0x4000); }, &TS65Color::GetColorFlag14, "bool16 1"},
        {"redirected", [](uint8_t* r) { setU16(r, 32, 0x20); }, &TS65Color::GetIsRedirected, "bool16 1"},
        {"POCE", [](uint8_t* r) { r[34] = 2; }, &TS65Color::GetIsPOCE, "bool16 1"},
        {"specialty ink", [](uint8_t* r) { r[34] = 2; }, &TS65Color::GetIsSpecialtyInk, "bool16 0"},
        {"ink model 1", [](uint8_t* r) { r[34] = 1 << 3; }, &TS65Color::GetColorModel, "enum color-model 1"},
        {"ink model 2", [](uint8_t* r) { r[34] = 2 << 3; }, &TS65Color::GetColorModel, "enum color-model 0"},
        {"density", [](uint8_t* r) {
             r[34] = 4;
             setU16(r, 204, 250);
         }, &TS65Color::GetNeutralInkDensity, "percent real 0.25"},
        {"no density", [](uint8_t* r) { setU16(r, 204, 250); }, &TS65Color::GetNeutralInkDensity, "none"},
        {"angle", [](uint8_t* r) { std::memcpy(r + 184, "45", 2); }, &TS65Color::GetColorScreenAngle,
         "string s32 \"45\""},
        {"unended ruling", [](uint8_t* r) { std::memset(r + 194, '9', 10); }, &TS65Color::GetLPIRuling,
         "string s32 \"9999999999\""},
        {"not a tint", [](uint8_t* r) { setU16(r, 176, 5); }, &TS65Color::GetTint, "none"},
    };
    for (const Case& kase : cases) {
        Document document(publication(), {recordsOf(210, {color("C", kase.fill)})});
        const ElementPtr list = colorList(document);
        auto* first = static_cast<TS65Color*>(childrenOf(*list)[0]);
        EXPECT_EQ(answer((first->*kase.getter)()), kase.answer) << kase.name;
    }
}

TEST(ColorList, RefusesAMissingTableAndDropsTheListOnAFailedRead) {
    {
        Document document(publication());
        document.open();
        TS65ColorListState state;
        EXPECT_THROW(state.Init(0xFFFF), BadParameter);
    }
    {
        Document document(publication(), {recordsOf(210, {color("A"), color("B")})});
        document.reader().failRIX(kColorTID, 1);
        document.open();
        TS65ColorListState state;
        state.Init(kColorTID);
        EXPECT_THROW(state.CreateElement(), TS65FailedRead);
        // Colour A was already made when record 1 failed, so both it and the unfinished list have
        // to be released by the throw.
        EXPECT_EQ(mvhost::LiveElementCount(), 0u);
        // The colour made before the failure stays registered.
        EXPECT_NE(document.support().GetSpecialIdentifier(TS65Support::kFirstColor), kNone);
    }
}

}  // namespace
