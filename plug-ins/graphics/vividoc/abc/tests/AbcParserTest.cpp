// The toolchain's bytecode parser reads what the unit writes.
#include "AbcBytes.h"
#include "ParsedUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace vividoc_abc_testing;
using vividoc_runtime_testing::AbcInfo;

// Goes through the real write path, so these tests cover the serialised bytes and not the unit in
// memory.
AbcInfo parsed(const orsk::ABCFile& unit) { return parsedUnit(written(unit)); }

const vividoc_runtime_testing::AbcClass* findClass(const AbcInfo& info, const std::string& name) {
    // The result points into info.classes, so info must stay alive and unchanged while it is used.
    // Null means no class has that name.
    const auto at = std::find_if(info.classes.begin(), info.classes.end(),
                                 [&](const auto& entry) { return entry.name == name; });
    return at == info.classes.end() ? nullptr : &*at;
}

TEST(AbcParser, ReadsFrameClasses) {
    orsk::ABCFile unit;
    unit.AddFrameClass("com.example.movie", "Frame1", true, 0);
    unit.AddFrameClass("com.example.movie", "Frame2", false, 0);
    const auto info = parsed(unit);
    // Major version first: the header bytes 0x2E and 0x10 are 46 and 16.
    EXPECT_EQ(info.version, "46.16");
    ASSERT_EQ(info.classes.size(), 2u);
    for (const auto* name : {"com.example.movie.Frame1", "com.example.movie.Frame2"}) {
        const auto* found = findClass(info, name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->superName, "sparvel.display.MovieClip") << name;
        EXPECT_EQ(found->interfaces, "-") << name;
        // The code as hex text, the same six bytes the byte-exact test expects for the instance
        // initialiser.
        EXPECT_EQ(found->instanceInitializer, "d030d0490047") << name;
    }
    // The parser lists strings with their quotes, so the quotes belong to the text searched for.
    EXPECT_NE(std::find(info.strings.begin(), info.strings.end(), "\"com.example.movie:Frame2\""), info.strings.end());
}

TEST(AbcParser, ReadsButtonClasses) {
    orsk::ABCFile unit;
    unit.AddButtonClass("com.example.movie", "Link1", "BVLinkButton");
    unit.AddButtonClass("com.example.movie", "Link2", "BVLinkButton");
    const auto info = parsed(unit);
    EXPECT_EQ(info.version, "46.16");
    // BVLinkButton is only referred to as a superclass; it does not count as a class of the unit.
    ASSERT_EQ(info.classes.size(), 2u);
    for (const auto* name : {"com.example.movie.Link1", "com.example.movie.Link2"}) {
        const auto* found = findClass(info, name);
        ASSERT_NE(found, nullptr) << name;
        // The superclass name was passed without a package and comes out in the package of the
        // button.
        EXPECT_EQ(found->superName, "com.example.movie.BVLinkButton") << name;
    }
}

TEST(AbcParser, ReadsAUnitOfManyClasses) {
    orsk::ABCFile unit;
    for (int i = 0; i < 5000; ++i) unit.AddFrameClass("p", "F" + std::to_string(i), true, 0);
    const auto info = parsed(unit);
    ASSERT_EQ(info.classes.size(), 5000u);
    // Classes are read back in the order they were added, so the last is F4999. Its index needs
    // more than one byte, which tests the longer encodings across the unit.
    EXPECT_EQ(info.classes.back().name, "p.F4999");
    EXPECT_EQ(info.classes.back().superName, "sparvel.display.MovieClip");
}

}  // namespace
