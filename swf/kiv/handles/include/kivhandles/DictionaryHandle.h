// The handle of a host dictionary with its read and write tables.
#pragma once

#include "kivhandles/ClientHandles.h"

namespace KIV_T_MT {

// A host dictionary with its read and write tables.
class CKIVDictionary {
public:
    // A new empty dictionary filled with the entries of another.
    static CKIVDictionary CopyOf(const CKIVDictionary& source);

    explicit CKIVDictionary(KIVContainer dictionary)
        : ref_(TakeReference(dictionary)),
          read_(FindMethodTable<OXMConstDictionaryRows>(ref_.get())),
          write_(FindMethodTable<OXMDictionaryRows>(ref_.get())) {}

    KIVContainer get() const { return ref_.get(); }
    // The procedures of its read and write tables, typed by their lists.
    template <OXMConstDictionaryRows::Slot Slot>
    kiv::ProcAt<OXMConstDictionaryRows, Slot> readProc() const {
        return MethodProc<OXMConstDictionaryRows, Slot>(read_);
    }
    template <OXMDictionaryRows::Slot Slot>
    kiv::ProcAt<OXMDictionaryRows, Slot> writeProc() const {
        return MethodProc<OXMDictionaryRows, Slot>(write_);
    }

private:
    KIVContainerRef ref_;
    void* const* read_;
    void* const* write_;
};

}  // namespace KIV_T_MT
