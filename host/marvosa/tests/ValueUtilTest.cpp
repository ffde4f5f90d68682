/*
 * Checks that values made by ValueUtil report the right type and give back what they were made
 * from. One table pairs a creator with a check of the accessors, and a single loop makes the
 * value, compares its type number, runs the check and frees the value. Enumeration values have a
 * table of their own, generated from the list of kinds. The last test covers creation by type
 * number, where a refused number gives null and leaves a note with the host.
 */
#include "marvosa/ValueUtil.h"

#include "marvosa/MVStream.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Casts to the concrete class. It returns a reference and so has no null to answer; a wrong class
// throws instead, which GoogleTest reports as a failure of the test.
template <typename T>
const T& as(const std::unique_ptr<Value>& value) {
    const auto* typed = dynamic_cast<const T*>(value.get());
    if (!typed) throw std::runtime_error("value of the wrong class");
    return *typed;
}

// One row of the table below. `make` returns a new value that the caller must delete, and `check`
// gets it only after its type number has been compared. Both are std::function because the stream
// row captures a local variable.
struct Case {
    const char* creator;
    std::function<Value*()> make;
    int32_t valueType;
    std::function<void(const std::unique_ptr<Value>&)> check;
};

TEST(ValueUtil, EveryCreatorRoundTripsThroughItsAccessors) {
    // The stream reads from this buffer, and the stream row captures the stream by reference, so
    // both are declared before the table and outlive it.
    MVMemXferBytes bytes;
    MVMemStreamRead stream(&bytes);
    const Case cases[] = {
        {"Bool16", [] { return ValueUtil::CreateValueBool16(1); }, kValueBool16,
         [](auto& v) { EXPECT_EQ(as<ValueBool16>(v).GetValue(), 1); }},
        {"Integer16", [] { return ValueUtil::CreateValueInteger16(-2); }, kValueInteger16,
         [](auto& v) { EXPECT_EQ(as<ValueInteger16>(v).GetValue(), -2); }},
        {"Integer32", [] { return ValueUtil::CreateValueInteger32(831); }, kValueInteger32,
         [](auto& v) { EXPECT_EQ(as<ValueInteger32>(v).GetValue(), 831); }},
        {"UInteger32", [] { return ValueUtil::CreateValueUInteger32(0xFFFFFFF0u); }, kValueUInteger32,
         [](auto& v) { EXPECT_EQ(as<ValueUInteger32>(v).GetValue(), 0xFFFFFFF0u); }},
        {"Real", [] { return ValueUtil::CreateValueReal(3.5); }, kValueReal,
         [](auto& v) { EXPECT_EQ(as<ValueReal>(v).GetValue(), 3.5); }},
        {"Length integer", [] { return ValueUtil::CreateValueLength(10, 120); }, kValueLength,
         [](auto& v) {
             // The literal chooses the overload: 120 is an int and gives an integer length, while
             // 612.25 in the next row is a double and gives a real one. IsReal tells which
             // accessor applies.
             EXPECT_EQ(as<ValueLength>(v).GetUnit(), 10);
             EXPECT_FALSE(as<ValueLength>(v).IsReal());
             EXPECT_EQ(as<ValueLength>(v).GetInteger(), 120);
         }},
        {"Length real", [] { return ValueUtil::CreateValueLength(7, 612.25); }, kValueLength,
         [](auto& v) {
             EXPECT_EQ(as<ValueLength>(v).GetUnit(), 7);
             EXPECT_TRUE(as<ValueLength>(v).IsReal());
             EXPECT_EQ(as<ValueLength>(v).GetReal(), 612.25);
         }},
        {"Percent pair", [] { return ValueUtil::CreateValuePercent(978, 1000); }, kValuePercent,
         [](auto& v) {
             // The pair is kept as 978 and 1000 and not reduced to the fraction 0.978; the real
             // form in the next row has no base to check.
             EXPECT_FALSE(as<ValuePercent>(v).IsReal());
             EXPECT_EQ(as<ValuePercent>(v).GetValue(), 978);
             EXPECT_EQ(as<ValuePercent>(v).GetBase(), 1000);
         }},
        {"Percent real", [] { return ValueUtil::CreateValuePercent(0.5); }, kValuePercent,
         [](auto& v) {
             EXPECT_TRUE(as<ValuePercent>(v).IsReal());
             EXPECT_EQ(as<ValuePercent>(v).GetReal(), 0.5);
         }},
        {"String", [] { return ValueUtil::CreateValueString(CMVString("Black", 32)); }, kValueString,
         [](auto& v) {
             EXPECT_STREQ(as<ValueString>(v).GetString().GrabCString(), "Black");
             EXPECT_EQ(as<ValueString>(v).GetString().GetScript(), 32);
         }},
        {"MVID", [] { return ValueUtil::CreateValueMVID(0xFFFFFFFFu, 42); }, kValueMVID,
         [](auto& v) {
             // The largest 32-bit number shows that the ID is not narrowed or turned into -1 on
             // the way.
             EXPECT_EQ(as<ValueMVID>(v).GetID(), 0xFFFFFFFFu);
             EXPECT_EQ(as<ValueMVID>(v).GetDeclaredType(), 42u);
         }},
        {"Stream", [&] { return ValueUtil::CreateValueStream(&stream); }, kValueStream,
         [&](auto& v) { EXPECT_EQ(as<ValueStream>(v).GetValue(), &stream); }},
        {"FileSpec", [] { return ValueUtil::CreateValueFileSpec(-1, -2, CMVString("C:\\pics\\a.tif", 32)); },
         kValueFileSpec,
         [](auto& v) {
             // The two numbers differ and are negative, so a swap or a lost sign would show.
             EXPECT_EQ(as<ValueFileSpec>(v).GetFirst(), -1);
             EXPECT_EQ(as<ValueFileSpec>(v).GetSecond(), -2);
             EXPECT_STREQ(as<ValueFileSpec>(v).GetPath().GrabCString(), "C:\\pics\\a.tif");
         }},
        {"DateTime", [] { return ValueUtil::CreateValueDateTime(1998, 7, 14, 10, 22, 8); }, kValueDateTime,
         [](auto& v) {
             // All six fields have different numbers, so two creator arguments in the wrong order
             // cannot pass.
             const MVDateTime t = as<ValueDateTime>(v).GetValue();
             EXPECT_EQ(t.year, 1998);
             EXPECT_EQ(t.month, 7);
             EXPECT_EQ(t.day, 14);
             EXPECT_EQ(t.hour, 10);
             EXPECT_EQ(t.minute, 22);
             EXPECT_EQ(t.second, 8);
         }},
        {"Char", [] { return ValueUtil::CreateValueChar('A'); }, kValueChar,
         [](auto& v) { EXPECT_EQ(as<ValueChar>(v).GetValue(), 'A'); }},
        {"Rectangle", [] { return ValueUtil::CreateValueRectangle(10, 0, -1, 720, 1440.5); }, kValueRectangle,
         [](auto& v) {
             // The unit comes first, then left, top, right and bottom. The negative top and the
             // fraction in the bottom show that coordinates keep sign and fraction.
             const auto& r = as<ValueRectangle>(v);
             EXPECT_EQ(r.GetUnit(), 10);
             EXPECT_EQ(r.GetLeft(), 0);
             EXPECT_EQ(r.GetTop(), -1);
             EXPECT_EQ(r.GetRight(), 720);
             EXPECT_EQ(r.GetBottom(), 1440.5);
         }},
        {"Point", [] { return ValueUtil::CreateValuePoint(10, 5, 7); }, kValuePoint,
         [](auto& v) {
             EXPECT_EQ(as<ValuePoint>(v).GetUnit(), 10);
             EXPECT_EQ(as<ValuePoint>(v).GetPoint().x, 5);
             EXPECT_EQ(as<ValuePoint>(v).GetPoint().y, 7);
         }},
        {"Angle", [] { return ValueUtil::CreateValueAngle(1, -45); }, kValueAngle,
         [](auto& v) {
             EXPECT_EQ(as<ValueAngle>(v).GetUnit(), 1);
             EXPECT_EQ(as<ValueAngle>(v).GetAngle(), -45);
         }},
        {"IdRefList",
         [] {
             // The list is filled while its concrete type is still known; std::function then
             // converts the pointer to Value*.
             auto* list = ValueUtil::CreateValueIdRefList();
             list->Add(4, 127);
             list->Add(9, 39);
             return list;
         },
         kValueIdRefList,
         [](auto& v) {
             const auto& list = as<ValueIdRefList>(v);
             // A failed ASSERT in a lambda returns only from the lambda. It protects the lines
             // after it here, but the loop still goes on to the next row.
             ASSERT_EQ(list.GetCount(), 2u);
             EXPECT_EQ(list.GetID(1), 9u);
             EXPECT_EQ(list.GetDeclaredType(1), 39u);
             // An index equal to the count answers 0, not an error.
             EXPECT_EQ(list.GetID(2), 0u);
         }},
        {"StringList",
         [] {
             auto* list = ValueUtil::CreateValueStringList();
             list->Add(CMVString("a", 32));
             list->Add(CMVString("b", 32));
             return list;
         },
         kValueStringList,
         [](auto& v) {
             const auto& list = as<ValueStringList>(v);
             ASSERT_EQ(list.GetCount(), 2u);
             EXPECT_STREQ(list.GetString(1)->GrabCString(), "b");
             // Past the end this list answers a null pointer, so a caller has to test the result
             // before using it.
             EXPECT_EQ(list.GetString(2), nullptr);
         }},
        {"RangeList",
         [] {
             auto* list = ValueUtil::CreateValueRangeList();
             list->Add(0x8140, 0x81FF);
             return list;
         },
         kValueRangeList,
         [](auto& v) {
             const auto& list = as<ValueRangeList>(v);
             ASSERT_EQ(list.GetCount(), 1u);
             // Both bounds come back exactly as added, so the last code belongs to what the list
             // stores and is not one past the end.
             EXPECT_EQ(list.GetFirst(0), 0x8140u);
             EXPECT_EQ(list.GetLast(0), 0x81FFu);
         }},
        {"VertexList",
         [] {
             // The vertex list is made by its type number, which gives a plain Value*. The cast
             // here is unchecked; the check below verifies the class through as().
             auto* list = static_cast<ValueVertexList*>(ValueUtil::Create(105));
             list->Add(MVPoint{1.5, -2}, 7);
             return list;
         },
         kValueVertexList,
         [](auto& v) {
             const auto& list = as<ValueVertexList>(v);
             ASSERT_EQ(list.GetCount(), 1u);
             EXPECT_EQ(list.GetPoint(0).x, 1.5);
             EXPECT_EQ(list.GetPoint(0).y, -2);
             // The unit is stored for each vertex, not once for the list.
             EXPECT_EQ(list.GetUnit(0), 7);
         }},
        {"KinsokuShori", [] { return ValueUtil::CreateValueKinsokuShoriEnum(2); }, kValueKinsokuShoriEnum,
         [](auto& v) { EXPECT_EQ(as<ValueKinsokuShoriEnum>(v).GetValue(), 2); }},
    };
    // Counted after the table is built, so only blocks made by the loop matter. Each value is
    // freed at the end of its pass, and the entries of the list values must go with it.
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        std::unique_ptr<Value> value(c.make());
        // This ASSERT is in the test body and ends the test, since the next line uses the pointer.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetValueType(), c.valueType);
        c.check(value);
    }
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
}

TEST(ValueUtil, EveryEnumerationCreatorKeepsItsKindAndNumber) {
    // Plain function pointers are enough here because the creators share one signature and capture
    // nothing.
    struct EnumCase {
        const char* name;
        ValueEnum* (*make)(int32_t);
        ValueEnumKind kind;
    };
    // The included list supplies the rows. An entry with the kind X and some text becomes {text,
    // ValueUtil::CreateValueXEnum, ValueEnumKind::X}, so a kind added to the list is tested
    // without a change here, and one that lacks a creator does not compile.
    const EnumCase cases[] = {
#define MV_ENUM_KIND(kind, text) {text, ValueUtil::CreateValue##kind##Enum, ValueEnumKind::kind},
#include "marvosa/MVEnumKinds.inc"
    };
    // Counts up from -3, so neighbouring kinds get different numbers and the first ones are
    // negative. A creator that ignored its argument would be noticed.
    int32_t number = -3;
    for (const EnumCase& c : cases) {
        std::unique_ptr<Value> value(c.make(number));
        EXPECT_EQ(value->GetValueType(), kValueEnum) << c.name;
        EXPECT_EQ(as<ValueEnum>(value).GetKind(), c.kind) << c.name;
        EXPECT_EQ(as<ValueEnum>(value).GetNumber(), number) << c.name;
        ++number;
    }
}

TEST(ValueUtil, CreateMakesOnlyTheVertexList) {
    // The notes are counted from zero: the accepted type 105 leaves none, and the five refused
    // ones leave one each.
    mvhost::ResetImportState();
    std::unique_ptr<Value> vertices(ValueUtil::Create(105));
    EXPECT_NE(dynamic_cast<ValueVertexList*>(vertices.get()), nullptr);
    // 104 and 106 are the neighbours of the accepted number, and -105 shows that the sign counts.
    for (int32_t type : {0, 1, 104, 106, -105}) EXPECT_EQ(ValueUtil::Create(type), nullptr) << type;
    EXPECT_EQ(mvhost::ContractNoteCount(), 5u);
    EXPECT_STREQ(mvhost::ContractNoteAt(0), "ValueUtil::Create with value type 0");
}

}  // namespace
