/*
 * Feeds hand-built bytes to the resource readers and compares the fields that come back, then
 * feeds them malformed and randomly damaged bytes and checks the refusals. Good input mostly goes
 * to the typed readers, whose result is tested before its value is used. Bad input goes through
 * checkHostResource, which picks the reader by type number and gives a message only when the bytes
 * are refused. The last test needs the sample plug-ins in a Plug-Ins folder beside the test
 * program.
 */
#include "HostResources.h"
#include "lintel/HostResourceTypes.h"
#include "support/TestDepth.h"
#include "testing/ResourceBytes.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace lintel {
namespace {

using lintel_testing::ResourceBytes;

// Builds a version resource whose text marker lies at byte 48, after twelve 32-bit words, with the
// length at 50 and the text at 52. The malformed cases below count on these offsets.
ResourceBytes versionBytes(const std::string& text) {
    ResourceBytes bytes;
    // The pair 8, 4 is the format; the 2 after it counts the products 0x101 and 0x103. The two
    // version pairs before it are both 6, 0, so a reader that took the wrong pair would give 6
    // instead of 8.
    bytes.u32(0).u32(0xFE0001).u32(6).u32(0).u32(6).u32(0).u32(8).u32(4).u32(2).u32(0x101).u32(0x103).u32(1);
    bytes.u16(0xFFFE).u16(static_cast<std::uint16_t>(text.size())).text(text);
    return bytes;
}

TEST(ResourceReaders, VersionGivesItsFieldsWithTheFormatPairAfterTheVersionPairs) {
    const auto read = readVersion(versionBytes("6.0.0.352").bytes(), 1);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->plugin, PluginID(0xFE0001));
    EXPECT_EQ(read.value->formatMajor, 8u);
    EXPECT_EQ(read.value->formatMinor, 4u);
    EXPECT_EQ(read.value->products, (std::vector<std::uint32_t>{0x101, 0x103}));
    EXPECT_EQ(read.value->versionText, "6.0.0.352");
}

TEST(ResourceReaders, ClassTableKeepsKindsParentsAndPairsInOrder) {
    ResourceBytes bytes;
    // One record is a 16-bit kind, class, parent and pair count, then the pairs. This first one
    // has kind 1 and a single pair.
    bytes.u32(2).u16(1).u32(0x20501).u32(0x770B).u32(1).u32(0x7704).u32(0x20511);
    // Kind 2 with parent 0 and two pairs; checking the second pair shows that the reader steps
    // through them by eight bytes.
    bytes.u16(2).u32(0x1C9).u32(0).u32(2).u32(0x20501).u32(0x20502).u32(0x20510).u32(0x20519);
    const auto read = readClassTable(bytes.bytes(), 1);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->size(), 2u);
    EXPECT_EQ(read.value->at(0).kind, ClassRecord::Kind::NewClass);
    EXPECT_EQ(read.value->at(0).parent, ClassID(0x770B));
    EXPECT_EQ(read.value->at(1).kind, ClassRecord::Kind::AddIn);
    EXPECT_EQ(read.value->at(1).pairs.at(1), std::make_pair(TSIID(0x20510), ImplementationID(0x20519)));
}

TEST(ResourceReaders, TextResourcesKeepKeysAndTexts) {
    ResourceBytes errors;
    errors.u16(1).u32(0x20503).u8(23).text("kVividoc_OpenFileError");  // the key is 22 bytes, not 23
    EXPECT_FALSE(readErrorStrings(errors.bytes(), 1200));

    ResourceBytes strings;
    // Language 1, second code 312 and one entry of two strings. The accented letter is two UTF-8
    // bytes and must come back as the same two.
    strings.u32(1).u32(312).u32(1).string("SWF").string("SWF \xC3\xA9");
    const auto table = readStringTable(strings.bytes(), 1001);
    ASSERT_TRUE(table) << table.error;
    EXPECT_EQ(table.value->secondCode, 312u);
    EXPECT_EQ(table.value->entries.at(0).second, "SWF \xC3\xA9");
}

TEST(ResourceReaders, MenusAndActionsKeepTheirOrderPathsAndPositions) {
    ResourceBytes menus;
    // The first entry has action 0 and is still read: readMenus does not refuse it, while
    // readActions does.
    menus.u32(2).u32(0).string("Main:&Object:Sub:").f64(1875).u16(0);
    menus.u32(0x14663).string("RtMouseLayout:-").f64(4975.5).u16(0);
    const auto menuRead = readMenus(menus.bytes(), 128);
    ASSERT_TRUE(menuRead) << menuRead.error;
    ASSERT_EQ(menuRead.value->size(), 2u);
    EXPECT_EQ(menuRead.value->at(0).path, "Main:&Object:Sub:");
    EXPECT_EQ(menuRead.value->at(1).action, 0x14663u);
    // 4975.5 has an exact binary form, so comparing the doubles for equality is sound.
    EXPECT_EQ(menuRead.value->at(1).position, 4975.5);

    ResourceBytes actions;
    actions.u32(1).u32(0x14601).u32(0x14602).string("$$$/Menu/CreateButton").string("Object menu: ");
    actions.u16(0).u32(0x209).u32(0x14501).u16(1);
    const auto actionRead = readActions(actions.bytes(), 1800);
    ASSERT_TRUE(actionRead) << actionRead.error;
    const ActionEntry& action = actionRead.value->at(0);
    EXPECT_EQ(action.component, ClassID(0x14601));
    EXPECT_EQ(action.key, "$$$/Menu/CreateButton");
    EXPECT_EQ(action.enabling, 0x209u);
    EXPECT_EQ(action.selectionInterface, TSIID(0x14501));

    ResourceBytes noAction;
    // The entry is complete apart from its zero action ID, so the count check passes and the ID
    // itself is refused, at byte 8 after the count and the component.
    noAction.u32(1).u32(0x14601).u32(0).string("k").string("a").u16(0).u32(0).u32(0).u16(1);
    const auto error = checkHostResource(509, noAction.bytes(), 1800);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("resource type 509 ID 1800, byte 8: action ID is 0"), std::string::npos) << *error;
}

// Each malformed resource is refused with the type, the ID and the byte offset of the fault.
TEST(ResourceReaders, MalformedResourcesNameTypeIDAndOffset) {
    // The message is a part of the expected text, so a case may leave out the type or the tail.
    struct Case {
        const char* what;
        std::uint16_t type;
        std::uint32_t id;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    ResourceBytes badMarker = versionBytes("6.0.0.352");
    // A copy, so the damage stays out of the builder. Words are little-endian: clearing the low
    // byte of 0xFFFE leaves 0xFF00, the value in the message.
    auto marker = badMarker.bytes();
    marker[48] = 0;  // the 0xFFFE before the version text
    ResourceBytes cutText = versionBytes("6.0.0.352");
    auto cut = cutText.bytes();
    // The stored length still says 9, but only 8 bytes of text follow.
    cut.pop_back();
    // The offset in a message is where the faulty field starts, not where reading stopped. The
    // pair count 0x40000000 is chosen with care: times eight bytes a pair it is 2 to the 33rd,
    // which is 0 in 32 bits, so a check that wrapped would let it through. The case with bytes
    // after the end reads an empty list without trouble and is refused only because one byte is
    // left over.
    const Case cases[] = {
        {"version text marker", 119, 1, marker,
         "resource type 119 ID 1, byte 48: version text marker is 0xFF00"},
        {"version text cut", 119, 1, cut,
         "resource type 119 ID 1, byte 52: version text needs 9 bytes, 8 left"},
        {"list word", 518, 128, ResourceBytes().u32(0x104).u32(0).bytes(),
         "ID 128, byte 0: leading word is 0x104"},
        {"list count past the end", 518, 128, ResourceBytes().u32(0x103).u32(1000).u32(5).bytes(),
         "byte 4: implementation count 1000 runs past the end"},
        {"class kind", 529, 1, ResourceBytes().u32(1).u16(3).u32(1).u32(0).u32(0).bytes(),
         "resource type 529 ID 1, byte 4: unknown class-table kind 3"},
        {"pair count past the end", 529, 1,
         ResourceBytes().u32(1).u16(1).u32(1).u32(0).u32(0x40000000).bytes(),
         "byte 14: pair count 1073741824 runs past the end"},
        {"string marker", 521, 1,
         ResourceBytes().u16(0xFFFE).u32(1).u32(0x2A01).u32(2).u16(0).u32(6).u32(0).bytes(),
         "resource type 521 ID 1, byte 10: name: a string starts with the word 1"},
        {"string length", 504, 1001,
         ResourceBytes().u32(1).u32(0).u32(1).u32(1).u16(0xFFFF).text("key and more").bytes(),
         "resource type 504 ID 1001, byte 18: key needs 65535 bytes"},
        {"key length", 107, 1200, ResourceBytes().u16(1).u32(0x20501).u8(40).text("short").bytes(),
         "resource type 107 ID 1200, byte 7: key needs 40 bytes"},
        {"bytes after the end", 527, 1, ResourceBytes().u32(0).u8(0).bytes(),
         "byte 4: 1 bytes after the end"},
        {"locale entries", 503, 1000, ResourceBytes().u32(504).u32(2).u16(0xFFFE).u16(0xFE).u32(1001).bytes(),
         "resource type 503 ID 1000, byte 4: entry count 2 runs past the end"},
        {"empty", 530, 1, {}, "resource type 530 ID 1, byte 0: host class ID needs 4 bytes, 0 left"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto error = checkHostResource(test.type, test.bytes, test.id);
        // Stops here when the bytes were accepted, since the next line reads the message.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(test.message), std::string::npos) << *error;
    }
}

// Thousands of randomly damaged copies of real plug-ins' resources: every one is
// read or refused with a message, none crashes or hangs the reader.
TEST(ResourceReaders, DamagedResourcesOfTheSampleAreReadOrRefused) {
    // Holds its own copy of the bytes, because the module they come from is unloaded before the
    // damage rounds start.
    struct Blob {
        std::uint16_t type;
        std::uint32_t id;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Blob> blobs;
    // An ASSERT inside this lambda leaves only the lambda, not the test; the check after the calls
    // is what stops the test.
    const auto collect = [&](const wchar_t* file, std::initializer_list<std::pair<int, int>> resources) {
        wchar_t exe[MAX_PATH];
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        // Found from the program's own path, so the current directory does not matter.
        const auto sample = std::filesystem::path(exe).parent_path() / L"Plug-Ins" / file;
        // Mapped as data: no code of the plug-in runs and its imports are not resolved.
        HMODULE module = LoadLibraryExW(sample.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        for (const auto& [type, id] : resources) {
            // The Windows call takes the ID first and the type second, the reverse of the pairs in
            // the list.
            HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
            ASSERT_NE(found, nullptr) << type;
            const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
            blobs.push_back({static_cast<std::uint16_t>(type), static_cast<std::uint32_t>(id),
                             std::vector<std::uint8_t>(data, data + SizeofResource(module, found))});
            // The undamaged bytes must be accepted, or a refusal in the rounds below would say
            // nothing about the damage.
            EXPECT_FALSE(checkHostResource(blobs.back().type, blobs.back().bytes, blobs.back().id)) << type;
        }
        FreeLibrary(module);
    };
    collect(L"SampleShell.dll",
            {{119, 1}, {518, 128}, {529, 1}, {527, 1}, {107, 1200}, {503, 1000}, {504, 1001}});
    collect(L"ViewSample.dll", {{501, 2001}, {501, 2002}, {502, 128}, {510, 33}});
    // Without this stop a failed load could leave the list empty, and the rounds would then divide
    // by zero when picking a blob.
    ASSERT_FALSE(HasFatalFailure());

    // A fixed seed, so that a failing round can be repeated.
    std::mt19937 random(63);
    int refused = 0;
    const int kRounds = testing_support::testDepth(4000, 40000);
    for (int round = 0; round < kRounds; ++round) {
        const Blob& blob = blobs[random() % blobs.size()];
        std::vector<std::uint8_t> damaged = blob.bytes;
        switch (random() % 4) {
        case 0:
            // The XOR value lies between 1 and 255, so the byte is sure to change.
            damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
            break;
        case 1:
            // The new size is at least one byte shorter and may be 0.
            damaged.resize(random() % damaged.size());
            break;
        case 2:
            // One extra byte shifts all that follows it, so later fields are read out of step.
            damaged.insert(damaged.begin() + random() % damaged.size(), static_cast<std::uint8_t>(random()));
            break;
        case 3:  // a count or length word made huge
            // The index is 3 or more, so the byte can be the top one of a little-endian 32-bit
            // word, which becomes at least 0xFF000000. Copies shorter than four bytes stay as they
            // are.
            if (damaged.size() >= 4) damaged[random() % (damaged.size() - 3) + 3] = 0xFF;
            break;
        }
        const auto error = checkHostResource(blob.type, damaged, blob.id);
        // Damage to a field that takes any value, such as a text byte, leaves a readable resource,
        // so acceptance is no failure.
        if (!error) continue;
        ++refused;
        ASSERT_NE(error->find("resource type " + std::to_string(blob.type) + " ID " +
                              std::to_string(blob.id) + ", byte "),
                  std::string::npos)
            << *error;
    }
    // Guards the test itself: if nearly all damaged copies were accepted, the message check above
    // would hardly have run.
    EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace lintel
