/*
 * Links the tests to the library's error callbacks and to host containers. The address of a Heard
 * travels as the callbacks' user data, and each callback turns it back into that Heard and records
 * what arrived. Rows bound by ErrorTables make the observers and resolvers that carry these
 * callbacks. The string and array helpers convert between C++ values and host containers, and what
 * they create is given back through release. VantryTest starts the library after the host fixture
 * is up and stops it in stopClients.
 */
#include "VantryTesting.h"

#include "kiv/inspect/kivhost.h"
#include "kivhandles/ObjectModel.h"
#include "vantryport/VantryLibrary.h"

#include <cstdint>

namespace vantry_testing {
namespace {

// Undoes userDataOf, so the Heard must stay alive until the observer or resolver holding its
// address has been released.
Heard& heardOf(KIVInt32 userData) { return *reinterpret_cast<Heard*>(static_cast<intptr_t>(userData)); }

std::string textOf(KIVContainer message) {
    KIV_T_MT::CDIZUzovad text(KIV_T_MT::CVOREdivir(message), true);
    return text ? text.c_str() : "";
}

void KIV_CALL released(KIVInt32 userData) { ++heardOf(userData).releases; }
KIVInt32 KIV_CALL warned(KIVInt32 userData, KIVContainer message, KIVContainer) {
    heardOf(userData).warnings.push_back(textOf(message));
    return 0;
}
KIVInt32 KIV_CALL failed(KIVInt32 userData, KIVContainer message, KIVContainer) {
    heardOf(userData).fatalErrors.push_back(textOf(message));
    return 0;
}
KIVInt32 KIV_CALL resolved(KIVInt32 userData, KIVContainer, KIVContainer data) {
    heardOf(userData).resolvedData.push_back(data);
    // The test picks the answer beforehand by setting it in its Heard; untouched, it is 1.
    return heardOf(userData).answer;
}

}  // namespace

bool ErrorTables::bind() {
    // Binding stops at the first table that fails and leaves the later ones null, so check the
    // result before calling proc on a table.
    return strategist.bind() && newObserver.bind() && observer.bind() && newResolver.bind() &&
           resolver.bind();
}

void VantryTest::SetUp() {
    KIVFixture::SetUp();
    KIVHost_Test_BumpUnregisterCount();
    // A failed start ends the set-up, and GoogleTest then skips the test body.
    ASSERT_EQ(vantry::StartVantry(acquire()), 1);
}

void VantryTest::stopClients() { vantry::StopVantry(); }

KIVInt32 userDataOf(Heard& heard) { return static_cast<KIVInt32>(reinterpret_cast<intptr_t>(&heard)); }

KIVContainer newObserver(const ErrorTables& tables, Heard& heard) {
    auto make = tables.newObserver.proc<NewObserverRows::NewExternalROVVantryErrorObserver>();
    return make(userDataOf(heard), released, VantryWarningCallback{warned}, VantryFatalErrorCallback{failed});
}

KIVContainer newResolver(const ErrorTables& tables, Heard& heard) {
    auto make = tables.newResolver.proc<NewResolverRows::NewExternalROVVantryErrorResolver>();
    return make(userDataOf(heard), released, VantryResolveCallback{resolved});
}

KIVContainer newString(const char* text) {
    // The temporary string drops its own reference when the statement ends; the one given up by
    // release() stays for the caller.
    return KIV_T_MT::KIVContainerRef(KIV_T_MT::CDIZUzovad(text).get()).release();
}

KIVContainer newNames(const std::vector<std::string>& names) {
    KIV_T_MT::CRAZOzedo array;
    for (const std::string& name : names) array.Append(KIV_T_MT::CDIZUzovad(name.c_str()));
    return KIV_T_MT::KIVContainerRef(array.get()).release();
}

std::vector<std::string> namesIn(KIVContainer container) {
    std::vector<std::string> names;
    KIV_T_MT::CRAZOzedo array(container);
    for (KIVInt32 i = 0; i < array.Count(); ++i) names.push_back(textOf(array.GetAt(i).get()));
    return names;
}

// Adopting takes over the caller's reference without adding one, and the temporary drops it at
// once.
void release(KIVContainer container) { KIV_T_MT::KIVContainerRef::adopt(container); }

}  // namespace vantry_testing
