/*
 * Checks the unit's pools and its writer directly, mostly without the class helpers. Interning
 * adds an entry together with what it refers to and answers an index counted from 1; looking up
 * answers the same index but adds nothing. Writing turns references between entries into indices
 * and throws when one cannot be found. The pools are public vectors, which lets the tests push
 * entries that interning would have completed.
 */
#include "AbcBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace vividoc_abc_testing;
using orsk::ABCFile;
using orsk::ABCMultiname;
using orsk::ABCNamespace;
using orsk::ABCNamespaceSet;

const ABCNamespace kPkg{ABCNamespace::kPackage, "pkg"};

TEST(AbcUnit, EmptyUnitIsHeaderAndTwelveZeroCounts) {
    ABCFile unit;
    Bytes expected{0x10, 0x00, 0x2E, 0x00};
    // Four header bytes and twelve counts make 16; resize fills the counts with zeros.
    expected.resize(16, 0x00);
    EXPECT_EQ(written(unit), expected);
}

TEST(AbcUnit, OneEntryPoolsCountTwoAndScalarPoolsUseTheirEncodings) {
    ABCFile unit;
    // A negative int is written as its 32-bit pattern 0xFFFFFFFF, which takes all five bytes. The
    // 128 just passes the one-byte limit of 127 and takes two.
    unit.ints.push_back(-1);
    unit.uints.push_back(128);
    unit.doubles.push_back(1.0);
    unit.InternString("");
    // A pool with one entry writes the count 2, while an empty pool writes 0, never 1. The double
    // is eight bytes, low byte first.
    const auto expected = ByteTable{}({0x10, 0x00, 0x2E, 0x00})
                              ({0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F})
                              ({0x02, 0x80, 0x01})
                              ({0x02, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})
                              ({0x02, 0x00})
                              ({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})
                              .bytes;
    EXPECT_EQ(written(unit), expected);
}

TEST(AbcUnit, InterningAnEqualEntryAgainAnswersItsIndexAndAddsNothing) {
    ABCFile unit;
    const auto set = ABCNamespaceSet{{kPkg}};
    const auto qname = ABCMultiname::MakeQName(kPkg, "A");
    const auto multiname = ABCMultiname::MakeMultiname(set, "A");

    // The numbering is set here: x is string 1, then the QName brings in pkg as 2 and A as 3.
    EXPECT_EQ(unit.InternString("x"), 1u);
    EXPECT_EQ(unit.InternMultiname(qname), 1u);
    EXPECT_EQ(unit.InternMultiname(multiname), 2u);
    // Captures the unit by reference, so each call measures the pools as they are then.
    const auto sizes = [&] {
        return std::vector<std::size_t>{unit.strings.size(), unit.namespaces.size(), unit.namespaceSets.size(),
                                        unit.multinames.size()};
    };
    const auto before = sizes();
    EXPECT_EQ(unit.InternString("x"), 1u);
    // Present only because the QName's namespace needed it, yet found like a string interned
    // directly.
    EXPECT_EQ(unit.InternString("pkg"), 2u);
    EXPECT_EQ(unit.InternNamespace(kPkg), 1u);
    // Interning the Multiname already pooled its set, so this answers 1 without growing the pool.
    EXPECT_EQ(unit.InternNamespaceSet(set), 1u);
    EXPECT_EQ(unit.InternMultiname(qname), 1u);
    EXPECT_EQ(unit.InternMultiname(multiname), 2u);
    EXPECT_EQ(sizes(), before);
    EXPECT_EQ(unit.strings, (std::vector<std::string>{"x", "pkg", "A"}));

    // Same name, other kind: a namespace of its own, sharing the name's string.
    EXPECT_EQ(unit.InternNamespace({ABCNamespace::kProtected, "pkg"}), 2u);
    EXPECT_EQ(unit.strings.size(), 3u);
}

TEST(AbcUnit, LookupsFindWithoutAdding) {
    ABCFile unit;
    unit.InternMultiname(ABCMultiname::MakeQName(kPkg, "A"));
    // The namespace's string is interned before the name, so A is second after pkg.
    EXPECT_EQ(unit.LookupString("A"), 2u);
    EXPECT_EQ(unit.LookupNamespace(kPkg), 1u);
    EXPECT_EQ(unit.LookupMultiname(ABCMultiname::MakeQName(kPkg, "A")), 1u);
    EXPECT_FALSE(unit.LookupString("B"));
    // The string pkg exists, but a namespace matches only when its kind does too.
    EXPECT_FALSE(unit.LookupNamespace({ABCNamespace::kProtected, "pkg"}));
    // A QName pools its namespace but no set, so a set of that same namespace is not found.
    EXPECT_FALSE(unit.LookupNamespaceSet(ABCNamespaceSet{{kPkg}}));
    EXPECT_FALSE(unit.LookupMultiname(ABCMultiname::MakeQName(kPkg, "B")));
    // The failed lookups left no B behind.
    EXPECT_EQ(unit.strings.size(), 2u);
    EXPECT_EQ(unit.multinames.size(), 1u);
}

TEST(AbcUnit, EntriesPrecedeWhatTheyReferTo) {
    ABCFile unit;
    unit.InternMultiname(ABCMultiname::MakeMultiname(ABCNamespaceSet{{kPkg, {ABCNamespace::kPackage, "b"}}}, "N"));
    // Strings follow the order of use: the namespaces of the set first, then the name.
    EXPECT_EQ(unit.strings, (std::vector<std::string>{"pkg", "b", "N"}));
    ASSERT_EQ(unit.namespaces.size(), 2u);
    EXPECT_EQ(unit.namespaces[1].name, "b");
    // Counts are one above the entries: 4 for three strings, 3 for two namespaces. The set lists
    // its members as indices 1 and 2, and the multiname names string 3 and set 1.
    const auto pools = ByteTable{}({0x10, 0x00, 0x2E, 0x00, 0x00, 0x00, 0x00})({0x04})
                           .text("pkg").text("b").text("N")({0x03, 0x16, 0x01, 0x16, 0x02})({0x02, 0x02, 0x01, 0x02})
                           ({0x02, 0x09, 0x03, 0x01})
                           .bytes;
    const auto bytes = written(unit);
    ASSERT_GE(bytes.size(), pools.size());
    // Only the pools are compared; the zero counts after them are left out.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + pools.size()), pools);
}

// Most cases push an entry straight into its pool, skipping the interning that would add what it
// refers to. Each leaves a different reference without a match, and the error text tells which.
TEST(AbcUnit, UnresolvableReferencesStopTheWriteWithTheirText) {
    const struct {
        const char* what;
        std::function<void(ABCFile&)> damage;
    } kCases[] = {
        {"namespace name", [](ABCFile& unit) { unit.namespaces.push_back(kPkg); }},
        {"namespace", [](ABCFile& unit) { unit.namespaceSets.push_back({{kPkg}}); }},
        {"multiname namespace",
         [](ABCFile& unit) {
             // The name is present, so the missing namespace is the only thing left to fail.
             unit.InternString("A");
             unit.multinames.push_back(ABCMultiname::MakeQName(kPkg, "A"));
         }},
        {"multiname namespace",
         [](ABCFile& unit) {
             unit.InternNamespace(kPkg);
             unit.multinames.push_back(ABCMultiname::MakeQName(kPkg, "A"));
             // A QName without a namespace fails as a namespace error. The name A is missing here
             // as well, so the namespace is resolved first.
             unit.multinames.back().namespaces.clear();
         }},
        {"multiname namespace",
         [](ABCFile& unit) {
             unit.InternString("A");
             unit.multinames.push_back(ABCMultiname::MakeMultiname({{kPkg}}, "A"));
         }},
        {"multiname name",
         [](ABCFile& unit) {
             unit.InternNamespace(kPkg);
             unit.multinames.push_back(ABCMultiname::MakeQName(kPkg, "A"));
         }},
        {"multiname name",
         [](ABCFile& unit) {
             // Pools the set and its namespace, leaving just the name unresolved.
             unit.InternNamespaceSet({{kPkg}});
             unit.multinames.push_back(ABCMultiname::MakeMultiname({{kPkg}}, "A"));
         }},
        {"Unsupported multiname type",
         [](ABCFile& unit) {
             auto rtqname = ABCMultiname::MakeQName(kPkg, "A");
             rtqname.kind = 0x0F;
             // Interning accepts the unsupported kind; the error comes only from the write.
             unit.InternMultiname(rtqname);
         }},
    };
    for (const auto& entry : kCases) {
        ABCFile unit;
        // Runs outside the try block, so an exception while preparing the case fails the test
        // instead of passing as the write's error.
        entry.damage(unit);
        Bytes bytes;
        orsk::BufferStream stream(bytes);
        try {
            unit.Write(stream);
            ADD_FAILURE() << "no error for " << entry.what;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), entry.what);
        }
        // What came before the bad entry stays in the stream.
        ASSERT_GE(bytes.size(), 7u) << entry.what;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x10, 0x00, 0x2E, 0x00})) << entry.what;
    }
}

TEST(AbcUnit, ClassTraitRefusesAnInstanceOfAnotherUnit) {
    ABCFile unit, other;
    // The stranger has the same names as the instance added below, but belongs to the other unit.
    auto& stranger = other.NewInstance(ABCMultiname::MakeQName(kPkg, "A"), ABCMultiname::MakeQName(kPkg, "B"));
    auto& script = unit.NewScript();
    EXPECT_FALSE(script.AddClassTrait(stranger, 0));
    EXPECT_TRUE(script.Traits().empty());
    // The refusal leaves the script usable: it now takes the unit's own instance.
    const auto& own = unit.NewInstance(ABCMultiname::MakeQName(kPkg, "A"), ABCMultiname::MakeQName(kPkg, "B"));
    EXPECT_TRUE(script.AddClassTrait(own, 3));
    ASSERT_EQ(script.Traits().size(), 1u);
    EXPECT_EQ(script.Traits()[0]->Kind(), 4);
}

}  // namespace
