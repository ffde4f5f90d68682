// Requests of random codes, handles, fields and lengths: the server answers
// or ends in order, never crashes and never writes beyond the buffer.
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "support/WindowsProgram.h"
#include "testing/RawClient.h"
#include "testing/ReaderTestFiles.h"
#include "testing/ServerTestDocument.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace server_testing;
using testing_support::programBeside;

// The generator has a fixed seed, so a failing step comes back on the next run. One server takes
// requests until one of them ends it, and the next step then starts another and opens the document
// again.
TEST(RandomRequests, TheServerAnswersOrEndsAndNeverCrashes) {
    testing_support::TempDir dir(L"randomrequests");
    reader_testing::TempFolderScope temp(dir / L"tmp");
    const auto document = writeServerDocument(dir, 30000);
    std::mt19937 random(20);
    const auto pick = [&](uint32_t below) { return static_cast<uint32_t>(random() % below); };
    RawClient client;
    int answered = 0, ended = 0;
    uint64_t handle = 0;
    bool running = false;
    const int kSteps = testing_support::testDepth(80, 4000);
    for (int step = 0; step < kSteps; ++step) {
        if (!running) {
            ASSERT_TRUE(client.start(programBeside(L"TSReaderHost.exe")));
            const auto opened = client.exchange(openRequest(document.string()));
            ASSERT_TRUE(opened);
            handle = get64(opened->data() + 4);
            running = true;
        }
        Bytes request;
        // One code in ten is any 32-bit word; the others are 0 to 11, the codes that have a
        // handler.
        const uint32_t code = pick(10) == 0 ? random() : pick(12);
        // Half of the open requests take the else branch instead and go out with the fields of a
        // range request.
        if (code == 0 && pick(2)) {
            request = openRequest(pick(3) ? document.string() : std::string(pick(300), 'p'));
            // Overwrites one byte of the path length, which then need not match the path that
            // follows.
            if (pick(2)) request[8 + pick(4)] = static_cast<uint8_t>(random());
        } else {
            // The live handle, zero, one at or just above the live handle, and any 64-bit number.
            const uint64_t handles[] = {handle, 0, handle + pick(64), (uint64_t{random()} << 32) | random()};
            request = rangeRequest(handles[pick(4)], static_cast<uint16_t>(pick(5) ? pick(4) : random()),
                                   pick(3) ? pick(40) : random(), pick(3) ? pick(70000) : random());
            // Replaces the code that rangeRequest wrote, lowest byte first.
            request[0] = static_cast<uint8_t>(code);
            request[1] = static_cast<uint8_t>(code >> 8);
            request[2] = static_cast<uint8_t>(code >> 16);
            request[3] = static_cast<uint8_t>(code >> 24);
        }
        if (client.exchange(request)) {
            ++answered;
        } else {
            // No reply is accepted only if the process has ended, so a server that hangs fails
            // here.
            ASSERT_TRUE(client.ended()) << "request " << code;
            EXPECT_EQ(client.exitCode(), 0u) << "request " << code;
            ++ended;
            running = false;
        }
        ASSERT_TRUE(client.beyondBufferUntouched()) << "request " << code;
    }
    // Most requests are answered, and the server ends on at least one in 80.
    EXPECT_GT(answered, kSteps / 2);
    // At 80 steps the limit is 1, so two ends are needed.
    EXPECT_GT(ended, kSteps / 80);
}

}  // namespace
