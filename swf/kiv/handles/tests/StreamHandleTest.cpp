/*
 * Tests the client's stream handles against a started test host. They run real memory and file
 * streams, and use test hooks to remove or replace host procedures, move the host's unregister
 * counter and inject stream failures. Three points run through the cases: the position after a
 * success or a failure, the error text that is raised, and who holds a reference to the container.
 * The last test runs random operations on several handles over the same bytes and compares them
 * with a plain string and one position per handle.
 */
#include "HandleTesting.h"
#include "kiv/kiv_rov.h"
#include "kiv/kiv_streams.h"
#include "kivhandles/GraphicsHandles.h"
#include "kivhandles/HostOperations.h"
#include "kivhandles/Streams.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using KIV_T_MT::CKIVError;
using KIV_T_MT::CKIVPositionableStream;
using kivclient::KIVStreamFactoryRows;

class StreamHandleTest : public handle_testing::StartedClientTest {
protected:
    // Reads from the current position, so callers seek or rewind first, and leaves the stream at
    // its end. A short read does not stop the loop, only a count of 0 does: 1000 bytes arrive as
    // fifteen chunks of 64, one of 40, then 0.
    static std::string readAll(const CKIVPositionableStream& stream) {
        std::string bytes;
        char chunk[64];
        while (KIVInt32 count = stream.Read(chunk, sizeof chunk)) bytes.append(chunk, count);
        return bytes;
    }
    static void write(const CKIVPositionableStream& stream, const std::string& bytes) {
        stream.Write(bytes.data(), static_cast<KIVInt32>(bytes.size()));
    }
    static KIVContainer newFileStream(const std::wstring& path, KIVInt32 mode) {
        auto* factory = KIV_T_MT::BindKIVStreamFactoryInterface();
        KIVContainer stream = nullptr;
        KIV_T_MT::Check(
            factory->proc<KIVStreamFactoryRows::NewPositionableFileStream>()(&stream, path.c_str(), mode));
        return stream;
    }
    // Takes over the creation reference. The local reference is released on return, or when the
    // constructor throws, so the returned stream lives on the reference it holds itself.
    static CKIVPositionableStream adoptStream(KIVContainer stream) {
        const KIV_T_MT::KIVContainerRef held = KIV_T_MT::KIVContainerRef::adopt(stream);
        return CKIVPositionableStream(held.get());
    }
};

using handle_testing::raisedText;

TEST_F(StreamHandleTest, MemoryStreamWritesReadsMarksAndSeeks) {
    const CKIVPositionableStream stream = CKIVPositionableStream::CreateMemoryStream();
    write(stream, "hello world");
    EXPECT_EQ(stream.Mark(), 11);
    char buffer[16] = {};
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0) << "a read at the end moves nothing and raises nothing";
    // Mode 2 counts from the end: 11 - 5 = 6, where "world" starts.
    stream.Seek(-5, 2);
    EXPECT_EQ(readAll(stream), "world");
    stream.Rewind();
    EXPECT_EQ(stream.Read(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // Mode 1 counts from the current position: 5 + 1 = 6. The write then replaces the "w" there
    // instead of inserting before it.
    stream.Seek(1, 1);
    write(stream, "W");
    stream.Seek(0, 0);
    EXPECT_EQ(readAll(stream), "hello World");
}

TEST_F(StreamHandleTest, RefusedSeeksLeaveThePosition) {
    const CKIVPositionableStream stream = CKIVPositionableStream::CreateMemoryStream();
    write(stream, "abc");
    stream.Seek(1, 0);
    // All run from position 1 in a stream of 3 bytes. The first three aim at 4 (0 + 4, 1 + 3, 3 +
    // 1), one past the end, and the fourth at 1 - 2 = -1. The last two have a harmless offset, so
    // only the mode can be refused.
    const struct {
        KIVInt32 position, mode;
        const char* text;
    } cases[] = {
        {4, 0, "out of range"},  {3, 1, "out of range"},     {1, 2, "out of range"},
        {-2, 1, "out of range"}, {0, 3, "invalid argument"}, {0, -1, "invalid argument"},
    };
    for (const auto& [position, mode, text] : cases) {
        EXPECT_EQ(raisedText([&] { stream.Seek(position, mode); }), text) << position << " mode " << mode;
        EXPECT_EQ(stream.Mark(), 1);
    }
    stream.Seek(3, 0);
    EXPECT_EQ(stream.Mark(), 3) << "the end itself is a position";
}

TEST_F(StreamHandleTest, IndependentCopiesShareBytesNotPositions) {
    const CKIVPositionableStream stream = CKIVPositionableStream::CreateMemoryStream();
    write(stream, "shared");
    const CKIVPositionableStream copy = stream.CreateIndependentlyPositionableStream();
    EXPECT_EQ(copy.Mark(), 0);
    EXPECT_EQ(readAll(copy), "shared");
    EXPECT_EQ(stream.Mark(), 6);
    // Both handles stand at 6, the old end. The write moves only the first one, so the copy finds
    // the new byte as its next read.
    write(stream, "!");
    EXPECT_EQ(readAll(copy), "!");
    const KIV_T_MT::CKIVRewindableStream rewindable = stream.CreateIndependentlyRewindableStream();
    char buffer[8];
    EXPECT_EQ(rewindable.Read(buffer, sizeof buffer), 7);
}

TEST_F(StreamHandleTest, FileStreamsWriteRealFiles) {
    testing_support::TempDir folder(L"kivstream");
    const std::wstring path = folder / L"stream.bin";
    std::string bytes(3000, '\0');
    // As 7 is odd, the values run through all 256 byte values before repeating, so a stream that
    // altered zeros or line ends would be noticed.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    {
        // The inner scope destroys the writing stream before the file is read back. Mode 2 creates
        // the file here, while mode 1 below needs an existing one.
        const CKIVPositionableStream stream = adoptStream(newFileStream(path, 2));
        write(stream, bytes);
        stream.Seek(2, 0);
        write(stream, "XY");
    }
    bytes.replace(2, 2, "XY");
    EXPECT_EQ(testing_support::readFileBytes(path), bytes);

    const CKIVPositionableStream reader = adoptStream(newFileStream(path, 1));
    // 3000 - 1000 = 2000, so exactly the last 1000 bytes remain to be read.
    reader.Seek(-1000, 2);
    EXPECT_EQ(readAll(reader), bytes.substr(2000));
    EXPECT_EQ(raisedText([&] { write(reader, "no"); }), "stream failure")
        << "a read-only file refuses writes";
    EXPECT_EQ(raisedText([&] { newFileStream(folder / L"missing.bin", 1); }), "stream failure");
    EXPECT_EQ(raisedText([&] { newFileStream(path, 4); }), "invalid argument");
}

TEST_F(StreamHandleTest, WrappingWhatIsNoStreamRaisesInvalidContainer) {
    EXPECT_EQ(raisedText([] { CKIVPositionableStream stream(nullptr); }), "invalid container");
    // A genuine container that is not a stream, so the refusal comes from what it lacks and not
    // from a null handle.
    const KIV_T_MT::KIVContainerRef colorSpace =
        KIV_T_MT::KIVContainerRef::adopt(KIV_T_MT::NewROVBaseColorSpace(kROVFamilyRGB, false));
    EXPECT_EQ(raisedText([&] { CKIVPositionableStream stream(colorSpace.get()); }), "invalid container");
    EXPECT_EQ(kiv_testing::referenceCount(colorSpace.get()), 1) << "the refused handle keeps no reference";

    const KIV_T_MT::KIVContainerRef memory = KIV_T_MT::KIVContainerRef::adopt(KIV_T_MT::NewKIVMemoryStream());
    // With the seek row gone the positionable layer can't bind, though the container is a real
    // stream. The rewindable layer does without that row, and the count of 2 is the local
    // reference plus the wrapper's own.
    KIVHost_Test_RemoveRow("KIVPositionableStreamInterface", "KIVPositionableStreamSeekProc");
    EXPECT_EQ(raisedText([&] { CKIVPositionableStream stream(memory.get()); }), "invalid container");
    KIV_T_MT::CKIVRewindableStream rewindable(memory.get());
    EXPECT_EQ(kiv_testing::referenceCount(memory.get()), 2) << "the lower layers still bind";
}

TEST_F(StreamHandleTest, TheFactoryRebindsAfterTheCounterMoves) {
    EXPECT_TRUE(KIV_T_MT::EnsureKIVStreamFactoryInterface());
    const int acquired = KIVHost_Test_AcquireCount("KIVStreamFactoryInterface");
    EXPECT_TRUE(KIV_T_MT::EnsureKIVStreamFactoryInterface());
    EXPECT_EQ(KIVHost_Test_AcquireCount("KIVStreamFactoryInterface"), acquired);
    // The moved counter makes the bound table stale, so the next call binds again. Binding asks
    // the host once per row, which adds 6 here, whereas the repeated call above asked nothing.
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_TRUE(KIV_T_MT::EnsureKIVStreamFactoryInterface());
    EXPECT_EQ(KIVHost_Test_AcquireCount("KIVStreamFactoryInterface"), acquired + 6);
}

TEST_F(StreamHandleTest, AStreamFailingAfterNBytesRaisesTheHostsError) {
    const CKIVPositionableStream stream = CKIVPositionableStream::CreateMemoryStream();
    write(stream, "0123456789");
    stream.Rewind();
    // The budget is 4 bytes. Reading 3 leaves 1, so a read of 2 is refused whole and costs
    // nothing; the read of 1 then uses up the budget and the write fails.
    KIVHost_Test_FailStreamAfter(stream.get(), 4);
    char buffer[8];
    EXPECT_EQ(stream.Read(buffer, 3), 3);
    EXPECT_EQ(raisedText([&] { stream.Read(buffer, 2); }), "stream failure");
    EXPECT_EQ(stream.Mark(), 3) << "a failed read moves nothing";
    EXPECT_EQ(stream.Read(buffer, 1), 1);
    EXPECT_EQ(raisedText([&] { write(stream, "x"); }), "stream failure");
}

// Leaves the buffer alone and succeeds with a count that matches neither the 10 bytes asked for
// nor the empty stream.
KIVErr KIV_CALL readStoringSeven(KIVContainer, KIVInt32* count, void*, KIVInt32) {
    *count = 7;
    return nullptr;
}

// Stores a count as well as answering an error, to show that the error wins. The new handle passes
// to the caller, which must release it.
KIVErr KIV_CALL readFailing(KIVContainer, KIVInt32* count, void*, KIVInt32) {
    *count = 3;
    return kivclient::ErrorProcs<KIV_T_MT::Policy>::newError("disk gone", "TestHost");
}

TEST_F(StreamHandleTest, ReadAnswersTheCountTheHostStoredOrRaisesItsError) {
    const CKIVPositionableStream stream = CKIVPositionableStream::CreateMemoryStream();
    auto registerProc =
        reinterpret_cast<KIVRegisterProcAddress>(acquire()("KIV", "", "KIVRegisterProcAddress"));
    char buffer[10];
    registerProc("KIVSimpleStreamInterface", "Read", "KIVSimpleStreamReadProc",
                 reinterpret_cast<void*>(&readStoringSeven));
    // Moving the counter and building a new wrapper makes the read go through the procedure just
    // registered.
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_EQ(CKIVPositionableStream(stream.get()).Read(buffer, sizeof buffer), 7);
    registerProc("KIVSimpleStreamInterface", "Read", "KIVSimpleStreamReadProc",
                 reinterpret_cast<void*>(&readFailing));
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_EQ(raisedText([&] { CKIVPositionableStream(stream.get()).Read(buffer, sizeof buffer); }),
              "disk gone");
}

// Thousands of stream operations against an in-memory model, failures
// injected: contents and every position must agree after each step.
TEST_F(StreamHandleTest, RandomOperationsAgreeWithAModel) {
    // What the model knows of one handle; the bytes are shared by all of them. The budget is how
    // many bytes may still move before the injected failure, and -1 means no limit.
    struct ModelStream {
        std::unique_ptr<CKIVPositionableStream> handle;
        KIVInt32 position = 0;
        KIVInt32 budget = -1;
    };
    std::string bytes;
    std::vector<ModelStream> streams;
    streams.push_back(
        {std::make_unique<CKIVPositionableStream>(CKIVPositionableStream::CreateMemoryStream())});
    // The fixed seed repeats the same run, so a reported step number can be reached again.
    std::mt19937 random(20261214);
    const auto pick = [&](int n) { return static_cast<int>(random() % n); };
    const auto size = [&] { return static_cast<KIVInt32>(bytes.size()); };
    int failures = 0, refusals = 0;

    const int kSteps = testing_support::testDepth(3000, 30000);
    for (int step = 0; step < kSteps; ++step) {
        ModelStream& s = streams[pick(static_cast<int>(streams.size()))];
        const CKIVPositionableStream& h = *s.handle;
        // Predicts whether the host will allow a transfer. A refused one leaves the budget
        // untouched, and a transfer of 0 bytes passes even with a budget of 0.
        const auto spend = [&](KIVInt32 count) {
            if (s.budget >= 0 && count > s.budget) return false;
            if (s.budget >= 0) s.budget -= count;
            return true;
        };
        switch (pick(8)) {
        case 0: {
            std::string data(pick(40), '\0');
            for (char& c : data) c = static_cast<char>(random());
            if (!spend(static_cast<KIVInt32>(data.size()))) {
                ++failures;
                EXPECT_EQ(raisedText([&] { write(h, data); }), "stream failure");
                break;
            }
            write(h, data);
            // Overwrites what overlaps and appends the rest: with 10 bytes, position 8 and 5 new
            // ones, 2 are replaced and the size becomes 13. The subtraction can't wrap, because
            // the bytes never shrink and no position passes their end.
            bytes.replace(s.position, std::min(data.size(), bytes.size() - s.position), data);
            s.position += static_cast<KIVInt32>(data.size());
            break;
        }
        case 1: {
            const KIVInt32 wanted = pick(50);
            const KIVInt32 moved = std::min(wanted, size() - s.position);
            std::string data(wanted, '\0');
            // Charges what will move, not what was asked for, so a read at the end succeeds on an
            // exhausted budget.
            if (!spend(moved)) {
                ++failures;
                EXPECT_EQ(raisedText([&] { h.Read(data.data(), wanted); }), "stream failure");
                break;
            }
            ASSERT_EQ(h.Read(data.data(), wanted), moved) << "step " << step;
            EXPECT_EQ(data.substr(0, moved), bytes.substr(s.position, moved)) << "step " << step;
            s.position += moved;
            break;
        }
        case 2: {
            const KIVInt32 mode = pick(3);
            // Spreads targets a little past both ends. With 20 bytes, modes 0 and 2 aim at -5 to
            // 24, and mode 1 adds the current position to that range.
            const KIVInt32 offset = pick(size() + 10) - 5 - (mode == 2 ? size() : 0);
            const long long target = offset + (mode == 0 ? 0 : mode == 1 ? s.position : size());
            if (target < 0 || target > size()) {
                ++refusals;
                EXPECT_EQ(raisedText([&] { h.Seek(offset, mode); }), "out of range");
                break;
            }
            h.Seek(offset, mode);
            s.position = static_cast<KIVInt32>(target);
            break;
        }
        case 3:
            h.Rewind();
            s.position = 0;
            break;
        case 4:
            // A copy starts at position 0 without a budget, whatever its source has. At five
            // handles one of indices 1 to 4 goes, so the first always stays for the probe below.
            // Either change can leave s dangling, so nothing may use it afterwards.
            if (streams.size() < 5)
                streams.push_back(
                    {std::make_unique<CKIVPositionableStream>(h.CreateIndependentlyPositionableStream())});
            else
                streams.erase(streams.begin() + 1 + pick(4));
            break;
        case 5:
            s.budget = pick(3) == 0 ? -1 : pick(30);
            KIVHost_Test_FailStreamAfter(h.get(), s.budget);
            break;
        default:
            break;
        }
        // Checks every handle, since an operation on one must not move the others.
        for (const ModelStream& each : streams)
            ASSERT_EQ(each.handle->Mark(), each.position) << "step " << step;
        // Reading through a fresh copy shows the whole contents without moving a tracked position
        // or spending a budget.
        const CKIVPositionableStream probe = streams[0].handle->CreateIndependentlyPositionableStream();
        ASSERT_EQ(readAll(probe), bytes) << "step " << step;
    }
    // Guards against a run that passes without ever reaching a failure or a refused seek.
    EXPECT_GT(failures, 0);
    EXPECT_GT(refusals, 0);
    EXPECT_GT(bytes.size(), 0u);
}

}  // namespace
