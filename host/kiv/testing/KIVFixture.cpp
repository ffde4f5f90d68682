/*
 * Reads the binding host's logs and balances for tests and turns anything left over into test
 * failures. KIVFixture resets the host before a test, then stops clients and checks it afterwards.
 */
#include "KIVFixture.h"

#include <vector>

namespace kivhost_testing {

std::string hostLog(KIVHostLog log) {
    // The first call, without a buffer, only asks for the length; the extra byte holds the
    // terminator and keeps the buffer non-empty for an empty log.
    std::vector<char> text(KIVHost_Test_Log(log, nullptr, 0) + 1);
    KIVHost_Test_Log(log, text.data(), text.size());
    return text.data();
}

std::string takeProtocolLog() {
    std::string log = hostLog(KIVHostProtocolLog);
    KIVHost_Test_ClearLog(KIVHostProtocolLog);
    return log;
}

KIVHostBalances hostBalances() {
    KIVHostBalances balances{};
    KIVHost_Test_Balances(&balances);
    return balances;
}

void expectCleanHost() {
    const KIVHostBalances left = hostBalances();
    const struct {
        const char* what;
        KIVInt32 count;
    } counts[] = {
        {"live containers", left.containers},
        {"error references", left.errorReferences},
        {"shared buffers", left.buffers},
        {"memory blocks", left.memoryBlocks},
        {"floating objects never owned", left.floatingObjects},
        {"atom references", left.atomReferences},
    };
    for (const auto& [what, count] : counts)
        if (count != 0) ADD_FAILURE() << "the binding host still has " << count << " " << what;
    const std::string violations = hostLog(KIVHostProtocolLog);
    if (!violations.empty()) ADD_FAILURE() << "protocol violations:\n" << violations;
}

void KIVFixture::SetUp() { KIVHost_Test_Reset(); }

void KIVFixture::TearDown() {
    // Clients stop first, since references they still hold would be counted as leaks.
    stopClients();
    expectCleanHost();
}

}  // namespace kivhost_testing
