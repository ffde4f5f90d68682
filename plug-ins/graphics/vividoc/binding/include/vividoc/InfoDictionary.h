// Host dictionaries whose entries are the plug-in's counted objects, attached
// to the groups the plug-in opens on a port (a frame's info, a link's, a
// page's initial matrix). The dictionary holds its entries through the
// object's own count, so it, not the caller, decides when an entry goes.
#pragma once

#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc/HostHandles.h"

namespace vividoc {

class InfoDictionary {
public:
    InfoDictionary() = default;
    // Adopts the caller's reference; empty unless the container answers both
    // dictionary tables.
    static InfoDictionary adopt(KIVContainer container);

    KIVContainer get() const { return ref_.get(); }
    bool empty() const { return ref_.get() == nullptr; }
    // The procedures of its read and write tables, typed by their lists.
    template <kivclient::OXMConstDictionaryRows::Slot Slot>
    kiv::ProcAt<kivclient::OXMConstDictionaryRows, Slot> readProc() const {
        return reinterpret_cast<kiv::ProcAt<kivclient::OXMConstDictionaryRows, Slot>>(readTable_[Slot]);
    }
    template <kivclient::OXMDictionaryRows::Slot Slot>
    kiv::ProcAt<kivclient::OXMDictionaryRows, Slot> writeProc() const {
        return reinterpret_cast<kiv::ProcAt<kivclient::OXMDictionaryRows, Slot>>(writeTable_[Slot]);
    }

private:
    KIVContainerRef ref_;
    void* const* readTable_ = nullptr;
    void* const* writeTable_ = nullptr;
};

// A new dictionary; empty when the host's dictionary service is missing.
InfoDictionary NewInfoDictionary();

// The dictionary adds its own reference to the object.
void SetInfoEntry(const InfoDictionary& dictionary, const char* name, GraphicsRefCountedObject* object);
// Hands the caller's reference over to the dictionary.
void SetInfoEntryTaken(const InfoDictionary& dictionary, const char* name, GraphicsRefCountedObject* object);
// The entry with a reference of the caller's, or null when there is none.
GraphicsSmartPtr<GraphicsRefCountedObject> GetInfoEntry(const InfoDictionary& dictionary, const char* name);

}  // namespace vividoc
