#pragma once

// Registers a Vantry interface under Vantry's names from the test, for the
// interfaces Vantry does not register yet: every row of the plug-in's list
// but the one left out, each with a procedure of the test's choosing.
#include "kivclient/KIV_NT_NMT.h"

#include <cstring>
#include <vector>

namespace vividoc_testing {

// Distinct addresses to register rows with, so a test can tell the slots apart.
inline char rowMarks[32];

inline void withdraw(const char* interfaceName) {
    KIV_NT_NMT::ClientState::unregisterInterface.load()(interfaceName);
}

// Rows an earlier registration left behind are withdrawn first.
template <typename Rows>
bool registerRows(const char* leftOut = nullptr, void* const* procedures = nullptr) {
    withdraw(Rows::kName);
    std::vector<kivclient::KIVProcRegistration> rows;
    for (int i = 0; i < Rows::kRowCount; ++i) {
        if (leftOut && std::strcmp(Rows::kRows[i].fullName, leftOut) == 0) continue;
        void* procedure = procedures && procedures[i] ? procedures[i] : &rowMarks[i];
        rows.emplace_back(Rows::kRows[i].shortName, Rows::kRows[i].fullName, static_cast<char*>(procedure));
    }
    return KIV_NT_NMT::RegisterKIVInterface(Rows::kName, rows.data(), static_cast<int>(rows.size()));
}

}  // namespace vividoc_testing
