/*
 * Keeps dictionaries as host objects: short lists of atom keys with untyped values, whose lifetime
 * runs on callbacks given along with each value. Set, CopyEntries and newDictionaryHolding all go
 * through store, which takes a reference for the dictionary, while Get takes a further one for its
 * caller. The procedures that read or change entries work under the host lock. Lookup is a linear
 * scan, and it relies on store keeping the keys unique.
 */
#include "RovServices.h"
#include "core/Atoms.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/ROVPaintPathLists.h"
#include "core/Registry.h"
#include "kiv/kiv_rov.h"

#include <vector>

namespace kivhost {
namespace {

constexpr const char* kSignature = "OXMHostDictionary";

// A value with the callbacks its setter gave; the dictionary holds one reference.
struct Entry {
    // Compared as a handle and not by its text, so a key must be an atom; set refuses anything
    // else.
    KIVAtom key;
    void* value;
    // Either callback may be null, and then that step is skipped for this value.
    OXMValueAddRefProc addRef;
    OXMValueReleaseProc release;
};

struct Dictionary {
    // Holds at most one entry for a key. Setting a key again replaces its entry in place, so the
    // order stays that of first setting.
    std::vector<Entry> entries;
};

void releaseValue(const Entry& entry) {
    if (entry.release) entry.release(entry.value);
}
void addValueReference(const Entry& entry) {
    if (entry.addRef) entry.addRef(entry.value);
}

void KIV_CALL destroyDictionary(void* instance) {
    auto* dictionary = static_cast<Dictionary*>(instance);
    for (const Entry& entry : dictionary->entries) releaseValue(entry);
    delete dictionary;
}

KIVContainer newDictionaryObject() {
    return newHostObject(kSignature, {"OXMConstDictionaryInterface", "OXMDictionaryInterface"},
                         new Dictionary, &destroyDictionary);
}

// The cast from void* is unchecked, so lookup has to pass the same signature the object was made
// with.
Dictionary* dictionaryOf(KIVContainer container, const char* procedure) {
    return static_cast<Dictionary*>(hostInstance(container, kSignature, procedure));
}

// Stores a copy of the entry with a reference of its own; the overwritten
// value is released.
void store(Dictionary& dictionary, const Entry& entry) {
    // Taken before the old value is released: when a key is set again to the value it already
    // holds, a count of 1 goes to 2 and back to 1 and does not touch 0.
    addValueReference(entry);
    for (Entry& present : dictionary.entries) {
        if (present.key != entry.key) continue;
        // Uses the callback stored with the old value, so it must run before the entry is
        // overwritten.
        releaseValue(present);
        present = entry;
        return;
    }
    dictionary.entries.push_back(entry);
}

KIVErr KIV_CALL newDictionary(KIVContainer* out) {
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, "ROVNewDictionaryProc");
    *out = newDictionaryObject();
    return nullptr;
}

KIVErr KIV_CALL copyEntries(KIVContainer source, KIVContainer target) {
    static const char* procedure = "OXMDictionaryCopyEntriesProc";
    HostLock lock(hostMutex());
    Dictionary* from = dictionaryOf(source, procedure);
    Dictionary* to = dictionaryOf(target, procedure);
    if (from == nullptr || to == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    // Without this, store would write to the vector the loop below is walking.
    if (from == to) return nullptr;
    // Shared keys take the source's value and the target's other keys stay: {a, b} receiving {b,
    // c} ends as a, the source's b, and c.
    for (const Entry& entry : from->entries) store(*to, entry);
    return nullptr;
}

KIVErr KIV_CALL cloneDictionary(KIVContainer source, KIVContainer* out) {
    static const char* procedure = "OXMDictionaryCloneProc";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    if (dictionaryOf(source, procedure) == nullptr)
        return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    *out = newDictionaryObject();
    // copyEntries takes the host lock again while this call holds it, so the mutex must let one
    // thread lock it repeatedly.
    return copyEntries(source, *out);
}

KIVErr KIV_CALL get(void** out, KIVContainer container, KIVAtom key) {
    static const char* procedure = "OXMDictionaryGetProc";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    Dictionary* dictionary = dictionaryOf(container, procedure);
    if (dictionary == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr || key == nullptr || !isAtom(key))
        return hostError(HostErrorCode::InvalidArgument, procedure);
    for (const Entry& entry : dictionary->entries) {
        // Unique keys mean one match at most, so one reference is added. A missing key leaves null
        // without an error, just as a stored null value does.
        if (entry.key != key) continue;
        addValueReference(entry);
        *out = entry.value;
    }
    return nullptr;
}

KIVErr KIV_CALL set(KIVContainer container, KIVAtom key, void* value, OXMValueAddRefProc addRef,
                    OXMValueReleaseProc release) {
    static const char* procedure = "OXMDictionarySetProc";
    HostLock lock(hostMutex());
    Dictionary* dictionary = dictionaryOf(container, procedure);
    if (dictionary == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (key == nullptr || !isAtom(key)) return hostError(HostErrorCode::InvalidArgument, procedure);
    store(*dictionary, Entry{key, value, addRef, release});
    return nullptr;
}

}  // namespace

KIVContainer newDictionaryHolding(const char* key, void* value, OXMValueAddRefProc addRef,
                                  OXMValueReleaseProc release) {
    KIVContainer container = newDictionaryObject();
    HostLock lock(hostMutex());
    Dictionary* dictionary = dictionaryOf(container, "ROVNewDictionaryProc");
    // The key is interned here, so callers pass plain text. The dictionary's reference is
    // additional to the caller's own.
    if (dictionary) store(*dictionary, Entry{internAtom(key), value, addRef, release});
    return container;
}

void registerDictionaryInterfaces() {
    registerHostInterface<ROVNewDictionaryList>("ROVNewDictionaryInterface",
                                                {{"NewDictionary", "ROVNewDictionaryProc", &newDictionary}});
    registerHostInterface<OXMConstDictionaryList>(
        "OXMConstDictionaryInterface", {
                                           {"Clone", "OXMDictionaryCloneProc", &cloneDictionary},
                                           {"CopyEntries", "OXMDictionaryCopyEntriesProc", &copyEntries},
                                           {"Get", "OXMDictionaryGetProc", &get},
                                       });
    registerHostInterface<OXMDictionaryList>("OXMDictionaryInterface",
                                             {{"Set", "OXMDictionarySetProc", &set}});
}

}  // namespace kivhost
