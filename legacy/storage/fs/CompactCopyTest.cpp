/*
 * Tests the compacting save through the public calls, from a session that holds both saved tables
 * and later changes. A snapshot of the keys taken before the copy is compared with one taken after
 * it, on the copy or, when the copy fails, on the source. A Python script checks the file's bytes
 * without using the library's own types. Failures are provoked by a refusing callback and by a
 * replacement file manager with little room.
 */
#include "brkfs/FSApi.h"
#include "brkvm/BRKVM32CJK.h"
#include "brkvm/FileSystemProcs.h"
#include "brkvm/VMError.h"
#include "support/Python.h"
#include "testing/SmallDisk.h"
#include "testing/TableFileTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace brkfs::test_files {
namespace {

namespace fs = std::filesystem;
using brkvm::VMError;

// A session with two saved tables and changes since the save: records added
// to one table and a table made anew.
class CompactCopy : public TableFileTest {
protected:
    // Leaves three tables: number 0 with 700 saved keys from 0 and 30 unsaved ones from 9000,
    // number 1 with 40 from 5000, and number 2, wholly unsaved, with 7000 to 7002. A copy that
    // took only the saved version would lose 33 records.
    void fill() {
        create();
        makeFilledTable(kRidClass, 700, 0);
        makeFilledTable(kPlainClass, 40, 5000);
        ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
        FSTable* table = checkOut(0);
        append(table, 30, 9000);
        FSCheckIn(table);
        makeFilledTable(kPlainClass, 3, 7000);
    }

    // Keyed by table number, so a comparison also catches a table that is missing, extra or
    // renumbered. Each table is checked in again before the next.
    std::map<uint16_t, std::vector<uint32_t>> snapshot() {
        std::map<uint16_t, std::vector<uint32_t>> out;
        for (uint16_t tid = 0; tid < FSTableCount(context); ++tid) {
            FSTable* table = checkOut(tid, 0);
            out[tid] = keys(table);
            FSCheckIn(table);
        }
        return out;
    }

    // Opens the saved version, so whatever was not saved before the close would be missing from a
    // later snapshot.
    void reopen(const fs::path& path) {
        ASSERT_EQ(FSFileClose(context, 1), 0);
        context = nullptr;
        _FILESPEC spec = plainSpec(path);
        uint16_t root = 0;
        ASSERT_EQ(FSFileOpen(&spec, kFSOpenSaved, kFSCopyWhenReadOnly, &app, &context, &root), 0);
    }
};

// An outside reader walks the copy from its saved root: the class
// descriptors at 192, every chunk on a 64-byte boundary and behind its
// children, nothing past the end of space.
void expectCompactLayout(const fs::path& path) {
    // The script reads little-endian fields at fixed offsets. A record is 10 bytes, a directory
    // entry 16 with its in-use bit in byte 10, and a descriptor 14 with the record size at byte 4.
    // With three descriptors the table ends at 234, so the first chunk can start no earlier than
    // 256. At least four chunks are expected: the directory and one for each table of the fixture.
    const auto check = testing_support::runPython(R"(import struct, sys
d = open(sys.argv[1], 'rb').read()
end, saved = struct.unpack_from('<II', d, 22)
assert end == saved == len(d), (end, saved, len(d))
assert struct.unpack_from('<H', d, 16)[0] == 5
assert struct.unpack_from('<I', d, 86)[0] == 192 and struct.unpack_from('<HI', d, 102) == (0, 0)
classes = d[42]
sizes = [struct.unpack_from('<H', d, 192 + 14 * i + 4)[0] for i in range(classes)]
chunks = 0
def walk(at):
    global chunks
    flags, cls, count, offset, cache = struct.unpack_from('<BBHIH', d, at)
    if count == 0:
        return 0
    assert offset % 64 == 0 and offset >= 192 + 14 * classes, offset
    step = 16 if cls == 0 else 10 if cls == 1 else sizes[cls]
    assert offset + count * step <= end
    chunks += 1
    if cls <= 1:
        for i in range(count):
            entry = offset + i * step
            if cls == 0 and not d[entry + 10] & 1:
                continue
            child = walk(entry)
            assert child < offset, (child, offset)
    return offset
walk(44)
assert chunks >= 4, chunks
print('ok')
)",
                                                  {testing_support::hostPath(path)});
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_F(CompactCopy, CopyHoldsEveryRecordAndNoMoreThanItsSizeSaid) {
    fill();
    const auto before = snapshot();
    uint32_t size = 0;
    // Asked before the copy, because afterwards the context describes the new file.
    ASSERT_EQ(FSCompSize(context, &size), 0);
    const fs::path target = document(L"copy.dat");
    _FILESPEC spec = plainSpec(target);
    ASSERT_EQ(FSSaveAs(context, &spec), 0);
    // The context must have moved to the copy, which counts as saved but not committed.
    EXPECT_TRUE(fs::equivalent(FSFileSpec(context)->path, target));
    EXPECT_LE(fs::file_size(target), size);
    expectCompactLayout(target);
    EXPECT_EQ(FSSaved(context), 1);
    EXPECT_EQ(FSCommitted(context), 0);
    EXPECT_EQ(snapshot(), before);
    // The session goes on in the copy.
    makeFilledTable(kRidClass, 2, 42);
    ASSERT_EQ(FSISaveCommit(context, 1, 0), 0);
    reopen(target);
    auto after = before;
    // Numbers run from 0 without gaps, so the new table's number is the old count: after tables 0
    // to 2 it is 3, with keys 42 and 43.
    after[static_cast<uint16_t>(after.size())] = {42, 43};
    EXPECT_EQ(snapshot(), after);
    // The file FSCreate made had no name, so it went with the session.
    EXPECT_EQ(leftInTemp(), 0u);
}

TEST_F(CompactCopy, SavingOntoItsOwnNameGoesThroughATemporaryFile) {
    fill();
    saveAndReopen(L"own.dat");
    const fs::path own = document(L"own.dat");
    // Made after the save, so this table reaches the file only through the copy.
    makeFilledTable(kPlainClass, 5, 300);
    const auto before = snapshot();
    _FILESPEC spec = plainSpec(own);
    ASSERT_EQ(FSSaveAs(context, &spec), 0);
    EXPECT_TRUE(fs::equivalent(FSFileSpec(context)->path, own));
    expectCompactLayout(own);
    // The reopened file shows that the temporary copy really took the name, along with the unsaved
    // table.
    reopen(own);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(leftInTemp(), 0u);
}

// One callback as it was heard: either the two paths of the opening call or the numbers of a
// progress report.
struct Call {
    std::string source;  // empty for a progress report
    std::string target;
    uint32_t phase = 0;
    uint32_t userValue = 0;
    uint32_t bytes = 0;
};

// The members are static because the callback is a plain function with no object behind it. They
// outlive a test, so each test that uses them clears the calls and sets the answer first.
struct Recorder {
    static inline std::vector<Call> calls;
    static inline uint16_t answer = 0;

    static uint16_t FSAPI procedure(_FILESPEC* source, void* second) {
        // A source spec means that second is the target's spec; otherwise it is a progress record.
        // Only the opening call gets the prepared answer.
        if (source) {
            calls.push_back({source->path, static_cast<_FILESPEC*>(second)->path});
            return answer;
        }
        const auto* progress = static_cast<FSSaveProgress*>(second);
        calls.push_back({"", "", progress->phase, progress->userValue, progress->bytes});
        return 0;
    }
};

TEST_F(CompactCopy, ProcedureHearsTheFilesFirstThenTheProgressPhases) {
    fill();
    Recorder::calls.clear();
    Recorder::answer = 0;
    const std::string source = FSFileSpec(context)->path;
    uint32_t size = 0;
    ASSERT_EQ(FSCompSize(context, &size), 0);
    const fs::path target = document(L"copy.dat");
    _FILESPEC spec = plainSpec(target);
    ASSERT_EQ(FSSaveAsExt(&Recorder::procedure, 77, context, &spec), 0);

    const auto& calls = Recorder::calls;
    // Files, start and end make three calls, so four means that at least one write was reported.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].source, source);
    EXPECT_EQ(calls[0].target, target.string());
    EXPECT_EQ(calls[1].phase, kFSSaveStarted);
    EXPECT_EQ(calls[1].bytes, size);
    uint32_t written = 0;
    // The first two calls and the last are checked on their own; those between must be writes, and
    // together they may not exceed the announced size.
    for (size_t i = 2; i + 1 < calls.size(); ++i) {
        EXPECT_EQ(calls[i].phase, kFSSaveWrote) << i;
        written += calls[i].bytes;
    }
    EXPECT_GT(written, 192u);
    EXPECT_LE(written, size);
    EXPECT_EQ(calls.back().phase, kFSSaveEnded);
    EXPECT_EQ(calls.back().bytes, size);
    // Starts at 1 because the opening call carries no user value.
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_EQ(calls[i].userValue, 77u) << i;
}

TEST_F(CompactCopy, ARefusalOfTheProcedureDeletesTheTargetAndKeepsTheSession) {
    fill();
    const auto before = snapshot();
    const std::string source = FSFileSpec(context)->path;
    Recorder::calls.clear();
    Recorder::answer = 0x1234;
    const fs::path target = document(L"copy.dat");
    _FILESPEC spec = plainSpec(target);
    // The procedure's own code must come back unchanged. The target already exists when it is
    // asked, so the refusal has to delete it.
    EXPECT_EQ(FSSaveAsExt(&Recorder::procedure, 0, context, &spec), 0x1234);
    Recorder::answer = 0;
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(FSFileSpec(context)->path, source);
    EXPECT_EQ(snapshot(), before);
    ASSERT_FALSE(Recorder::calls.empty());
    EXPECT_EQ(Recorder::calls.back().phase, kFSSaveEnded);
}

TEST_F(CompactCopy, ArgumentsAreChecked) {
    // Starts nonzero so that the test can see the failing call clear it.
    uint32_t size = 9;
    _FILESPEC spec = plainSpec(document(L"copy.dat"));
    EXPECT_EQ(FSCompSize(nullptr, &size), toCode(FSError::BadContext));
    EXPECT_EQ(size, 0u);
    fill();
    EXPECT_EQ(FSCompSize(context, nullptr), toCode(FSError::BadArgument));
    EXPECT_EQ(FSSaveAs(nullptr, &spec), toCode(FSError::BadArgument));
    EXPECT_EQ(FSSaveAs(context, nullptr), toCode(FSError::BadArgument));
    // A context whose header lacks the right mark must be told apart from a null one, which counts
    // as a bad argument here.
    FSContext bogus;
    bogus.header.mark = 0;
    EXPECT_EQ(FSSaveAs(&bogus, &spec), toCode(FSError::BadContext));
}

TEST_F(CompactCopy, AFullDiskDeletesTheTargetAndLeavesTheSessionOnTheSource) {
    int16_t type = 0;
    ASSERT_EQ(FMInstall(&SmallDisk::kProcs, &type), 0);
    fill();
    const auto before = snapshot();
    const std::string source = FSFileSpec(context)->path;
    uint32_t size = 0;
    ASSERT_EQ(FSCompSize(context, &size), 0);
    // With half the room, setting the target's size fails and that code is passed on. With full
    // room but a budget of 1000 bytes, the failure comes while chunks are written, where errors
    // are reported as ChunkReadFailed.
    const struct {
        const char* name;
        uint32_t room;
        uint32_t writeBudget;
        uint16_t code;
    } kCases[] = {
        {"no room for the copy's size", size / 2, 0xFFFFFFFF, toCode(VMError::DiskFull)},
        {"full while writing the chunks", size, 1000, toCode(FSError::ChunkReadFailed)},
    };
    // Both cases run on the same session, so the second also shows that the first left it usable.
    for (const auto& full : kCases) {
        SCOPED_TRACE(full.name);
        SmallDisk::room = full.room;
        SmallDisk::writeBudget = full.writeBudget;
        _FILESPEC spec{};
        // The type sends the target's calls to the small disk, while the source stays on the
        // ordinary one.
        spec.type = static_cast<uint16_t>(type);
        std::strcpy(spec.path, "copy");
        EXPECT_EQ(FSSaveAs(context, &spec), full.code);
        EXPECT_FALSE(SmallDisk::exists);
        EXPECT_EQ(FSFileSpec(context)->path, source);
        EXPECT_EQ(snapshot(), before);
    }
    // After two failed copies the session must still be able to save to its source.
    EXPECT_EQ(FSISaveCommit(context, 1, 0), 0);
    EXPECT_EQ(FMUninstall(type), 0);
}

}  // namespace
}  // namespace brkfs::test_files
