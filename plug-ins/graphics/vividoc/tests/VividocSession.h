#pragma once

#include "KIVFixture.h"
#include "harness/HostSession.h"
#include "kiv/kiv_proc_list.h"

#include <memory>
#include <string>

namespace vividoc_testing {

inline constexpr std::uint32_t kVividocPlugin = 0x20501;

// A fresh binding host per test, and the host with Vividoc when the test
// starts it. The host is stopped before the binding host's balances are
// checked, so every reference the plug-in and Vantry took must be back.
class VividocHostTest : public kivhost_testing::KIVFixture {
protected:
    void SetUp() override;
    void stopClients() override;

    harness::HostSession& startHost(harness::Locale locale = harness::kEnglish);
    // What Stop() found, and the plug-in as the host saw it.
    std::string stopHost();
    harness::PluginInfo vividoc() const;

    std::unique_ptr<harness::HostSession> session_;
};

// Answers the binding host's procedure as the host hands it to any client.
void* acquireFromBindingHost(const char* interfaceName, const char* fullName);

// A row of an interface another module registered, asked for by its
// interface's list and typed by it.
template <typename Rows, typename Rows::Slot Slot>
kiv::ProcAt<Rows, Slot> registeredRow() {
    return reinterpret_cast<kiv::ProcAt<Rows, Slot>>(
        acquireFromBindingHost(Rows::kName, Rows::kRows[Slot].fullName));
}

}  // namespace vividoc_testing
