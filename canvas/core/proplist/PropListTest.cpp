/*
 * Checks the property list through its public interface: type codes, exact-kind reads,
 * replacement, key order, nesting and the rectangle helpers. One helper fills a list with each
 * kind, using limit values where a wrong width or sign would show. Several tests start from an out
 * value that is not empty, to prove that a failed read leaves it alone and that a successful array
 * or key read appends to it.
 */
#include "canvas_core/proplist/PropList.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace zelcore::proplist {
namespace {

// Stores a value of each of the twenty-one kinds under the key named after it.
void fillAllKinds(PropList& list) {
    list.SetValue("ustring", std::wstring(L"\u00e9t\u00e9"));
    list.SetValue("string", std::string("text"));
    list.SetValue("bool", true);
    // The largest value of the type, as in the u32 and u64 entries, so a narrower or signed store
    // would change it.
    list.SetValue("u16", static_cast<unsigned short>(65535));
    list.SetValue("u32", 4294967295ul);
    list.SetValue("i32", -5l);
    // The lowest 64-bit value is written as a subtraction because 9223372036854775808 alone does
    // not fit a long long literal.
    list.SetValue("i64", -9223372036854775807ll - 1);
    list.SetValue("u64", 18446744073709551615ull);
    list.SetValue("float", 0.1f);
    list.SetValue("double", 2.5);
    list.GetOrAddPropList("list")->SetValue("inner", 1l);
    list.SetValue("ustring[]", std::list<std::wstring>{L"a", L"b"});
    list.SetValue("string[]", std::list<std::string>{"a"});
    list.SetValue("bool[]", std::list<bool>{true, false});
    list.SetValue("u16[]", std::list<unsigned short>{1, 2});
    list.SetValue("u32[]", std::list<unsigned long>{3});
    list.SetValue("i32[]", std::list<long>{-1, 0, 1});
    list.SetValue("i64[]", std::list<long long>{-4});
    list.SetValue("u64[]", std::list<unsigned long long>{5});
    list.SetValue("float[]", std::list<float>{1.5f});
    // An array without elements must still report its own type code.
    list.SetValue("double[]", std::list<double>{});
}

TEST(PropLists, EveryKindReportsItsTypeCode) {
    PropList list;
    fillAllKinds(list);
    const std::pair<const char*, PropType> codes[] = {
        {"ustring", PropType::UnicodeString},
        {"string", PropType::String},
        {"bool", PropType::Bool},
        {"u16", PropType::UInt16},
        {"u32", PropType::UInt32},
        {"i32", PropType::Int32},
        {"i64", PropType::Int64},
        {"u64", PropType::UInt64},
        {"float", PropType::Float},
        {"double", PropType::Double},
        {"list", PropType::List},
        {"ustring[]", PropType::UnicodeStringArray},
        {"string[]", PropType::StringArray},
        {"bool[]", PropType::BoolArray},
        {"u16[]", PropType::UInt16Array},
        {"u32[]", PropType::UInt32Array},
        {"i32[]", PropType::Int32Array},
        {"i64[]", PropType::Int64Array},
        {"u64[]", PropType::UInt64Array},
        {"float[]", PropType::FloatArray},
        {"double[]", PropType::DoubleArray},
        {"absent", PropType::None},
    };
    // The last row also covers a key that was never set, which reports None.
    for (const auto& [key, code] : codes) EXPECT_EQ(list.GetValueType(key), code) << key;
    // The numbers the interface reports, pinned once.
    EXPECT_EQ(static_cast<int>(PropType::UnicodeString), 1);
    // Together with the first and last array codes this fixes the ranges: single kinds run from 1
    // to 11 and arrays from 12 to 21.
    EXPECT_EQ(static_cast<int>(PropType::List), 11);
    EXPECT_EQ(static_cast<int>(PropType::UnicodeStringArray), 12);
    EXPECT_EQ(static_cast<int>(PropType::DoubleArray), 21);
}

TEST(PropLists, ValuesReadBackOnlyInTheirOwnKind) {
    PropList list;
    fillAllKinds(list);
    std::wstring ustring;
    EXPECT_TRUE(list.GetValue("ustring", ustring));
    EXPECT_EQ(ustring, L"\u00e9t\u00e9");
    long long i64 = 0;
    EXPECT_TRUE(list.GetValue("i64", i64));
    EXPECT_EQ(i64, -9223372036854775807ll - 1);
    unsigned long long u64 = 0;
    EXPECT_TRUE(list.GetValue("u64", u64));
    EXPECT_EQ(u64, 18446744073709551615ull);
    float f = 0;
    EXPECT_TRUE(list.GetValue("float", f));
    // Exact comparison is right here: the float is stored and returned as a float, with no trip
    // through double or text.
    EXPECT_EQ(f, 0.1f);

    // A flag read as an unsigned 16-bit number: no answer, the out value untouched.
    unsigned short u16 = 77;
    EXPECT_FALSE(list.GetValue("bool", u16));
    EXPECT_EQ(u16, 77);
    unsigned long u32 = 9;
    // Same width but different sign: -5 is not reinterpreted as a large unsigned number, and the 9
    // stays.
    EXPECT_FALSE(list.GetValue("i32", u32));
    EXPECT_EQ(u32, 9u);
    double d = 3;
    // Even a lossless widening from float to double is refused.
    EXPECT_FALSE(list.GetValue("float", d));
    std::string s = "kept";
    EXPECT_FALSE(list.GetValue("ustring", s));
    // A wrong kind and an absent key fail alike, and neither touches the text.
    EXPECT_FALSE(list.GetValue("absent", s));
    EXPECT_EQ(s, "kept");
    // A single value is not an array of one, nor the other way round.
    std::list<long> longs{42};
    EXPECT_FALSE(list.GetValue("i32", longs));
    long single = 0;
    EXPECT_FALSE(list.GetValue("i32[]", single));
    EXPECT_EQ(longs, std::list<long>{42});
    // A key of another kind gives null just as an absent one does.
    EXPECT_EQ(list.GetPropList("i32"), nullptr);
    EXPECT_EQ(list.GetPropList("absent"), nullptr);
}

TEST(PropLists, SettingReplacesKindsAndArrays) {
    PropList list;
    // A bare literal must end up as text. Between bool and std::string parameters alone, the
    // language would prefer the pointer-to-bool conversion.
    list.SetValue("k", "text");
    EXPECT_EQ(list.GetValueType("k"), PropType::String);
    list.SetValue("k", 1.5f);
    EXPECT_EQ(list.GetValueType("k"), PropType::Float);
    std::string text;
    EXPECT_FALSE(list.GetValue("k", text));
    // Same kind as before, so this takes the path that updates the node in place.
    list.SetValue("k", 2.5f);
    float f = 0;
    EXPECT_TRUE(list.GetValue("k", f));
    EXPECT_EQ(f, 2.5f);
    list.SetValue("w", L"wide");
    EXPECT_EQ(list.GetValueType("w"), PropType::UnicodeString);

    list.SetValue("a", std::list<long>{1, 2, 3});
    list.SetValue("a", std::list<long>{4});
    // The -1 shows two things at once: the read appends after it, and the earlier 1, 2, 3 are gone
    // from the store.
    std::list<long> values{-1};
    EXPECT_TRUE(list.GetValue("a", values));
    EXPECT_EQ(values, (std::list<long>{-1, 4}));
    // Storing an empty array does not remove the key; the read below still succeeds.
    list.SetValue("a", std::list<long>{});
    values.clear();
    EXPECT_TRUE(list.GetValue("a", values));
    EXPECT_TRUE(values.empty());
    // An array of one element kind gives way to an array of another, just as single values do.
    list.SetValue("a", std::list<std::string>{"x", "y"});
    EXPECT_EQ(list.GetValueType("a"), PropType::StringArray);
    std::list<std::string> strings{"first"};
    EXPECT_TRUE(list.GetValue("a", strings));
    EXPECT_EQ(strings, (std::list<std::string>{"first", "x", "y"}));
}

TEST(PropLists, KeysInByteOrder) {
    PropList list;
    // The empty string is a valid key. The two-byte UTF-8 key must sort last, which holds only if
    // bytes compare as unsigned: 0xC3 comes after 'b' (0x62).
    for (const char* key : {"b", "B", "a", "", "\xc3\xa9", "ab", "A"}) list.SetValue(key, true);
    std::list<std::string> keys{"old"};
    list.GetKeys(keys);
    EXPECT_EQ(keys, (std::list<std::string>{"old", "", "A", "B", "a", "ab", "b", "\xc3\xa9"}));
}

TEST(PropLists, NestedListsAndClear) {
    PropList list;
    list.SetValue("x", 7l);
    // The number under x is discarded and an empty list takes its place.
    PropList* nested = list.GetOrAddPropList("x");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(list.GetValueType("x"), PropType::List);
    EXPECT_EQ(nested->GetValueType("anything"), PropType::None);
    EXPECT_EQ(nested->GetVersion(), 4);
    nested->SetValue("deep", "v");
    // Asking again must not make a new list, or the value under "deep" would be lost.
    EXPECT_EQ(list.GetOrAddPropList("x"), nested);
    EXPECT_EQ(list.GetPropList("x"), nested);

    // From here on nested dangles, so the test does not use it again.
    list.Clear();
    EXPECT_EQ(list.GetValueType("x"), PropType::None);
    std::list<std::string> keys;
    list.GetKeys(keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(list.GetVersion(), 4);
}

TEST(PropLists, PositionRectangle) {
    PropList list;
    // No Position key at all reads as four zeros and not as a failure.
    EXPECT_EQ(read_rect_from_prop_list(list), (RectLTRB{0, 0, 0, 0}));
    write_rect_to_prop_list({10, 20, 300, 400}, list);
    EXPECT_EQ(list.GetValueType("Position"), PropType::Int32Array);
    EXPECT_EQ(read_rect_from_prop_list(list), (RectLTRB{10, 20, 300, 400}));
    std::list<long> stored;
    list.GetValue("Position", stored);
    EXPECT_EQ(stored, (std::list<long>{10, 20, 300, 400}));

    // Fewer than four values: the missing ones read as 0; more: only four count.
    list.SetValue("Position", std::list<long>{-7, 8});
    EXPECT_EQ(read_rect_from_prop_list(list), (RectLTRB{-7, 8, 0, 0}));
    list.SetValue("Position", std::list<long>{1, 2, 3, 4, 5});
    EXPECT_EQ(read_rect_from_prop_list(list), (RectLTRB{1, 2, 3, 4}));
    // The right count in the wrong kind: the reader asks for long, finds no such array and pads
    // all four fields with 0.
    list.SetValue("Position", std::list<unsigned long>{1, 2, 3, 4});
    EXPECT_EQ(read_rect_from_prop_list(list), (RectLTRB{0, 0, 0, 0}));
}

}  // namespace
}  // namespace zelcore::proplist
