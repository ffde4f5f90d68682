// The real server driven by a client written from the protocol's byte tables.
#include "testing/RawClient.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "testing/DirectoryEntries.h"
#include "testing/ReaderTestFiles.h"
#include "testing/ServerTestDocument.h"
#include "tscompound/CompoundLayout.h"
#include "tsipc/ChannelNames.h"
#include "tsreader/TSFileReader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace server_testing;
using testing_support::programBeside;
using testing_support::TempDir;

// A literal of its own, so a change to the status the server sends fails these tests.
constexpr uint32_t kRefused = 0x0FFFFFFF;

// Every test gets its own folder, document and server process. The folder scope is set up in the
// constructor, before SetUp starts the server.
class RawServer : public ::testing::Test {
protected:
    RawServer() : temp_(dir_ / L"tmp") {}

    void SetUp() override {
        // 70000 is the length of the byte stream in table 2, which the range tests count from.
        document_ = writeServerDocument(dir_, 70000);
        ASSERT_TRUE(client_.start(programBeside(L"TSReaderHost.exe")));
    }
    // Runs after every test, so each of them also checks that nothing was written past the shared
    // buffer.
    void TearDown() override { EXPECT_TRUE(client_.beyondBufferUntouched()); }

    // Returns 0 if no reply came. It uses EXPECT because ASSERT cannot be used in a function that
    // returns a value; callers that need a live handle assert it themselves.
    uint64_t openDocument() {
        const auto reply = client_.exchange(openRequest(document_.string()));
        EXPECT_TRUE(reply);
        if (!reply) return 0;
        EXPECT_EQ(get32(reply->data()), 0u);
        return get64(reply->data() + 4);
    }

    // For requests that must be answered. Without a reply the test is marked failed and a zeroed
    // buffer of full size comes back, so callers can still index into it; its status then reads as
    // 0.
    Bytes ask(const Bytes& request) {
        const auto reply = client_.exchange(request);
        EXPECT_TRUE(reply) << "no reply to request " << get32(request.data());
        return reply ? *reply : Bytes(kBufferBytes);
    }

    // The order matters: temp_ is built from dir_, and members are destroyed in reverse, so the
    // client goes first and the folder last.
    TempDir dir_{L"rawserver"};
    reader_testing::TempFolderScope temp_;
    std::filesystem::path document_;
    RawClient client_;
};

// The process id is appended in lower case and without padding: 0x1A2B becomes 1a2b. The client
// builds its names on its own, and they must agree with the shared ones.
TEST_F(RawServer, ChannelNamesEndInTheClientsProcessIdInHex) {
    const auto names = tsipc::channelNamesOf(0x1A2B);
    EXPECT_EQ(names.requestEvent, "663E89DC-9712-40e4-9CDB-B3BE855B6CC91a2b");
    EXPECT_EQ(names.replyEvent, "C7764963-1E50-4f24-91A4-A1BC5EBA27471a2b");
    EXPECT_EQ(names.mapping, "443FCC54-5B86-4525-B9C3-5C382D06C7901a2b");
    EXPECT_EQ(requestEventName(0x1A2B), names.requestEvent);
    EXPECT_EQ(replyEventName(0x1A2B), names.replyEvent);
    EXPECT_EQ(mappingName(0x1A2B), names.mapping);
}

TEST_F(RawServer, OpenOfTheEmptyPathIsTwelveBytesAndRefused) {
    const Bytes request = openRequest("");
    EXPECT_EQ(request.size(), 12u);
    const Bytes reply = ask(request);
    EXPECT_EQ(get32(reply.data()), kRefused);
    EXPECT_EQ(get64(reply.data() + 4), 0u);
}

// The expected record and RID are read from the same file by a reader in this process, which is
// closed before the server is asked.
TEST_F(RawServer, DocumentRequestsAreAnsweredAsTheRecordsLayThemOut) {
    const uint64_t handle = openDocument();
    ASSERT_NE(handle, 0u);
    ITSReader* local = GetTSFileReader(document_.string().c_str());
    ASSERT_NE(local, nullptr);
    std::vector<uint8_t> story(40);
    ASSERT_EQ(local->ReadRecordByRIX(1, 1, story.data()), 0);
    RID rid = 0;
    ASSERT_EQ(local->RIXToRID(1, 1, rid), 0);
    local->Close();

    // The codes in use: 1 root table, 2 table count, 3 table info, 4 RID to RIX, 5 RIX to RID, 6
    // and 7 a record by RID or RIX, 9 format version, 11 read all.
    Bytes reply = ask(handleRequest(1, handle));
    EXPECT_EQ(get32(reply.data()), 0u);
    EXPECT_EQ(get16(reply.data() + 4), 0u);
    reply = ask(handleRequest(2, handle));
    EXPECT_EQ(get32(reply.data() + 4), 3u);
    reply = ask(tableRequest(3, handle, 1));
    EXPECT_EQ(get32(reply.data()), 0u);
    EXPECT_EQ(reply[4], 26);
    EXPECT_EQ(get32(reply.data() + 8), 40u);
    EXPECT_EQ(get32(reply.data() + 12), 2u);
    // For a table that does not exist the reply holds start values, 0xFF and zeros, after the
    // refused status.
    reply = ask(tableRequest(3, handle, 77));
    EXPECT_EQ(get32(reply.data()), kRefused);
    EXPECT_EQ(reply[4], 0xFF);
    EXPECT_EQ(get32(reply.data() + 8), 0u);
    EXPECT_EQ(get32(reply.data() + 12), 0u);
    // This and the next request are inverses: RIX 1 gives the RID, and that RID gives 1 again.
    reply = ask(tableRequest(5, handle, 1, 1));
    EXPECT_EQ(get32(reply.data() + 4), rid);
    reply = ask(tableRequest(4, handle, 1, rid));
    EXPECT_EQ(get32(reply.data() + 4), 1u);
    reply = ask(tableRequest(6, handle, 1, rid));
    EXPECT_EQ(get32(reply.data()), 0u);
    EXPECT_EQ(get32(reply.data() + 4), 40u);
    // The record follows the status and the length, so its 40 bytes are at 8 to 47.
    EXPECT_EQ(Bytes(reply.begin() + 8, reply.begin() + 48), story);
    reply = ask(tableRequest(7, handle, 1, 1));
    EXPECT_EQ(Bytes(reply.begin() + 8, reply.begin() + 48), story);
    reply = ask(handleRequest(9, handle));
    EXPECT_EQ(get32(reply.data()), 0u);
    EXPECT_EQ(get16(reply.data() + 4), 0x8632);
    reply = ask(handleRequest(11, handle));
    EXPECT_EQ(get32(reply.data()), 0u);
}

TEST_F(RawServer, FailedReadsCarryTheirStatusAndLength) {
    const uint64_t handle = openDocument();
    struct Case {
        const char* what;
        Bytes request;
        bool refused;  // with kRefused; otherwise the storage library's code
        uint32_t length;
    };
    // A failed read in a known table still reports the length asked for: 40 for one record, 80 for
    // two. A refused one reports 0. The limit is 65532 bytes of data: 1638 records of 40 bytes
    // make 65520 and fit, 1639 make 65560 and do not.
    const Case cases[] = {
        {"a RID the table lacks", tableRequest(6, handle, 1, 0x7777777), false, 40},
        {"a RIX beyond the table", tableRequest(7, handle, 1, 2), false, 40},
        {"an unknown table", tableRequest(6, handle, 77, 0), true, 0},
        {"a range beyond the table", rangeRequest(handle, 1, 1, 2), false, 80},
        {"a range too large for the buffer", rangeRequest(handle, 1, 0, 1639), true, 0},
        {"a stream run too large for the buffer", rangeRequest(handle, 2, 0, 65533), true, 0},
    };
    for (const auto& [what, request, refused, length] : cases) {
        const Bytes reply = ask(request);
        const uint32_t status = get32(reply.data());
        EXPECT_NE(status, 0u) << what;
        EXPECT_EQ(status == kRefused, refused) << what;
        EXPECT_EQ(get32(reply.data() + 4), length) << what;
    }
}

TEST_F(RawServer, ARangeThatFillsTheBufferEndsAtItsLastByte) {
    const uint64_t handle = openDocument();
    // The run starts at 4468 and ends with the stream's last byte. With 8 bytes of status and
    // length before it, the reply takes 65540 bytes, the whole buffer.
    const Bytes reply = ask(rangeRequest(handle, 2, 70000 - 65532, 65532));
    EXPECT_EQ(get32(reply.data()), 0u);
    EXPECT_EQ(get32(reply.data() + 4), 65532u);
    ITSReader* local = GetTSFileReader(document_.string().c_str());
    ASSERT_NE(local, nullptr);
    std::vector<uint8_t> bytes(65532);
    EXPECT_EQ(local->ReadRange(2, 70000 - 65532, 65532, bytes.data()), 0);
    local->Close();
    EXPECT_EQ(Bytes(reply.begin() + 8, reply.end()), bytes);
}

TEST_F(RawServer, PathsThatCannotBeOpenedAreRefusedWithoutAnOpen) {
    // 12 bytes of header and 65529 of path make 65541, one more than the buffer holds, so the
    // request is cut to the buffer's size before it is sent.
    Bytes tooLong = openRequest(std::string(65529, 'a'));
    Bytes huge = openRequest("");
    // Claims a path of 0xFFFFFFFF bytes although none follow.
    huge[8] = huge[9] = huge[10] = huge[11] = 0xFF;
    // The part before the NUL names a real document, so a server that stopped reading there would
    // open it and reply with a handle.
    Bytes withNul = openRequest(document_.string() + std::string(1, '\0') + "x");
    for (const Bytes& request : {tooLong, huge, withNul}) {
        const Bytes reply =
            ask(Bytes(request.begin(), request.begin() + std::min<size_t>(request.size(), kBufferBytes)));
        EXPECT_EQ(get32(reply.data()), kRefused);
        EXPECT_EQ(get64(reply.data() + 4), 0u);
    }
    EXPECT_NE(openDocument(), 0u);
}

// A damaged compound file would send the server's storage round a loop for
// ever or fill its temporary folder: it is refused as a document the reader
// does not know, no working copy is made, and the server goes on serving.
TEST_F(RawServer, DamagedDirectoryEntriesAreRefusedAndTheServerGoesOn) {
    namespace layout = tscompound::layout;
    const std::string bytes = testing_support::readFileBytes(document_);
    const struct {
        size_t field;
        uint32_t value;
    } damages[] = {
        {layout::kSizeAt, 0x7FFFFFFF}, {layout::kRightSiblingAt, 0x7FFF}, {layout::kLeftSiblingAt, 0}};
    const auto damaged = dir_ / L"damaged.tsd";
    for (const auto& damage : damages) {
        // Each case starts from the intact bytes and changes one word, so a refusal comes from
        // that word alone.
        std::string changed = bytes;
        ASSERT_TRUE(compound_testing::setEntryWord(changed, L"Tessarine", damage.field, damage.value));
        testing_support::writeFileBytes(damaged, changed);
        const Bytes reply = ask(openRequest(damaged.string()));
        EXPECT_EQ(get32(reply.data()), kRefused) << damage.field;
        EXPECT_EQ(get64(reply.data() + 4), 0u) << damage.field;
        EXPECT_EQ(temp_.fileCount(), 0u) << damage.field;
    }
    EXPECT_NE(openDocument(), 0u);
}

TEST_F(RawServer, HandlesTheServerDidNotHandOutAreRefusedWithStartValues) {
    const uint64_t handle = openDocument();
    ASSERT_NE(handle, 0u);
    // The handle with its upper 32 bits flipped shows that all 64 bits are compared, not just the
    // lower half.
    for (const uint64_t bogus :
         {uint64_t{0}, uint64_t{1}, handle + 4, handle ^ 0xFFFFFFFF00000000ull, uint64_t{0xDEADBEEF}}) {
        for (uint32_t code = 1; code <= 11; ++code) {
            // Code 10 ends the server whatever the handle, which would cut the loop short.
            if (code == 10) continue;
            const Bytes reply =
                ask(code == 8 ? rangeRequest(bogus, 1, 0, 1) : tableRequest(code, bogus, 1, 0));
            EXPECT_EQ(get32(reply.data()), kRefused) << code;
            const uint8_t* value = reply.data() + 4;
            // The value after the status must be the start value of its kind: 0xFFFF for the root
            // table, 0xFFFFFFFF for a RID or RIX, and 0 for counts, lengths and the version. Code
            // 11 has only a status.
            switch (code) {
            case 1:
                EXPECT_EQ(get16(value), 0xFFFF);
                break;
            case 3:
                EXPECT_EQ(value[0], 0xFF);
                EXPECT_EQ(get32(value + 4), 0u);
                EXPECT_EQ(get32(value + 8), 0u);
                break;
            case 4:
            case 5:
                EXPECT_EQ(get32(value), 0xFFFFFFFFu) << code;
                break;
            case 9:
                EXPECT_EQ(get16(value), 0u);
                break;
            case 11:
                break;
            default:
                EXPECT_EQ(get32(value), 0u) << code;
            }
        }
    }
    // The real handle must still work after all the refusals.
    EXPECT_EQ(get32(ask(handleRequest(2, handle)).data() + 4), 3u);
}

// The close handler writes its status and then stops the server, so exchange returns nothing and
// the status has to be read from the buffer itself.
TEST_F(RawServer, CloseRepliesWithoutTheReplySignalAndEndsTheServer) {
    const uint64_t handle = openDocument();
    EXPECT_FALSE(client_.exchange(handleRequest(10, handle)));
    EXPECT_EQ(get32(client_.buffer()), 0u);
    EXPECT_FALSE(client_.replySignalled());
    ASSERT_TRUE(client_.ended());
    EXPECT_EQ(client_.exitCode(), 0u);
}

TEST_F(RawServer, CloseOfABogusHandleStillEndsTheServer) {
    EXPECT_FALSE(client_.exchange(handleRequest(10, 0x1234)));
    EXPECT_EQ(get32(client_.buffer()), kRefused);
    EXPECT_FALSE(client_.replySignalled());
    EXPECT_TRUE(client_.ended());
}

TEST_F(RawServer, AnUnknownRequestCodeEndsTheServerWithoutWriting) {
    // 12 is the first code past the last handler. Each round needs a new server, as the request
    // ends the one it is sent to.
    for (const uint32_t code : {12u, 0xFFFFFFFFu}) {
        ASSERT_TRUE(client_.start(programBeside(L"TSReaderHost.exe")));
        const Bytes request = handleRequest(code, 0x0102030405060708ull);
        EXPECT_FALSE(client_.exchange(request));
        EXPECT_FALSE(client_.replySignalled());
        ASSERT_TRUE(client_.ended());
        EXPECT_EQ(client_.exitCode(), 0u);
        // The buffer must still hold the request; its handle has no zero byte, so a status of 0
        // written further on would show too.
        EXPECT_EQ(Bytes(client_.buffer(), client_.buffer() + request.size()), request);
    }
}

}  // namespace
