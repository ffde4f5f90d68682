/*
 * Answers a request for a procedure by walking a container's interfaces and looking each one up in
 * the registry. Both entry points clear the out pointer, take the lock and let refuseBadArguments
 * check the atoms and fill the interface stack before resolve searches it. getMethod also keeps a
 * count per method table key, which getMethodCount reads.
 */
#include "MethodResolution.h"

#include "Atoms.h"
#include "Containers.h"
#include "Errors.h"
#include "HostLock.h"
#include "Registry.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kivhost {
namespace {

std::map<std::string, int>& countsByKey() {
    static auto* counts = new std::map<std::string, int>;
    return *counts;
}

// An exact name anywhere in the stack beats a version match: if the newest interface has only
// FooV2 and the primary one has Foo, a request for Foo gets the primary's row.
void* resolve(const std::vector<std::string>& interfacesNewestFirst, const std::string& fullName) {
    for (const std::string& interfaceName : interfacesNewestFirst)
        if (void* procedure = findRow(interfaceName, fullName)) return procedure;
    for (const std::string& interfaceName : interfacesNewestFirst)
        if (void* procedure = findRowIgnoringVersion(interfaceName, fullName)) return procedure;
    return nullptr;
}

// Checks the common arguments; a null answer means they were good.
KIVErr refuseBadArguments(void** out, KIVContainer container, KIVAtom shortName, KIVAtom fullName,
                          const char* procedure, std::vector<std::string>& stack) {
    // The atoms are checked before their text is read. The short name must be valid too, though
    // the lookup does not use it.
    if (out == nullptr || shortName == nullptr || fullName == nullptr || !isAtom(shortName) ||
        !isAtom(fullName))
        return hostError(HostErrorCode::InvalidArgument, procedure);
    if (!interfaceStackNewestFirst(container, procedure, stack))
        return hostError(HostErrorCode::InvalidContainer, procedure);
    return nullptr;
}

}  // namespace

KIVErr KIV_CALL getMethod(void** out, KIVContainer container, KIVAtom shortName, KIVAtom fullName, KIVInt32) {
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    std::vector<std::string> stack;
    if (KIVErr error = refuseBadArguments(out, container, shortName, fullName, "KIVGetMethodV3Proc", stack))
        return error;
    // Counted once the arguments pass, so a lookup that finds nothing still counts, while a
    // refused call does not.
    ++countsByKey()[methodTableKeyOf(container)];
    *out = resolve(stack, fullName->text);
    return nullptr;
}

KIVErr KIV_CALL getParentMethod(void** out, KIVContainer container, KIVAtom interfaceName, KIVAtom shortName,
                                KIVAtom fullName) {
    static const char* procedure = "KIVGetParentMethodV2Proc";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    std::vector<std::string> stack;
    if (KIVErr error = refuseBadArguments(out, container, shortName, fullName, procedure, stack))
        return error;
    if (interfaceName == nullptr || !isAtom(interfaceName))
        return hostError(HostErrorCode::InvalidArgument, procedure);
    const auto overriding = std::find(stack.begin(), stack.end(), interfaceName->text);
    // With the stack C, B, A and B named, only A is searched. Naming A leaves an empty range, and
    // an interface outside the stack also gives a null procedure without an error.
    if (overriding == stack.end()) return nullptr;
    *out = resolve({overriding + 1, stack.end()}, fullName->text);
    return nullptr;
}

int getMethodCount(const char* methodTableKey) {
    HostLock lock(hostMutex());
    const auto found = countsByKey().find(methodTableKey ? methodTableKey : "");
    return found == countsByKey().end() ? 0 : found->second;
}

void resetMethodCounts() {
    HostLock lock(hostMutex());
    countsByKey().clear();
}

}  // namespace kivhost
