/*
 * Checks views, panel lists and tips from two sides. The first tests hand bytes built in memory to
 * the readers and compare fields, offsets and refusal messages. The ViewSources tests write a text
 * source, run the hostres tool on it with python3 and read the resulting file back with the same
 * readers, so tool and readers must agree on the layout. Those tests need python3 and the variable
 * PROJECT_SOURCE_DIR, which leads to the tool.
 */
#include "HostResources.h"
#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "testing/ResourceBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace lintel {
namespace {

using lintel_testing::ResourceBytes;

TEST(ViewResources, BlocksKeepTheirInterfacesDataAndOffsetsInOrder) {
    ResourceBytes bytes;
    // The root takes 4 bytes and the block head 10, so the data starts at byte 14. Its word
    // 0x14671 comes back low byte first.
    bytes.u32(0x601).u16(0x3333).u32(0x600).u32(4).u32(0x14671);
    // A block of size 0 is valid and gives empty data; here it also ends the resource.
    bytes.u16(0x3333).u32(0x604).u32(0);
    const auto read = readView(bytes.bytes(), 1000);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->root, ClassID(0x601));
    ASSERT_EQ(read.value->blocks.size(), 2u);
    EXPECT_EQ(read.value->blocks[0].interface, TSIID(0x600));
    EXPECT_EQ(read.value->blocks[0].offset, 14u);
    EXPECT_EQ(read.value->blocks[0].data, (std::vector<std::uint8_t>{0x71, 0x46, 0x01, 0x00}));
    EXPECT_EQ(read.value->blocks[1].interface, TSIID(0x604));
    EXPECT_TRUE(read.value->blocks[1].data.empty());
}

TEST(ViewResources, ChildWidgetsKeepTheirDepthClassAndBlocksDepthFirst) {
    ResourceBytes bytes;
    // The root's own block stands before the first widget, the place where blocks still belong to
    // the root. It ends at byte 14, the offset expected for that widget.
    bytes.u32(0x62C).u16(0x3333).u32(0x601).u32(0);
    bytes.u16(0x5757).u16(1).u32(0x61C).u16(0x3333).u32(0x601).u32(1).u8(7);
    // A widget without blocks, directly followed by another one. The depth falls from 2 back to 1,
    // which closes the inner level without an end mark.
    bytes.u16(0x5757).u16(2).u32(0x6A0);
    bytes.u16(0x5757).u16(1).u32(0x699).u16(0x3333).u32(0x62B).u32(0);
    const auto read = readView(bytes.bytes(), 1000);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->blocks.size(), 1u);
    const auto& widgets = read.value->widgets;
    ASSERT_EQ(widgets.size(), 3u);
    // Class and depth in stored order; the depths 1, 2, 1 make the second widget a child of the
    // first and the third its sibling.
    const std::pair<std::uint32_t, std::uint16_t> shape[] = {{0x61C, 1}, {0x6A0, 2}, {0x699, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(widgets[i].widgetClass, ClassID(shape[i].first)) << i;
        EXPECT_EQ(widgets[i].depth, shape[i].second) << i;
    }
    EXPECT_EQ(widgets[0].offset, 14u);
    ASSERT_EQ(widgets[0].blocks.size(), 1u);
    EXPECT_EQ(widgets[0].blocks[0].data, std::vector<std::uint8_t>{7});
    EXPECT_TRUE(widgets[1].blocks.empty());
    ASSERT_EQ(widgets[2].blocks.size(), 1u);
    EXPECT_EQ(widgets[2].blocks[0].interface, TSIID(0x62B));
}

TEST(ViewResources, DamagedViewsAreRefusedAtTheFaultyBlock) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Faults in a head are reported at its mark: the cut head has 6 of its 10 bytes and is named
    // at byte 4. Data that is too short is named at its own first byte, which is 14 for a first
    // block and 24 for a second one behind an empty first. The size 0xFFFFFFFF shows that the
    // largest count is refused rather than wrapped.
    const Case cases[] = {
        {"empty", {}, "resource type 501 ID 7, byte 0: root class ID needs 4 bytes, 0 left"},
        {"no root class", ResourceBytes().u32(0).bytes(), "byte 0: root class ID is 0"},
        {"bad mark", ResourceBytes().u32(0x601).u16(0x3334).u32(0x600).u32(0).bytes(),
         "byte 4: block mark is 0x3334, not 0x3333 (or 0x5757 for a widget)"},
        {"cut head", ResourceBytes().u32(0x601).u16(0x3333).u32(0x600).bytes(),
         "byte 4: block head needs 10 bytes, 6 left"},
        {"data past the end", ResourceBytes().u32(0x601).u16(0x3333).u32(0x600).u32(9).u32(1).bytes(),
         "byte 14: block data needs 9 bytes, 4 left"},
        {"second block damaged",
         ResourceBytes()
             .u32(0x601)
             .u16(0x3333)
             .u32(0x600)
             .u32(0)
             .u16(0x3333)
             .u32(0x604)
             .u32(0xFFFFFFFF)
             .bytes(),
         "byte 24: block data needs 4294967295 bytes, 0 left"},
        {"widget below no parent", ResourceBytes().u32(0x601).u16(0x5757).u16(2).u32(0x602).bytes(),
         "byte 4: widget depth 2 after depth 0"},
        {"widget at depth 0", ResourceBytes().u32(0x601).u16(0x5757).u16(0).u32(0x602).bytes(),
         "byte 4: widget depth 0 after depth 0"},
        {"widget without class", ResourceBytes().u32(0x601).u16(0x5757).u16(1).u32(0).bytes(),
         "byte 4: widget class ID is 0"},
        {"cut widget head", ResourceBytes().u32(0x601).u16(0x5757).u16(1).bytes(),
         "byte 4: widget head needs 8 bytes, 4 left"},
        {"odd byte", ResourceBytes().u32(0x601).u8(0x57).bytes(),
         "byte 4: block head needs 10 bytes, 1 left"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto error = checkHostResource(501, test.bytes, 7);
        // The message is read next, so accepted bytes must end the test here.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(test.message), std::string::npos) << *error;
    }
}

TEST(PanelLists, EntriesKeepTheirViewsMenuPathsTitlesAndIcons) {
    ResourceBytes bytes;
    // Count, panel, view plug-in, view, menu path; the title key and the icon follow. The icon
    // comes after both strings, so reading it rightly shows that their lengths were used.
    bytes.u32(1).u32(0x14614).u32(0x14601).u32(1100).string("InteractiveSubmenu:$$$/Menu/States");
    bytes.string("$$$/Panel/States").u32(1518);
    const auto read = readPanelList(bytes.bytes(), 128);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->size(), 1u);
    EXPECT_EQ(read.value->at(0).panel, 0x14614u);
    EXPECT_EQ(read.value->at(0).viewPlugin, PluginID(0x14601));
    EXPECT_EQ(read.value->at(0).view, 1100u);
    EXPECT_EQ(read.value->at(0).menuPath, "InteractiveSubmenu:$$$/Menu/States");
    EXPECT_EQ(read.value->at(0).titleKey, "$$$/Panel/States");
    EXPECT_EQ(read.value->at(0).icon, 1518u);

    // The entry has its full length, so the count check lets it through and the zero ID is what
    // gets refused, at byte 4 behind the count.
    const auto noID = checkHostResource(
        502, ResourceBytes().u32(1).u32(0).u32(0x14601).u32(1100).string("").string("").u32(0).bytes(), 128);
    ASSERT_TRUE(noID);
    EXPECT_NE(noID->find("resource type 502 ID 128, byte 4: panel ID is 0"), std::string::npos) << *noID;
    // Two panels need at least 56 bytes and 12 are left, so the count is refused at its own
    // offset, 0, before an entry is read.
    const auto tooMany = checkHostResource(502, ResourceBytes().u32(2).u32(1).u32(2).u32(3).bytes(), 128);
    ASSERT_TRUE(tooMany);
    EXPECT_NE(tooMany->find("byte 0: panel count 2 runs past the end"), std::string::npos) << *tooMany;
}

TEST(Tips, EntriesKeepWidgetsAndKeysAndDamageIsRefused) {
    const auto read = readTips(ResourceBytes().u32(1).u32(0x1466B).string("$$$/Tip/StateEye").bytes(), 33);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->size(), 1u);
    EXPECT_EQ(read.value->at(0).widget, 0x1466Bu);
    EXPECT_EQ(read.value->at(0).key, "$$$/Tip/StateEye");
    // The 13 bytes behind the count are enough for one smallest tip of 10, so the fault shows only
    // in the key: 9 bytes promised, 3 present, starting at byte 14.
    const auto cut =
        checkHostResource(510, ResourceBytes().u32(1).u32(0x1466B).u32(1).u16(9).text("$$$").bytes(), 33);
    ASSERT_TRUE(cut);
    EXPECT_NE(cut->find("resource type 510 ID 33, byte 14: tip key needs 9 bytes, 3 left"), std::string::npos)
        << *cut;
}

// hostres compiles a view source to the layout the reader takes, and stops at
// a faulty line with the file and the line.
struct ViewSources : ::testing::Test {
    testing_support::HostToolResult compile(const std::string& source) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the tool opens it. Opening it also empties it, which lets one test
        // compile several sources in turn.
        std::ofstream(folder / L"plugin.hostres") << "plugin 0xFE0001\n"
                                                     "version \"6.0.0.352\" host 6.0 sdk 6.0 format 1.0\n"
                                                     "implementations\n    0xFE0002 SampleCounter\n"
                                                  << source;
        const char* dir = std::getenv("PROJECT_SOURCE_DIR");
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. The run
        // therefore goes on, and the empty string used below keeps a null pointer out of
        // std::string.
        EXPECT_NE(dir, nullptr);
        return testing_support::runHostTool(
            "python3 " +
            testing_support::shellQuoted(std::string(dir ? dir : "") + "/tools/hostres/hostres.py") +
            " compile " + testing_support::hostPath(folder / L"plugin.hostres") + " --out " +
            testing_support::hostPath(folder / L"out") + " --name Sample");
    }
    // Each test gets a new fixture and with it its own folder, so no output of another test can be
    // read by mistake.
    testing_support::TempDir folder{L"hostres-views"};
};

TEST_F(ViewSources, CompileToTheBytesTheReaderTakes) {
    // One field of each type, with u16:0x3333 last: it equals the block mark, and the reader must
    // still take it as data. The second block has no fields and must compile to size 0.
    const auto result = compile("view 1000 root 0x601\n"
                                "    block 0x600 i32:-4 real:1.5 text:O\xC3\xA9 bool:true u8:7 u16:0x3333\n"
                                "    block 0x604\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The tool names its output by resource type and ID. Binary mode keeps Windows from changing
    // line-end bytes.
    std::ifstream file(folder / L"out" / L"501_1000.bin", std::ios::binary);
    // Reads raw bytes without skipping white space. If the file is missing the list is empty, and
    // the reader then refuses it for want of a root class ID.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto read = readView(bytes, 1000);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->blocks.size(), 2u);
    // The layout of the fields, without padding: -4 as two's complement; 1.5 as a double with its
    // low word first; the text as a count of 2 and then 16-bit units, the accented letter being
    // the single unit 0xE9 though it is two bytes in the source; bool as 16 bits.
    const std::vector<std::uint8_t> expected = ResourceBytes()
                                                   .u32(0xFFFFFFFC)
                                                   .u32(0)
                                                   .u32(0x3FF80000)
                                                   .u32(2)
                                                   .u16('O')
                                                   .u16(0xE9)
                                                   .u16(1)
                                                   .u8(7)
                                                   .u16(0x3333)
                                                   .bytes();
    EXPECT_EQ(read.value->blocks[0].data, expected);
    EXPECT_TRUE(read.value->blocks[1].data.empty());
}

// A widget's blocks and children are the lines indented below it; a line
// indented back belongs to the widget whose line it is indented under.
TEST_F(ViewSources, ChildWidgetsCompileDepthFirstByIndentation) {
    // 0x699 is indented back to the level of 0x6A0, so it is a second child of 0x61C, and 0x668
    // returns to the first level. The numbers 1, 2 and 3 in the blocks tell which widget a block
    // ended up in.
    const auto result = compile("view 1000 root 0x62C\n"
                                "    block 0x601 i32:1\n"
                                "    widget 0x61C\n"
                                "        block 0x601 i32:2\n"
                                "        widget 0x6A0\n"
                                "            block 0x601 i32:3\n"
                                "        widget 0x699\n"
                                "    widget 0x668\n"
                                "        block 0x603 text:x\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::ifstream file(folder / L"out" / L"501_1000.bin", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto read = readView(bytes, 1000);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->blocks.size(), 1u);
    const auto& widgets = read.value->widgets;
    // Class, depth and number of blocks in the order of the source lines, which is also depth
    // first.
    const struct {
        std::uint32_t widgetClass;
        std::uint16_t depth;
        std::size_t blocks;
    } expected[] = {{0x61C, 1, 1}, {0x6A0, 2, 1}, {0x699, 2, 0}, {0x668, 1, 1}};
    // Must stop on a difference, because the loop indexes both lists by the same number.
    ASSERT_EQ(widgets.size(), std::size(expected));
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        EXPECT_EQ(widgets[i].widgetClass, ClassID(expected[i].widgetClass)) << i;
        EXPECT_EQ(widgets[i].depth, expected[i].depth) << i;
        EXPECT_EQ(widgets[i].blocks.size(), expected[i].blocks) << i;
    }
    // The innermost block went to 0x6A0, not to its parent, whose block holds 2.
    EXPECT_EQ(widgets[1].blocks[0].data, ResourceBytes().u32(3).bytes());
}

TEST_F(ViewSources, PanelListsCompileToTheBytesTheReaderTakes) {
    // The values stand in the order in which readPanelList reads them. The quoted menu path has a
    // colon and dollar signs, which must pass through the tool unchanged.
    const auto result = compile(
        "panels 128\n"
        "    0x14614 0x14601 1100 \"InteractiveSubmenu:$$$/Menu/States\" \"$$$/Panel/States\" 1518\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::ifstream file(folder / L"out" / L"502_128.bin", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto read = readPanelList(bytes, 128);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->size(), 1u);
    EXPECT_EQ(read.value->at(0).menuPath, "InteractiveSubmenu:$$$/Menu/States");
    EXPECT_EQ(read.value->at(0).icon, 1518u);
}

TEST_F(ViewSources, TipsCompileToTheBytesTheReaderTakes) {
    // Two tips, because the second is found only if the first key was written with its right
    // length.
    const auto result = compile("tips 33\n    0x1466B \"$$$/Tip/StateEye\"\n    0x14696 \"$$$/Tip/Show\"\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::ifstream file(folder / L"out" / L"510_33.bin", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto read = readTips(bytes, 33);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->size(), 2u);
    EXPECT_EQ(read.value->at(1).widget, 0x14696u);
    EXPECT_EQ(read.value->at(1).key, "$$$/Tip/Show");
}

TEST_F(ViewSources, FaultyLinesNameFileAndLine) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"view 1000 root 0x601\n    block 0x600 u16:70000\n",
         "plugin.hostres:6: field 'u16:70000' is out of range"},
        {"view 1000 root 0x601\n    block 0x600 word:1\n", "plugin.hostres:6: unknown field type 'word'"},
        {"view 1000 root 0x601\n    block 0x600 bool:2\n", "plugin.hostres:6: bool field"},
        {"view 1000 root 0x601\n    0x600\n", "plugin.hostres:6: block <interface ID>"},
        {"view 1000 root 0\n", "plugin.hostres:5: a view needs a root class"},
        {"view 1000 root 0x601\n    widget 0\n", "plugin.hostres:6: a widget needs a class"},
        {"view 1000 root 0x601\n    widget 0x602\n        widget\n", "plugin.hostres:7: block <interface ID>"},
        {"view 1000 root 0x601\nview 1000 root 0x602\n", "view 1000 given twice"},
        {"panels 128\n    0 0x14601 1100 \"M\" \"T\" 1518\n", "plugin.hostres:6: a panel needs an ID"},
        {"panels 128\n    0x14614 0x14601 1100 \"M\"\n", "plugin.hostres:6: <panel ID>"},
        {"tips 33\n    0x1466B\n", "plugin.hostres:6: <widget ID> \"<string key>\""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.source);
        const auto result = compile(test.source);
        // The exit code is checked as well as the text, so a tool that prints the fault but still
        // reports success fails here.
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.output.find(test.message), std::string::npos) << result.output;
    }
}

}  // namespace
}  // namespace lintel
