// What the document model uses of the host: registering its classes and holding
// its documents' databases.
#include "Host.h"
#include "HostImplementations.h"
#include "lintel/inspect/ModelControl.h"

using lintel::Host;

// Answers 1 when the table took the implementation, else 0. Construct, destroy and size are
// required; readWrite is passed on unchecked and may be null.
std::int16_t LintelRegisterModelImplementation(std::uint32_t implementation,
                                               ImplementationConstruct construct,
                                               ImplementationDestroy destroy, ImplementationSize size,
                                               ImplementationReadWrite readWrite) {
    Host* host = Host::current();
    if (!host || !construct || !destroy || !size) return 0;
    return host->implementations().add(
               {kHostPlugin, ImplementationID(implementation), construct, destroy, size, readWrite})
               ? 1
               : 0;
}

// The pairs are one flat array of 2 * pairCount numbers, interface before implementation: pair 1
// is at pairs[2] and pairs[3]. A null array is accepted only with a count of 0.
std::int16_t LintelDefineModelClass(std::uint32_t classID, std::uint32_t parent, const std::uint32_t* pairs,
                                    std::int32_t pairCount) {
    Host* host = Host::current();
    if (!host || pairCount < 0 || (pairCount > 0 && !pairs)) return 0;
    lintel::InterfacePairs list;
    for (std::int32_t i = 0; i < pairCount; ++i) {
        const ImplementationID implementation(pairs[2 * i + 1]);
        // Implementations must be registered before a class names them. The check runs while the
        // list is still local, so a refusal leaves the class table unchanged.
        if (!host->implementations().contains(implementation)) return 0;
        list.emplace_back(TSIID(pairs[2 * i]), implementation);
    }
    // A class that already exists gains these interfaces as an add-in, and the parent argument is
    // then ignored.
    if (host->classes().defines(ClassID(classID))) {
        host->classes().addIn(ClassID(classID), std::move(list), kHostPlugin);
        return 1;
    }
    return host->classes().define(ClassID(classID), ClassID(parent), std::move(list), kHostPlugin) ? 1 : 0;
}

IDataBase* LintelNewDocumentDataBase(std::uint32_t rootClass) {
    Host* host = Host::current();
    return host ? host->newDocumentDatabase(ClassID(rootClass)) : nullptr;
}

void LintelCloseDocumentDataBase(IDataBase* database) {
    if (Host* host = Host::current()) host->closeDocumentDatabase(database);
}

std::int32_t LintelDocumentDataBaseCount() {
    Host* host = Host::current();
    return host ? static_cast<std::int32_t>(host->documentDatabases().size()) : 0;
}

IDataBase* LintelNthDocumentDataBase(std::int32_t index) {
    Host* host = Host::current();
    if (!host || index < 0 || static_cast<std::size_t>(index) >= host->documentDatabases().size()) return nullptr;
    // The host keeps ownership; the caller gets a plain pointer that must not be deleted and ends
    // with the document.
    return host->documentDatabases()[static_cast<std::size_t>(index)].get();
}

// Compares addresses only and never reads through the pointer, so it may be asked about a database
// that was already closed.
std::int16_t LintelIsOpenDocumentDataBase(IDataBase* database) {
    Host* host = Host::current();
    if (!host || !database) return 0;
    for (const auto& document : host->documentDatabases())
        if (document.get() == database) return 1;
    return 0;
}
