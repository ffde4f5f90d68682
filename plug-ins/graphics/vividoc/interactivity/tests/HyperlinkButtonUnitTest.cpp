/*
 * Writes the classes for three highlighted hyperlinks into an ABC unit and checks them twice,
 * first as instances in memory and then as the parser sees the streamed bytes. The naming step
 * comes first, because its result is what AddHyperlinkButtonClasses turns into classes.
 */
#include "ParsedUnit.h"
#include "vividoc_abc/ABCFile.h"
#include "vividoc_interactivity/ByteCodeStream.h"
#include "vividoc_interactivity/HyperlinkButtonClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vividoc;

// Two inverting and one inset hyperlink, placed in that order, read back by the toolchain's parser.
TEST(HyperlinkButtonUnits, HoldOneSealedSubclassPerHighlightedButton) {
    orsk::ABCFile unit;
    const auto classes = NameHyperlinkButtonClasses({1, 2, 1});
    ASSERT_TRUE(AddHyperlinkButtonClasses(unit, classes));
    ASSERT_EQ(unit.Instances().size(), 3u);
    // In the ABC format 0x01 marks a sealed class and 0x08 one with a protected namespace; both
    // are set.
    for (const auto& instance : unit.Instances()) EXPECT_EQ(instance->flags, 0x09);
    // className is bare until QualifiedClassName puts the package before it.
    EXPECT_EQ(QualifiedClassName(classes[2].className), "com.brivane.vividoc.InvertHyperlinkButton_2");

    ByteCodeStream stream;
    unit.Write(stream);
    const auto info = vividoc_abc_testing::parsedUnit(stream.Bytes());
    ASSERT_EQ(info.classes.size(), 3u);
    const char* kExpected[][2] = {
        {"com.brivane.vividoc.InvertHyperlinkButton_1", "com.brivane.vividoc.InvertHyperlinkButton"},
        {"com.brivane.vividoc.InsetHyperlinkButton_1", "com.brivane.vividoc.InsetHyperlinkButton"},
        {"com.brivane.vividoc.InvertHyperlinkButton_2", "com.brivane.vividoc.InvertHyperlinkButton"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(info.classes[i].name, kExpected[i][0]);
        EXPECT_EQ(info.classes[i].superName, kExpected[i][1]);
    }
}

}  // namespace
