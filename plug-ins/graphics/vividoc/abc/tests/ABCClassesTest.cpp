/*
 * Adds frame and button classes to fresh units and checks the pools, methods, instances and
 * scripts they leave, and the bytes those become. In these tests a class brings three methods, in
 * the order class initialiser, instance initialiser, script initialiser, along with one instance
 * and one script. Pool indices count from 1, while method and class indices count from 0, so
 * expected figures depend on which kind they are. Entries are numbered in the order they are first
 * interned, which makes the order of strings part of what is checked.
 */
#include "AbcBytes.h"

#include "vividoc_abc/ABCClassTrait.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace {

using namespace vividoc_abc_testing;
using orsk::ABCFile;

// The pools, methods, class and script of a unit holding the one frame class
// pkg.Frame1, dynamic, in slot 0.
Bytes oneFrameClassUnit() {
    // Entries refer to each other by position, so a string added or moved here shifts the indices
    // in the tables after it.
    ByteTable table;
    table({0x10, 0x00, 0x2E, 0x00, 0x00, 0x00, 0x00});
    // One more than the 13 strings that follow: 0x0E is 14.
    table({0x0E})
        .text("sparvel.display").text("MovieClip").text("pkg").text("Frame1").text("pkg:Frame1").text("")
        .text("Object").text("sparvel.events").text("EventDispatcher").text("DisplayObject")
        .text("InteractiveObject").text("DisplayObjectContainer").text("Sprite");
    table({0x06, 0x16, 0x01, 0x16, 0x03, 0x18, 0x05, 0x16, 0x06, 0x16, 0x08});
    table({0x00});
    table({0x09, 0x07, 0x01, 0x02, 0x07, 0x02, 0x04, 0x07, 0x04, 0x07, 0x07, 0x05, 0x09, 0x07, 0x01, 0x0A,
           0x07, 0x01, 0x0B, 0x07, 0x01, 0x0C, 0x07, 0x01, 0x0D});
    table({0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    table({0x00});
    table({0x01, 0x02, 0x01, 0x08, 0x03, 0x00, 0x01, 0x00});
    table({0x00, 0x00});
    table({0x01, 0x02, 0x01, 0x02, 0x04, 0x00, 0x00});
    table({0x03});
    table({0x00, 0x01, 0x01, 0x09, 0x0A, 0x03, 0xD0, 0x30, 0x47, 0x00, 0x00});
    table({0x01, 0x01, 0x01, 0x0A, 0x0B, 0x06, 0xD0, 0x30, 0xD0, 0x49, 0x00, 0x47, 0x00, 0x00});
    table({0x02, 0x02, 0x01, 0x01, 0x09, 0x27});
    table({0xD0, 0x30, 0x65, 0x00});
    table({0x60, 0x03, 0x30, 0x60, 0x04, 0x30, 0x60, 0x05, 0x30, 0x60, 0x06, 0x30, 0x60, 0x07, 0x30, 0x60, 0x08,
           0x30, 0x60, 0x01, 0x30});
    table({0x60, 0x01, 0x58, 0x00});
    table({0x1D, 0x1D, 0x1D, 0x1D, 0x1D, 0x1D, 0x1D});
    table({0x68, 0x02, 0x47, 0x00, 0x00});
    return table.bytes;
}

TEST(AbcClasses, OneFrameClassUnitIsByteExact) {
    ABCFile unit;
    ASSERT_TRUE(unit.AddFrameClass("pkg", "Frame1", true, 0));
    EXPECT_EQ(written(unit), oneFrameClassUnit());
    // Writing changes nothing: a second write gives the same bytes.
    EXPECT_EQ(written(unit), oneFrameClassUnit());
}

TEST(AbcClasses, ButtonClassFindsItsNameThroughAOneNamespaceSet) {
    ABCFile unit;
    ASSERT_TRUE(unit.AddButtonClass("pkg", "Link1", "BVLinkButton"));
    // The superclass is interned before the class itself, so BVLinkButton precedes Link1. The
    // package is shared by both and appears once.
    EXPECT_EQ(unit.strings, (std::vector<std::string>{"pkg", "BVLinkButton", "Link1", "pkg:Link1", "", "Object",
                                                      "sparvel.events", "EventDispatcher", "sparvel.display",
                                                      "DisplayObject", "InteractiveObject", "SimpleButton",
                                                      "HyperlinkButton"}));
    ASSERT_EQ(unit.namespaceSets.size(), 1u);
    EXPECT_EQ(unit.namespaceSets[0].namespaces,
              (std::vector<orsk::ABCNamespace>{{orsk::ABCNamespace::kPackage, "pkg"}}));
    ASSERT_EQ(unit.Instances().size(), 1u);
    const auto& instance = *unit.Instances()[0];
    // The same order shows in the multinames: superclass first, then the class.
    EXPECT_EQ(instance.superName, 1u);
    EXPECT_EQ(instance.name, 2u);
    EXPECT_EQ(instance.flags, 0x09);

    const auto& script = *unit.Scripts()[0];
    // Index 2 is the third method of the unit, whose code is compared below.
    EXPECT_EQ(script.initializer, 2u);
    ASSERT_EQ(script.Traits().size(), 1u);
    const auto expectedCode = ByteTable{}({0xD0, 0x30, 0x5D, 0x03})
                                  ({0x60, 0x04, 0x30, 0x60, 0x05, 0x30, 0x60, 0x06, 0x30, 0x60, 0x07, 0x30})
                                  ({0x60, 0x08, 0x30, 0x60, 0x09, 0x30, 0x60, 0x01, 0x30})
                                  ({0x60, 0x01, 0x58, 0x00, 0x1D, 0x1D, 0x1D, 0x1D, 0x1D, 0x1D, 0x1D})
                                  ({0x68, 0x02, 0x47})
                                  .bytes;
    EXPECT_EQ(unit.Methods()[2]->Code(), expectedCode);

    // The findpropstrict operand: a Multiname of the class name and the set.
    const auto bytes = written(unit);
    // Kind, then name, then set: Link1 is the third string above and the set is the only one,
    // giving 3 and 1.
    const Bytes multiname{0x09, 0x03, 0x01};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), multiname.begin(), multiname.end()), bytes.end());
}

TEST(AbcClasses, FlagsFollowTheKindOfClass) {
    // The lambdas capture nothing, so they convert to the plain function pointers of the table.
    const struct {
        const char* name;
        void (*add)(ABCFile&);
        std::uint8_t flags;
    } kCases[] = {
        {"dynamic frame", [](ABCFile& unit) { unit.AddFrameClass("pkg", "C", true, 0); }, 0x08},
        {"sealed frame", [](ABCFile& unit) { unit.AddFrameClass("pkg", "C", false, 0); }, 0x09},
        {"button", [](ABCFile& unit) { unit.AddButtonClass("pkg", "C", "B"); }, 0x09},
    };
    // Each case starts from an empty unit, so the indices below always begin at 0.
    for (const auto& entry : kCases) {
        ABCFile unit;
        entry.add(unit);
        ASSERT_EQ(unit.Instances().size(), 1u) << entry.name;
        EXPECT_EQ(unit.Instances()[0]->flags, entry.flags) << entry.name;
        const auto& methods = unit.Methods();
        ASSERT_EQ(methods.size(), 3u) << entry.name;
        // One row per method, in the order maxStack, localCount, initScopeDepth, maxScopeDepth.
        // The rows hold for frames and buttons alike; only the flags differ between the cases.
        const std::uint32_t figures[3][4] = {{1, 1, 9, 10}, {1, 1, 10, 11}, {2, 1, 1, 9}};
        for (int i = 0; i < 3; ++i) {
            const auto& method = *methods[i];
            // Comparing whole vectors shows all four figures together when one of them is wrong.
            EXPECT_EQ((std::vector<std::uint32_t>{method.maxStack, method.localCount, method.initScopeDepth,
                                                  method.maxScopeDepth}),
                      (std::vector<std::uint32_t>(figures[i], figures[i] + 4)))
                << entry.name << " method " << i;
        }
    }
}

TEST(AbcClasses, SecondFrameClassSharesTheBaseClassesAndTakesTheNextMethods) {
    ABCFile unit;
    ASSERT_TRUE(unit.AddFrameClass("pkg", "Frame1", true, 0));
    // Sizes are copied before the second call, so the differences below count only what Frame2
    // adds.
    const auto strings = unit.strings.size();
    const auto namespaces = unit.namespaces.size();
    const auto multinames = unit.multinames.size();
    ASSERT_TRUE(unit.AddFrameClass("pkg", "Frame2", true, 7));

    EXPECT_EQ(unit.strings.size(), strings + 2);  // Frame2 and pkg:Frame2
    // The new namespace is the protected one, pkg:Frame2; the package namespace is already pooled.
    // The one new multiname is the QName of Frame2.
    EXPECT_EQ(unit.namespaces.size(), namespaces + 1);
    EXPECT_EQ(unit.multinames.size(), multinames + 1);
    const auto& second = *unit.Instances()[1];
    // Frame1 took methods 0 to 2, so Frame2 gets 3, 4 and 5.
    EXPECT_EQ(second.classInitializer, 3u);
    EXPECT_EQ(second.instanceInitializer, 4u);
    ASSERT_EQ(unit.Scripts().size(), 2u);
    const auto& script = *unit.Scripts()[1];
    EXPECT_EQ(script.initializer, 5u);
    ASSERT_EQ(script.Traits().size(), 1u);
    // The cast is unchecked and relies on the script's single trait being a class trait.
    const auto& trait = static_cast<const orsk::ABCClassTrait&>(*script.Traits()[0]);
    // The class index comes from the unit, but the slot is the 7 passed in.
    EXPECT_EQ(trait.ClassIndex(), 1u);
    EXPECT_EQ(trait.SlotId(), 7u);
    EXPECT_EQ(trait.Name(), second.name);
    // newclass names the class by its index.
    const auto& code = unit.Methods()[5]->Code();
    const Bytes newClass{0x58, 0x01};
    EXPECT_NE(std::search(code.begin(), code.end(), newClass.begin(), newClass.end()), code.end());
}

TEST(AbcClasses, ProtectedNamespaceIsPackageColonClassPerPackage) {
    ABCFile unit;
    // Both classes have the same simple name, so only the package can keep their protected
    // namespaces apart.
    unit.AddFrameClass("a.b", "Same", true, 0);
    unit.AddFrameClass("c", "Same", true, 0);
    const auto& instances = unit.Instances();
    ASSERT_EQ(instances.size(), 2u);
    ASSERT_NE(instances[0]->protectedNamespace, instances[1]->protectedNamespace);
    // The stored index counts from 1, hence the minus one. An index of 0 would fall out of range
    // and make at() throw.
    const auto& first = unit.namespaces.at(instances[0]->protectedNamespace - 1);
    const auto& second = unit.namespaces.at(instances[1]->protectedNamespace - 1);
    EXPECT_EQ(first, (orsk::ABCNamespace{orsk::ABCNamespace::kProtected, "a.b:Same"}));
    EXPECT_EQ(second, (orsk::ABCNamespace{orsk::ABCNamespace::kProtected, "c:Same"}));
}

TEST(AbcClasses, ManyClassesWriteMultiByteCounts) {
    ABCFile unit;
    // Three methods a class gives 15000 methods, the last being 14999.
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(unit.AddFrameClass("pkg", "F" + std::to_string(i), true, 0));
    const auto bytes = written(unit);
    // The string pool: 5000 names, 5000 protected names and the 11 shared ones, plus 1.
    const Bytes strings{0x10, 0x00, 0x2E, 0x00, 0x00, 0x00, 0x00, 0x9C, 0x4E};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + strings.size()), strings);
    // The last method body: method 14999 (0x3A97), then the script initialiser's figures.
    const Bytes lastBody{0x97, 0x75, 0x02, 0x01, 0x01, 0x09};
    // Only the last 60 bytes are searched, so an equal run earlier in the unit cannot satisfy the
    // check.
    EXPECT_NE(std::search(bytes.end() - 60, bytes.end(), lastBody.begin(), lastBody.end()), bytes.end());
}

}  // namespace
