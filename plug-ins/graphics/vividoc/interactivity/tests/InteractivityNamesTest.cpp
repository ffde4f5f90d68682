/*
 * Checks the naming rules by themselves, without a host or a movie: instance names reduced to
 * printable ASCII, frame class names made from a frame number, and button class names counted by
 * highlight. For frame classes it also follows the name into the constant pool of the unit.
 */
#include "vividoc_abc/ABCFile.h"
#include "vividoc_interactivity/FrameClasses.h"
#include "vividoc_interactivity/HyperlinkButtonClasses.h"
#include "vividoc_interactivity/InstanceName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vividoc;

TEST(InstanceNames, CharactersOutsidePrintableAsciiBecomeUnderscores) {
    const std::pair<std::u16string, std::string> kCases[] = {
        {u"fButton_1", "fButton_1"},
        {u"\u00C41", "_1"},
        {u" ~", " ~"},
        {u"a\tb\u007F", "a_b_"},
        {u"\U0001F600x", "_x"},    // one character, two code units
        {u"\xD800x", "_x"},        // a lone surrogate is one bad character
        {u"", ""},
    };
    for (const auto& [text, name] : kCases) EXPECT_EQ(AsciiInstanceName(text), name);
    // One underscore for each of the 10,000 letters, so long names are not cut.
    EXPECT_EQ(AsciiInstanceName(std::u16string(10000, u'\u00E9')), std::string(10000, '_'));
}

TEST(FrameClassNames, AreThePackageAndTheFrameNumber) {
    EXPECT_EQ(FrameClassName(1), "com.brivane.vividoc.BVSWF_Frame_1");
    // The largest 32-bit value must print unsigned.
    EXPECT_EQ(FrameClassName(4294967295u), "com.brivane.vividoc.BVSWF_Frame_4294967295");
}

TEST(FrameClassNames, SplitAtTheLastPointIntoPackageAndClass) {
    orsk::ABCFile unit;
    ASSERT_TRUE(AddFrameClasses(unit, {FrameClassName(1), FrameClassName(2), "Plain"}));
    ASSERT_EQ(unit.Instances().size(), 3u);
    // Constant pool indices start at 1 in the ABC format, while the vector starts at 0.
    const auto nameOf = [&](std::size_t i) { return unit.multinames.at(unit.Instances()[i]->name - 1); };
    EXPECT_EQ(nameOf(0).name, "BVSWF_Frame_1");
    EXPECT_EQ(nameOf(0).namespaces.front().name, "com.brivane.vividoc");
    EXPECT_EQ(nameOf(2).name, "Plain");
    // A name without a point goes into the unnamed package.
    EXPECT_EQ(nameOf(2).namespaces.front().name, "");
    // The sealed bit 0x01 is clear.
    for (const auto& instance : unit.Instances()) EXPECT_EQ(instance->flags, 0x08);  // dynamic
}

TEST(HyperlinkButtonClassNames, CountEachHighlightOnItsOwnInPlacingOrder) {
    // Highlights 0 and 7 give no class but still count as buttons, so the last class belongs to
    // button 4.
    const auto classes = NameHyperlinkButtonClasses({1, 2, 0, 7, 1});
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0].className, "InvertHyperlinkButton_1");
    EXPECT_EQ(classes[0].baseClass, "InvertHyperlinkButton");
    EXPECT_EQ(classes[1].className, "InsetHyperlinkButton_1");
    EXPECT_EQ(classes[1].baseClass, "InsetHyperlinkButton");
    EXPECT_EQ(classes[2].className, "InvertHyperlinkButton_2");
    EXPECT_EQ((std::vector<std::size_t>{classes[0].button, classes[1].button, classes[2].button}),
              (std::vector<std::size_t>{0, 1, 4}));
    EXPECT_TRUE(NameHyperlinkButtonClasses({}).empty());
}

}  // namespace
