/*
 * Turns text into unique, permanent atom records and counts the references clients hold on them.
 * Host code goes through internAtom, which takes no reference; the client procedures use
 * clientAtom and the delete and add-reference calls, which move the atom's own count and the
 * shared balance together. The lock is taken again in nested calls, such as clientAtom calling
 * internAtom, so the host mutex has to be recursive.
 */
#include "Atoms.h"

#include "CoreInterfaces.h"
#include "FailureInjection.h"
#include "HostLock.h"
#include "HostLog.h"
#include "BaseLists.h"
#include "ListedRows.h"
#include "Registry.h"
#include "kiv/kiv_base.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace kivhost {
namespace {

struct AtomTable {
    std::unordered_map<std::string, std::unique_ptr<KIVAtomRecord>> byText;
    // Holds the addresses of the records in byText, so a handle from a client can be looked up
    // without being dereferenced.
    std::unordered_set<const KIVAtomRecord*> known;
    int balance = 0;
};

AtomTable& atoms() {
    static auto* table = new AtomTable;  // never destroyed: clients keep C strings
    return *table;
}

bool checkedAtom(KIVAtom atom, const char* procedure) {
    if (atom == nullptr) {
        reportLine(std::string(procedure) + ": null atom refused");
        return false;
    }
    if (!isAtom(atom)) {
        protocolViolation(std::string(procedure) + ": not an atom of this host");
        return false;
    }
    return true;
}

KIVAtom KIV_CALL newStringAtom(const char* text) {
    if (text == nullptr) return nullptr;
    if (injectedFailure(KIVHostFailNewStringAtom)) return nullptr;
    return clientAtom(text);
}

void KIV_CALL deleteStringAtom(KIVAtom atom) {
    if (atom == nullptr) return;
    HostLock lock(hostMutex());
    if (!checkedAtom(atom, "KIVDeleteStringAtomProc")) return;
    // The count is shared by all holders of the text, so only a release beyond their total is
    // caught here.
    if (atom->clientReferences <= 0) {
        protocolViolation("KIVDeleteStringAtomProc: atom \"" + atom->text +
                          "\" released more often than made");
        return;
    }
    --atom->clientReferences;
    --atoms().balance;
}

const char* KIV_CALL getCString(KIVAtom atom) {
    HostLock lock(hostMutex());
    if (!checkedAtom(atom, "KIVGetCStringProc")) return nullptr;
    return atom->text.c_str();
}

void KIV_CALL addRefStringAtom(KIVAtom atom) {
    HostLock lock(hostMutex());
    if (!checkedAtom(atom, "KIVAddRefStringAtomProc")) return;
    ++atom->clientReferences;
    ++atoms().balance;
}

}  // namespace

KIVAtom internAtom(const std::string& text) {
    HostLock lock(hostMutex());
    auto& slot = atoms().byText[text];
    // The lookup has just created an empty slot for a new text. The map owns the record through a
    // pointer, so its address survives a rehash.
    if (!slot) {
        slot = std::make_unique<KIVAtomRecord>();
        slot->text = text;
        atoms().known.insert(slot.get());
    }
    return slot.get();
}

KIVAtom clientAtom(const std::string& text) {
    HostLock lock(hostMutex());
    KIVAtom atom = internAtom(text);
    ++atom->clientReferences;
    ++atoms().balance;
    return atom;
}

bool isAtom(KIVAtom atom) {
    HostLock lock(hostMutex());
    return atoms().known.count(atom) != 0;
}

int atomReferenceBalance() {
    HostLock lock(hostMutex());
    return atoms().balance;
}

void resetAtomBalance() {
    HostLock lock(hostMutex());
    // Both are zeroed together because balance must stay the sum of the per-atom counts; the
    // records and their strings remain valid.
    for (auto& [text, atom] : atoms().byText) atom->clientReferences = 0;
    atoms().balance = 0;
}

void registerStringInterface() {
    registerHostInterface<KIVStringList>(
        "KIVStringInterface", {
                                  {"NewStringAtom", "KIVNewStringAtomProc", &newStringAtom},
                                  {"DeleteStringAtom", "KIVDeleteStringAtomProc", &deleteStringAtom},
                                  {"GetCString", "KIVGetCStringProc", &getCString},
                                  {"AddRef", "KIVAddRefStringAtomProc", &addRefStringAtom},
                              });
}

}  // namespace kivhost
