/*
 * Stores reference-counted plug-in objects in a host dictionary under string names.
 * NewInfoDictionary creates the container and adopt binds its read and write tables, after which
 * entries are set and fetched through those tables. The host gets two callbacks with every stored
 * value, by which it can count references on an object whose type it does not know.
 */
#include "vividoc/InfoDictionary.h"

#include "kiv/kiv_rov.h"

namespace vividoc {
namespace {

// A null entry is allowed, so both callbacks pass over it.
void KIV_CALL addRefEntry(void* value) {
    if (value) static_cast<GraphicsRefCountedObject*>(value)->AddRef();
}

void KIV_CALL releaseEntry(void* value) {
    if (value) static_cast<GraphicsRefCountedObject*>(value)->Release();
}

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

}  // namespace

InfoDictionary InfoDictionary::adopt(KIVContainer container) {
    InfoDictionary dictionary;
    dictionary.ref_ = KIVContainerRef::adopt(container);
    if (!dictionary.ref_) return dictionary;
    dictionary.readTable_ = methodTables<kivclient::OXMConstDictionaryRows>.Find(container);
    dictionary.writeTable_ = methodTables<kivclient::OXMDictionaryRows>.Find(container);
    // Both tables are required. If one is missing, the local handle gives up the adopted container
    // on return and the caller gets an empty dictionary.
    if (dictionary.readTable_ && dictionary.writeTable_) return dictionary;
    return InfoDictionary();
}

InfoDictionary NewInfoDictionary() {
    auto* table = GetHostTable<kivclient::ROVNewDictionaryRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<kivclient::ROVNewDictionaryRows::NewDictionary>()(&out));
    return InfoDictionary::adopt(out);
}

void SetInfoEntry(const InfoDictionary& dictionary, const char* name, GraphicsRefCountedObject* object) {
    const KIV_NT_NMT::KIVStringAtom key(name);
    auto set = dictionary.writeProc<kivclient::OXMDictionaryRows::Set>();
    // The object is stored as a pointer to its GraphicsRefCountedObject base, because the
    // callbacks and GetInfoEntry cast the void pointer back to exactly that type.
    Check(set(dictionary.get(), key.atom(), static_cast<void*>(object), addRefEntry, releaseEntry));
}

void SetInfoEntryTaken(const InfoDictionary& dictionary, const char* name, GraphicsRefCountedObject* object) {
    // Held before the entry is set, so that the pointer's release also runs when SetInfoEntry
    // raises.
    const GraphicsSmartPtr<GraphicsRefCountedObject> taken(object);
    SetInfoEntry(dictionary, name, object);
}

GraphicsSmartPtr<GraphicsRefCountedObject> GetInfoEntry(const InfoDictionary& dictionary, const char* name) {
    const KIV_NT_NMT::KIVStringAtom key(name);
    auto get = dictionary.readProc<kivclient::OXMConstDictionaryRows::Get>();
    void* value = nullptr;
    Check(get(&value, dictionary.get(), key.atom()));
    return GraphicsSmartPtr<GraphicsRefCountedObject>(static_cast<GraphicsRefCountedObject*>(value));
}

}  // namespace vividoc
