#pragma once

#include "kiv/kiv_types.h"

#include <initializer_list>
#include <string>

namespace kivhost {

// One row of an interface the stand-in offers itself.
struct HostRow {
    template <typename Procedure>
    HostRow(const char* shortName, const char* fullName, Procedure* procedure)
        : shortName(shortName), fullName(fullName), procedure(reinterpret_cast<void*>(procedure)) {}

    const char* shortName;
    const char* fullName;
    void* procedure;
};

// Registers the stand-in's own rows (never refused, not counted as client registrations).
void registerHostInterface(const char* interfaceName, std::initializer_list<HostRow> rows);

// The registry keyed by (interface, full name); the short name is kept but never compared.
bool registerRow(const std::string& interfaceName, const std::string& shortName, const std::string& fullName,
                 void* procedure);
void* findRow(const std::string& interfaceName, const std::string& fullName);
// The row whose full name equals fullName once one trailing "V<digits>" is
// removed from both, for a name the interface does not register itself.
void* findRowIgnoringVersion(const std::string& interfaceName, const std::string& fullName);
std::string withoutVersionSuffix(const std::string& fullName);

// The services of the DLL register their rows after the core's own, whenever
// the registry is (re)filled.
void setServiceRegistration(void (*registerServices)());

KIVAcquireProc acquireProc();
volatile KIVInt32* unregisterCountAddress();
void bumpUnregisterCount();

// Test API.
void refuseRegistration(int n);
void hideBaseProcedure(const std::string& name);
void removeRow(const std::string& interfaceName, const std::string& fullName);
void restoreRow(const std::string& interfaceName, const std::string& fullName);
void setUnregisterCount(KIVInt32 value);
int acquireCount(const std::string& interfaceName);
// Clears rows, injections and counts and registers the stand-in's own interfaces again.
void resetRegistry();

}  // namespace kivhost
