// Damaged copies of the kitchen-sink file imported through `brivane import`,
// with the module and its reader server in their own processes, as a user
// meets them: damage in the compound file's header, directory and directory
// entries, in the storage's chunks and in the pictures of the object pool,
// and copies cut short. The host never dies; each import ends with a whole
// dump, whether it read everything, declined a damaged compound file
// ("can-read: 0"), opened nothing ("error-code 10001") or read what it could
// through a server ("error-code 10002"); and no working copy is left behind.
#include "KitchenSink.h"
#include "ScanRounds.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "testing/DirectoryEntries.h"
#include "testing/ReaderTestFiles.h"
#include "tscompound/CompoundLayout.h"
#include "tsmodule/ImportSampleText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <regex>
#include <string>

namespace {

using testing_support::programBeside;

namespace layout = tscompound::layout;

// About four seconds a copy under emulation (a host process and its server):
// the suite stays well under a minute, and each kind of damage comes up;
// TSMOD_SCAN_ROUNDS asks for more.
constexpr uint32_t kCopies = 6;
constexpr size_t kHeaderBytes = 512;

enum class Damage { Header, Directory, Entries, Chunks, Pictures, CutShort, Kinds };

const char* nameOf(Damage damage) {
    static const char* const names[] = {"header", "directory", "entries", "chunks", "pictures", "cut short"};
    return names[static_cast<int>(damage)];
}

uint32_t u32At(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Where a picture of the pool starts: the first PNG or JPEG signature.
size_t firstPicture(const std::string& bytes) {
    const size_t png = bytes.find("\x89PNG", kHeaderBytes);
    const size_t jpeg = bytes.find("\xFF\xD8\xFF", kHeaderBytes);
    return std::min(png, jpeg);
}

// A few scattered bytes in the range: runs of garbage over the compound
// file's own tables can send the platform's structured storage into a loop
// no caller can stop, so only the pictures get a run.
void scatter(std::string& bytes, size_t from, size_t to, std::mt19937& random) {
    for (uint32_t n = 1 + random() % 4; n > 0; --n)
        bytes[from + random() % (to - from)] = static_cast<char>(random());
}

std::string damagedCopy(const std::string& original, Damage damage, std::mt19937& random) {
    std::string bytes = original;
    const uint32_t sectorShift = static_cast<uint8_t>(bytes[30]);
    const size_t sector = size_t{1} << sectorShift;
    switch (damage) {
    case Damage::Header:
        scatter(bytes, 0, kHeaderBytes, random);
        break;
    case Damage::Directory: {
        // A directory sector past the end is damage the header already has.
        const size_t directory = std::min((size_t{u32At(bytes, 48)} + 1) * sector, bytes.size() - 1);
        scatter(bytes, directory, std::min(directory + sector, bytes.size()), random);
        break;
    }
    case Damage::Entries:
        compound_testing::damageDirectoryEntry(bytes, random);
        break;
    case Damage::Chunks:
        scatter(bytes, kHeaderBytes, bytes.size(), random);
        break;
    case Damage::Pictures: {
        const size_t picture = firstPicture(bytes);
        const size_t at = picture + random() % 256;
        for (size_t i = 0, run = 1 + random() % 32; i < run && at + i < bytes.size(); ++i)
            bytes[at + i] = static_cast<char>(random());
        break;
    }
    default:
        bytes.resize(random() % bytes.size());
    }
    return bytes;
}

// Every "! error-code" line of the dump names one of the module's own codes.
bool onlyTheModulesCodes(const std::string& dump) {
    static const std::regex code("! error-code (\\d+)");
    for (std::sregex_iterator it(dump.begin(), dump.end(), code), end; it != end; ++it) {
        const std::string number = (*it)[1];
        if (number != "10001" && number != "10002" && number != "10050") return false;
    }
    return true;
}

TEST(KitchenSinkFileDamage, EveryDamagedCopyEndsWithAWholeDumpAndLeavesNothingBehind) {
    const testing_support::TempDir folder(L"file-damage");
    const std::string original = testing_support::readFileBytes(kitchen_sink::write(folder.path(), "7J"));
    ASSERT_NE(firstPicture(original), std::string::npos) << "the kitchen sink holds no picture to damage";
    // The working copies the readers make go here, and must be gone after
    // each import.
    const reader_testing::TempFolderScope workingCopies(folder / L"tmp");

    const auto document = folder / L"damaged.q65";
    const auto out = folder / L"dump.txt";
    const uint32_t first = kitchen_sink::scanFirstSeed();
    const uint32_t copies = kitchen_sink::scanRounds(kCopies);
    for (uint32_t seed = first; seed < first + copies; ++seed) {
        std::mt19937 random(seed);
        const auto damage = static_cast<Damage>(seed % static_cast<uint32_t>(Damage::Kinds));
        testing_support::writeFileBytes(document, damagedCopy(original, damage, random));
        std::filesystem::remove(out);
        const auto run = testing_support::runWindowsProgram(
            programBeside(L"brivane.exe"),
            L"import --out \"" + out.wstring() + L"\" \"" + document.wstring() + L"\"", folder.path());
        const std::string what = "seed " + std::to_string(seed) + " (" + nameOf(damage) + ")";
        if (run.exitCode == 1 && run.output.find("brivane import: cannot read ") != std::string::npos) {
            // A copy cut to nothing the host reads: a clean error, and no dump.
            EXPECT_FALSE(std::filesystem::exists(out)) << what;
            continue;
        }
        // A copy the module declined fails the command and says so; its dump is whole all the same.
        if (run.exitCode == 1) {
            EXPECT_NE(run.output.find("brivane import: the module did not read "), std::string::npos)
                << what << "\n"
                << run.output;
        } else {
            ASSERT_EQ(run.exitCode, 0u) << what << "\n" << run.output;
        }
        ASSERT_TRUE(std::filesystem::exists(out)) << what << "\n" << run.output;
        const std::string dump = testing_support::readFileBytes(out);
        // A dump the host finished: its trailer is there, to the last line.
        EXPECT_NE(dump.find("\nelements alive after unload: 0\nmemory blocks live after unload: 0\n"),
                  std::string::npos)
            << what << "\n"
            << dump;
        EXPECT_TRUE(dump.ends_with("\ncontract notes: none\n")) << what << "\n" << dump;
        // Read to its end, refused as a damaged compound file before any read, or not opened.
        EXPECT_TRUE(dump.find("\nend-read: ") != std::string::npos ||
                    dump.find("\ncan-read: 0\n") != std::string::npos ||
                    dump.find("error-code 10001") != std::string::npos)
            << what << "\n"
            << dump;
        EXPECT_TRUE(onlyTheModulesCodes(dump)) << what << "\n" << dump;
        EXPECT_EQ(workingCopies.fileCount(), 0u) << what;
        if (HasFatalFailure()) break;
    }
}

enum class Outcome { Refused, ReadWithoutPart, Read };

// The start of the presentation whose header is found through its words at 8
// and 12 (tsfixture's presentation-elsewhere): padding, 90 and 10.
const std::string kElsewhereHead = std::string(8, 'Z') + std::string("Z\0\0\0\x0A\0", 6);

struct Shape {
    const char* what;
    bool kitchenSink;  // else the sample
    std::function<bool(std::string&)> damage;
    Outcome outcome;
};

std::function<bool(std::string&)> entryWords(const std::wstring& name,
                                             std::vector<std::pair<size_t, uint32_t>> words) {
    return [=](std::string& bytes) {
        for (const auto& [field, value] : words)
            if (!compound_testing::setEntryWord(bytes, name, field, value)) return false;
        return true;
    };
}

// One byte of the entry: a stream made a storage, or a storage a stream.
std::function<bool(std::string&)> otherKind(const std::wstring& name) {
    return [=](std::string& bytes) { return compound_testing::switchEntryKind(bytes, name); };
}

// The root entry's size, which is the mini streams' holder's, less `bytes`.
std::function<bool(std::string&)> miniStreamShort(uint32_t bytes) {
    return [=](std::string& file) {
        const size_t root = compound_testing::directoryEntryAt(file, L"Root Entry");
        if (root == std::string::npos || u32At(file, root + layout::kSizeAt) < bytes) return false;
        return compound_testing::setEntryWord(file, L"Root Entry", layout::kSizeAt,
                                              u32At(file, root + layout::kSizeAt) - bytes);
    };
}

// brivane run on the document in the folder; its output with the line ends of this side.
testing_support::WindowsProgramResult brivane(const std::filesystem::path& folder,
                                              const std::wstring& arguments) {
    auto result = testing_support::runWindowsProgram(programBeside(L"brivane.exe"), arguments, folder);
    std::erase(result.output, '\r');
    return result;
}

// The shapes of damage users met in the documents `brivane demo` writes, each
// one field of the file changed: both commands end at once, refusing the
// document as damaged, or reading it without the damaged picture and saying
// so, or (the picture's own bytes damaged) reading it whole; and no working
// copy stays in the temporary folder.
TEST(KitchenSinkFileDamage, ShapesUsersMetEndTsreadAndImportCleanly) {
    const testing_support::TempDir folder(L"damage-shapes");
    std::filesystem::create_directories(folder / L"sample");
    const std::string kitchenSink = testing_support::readFileBytes(kitchen_sink::write(folder.path(), "7J"));
    const std::string sample = testing_support::readFileBytes(
        kitchen_sink::writeDescription(folder / L"sample", importSampleDescription()));
    const reader_testing::TempFolderScope workingCopies(folder / L"tmp");
    const Shape shapes[] = {
        {"sample, main stream size 0x7FFFFFFF", false,
         entryWords(L"Tessarine", {{layout::kSizeAt, 0x7FFFFFFF}}), Outcome::Refused},
        {"kitchen sink, first presentation's size 0x7FFFFFFF", true,
         entryWords(L"\x02OLEPres000", {{layout::kSizeAt, 0x7FFFFFFF}}), Outcome::ReadWithoutPart},
        {"kitchen sink, main stream's right sibling 0x7FFF", true,
         entryWords(L"Tessarine", {{layout::kRightSiblingAt, 0x7FFF}}), Outcome::Refused},
        {"sample, main stream's siblings the root and 0xFFFFFF00", false,
         entryWords(L"Tessarine", {{layout::kLeftSiblingAt, 0}, {layout::kRightSiblingAt, 0xFFFFFF00}}),
         Outcome::Refused},
        {"kitchen sink, presentation's word at 8 0xFFFFFFFF", true,
         [](std::string& bytes) {
             const size_t head = bytes.find(kElsewhereHead);
             if (head == std::string::npos) return false;
             std::memset(bytes.data() + head + 8, 0xFF, 4);
             return true;
         },
         Outcome::Read},
        // A part found of the other kind, as if it were missing: the reader
        // leaves out an object or an object's stream and says so, and refuses
        // a document without its pool or its list of hyperlinks.
        {"kitchen sink, the table object's contents a storage", true, otherKind(L"CONTENTS"),
         Outcome::ReadWithoutPart},
        {"kitchen sink, the table object a stream", true, otherKind(L"14"), Outcome::ReadWithoutPart},
        {"kitchen sink, a native stream a storage", true, otherKind(L"\x01OLE10Native"),
         Outcome::ReadWithoutPart},
        {"kitchen sink, a presentation a storage", true, otherKind(L"\x02OLEPres000"),
         Outcome::ReadWithoutPart},
        {"kitchen sink, the object pool a stream", true, otherKind(L"ObjectPool"), Outcome::Refused},
        {"kitchen sink, the hyperlinks' storage a stream", true, otherKind(L"HyperContent"),
         Outcome::Refused},
        {"kitchen sink, the hyperlink list a storage", true, otherKind(L"ObjectList"), Outcome::Refused},
        // The platform reads the mini streams' holder in whole mini sectors:
        // a sector cut short would read the stream in it short.
        {"kitchen sink, the mini streams' holder 63 bytes short", true, miniStreamShort(63),
         Outcome::Refused},
        {"kitchen sink, the mini streams' holder a mini sector short", true, miniStreamShort(64),
         Outcome::ReadWithoutPart},
    };
    const auto document = folder / L"damaged.q65";
    const auto dump = folder / L"dump.txt";
    for (const Shape& shape : shapes) {
        std::string bytes = shape.kitchenSink ? kitchenSink : sample;
        ASSERT_TRUE(shape.damage(bytes)) << shape.what;
        testing_support::writeFileBytes(document, bytes);
        const std::wstring quoted = L"\"" + document.wstring() + L"\"";
        std::filesystem::remove(dump);

        const auto read = brivane(folder.path(), L"tsread " + quoted);
        const auto imported = brivane(folder.path(), L"import --out \"" + dump.wstring() + L"\" " + quoted);
        const std::string text = testing_support::readFileBytes(dump);
        if (shape.outcome == Outcome::Refused) {
            EXPECT_EQ(read.exitCode, 1u) << shape.what << "\n" << read.output;
            EXPECT_NE(
                read.output.find("is not a legacy document the reader knows (its compound file is damaged: "),
                std::string::npos)
                << shape.what << "\n"
                << read.output;
            EXPECT_EQ(imported.exitCode, 1u) << shape.what << "\n" << imported.output;
            EXPECT_NE(imported.output.find("brivane import: the module did not read "), std::string::npos)
                << shape.what << "\n"
                << imported.output;
            EXPECT_NE(imported.output.find("; its compound file is damaged: "), std::string::npos)
                << shape.what << "\n"
                << imported.output;
        } else {
            EXPECT_EQ(read.exitCode, 0u) << shape.what << "\n" << read.output;
            EXPECT_EQ(imported.exitCode, 0u) << shape.what << "\n" << imported.output;
            EXPECT_NE(text.find("\nend-read: done\n"), std::string::npos) << shape.what << "\n" << text;
            EXPECT_NE(text.find("\nmemory blocks live after unload: 0\n"), std::string::npos) << shape.what;
            const bool leftOut = shape.outcome == Outcome::ReadWithoutPart;
            // The module's warning that it left a part out, and each command's word on which.
            EXPECT_EQ(text.find("\nwarnings: 1\n  10003\n") != std::string::npos, leftOut)
                << shape.what << "\n"
                << text;
            for (const auto* run : {&read, &imported})
                EXPECT_EQ(run->output.find(" is read without ObjectPool/") != std::string::npos, leftOut)
                    << shape.what << "\n"
                    << run->output;
        }
        EXPECT_EQ(workingCopies.fileCount(), 0u) << shape.what;
    }
}

}  // namespace
