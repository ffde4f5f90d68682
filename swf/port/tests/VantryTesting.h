#pragma once

#include "KIVFixture.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_vantry.h"
#include "kivclient/KIV_T_MT.h"
#include "kivclient/rows/ROVPortRows.h"
#include "kivclient/rows/VantryErrorRows.h"
#include "swf/SwfAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantry_testing {

using StrategistRows = kivclient::ROVVantryErrorStrategistRows;
using NewObserverRows = kivclient::NewROVVantryErrorObserverRows;
using ObserverRows = kivclient::ROVVantryErrorObserverRows;
using NewResolverRows = kivclient::NewROVVantryErrorResolverRows;
using ResolverRows = kivclient::ROVVantryErrorResolverRows;

using PortRows = kivclient::ROVPortRows;
using GStateRows = kivclient::ROVGStatePortRows;

// A row the library offers under an interface, found through the host by its
// list's names and typed by the list.
template <typename Rows, typename Rows::Slot Slot>
kiv::ProcAt<Rows, Slot> offeredRow(const char* interfaceName) {
    const char* fullName = Rows::kRows[Slot].fullName;
    auto procedure =
        reinterpret_cast<kiv::ProcAt<Rows, Slot>>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
    EXPECT_NE(procedure, nullptr) << fullName;
    return procedure;
}
// The drawing protocol's and the graphics-state queries' rows as the library offers them.
template <PortRows::Slot Slot>
kiv::ProcAt<PortRows, Slot> offeredPortRow() {
    return offeredRow<PortRows, Slot>("ROVVantryInterface");
}
template <GStateRows::Slot Slot>
kiv::ProcAt<GStateRows, Slot> offeredGStateRow() {
    return offeredRow<GStateRows, Slot>("ROVSWFGStatePortInterface");
}

// One interface's rows bound back through the host by name, as another module
// binds them; each row typed by the interface's list.
template <typename Rows>
struct BoundRows {
    template <typename Rows::Slot Slot>
    kiv::ProcAt<Rows, Slot> proc() const {
        return reinterpret_cast<kiv::ProcAt<Rows, Slot>>(slots[Slot]);
    }
    bool bind() { return KIV_T_MT::BindKIVProcTable(Rows::kRows, Rows::kRowCount, Rows::kName, slots) != 0; }

    void* slots[Rows::kRowCount] = {};
};

// The error interfaces bound by name.
struct ErrorTables {
    BoundRows<kivclient::ROVVantryErrorStrategistRows> strategist;
    BoundRows<kivclient::NewROVVantryErrorObserverRows> newObserver;
    BoundRows<kivclient::ROVVantryErrorObserverRows> observer;
    BoundRows<kivclient::NewROVVantryErrorResolverRows> newResolver;
    BoundRows<kivclient::ROVVantryErrorResolverRows> resolver;
    // True when every row of the five interfaces resolved.
    bool bind();
};

// Vantry started in process for each test and stopped before the host's balances are checked.
class VantryTest : public kivhost_testing::KIVFixture {
protected:
    void SetUp() override;
    void stopClients() override;
};

// What an external observer or resolver heard; its address is the callbacks' user data.
struct Heard {
    std::vector<std::string> warnings;
    std::vector<std::string> fatalErrors;
    int releases = 0;
    KIVInt32 answer = 1;
    std::vector<KIVContainer> resolvedData;
};

KIVInt32 userDataOf(Heard& heard);
KIVContainer newObserver(const ErrorTables& tables, Heard& heard);
KIVContainer newResolver(const ErrorTables& tables, Heard& heard);
// A host string with one reference for the caller.
KIVContainer newString(const char* text);
// A host array of strings with one reference for the caller.
KIVContainer newNames(const std::vector<std::string>& names);
std::vector<std::string> namesIn(KIVContainer array);
void release(KIVContainer container);

// A movie that tells when it is deleted.
class WatchedMovie : public swf::SwfAnimation {
public:
    explicit WatchedMovie(int& deleted) : deleted_(deleted) {}
    ~WatchedMovie() override { ++deleted_; }

private:
    int& deleted_;
};

}  // namespace vantry_testing
