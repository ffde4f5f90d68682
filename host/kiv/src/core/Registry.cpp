/*
 * Stores procedures by interface and full name, for clients that acquire or register them and for
 * the host code that looks them up. The first acquire fills the table through ensureOwnInterfaces:
 * core interfaces first, then the services' hook. Client registrations pass through
 * registerProcAddress, which logs them and may refuse them, while the host's own rows go straight
 * to registerRow. Removed rows and hidden base procedures are kept beside the table and filter
 * lookups without changing it. The unregister counter and the services' hook lie outside
 * RegistryState, so they survive resetRegistry.
 */
#include "Registry.h"

#include "CoreInterfaces.h"
#include "HostLock.h"
#include "HostLog.h"
#include "kiv/kiv_base.h"

#include <cctype>
#include <map>
#include <set>

namespace kivhost {
namespace {

struct Row {
    std::string shortName;
    void* procedure = nullptr;
};

using RowKey = std::pair<std::string, std::string>;

struct RegistryState {
    std::map<std::string, std::map<std::string, Row>> interfaces;
    std::set<RowKey> removedRows;
    std::set<std::string> hiddenBaseProcedures;
    std::map<std::string, int> acquireCounts;
    int registrationsBeforeRefusal = 0;
    bool ownInterfacesRegistered = false;
};

void (*serviceRegistration)() = nullptr;

RegistryState& state() {
    static RegistryState registry;
    return registry;
}

// Starts at 1 and skips 0: a client counter of 0 means "never bound".
volatile KIVInt32 unregisterCount = 1;

void advance(volatile KIVInt32& counter) {
    // The addition is done unsigned, where wrapping is defined; a counter of -1 becomes 0 here and
    // is then stored as 1.
    KIVInt32 next = static_cast<KIVInt32>(static_cast<KIVUInt32>(counter) + 1);
    counter = next == 0 ? 1 : next;
}

void ensureOwnInterfaces() {
    HostLock lock(hostMutex());
    if (state().ownInterfacesRegistered) return;
    // Set before the registration calls, so a nested call returns at once instead of registering
    // everything again.
    state().ownInterfacesRegistered = true;
    registerCoreInterfaces();
    if (serviceRegistration) serviceRegistration();
}

void* KIV_CALL acquire(const char* interfaceName, const char* shortName, const char* fullName) {
    if (interfaceName == nullptr || fullName == nullptr) return nullptr;
    ensureOwnInterfaces();
    HostLock lock(hostMutex());
    // Counts requests, not successes: one for a hidden or unknown procedure is included.
    ++state().acquireCounts[interfaceName];
    // Hiding applies only to acquire and only to the base interface; findRow called directly still
    // returns the row.
    if (std::string(interfaceName) == "KIV" && state().hiddenBaseProcedures.count(fullName)) return nullptr;
    return findRow(interfaceName, fullName);
}

KIVInt32 KIV_CALL registerProcAddress(const char* interfaceName, const char* shortName, const char* fullName,
                                      void* procedure) {
    if (interfaceName == nullptr || shortName == nullptr || fullName == nullptr || procedure == nullptr) {
        reportLine("KIVRegisterProcAddress: null argument refused");
        return 0;
    }
    HostLock lock(hostMutex());
    // Logged before the planned refusal is checked, so a refused registration appears in this log
    // as well.
    registrationLine(std::string(interfaceName) + "/" + fullName);
    // A countdown of 3 lets two registrations through and refuses the third. It then rests at 0,
    // which means no refusal is planned, so later ones pass again.
    if (state().registrationsBeforeRefusal > 0 && --state().registrationsBeforeRefusal == 0) {
        reportLine(std::string("KIVRegisterProcAddress: refused ") + interfaceName + "/" + fullName);
        return 0;
    }
    return registerRow(interfaceName, shortName, fullName, procedure) ? 1 : 0;
}

void KIV_CALL reportError(const char* message) {
    reportLine(std::string("KIVReportError: ") + (message ? message : "(null)"));
}

void KIV_CALL unregisterInterface(const char* interfaceName) {
    if (interfaceName == nullptr) {
        reportLine("KIVUnregisterInterface: null interface name refused");
        return;
    }
    HostLock lock(hostMutex());
    if (state().interfaces.erase(interfaceName) == 0)
        reportLine(std::string("KIVUnregisterInterface: \"") + interfaceName + "\" was not registered");
    // The counter moves even when the name was not registered.
    advance(unregisterCount);
}

// Clients read the counter through this pointer without taking the host lock, so the variable must
// stay at one address for the whole run.
volatile KIVInt32* KIV_CALL getUnregisterCountAddr() { return &unregisterCount; }

KIVInt32 KIV_CALL isMultiThreaded() { return 1; }

void registerBaseProcedures() {
    for (const HostRow& row : {
             HostRow("KIVRegisterProcAddress", "KIVRegisterProcAddress", &registerProcAddress),
             HostRow("KIVReportError", "KIVReportError", &reportError),
             HostRow("KIVUnregisterInterface", "KIVUnregisterInterface", &unregisterInterface),
             HostRow("KIVGetUnregisterCountAddr", "KIVGetUnregisterCountAddr", &getUnregisterCountAddr),
             HostRow("KIVIsMultiThreaded", "KIVIsMultiThreaded", &isMultiThreaded),
         })
        registerRow("KIV", row.shortName, row.fullName, row.procedure);
}

}  // namespace

void registerCoreInterfaces() {
    registerBaseProcedures();
    registerStringInterface();
    registerMemoryInterface();
    registerErrorInterface();
    registerContainerInterface();
    registerSharedBufferInterface();
}

void registerHostInterface(const char* interfaceName, std::initializer_list<HostRow> rows) {
    for (const HostRow& row : rows) registerRow(interfaceName, row.shortName, row.fullName, row.procedure);
}

bool registerRow(const std::string& interfaceName, const std::string& shortName, const std::string& fullName,
                 void* procedure) {
    HostLock lock(hostMutex());
    // A second registration under the same key replaces the first. It does not bring back a row
    // hidden by removeRow, because that mark is stored separately.
    state().interfaces[interfaceName][fullName] = Row{shortName, procedure};
    return true;
}

void* findRow(const std::string& interfaceName, const std::string& fullName) {
    HostLock lock(hostMutex());
    if (state().removedRows.count({interfaceName, fullName})) return nullptr;
    const auto rows = state().interfaces.find(interfaceName);
    if (rows == state().interfaces.end()) return nullptr;
    const auto row = rows->second.find(fullName);
    return row == rows->second.end() ? nullptr : row->second.procedure;
}

void* findRowIgnoringVersion(const std::string& interfaceName, const std::string& fullName) {
    HostLock lock(hostMutex());
    const auto rows = state().interfaces.find(interfaceName);
    if (rows == state().interfaces.end()) return nullptr;
    // The fallback serves names the interface does not have; a row it has but
    // the test API removed stays missing, instead of answering a sibling of
    // another version (FZText has both GetNthType3GlyphDesc and its V2).
    if (rows->second.count(fullName)) return nullptr;
    const std::string wanted = withoutVersionSuffix(fullName);
    // The map is sorted by full name, so when several versions match, the first in that order
    // wins: FooV2 comes before FooV3, and FooV10 before both. Removed rows are skipped and the
    // search goes on.
    for (const auto& [registeredName, row] : rows->second) {
        if (withoutVersionSuffix(registeredName) != wanted) continue;
        if (state().removedRows.count({interfaceName, registeredName})) continue;
        return row.procedure;
    }
    return nullptr;
}

std::string withoutVersionSuffix(const std::string& fullName) {
    size_t digits = fullName.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(fullName[digits - 1]))) --digits;
    // GetV12 becomes Get. A name without trailing digits, one made only of digits, or one whose
    // digits do not follow a capital V comes back unchanged, and just one suffix is removed:
    // FooV1V2 gives FooV1.
    if (digits == fullName.size() || digits == 0 || fullName[digits - 1] != 'V') return fullName;
    return fullName.substr(0, digits - 1);
}

// Takes effect at the next fill of the registry. Once the own interfaces are registered, a new
// hook waits until resetRegistry.
void setServiceRegistration(void (*registerServices)()) { serviceRegistration = registerServices; }

KIVAcquireProc acquireProc() { return &acquire; }

volatile KIVInt32* unregisterCountAddress() { return &unregisterCount; }

void bumpUnregisterCount() {
    HostLock lock(hostMutex());
    advance(unregisterCount);
}

void refuseRegistration(int n) {
    HostLock lock(hostMutex());
    state().registrationsBeforeRefusal = n > 0 ? n : 0;
}

void hideBaseProcedure(const std::string& name) {
    HostLock lock(hostMutex());
    state().hiddenBaseProcedures.insert(name);
}

void removeRow(const std::string& interfaceName, const std::string& fullName) {
    HostLock lock(hostMutex());
    // Only marks the key, so restoreRow can bring the same procedure back; the key need not be
    // registered yet.
    state().removedRows.insert({interfaceName, fullName});
}

void restoreRow(const std::string& interfaceName, const std::string& fullName) {
    HostLock lock(hostMutex());
    state().removedRows.erase({interfaceName, fullName});
}

void setUnregisterCount(KIVInt32 value) {
    HostLock lock(hostMutex());
    unregisterCount = value == 0 ? 1 : value;
}

int acquireCount(const std::string& interfaceName) {
    HostLock lock(hostMutex());
    const auto found = state().acquireCounts.find(interfaceName);
    return found == state().acquireCounts.end() ? 0 : found->second;
}

void resetRegistry() {
    HostLock lock(hostMutex());
    // Drops client rows too and clears the registered flag, without which the next call would
    // return early and leave the table empty.
    state() = RegistryState{};
    ensureOwnInterfaces();
}

}  // namespace kivhost
