/*
 * Checks which byte sequences pass as class code at two levels: IsWholeBytecodeUnit judges
 * structure alone, and IsUsableClassCode also refuses other versions and sizes from
 * kMaxClassCodeSize up. Most cases start from the small UnitParts unit, change one part and join
 * the parts again. Refused and accepted forms are kept in separate tables, so a check made too
 * strict fails one and a check made too loose fails the other. Units read from the runtime build
 * folder stand beside the hand-made one.
 */
#include "vividoc_interactivity/ClassCodeCheck.h"

#include "BytecodeUnitFixtures.h"
#include "ParsedUnit.h"
#include "support/FileBytes.h"
#include "vividoc_interactivity/BytecodeUnitStructure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using vividoc_interactivity_testing::UnitParts;

// A whole unit of exactly `size` bytes: the small unit with its one string
// grown to fill it.
Bytes unitOfSize(std::size_t size) {
    UnitParts parts;
    const std::size_t others = parts.bytes().size() - parts.strings.size();
    // The string part becomes one count byte, four length bytes and the text, so those five bytes
    // come off along with the other parts. The other parts take 42 bytes, so a size of 347 leaves
    // 300 for the text. A size below 47 would wrap around, as the arithmetic is unsigned.
    const std::size_t text = size - others - 1 - 4;  // the count and a four-byte length
    const auto length = static_cast<std::uint32_t>(text);
    // The length goes out seven bits at a time, lowest first, with the top bit set on each byte
    // but the last. A text of 300 gives 0xAC, 0x82, 0x80, 0x00. Padding to four bytes keeps the
    // length field fixed, which the subtraction above relies on; it holds texts below 2^28 bytes.
    parts.strings = {0x02, static_cast<std::uint8_t>(length | 0x80),
                     static_cast<std::uint8_t>(length >> 7 | 0x80),
                     static_cast<std::uint8_t>(length >> 14 | 0x80), static_cast<std::uint8_t>(length >> 21)};
    parts.strings.resize(parts.strings.size() + text, 'm');
    return parts.bytes();
}

Bytes builtUnit(const char* name) {
    const std::string bytes =
        testing_support::readFileBytes(std::filesystem::path(VIVIDOC_RUNTIME_BUILD_DIR) / name);
    return Bytes(bytes.begin(), bytes.end());
}

TEST(ClassCodeChecks, TakeOnlyWholeUnitsOfThePlayersVersionAndASaneSize) {
    const Bytes unit = UnitParts().bytes();
    Bytes otherMajor = unit, otherMinor = unit;
    // The header is two little-endian 16-bit numbers, minor first: bytes 0 and 1 hold 16, bytes 2
    // and 3 hold 46. This makes the major 47, and the next line makes the minor 15.
    otherMajor[2] = 0x2F;
    otherMinor[0] = 0x0F;
    const struct {
        const char* what;
        Bytes bytes;
        bool usable;
    } kCases[] = {
        {"empty", {}, false},
        {"truncated header", {0x10, 0x00, 0x2E}, false},
        {"header only", {0x10, 0x00, 0x2E, 0x00}, false},
        {"header and zeros", Bytes{0x10, 0x00, 0x2E, 0x00, 0x00, 0x00, 0x00, 0x00}, false},
        {"unit", unit, true},
        {"other major", otherMajor, false},
        {"other minor", otherMinor, false},
        {"a movie", {'F', 'W', 'S', 0x0A, 0x00}, false},
        {"just under the limit", unitOfSize(vividoc::kMaxClassCodeSize - 1), true},
        {"at the limit", unitOfSize(vividoc::kMaxClassCodeSize), false},
    };
    for (const auto& entry : kCases)
        EXPECT_EQ(vividoc::IsUsableClassCode(entry.bytes), entry.usable) << entry.what;
    // The unit refused at the limit above passes here, which shows that its structure is sound and
    // the limit itself is exclusive.
    EXPECT_TRUE(vividoc::IsWholeBytecodeUnit(unitOfSize(vividoc::kMaxClassCodeSize)))
        << "refused for its size only";
}

// The toolchain's parser reads the hand-made unit too, so the cases below
// damage a unit that players take.
TEST(BytecodeUnitStructure, TheSmallUnitIsOneTheToolchainReads) {
    const auto parsed = vividoc_abc_testing::parsedUnit(UnitParts().bytes());
    EXPECT_EQ(parsed.version, "46.16");
    EXPECT_EQ(parsed.multinames.at(1), "m.m");
}

TEST(BytecodeUnitStructure, UnitsTheCompilerBuiltAreWhole) {
    for (const char* name : {"StopOnly.abc", "BVSWFFile.abc", "BVSWFFileTest.abc"})
        EXPECT_TRUE(vividoc::IsWholeBytecodeUnit(builtUnit(name))) << name;
}

TEST(BytecodeUnitStructure, EveryTruncationIsRefused) {
    for (const Bytes& unit : {UnitParts().bytes(), builtUnit("StopOnly.abc"), builtUnit("BVSWFFile.abc")}) {
        ASSERT_TRUE(vividoc::IsWholeBytecodeUnit(unit));
        // Stops one short of the full size, since the full unit is the one length that must pass.
        // The span views the prefix in place, so no copy is made for each length.
        for (std::size_t size = 0; size < unit.size(); ++size)
            ASSERT_FALSE(vividoc::IsWholeBytecodeUnit(std::span(unit.data(), size)))
                << size << " of " << unit.size();
    }
}

// Each case damages a fresh UnitParts, so no damage carries over. A pool count is one more than
// its entries, because index 0 is implied: a count of 0x02 means that only index 1 is stored.
TEST(BytecodeUnitStructure, DamageIsRefused) {
    const struct {
        const char* what;
        void (*damage)(UnitParts&);
    } kCases[] = {
        {"a name past the string pool",
         [](UnitParts& u) {
             u.multinames = {0x02, 0x07, 0x01, 0x02};
         }},
        {"a namespace past its pool",
         [](UnitParts& u) {
             u.multinames = {0x02, 0x07, 0x02, 0x01};
         }},
        {"a namespace set of an empty pool",
         [](UnitParts& u) {
             // Kind 0x09 names a namespace set instead of a namespace, and the small unit's set
             // pool is empty, so set 1 does not exist.
             u.multinames = {0x02, 0x09, 0x01, 0x01};
         }},
        {"an unknown namespace kind",
         [](UnitParts& u) {
             u.namespaces = {0x02, 0x07, 0x01};
         }},
        {"an unknown name kind",
         [](UnitParts& u) {
             // 0x08 is a namespace kind, not a name kind; the case above does the reverse with
             // 0x07, the kind of a QName.
             u.multinames = {0x02, 0x08, 0x01, 0x01};
         }},
        {"a string longer than the unit",
         [](UnitParts& u) {
             u.strings = {0x02, 0x7F, 'm'};
         }},
        {"a count of more entries than bytes", [](UnitParts& u) { u.methods[0] = 0x7F; }},
        {"a script initialiser past the methods", [](UnitParts& u) { u.scripts[1] = 0x01; }},
        {"a slot of an unknown kind", [](UnitParts& u) { u.scripts[4] = 0x07; }},
        {"a slot's value of an unknown kind",
         [](UnitParts& u) {
             // A kind byte follows a slot's value index only when the index is not zero, so
             // setting the index needs the extra byte as well.
             u.scripts[7] = 0x01;
             u.scripts.push_back(0x02);
         }},
        {"a class trait of no class",
         [](UnitParts& u) { u.scripts = {0x01, 0x00, 0x01, 0x01, 0x04, 0x00, 0x00}; }},
        {"no script", [](UnitParts& u) { u.scripts = {0x00}; }},
        {"a body of no method", [](UnitParts& u) { u.bodies[1] = 0x01; }},
        {"two bodies of one method",
         [](UnitParts& u) {
             // The first 0x00 ends the first body's traits. The rest is a second full body, again
             // for method 0, with one byte of code, so only the repeated method is wrong.
             u.bodies[0] = 0x02;
             u.bodyTraits = {0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x01, 0x47, 0x00, 0x00};
         }},
        {"code longer than the unit", [](UnitParts& u) { u.code[0] = 0x7F; }},
        {"a handler past the code", [](UnitParts& u) { u.handlers = {0x01, 0x00, 0x03, 0x03, 0x00, 0x00}; }},
        {"a handler ending before it starts",
         [](UnitParts& u) { u.handlers = {0x01, 0x02, 0x01, 0x00, 0x00, 0x00}; }},
        {"trailing bytes", [](UnitParts& u) { u.bodyTraits.push_back(0x00); }},
        {"an integer of six bytes",
         [](UnitParts& u) { u.numbers = {0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00}; }},
        {"a count wider than 30 bits",
         [](UnitParts& u) { u.numbers = {0x80, 0x80, 0x80, 0x80, 0x04, 0x00, 0x00}; }},
        {"a signed integer wider than 32 bits",
         [](UnitParts& u) { u.numbers = {0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0x00, 0x00}; }},
    };
    for (const auto& entry : kCases) {
        UnitParts parts;
        entry.damage(parts);
        EXPECT_FALSE(vividoc::IsWholeBytecodeUnit(parts.bytes())) << entry.what;
    }
}

// What the damage cases stay clear of: each form a player takes.
TEST(BytecodeUnitStructure, LegalFormsAreTaken) {
    const struct {
        const char* what;
        void (*change)(UnitParts&);
    } kCases[] = {
        {"the largest count and integers of five bytes",
         [](UnitParts& u) {
             // The fifth byte may add four bits to the 28 before it, so 0x0F fills 32 bits
             // exactly: -1 as the signed value, 4294967295 as the unsigned. The refused case with
             // 0x1F sets a 33rd bit.
             u.numbers = {0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00};
         }},
        {"a count written long",
         [](UnitParts& u) { u.numbers = {0x80, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00}; }},
        {"a double", [](UnitParts& u) { u.numbers = {0x00, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}; }},
        {"names of every kind",
         [](UnitParts& u) {
             u.namespaceSets = {0x02, 0x01, 0x01};
             // The count 8 stands for seven names. Their lengths differ by kind: 0x11 has no
             // operands, 0x0F and 0x1B have one, and 0x1D has a base name, a parameter count and
             // the parameters. The last name uses index 0 for both namespace and name, which is
             // legal.
             u.multinames = {0x08, 0x07, 0x01, 0x01, 0x0F, 0x01, 0x11, 0x09, 0x01, 0x01,
                             0x1B, 0x01, 0x1D, 0x01, 0x01, 0x01, 0x0D, 0x00, 0x00};
         }},
        {"a handler over the code", [](UnitParts& u) { u.handlers = {0x01, 0x00, 0x03, 0x02, 0x00, 0x00}; }},
        {"a constant slot with a string value",
         [](UnitParts& u) {
             // Kind 0x06 is a constant slot; value index 1 with value kind 0x01 points at the
             // string "m".
             u.scripts[4] = 0x06;
             u.scripts[7] = 0x01;
             u.scripts.push_back(0x01);
         }},
    };
    for (const auto& entry : kCases) {
        UnitParts parts;
        entry.change(parts);
        EXPECT_TRUE(vividoc::IsWholeBytecodeUnit(parts.bytes())) << entry.what;
    }
}

}  // namespace
