// The pieces of the dump: the text of each value kind, stream bytes, references and labels.
#include "marvosa/MVG.h"
#include "marvosa/ValueUtil.h"
#include "marvosa/host/TreeDump.h"
#include "marvosa/host/ValueText.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using mvhost::ElementRef;
using mvhost::ValueText;

// The head of a value's text, with each reference as <id/type>.
std::string headOf(const ValueText& text) {
    // The raw numbers stand in for labels here, since naming an element takes a whole import
    // record: a reference to id 12 declared as EL::Color comes out as <12/27>.
    std::string head;
    for (const auto& piece : text.head) {
        head += piece.ref ? "<" + std::to_string(piece.ref->id) + "/" +
                                std::to_string(piece.ref->declaredType) + ">"
                          : piece.text;
    }
    return head;
}

// Takes ownership of the value and deletes it on return, so a caller passes one that was just
// created. Only the head is compared; detail lines and stream bytes are dropped.
std::string textOf(Value* made, uint32_t streamBytes = 256) {
    const std::unique_ptr<Value> value(made);
    return headOf(mvhost::valueText(*value, {streamBytes}));
}

// The caller owns the list. Its one point is given with unit 7, which the head "vertices 1" leaves
// out and the detail line "| u7 (1, 2)" shows.
Value* vertices() {
    auto* list = static_cast<ValueVertexList*>(ValueUtil::Create(kValueVertexList));
    list->Add({1, 2}, 7);
    return list;
}

// The second id has all 32 bits set. A value's own text shows it unsigned, as 4294967295; a
// TreeDump writes the same id as -1.
Value* references() {
    ValueIdRefList* list = ValueUtil::CreateValueIdRefList();
    list->Add(3, EL::Color);
    list->Add(0xFFFFFFFF, EL::Font);
    return list;
}

// The second string holds four bytes: a quote and a backslash, which each gain a backslash, then
// 0x01 and 0x7F, which become hex escapes. The last is a null string, shown as null without quotes
// to keep it apart from an empty one.
Value* strings() {
    ValueStringList* list = ValueUtil::CreateValueStringList();
    list->Add(CMVString("a", 0));
    list->Add(CMVString("\"\\\x01\x7F", 32));
    list->Add(CMVString());
    return list;
}

// The bounds have four, five and six hex digits, so a text that cut them to 16 bits would fail on
// the second range.
Value* ranges() {
    ValueRangeList* list = ValueUtil::CreateValueRangeList();
    list->Add(0x8140, 0x81FF);
    list->Add(0x10000, 0x10FFFF);
    return list;
}

// A value class the framework does not show by kind.
class OddValue : public Value {
public:
    // No kind's text covers type 77, so valueText falls back to the type number and the run-time
    // class name. The expected text spells out the namespace and the name, so renaming or moving
    // this class changes it.
    OddValue() : Value(77) {}
};

// The table holds makers, not values: each value is created just before its text is made and
// deleted by textOf straight after. Length and percent appear twice because whole numbers and
// reals read differently, 978/1000 against "real 0.5". The char 0xFE guards against sign
// extension, which would put FF digits in front.
TEST(ValueTexts, EveryKindHasItsText) {
    const struct {
        std::function<Value*()> make;
        const char* text;
    } kCases[] = {
        {[] { return ValueUtil::CreateValueBool16(1); }, "bool16 1"},
        {[] { return ValueUtil::CreateValueInteger16(-32768); }, "int16 -32768"},
        {[] { return ValueUtil::CreateValueInteger32(831); }, "int32 831"},
        {[] { return ValueUtil::CreateValueUInteger32(4294967295u); }, "uint32 4294967295"},
        {[] { return ValueUtil::CreateValueReal(3.5); }, "real 3.5"},
        {[] { return ValueUtil::CreateValueLength(10, 120); }, "length u10 120"},
        {[] { return ValueUtil::CreateValueLength(7, 612.0); }, "length u7 real 612"},
        {[] { return ValueUtil::CreateValuePercent(978, 1000); }, "percent 978/1000"},
        {[] { return ValueUtil::CreateValuePercent(0.5); }, "percent real 0.5"},
        {[] { return ValueUtil::CreateValueString(CMVString("Black", 32)); }, "string s32 \"Black\""},
        {[] { return ValueUtil::CreateValueString(CMVString()); }, "string s0 null"},
        {[] { return ValueUtil::CreateValueString(CMVString("", 3)); }, "string s3 \"\""},
        {[] { return ValueUtil::CreateValueChar('A'); }, "char 0x41"},
        {[] { return ValueUtil::CreateValueChar('\xFE'); }, "char 0xFE"},
        {[] { return ValueUtil::CreateValuePageKindEnum(21); }, "enum page-kind 21"},
        {[] { return ValueUtil::CreateValueUnderlineTypeEnum(-1); }, "enum underline-type -1"},
        {[] { return ValueUtil::CreateValueKinsokuShoriEnum(2); }, "kinsoku-shori 2"},
        {[] { return ValueUtil::CreateValueDateTime(1998, 7, 14, 10, 22, 8); },
         "datetime 1998-07-14 10:22:08"},
        {[] { return ValueUtil::CreateValueFileSpec(-1, -1, CMVString("C:\\pics\\a.tif", 32)); },
         "filespec -1 -1 s32 \"C:\\\\pics\\\\a.tif\""},
        {[] { return ValueUtil::CreateValueRectangle(10, 0, 0, 720, 1440); }, "rect u10 (0, 0, 720, 1440)"},
        {[] { return ValueUtil::CreateValuePoint(10, 5, 7.25); }, "point u10 (5, 7.25)"},
        {[] { return ValueUtil::CreateValueAngle(1, -45); }, "angle u1 -45"},
        {[] { return ValueUtil::CreateValueMVID(12, EL::Color); }, "ref <12/27>"},
        {references, "idrefs [<3/27>, <4294967295/42>]"},
        {strings, "strings [s0 \"a\", s32 \"\\\"\\\\\\x01\\x7F\", s0 null]"},
        {ranges, "ranges [0x8140-0x81FF, 0x10000-0x10FFFF]"},
        {vertices, "vertices 1"},
        {[] { return ValueUtil::CreateValueStream(nullptr); }, "stream null"},
        {[] { return new OddValue; }, "value of type 77 ((anonymous namespace)::OddValue)"},
    };
    for (const auto& kase : kCases) EXPECT_EQ(textOf(kase.make()), kase.text);
}

// 1.0 / 3.0 needs 16 digits to read back as the same double, while 0.1 needs one; 5e-324 is the
// smallest positive double.
TEST(ValueTexts, RealsTakeTheShortestFormThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } kCases[] = {
        {0.1, "0.1"},
        {612.0, "612"},
        {-0.0, "-0"},
        {1e21, "1e+21"},
        {1.0 / 3.0, "0.3333333333333333"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    // Both directions are checked: the text must match, and strtod must give the same number. As
    // -0.0 == 0.0 is true, the sign of minus zero is checked by the text alone.
    for (const auto& [value, text] : kCases) {
        EXPECT_EQ(mvhost::shortestReal(value), text);
        EXPECT_EQ(std::strtod(text, nullptr), value) << text;
    }
}

// The head gives only the count. Each vertex then has its own line, in the order added and with
// its own unit, so u7 and u10 stand side by side in one list.
TEST(ValueTexts, VerticesFollowAsOneLineEach) {
    const std::unique_ptr<Value> value(vertices());
    // The cast holds because vertices() made this very class. The new point adds a negative
    // fraction and a number that needs an exponent.
    static_cast<ValueVertexList*>(value.get())->Add({-0.5, 1e21}, 10);
    const ValueText text = mvhost::valueText(*value, {});
    EXPECT_EQ(headOf(text), "vertices 2");
    EXPECT_EQ(text.details, (std::vector<std::string>{"| u7 (1, 2)", "| u10 (-0.5, 1e+21)"}));
}

// A stream over the bytes, left at a position other than 0.
struct StreamValue {
    explicit StreamValue(const std::string& content) {
        bytes.Write(content.data(), static_cast<uint32_t>(content.size()));
        stream = std::make_unique<MVMemStreamRead>(&bytes);
        // A read that began at the current position would miss "123" and give another length and
        // checksum.
        stream->Seek(3, MVSeekFromStart);
    }
    // The value gets a bare pointer while this struct keeps the stream, which a test still asks
    // for its position after the value is gone. The value is deleted on return, so the ValueText
    // has to stand without it.
    ValueText text(uint32_t shown) const {
        const std::unique_ptr<Value> value(ValueUtil::CreateValueStream(stream.get()));
        return mvhost::valueText(*value, {shown});
    }
    // Declared before the stream that was given its address: members are destroyed in reverse
    // order, so the stream goes first.
    MVMemXferBytes bytes;
    std::unique_ptr<MVMemStreamRead> stream;
};

TEST(StreamTexts, AreReadFromTheStartWithLengthAndCrcAndTheirPositionKept) {
    const StreamValue value("123456789");
    const ValueText text = value.text(256);
    // The CRC-32 check value of "123456789".
    EXPECT_EQ(headOf(text), "stream 9 bytes crc32 CBF43926");
    EXPECT_EQ(text.details, std::vector<std::string>{"| \"123456789\""});
    // An ASSERT, because the next check dereferences the pointer and must not run when it is null.
    ASSERT_TRUE(text.stream);
    EXPECT_EQ(*text.stream, "123456789");
    // Making the text moved the stream to its start and through all 9 bytes, then put it back to
    // 3, where the constructor had left it.
    EXPECT_EQ(value.stream->Tell(), 3u);
}

TEST(StreamTexts, BreakAfterCarriageReturnsAndEvery64BytesAndAreCut) {
    const std::string longLine(70, 'x');
    // A carriage return stays at the end of its line, so the line feed after it starts a new one.
    // Seventy bytes split into 64 and 6. With a limit of 10, the last line counts the 60 left out;
    // with a limit of 0 there are no lines, not even that count.
    const struct {
        std::string content;
        uint32_t shown;
        std::vector<std::string> lines;
    } kCases[] = {
        {"ab\rcd\r\n", 256, {"| \"ab\\x0D\"", "| \"cd\\x0D\"", "| \"\\x0A\""}},
        {longLine, 256, {"| \"" + std::string(64, 'x') + "\"", "| \"xxxxxx\""}},
        {longLine, 10, {"| \"xxxxxxxxxx\"", "| ... 60 more bytes"}},
        {longLine, 0, {}},
        {"", 256, {}},
    };
    for (const auto& kase : kCases) EXPECT_EQ(StreamValue(kase.content).text(kase.shown).details, kase.lines);
}

// A record of three pulled roots, as a runner would make it: a colour list with two colours, a
// font, and a colour; identifiers 10 to 20 were given during the import.
mvhost::ImportRecord sampleRecord() {
    mvhost::ImportRecord record;
    // Both bounds matter for ids found nowhere: above 9 and up to 20 means given during this
    // import, anything else is unknown.
    record.issuedBefore = 9;
    record.lastIssued = 20;
    // Children and roots are indices into this list, not ids. Here the index is the id minus 10,
    // so {1, 2} are elements 11 and 12. The flag set on 12 marks it as a late child.
    record.nodes = {
        {10, EL::ColorList, false, {}, {}, {1, 2}}, {11, EL::Color, false, {}, {}, {}},
        {12, EL::Color, true, {}, {}, {}},          {13, EL::Font, false, {}, {}, {}},
        {14, EL::Color, false, {}, {}, {}},
    };
    record.roots = {0, 3, 4};
    // Element 15 is alive but has no node, which makes it "not-in-tree" rather than "gone".
    record.liveOutside[15] = EL::ColumnPosition;
    return record;
}

// An id is tried as a node, then as a live element outside the tree, then against the range of
// given ids. So 16 and 20 are gone, while 9 and 21 lie just outside and are unknown. The declared
// type is added to a label only where it differs from the element's real type, as with 44 for the
// font.
TEST(References, NameTheElementOrWhatBecameOfIt) {
    const mvhost::ImportRecord record = sampleRecord();
    const mvhost::TreeDump dump(record, {});
    const struct {
        ElementRef ref;
        const char* text;
    } kCases[] = {
        {{12, EL::Color}, "Color#2"},
        {{14, EL::Color}, "Color#3"},
        {{13, 44}, "Font#1 (declared 44)"},
        {{0xFFFFFFFF, EL::Font}, "-1 (Font)"},
        {{0xFFFFFFFF, 254}, "-1 (254)"},
        {{15, EL::ColumnPosition}, "not-in-tree (ColumnPosition)"},
        {{15, EL::Color}, "not-in-tree (ColumnPosition, declared 27)"},
        {{16, EL::Color}, "gone (27)"},
        {{20, 28}, "gone (28)"},
        {{21, 108}, "unknown 21 (108)"},
        {{9, 27}, "unknown 9 (27)"},
        {{0, 108}, "unknown 0 (108)"},
    };
    for (const auto& [ref, text] : kCases) EXPECT_EQ(dump.reference(ref), text);
    // Only the whole mention is replaced, wherever it starts: right after another word, or
    // after an "element " that began no mention.
    const struct {
        const char* note;
        const char* shown;
    } kNotes[] = {
        {"AddChild of element 11 (type 27) to element 16 (type 28): refused",
         "AddChild of element Color#1 to element gone (28): refused"},
        {"element element 11 (type 27)", "element element Color#1"},
        {"element 11 (type 27)element 16 (type 28)", "element Color#1element gone (28)"},
        {"the element 11 (type x), element 11(type 27), element  11 (type 27), element 11 (type 27",
         "the element 11 (type x), element 11(type 27), element  11 (type 27), element 11 (type 27"},
        {"element 11 (type 27) (type 28)", "element Color#1 (type 28)"},
        {"", ""},
    };
    // A mention ends at its closing bracket, so a second "(type 28)" stays as plain text. A
    // missing or doubled space, a type that is no number or a missing bracket leaves the words
    // untouched.
    for (const auto& [note, shown] : kNotes) EXPECT_EQ(dump.labelled(note), shown) << note;
}

TEST(Labels, CountEachClassInPreOrderAndShowKeepsThem) {
    mvhost::ImportRecord record = sampleRecord();
    // The three roots become pulls 1, 4 and 5. The gaps show that the number printed after # comes
    // from the entry and not from its place in the list.
    for (uint32_t id : {10u, 13u, 14u}) {
        record.entries.emplace_back(mvhost::PullEntry{
            id - 9, 1, id, record.nodes[id == 10 ? 0 : id - 10].type, mvhost::PullEntry::Fate::Taken, {}});
    }
    const std::string full = mvhost::TreeDump(record, {}).render();
    // Labels count down the tree before going to the next root, so the colours inside the list
    // take 1 and 2 and the pulled colour is Color#3.
    EXPECT_EQ(full, "#1 d1 ColorList#1\n"
                    "    + Color#1\n"
                    "    + Color#2 (late child)\n"
                    "#4 d1 Font#1\n"
                    "#5 d1 Color#3\n");
    // The filter goes by the pulled element: colours 1 and 2 vanish with their list although Color
    // is named, and the last colour keeps its 3.
    EXPECT_EQ(mvhost::TreeDump(record, {{"Color", "Font"}, {}}).render(), "#4 d1 Font#1\n#5 d1 Color#3\n");
}

// A number without a class still gets a usable label, "Type" and the number, so the dump can show
// such an element.
TEST(Labels, AnElementOfAnUnknownTypeIsLabelledByItsNumber) {
    EXPECT_EQ(mvhost::elementClassName(999), "Type999");
    EXPECT_EQ(mvhost::elementClassName(EL::AdjustLayoutPreferences), "AdjustLayoutPreferences");
}

TEST(GetterLines, ShowASecondAnswerThatDiffersAndWhatHappenedMeanwhile) {
    mvhost::ImportRecord record;
    mvhost::ElementNode node{1, EL::Color, false, {}, {}, {}};
    using Kind = mvhost::GetterAnswer::Kind;
    mvhost::GetterAnswer yes{Kind::Value, {{{"bool16 1", std::nullopt}}, {}, nullptr}, {}, {}};
    mvhost::GetterAnswer no{Kind::Value, {{{"bool16 0", std::nullopt}}, {}, nullptr}, {}, {}};
    mvhost::GetterAnswer thrown{Kind::Exception, {}, "fake::GetterError", {}};
    mvhost::GetterAnswer noted{Kind::None, {}, {}, {{mvhost::ImportEvent::Kind::ErrorCode, "1 (1)"}}};
    const mvhost::GetterAnswer frameworkDefault{Kind::FrameworkDefault, {}, {}, {}};
    // Each getter has a first and a second answer. Only GetIsPaper differs, so only its line gets
    // "again"; the event noted during GetName does not count as a difference and follows on a line
    // of its own.
    node.getters = {{1, "GetBaseColor", frameworkDefault, frameworkDefault},
                    {2, "GetIsPaper", no, yes},
                    {10, "GetTint", thrown, thrown},
                    {11, "GetName", noted, {Kind::None, {}, {}, {}}}};
    record.nodes = {node};
    record.roots = {0};
    // The first pull is already at depth 2, so the dump says that depth 1 had no element and
    // indents what follows.
    record.entries.emplace_back(mvhost::PullEntry{1, 2, 1, EL::Color, mvhost::PullEntry::Fate::Taken, {}});
    EXPECT_EQ(mvhost::TreeDump(record, {}).render(), "(no element at d1)\n"
                                                     "  #1 d2 Color#1\n"
                                                     "      [ 1] GetBaseColor = default\n"
                                                     "      [ 2] GetIsPaper = bool16 0 (again: bool16 1)\n"
                                                     "      [10] GetTint = exception fake::GetterError\n"
                                                     "      [11] GetName = none\n"
                                                     "          ! error-code 1 (1)\n");
}

}  // namespace
