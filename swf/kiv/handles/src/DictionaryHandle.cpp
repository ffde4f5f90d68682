/*
 * Copies a dictionary by having the host copy the source's entries into a newly made one.
 */
#include "kivhandles/DictionaryHandle.h"

#include "kiv/kiv_rov.h"
#include "kivhandles/HostOperations.h"

namespace KIV_T_MT {

CKIVDictionary CKIVDictionary::CopyOf(const CKIVDictionary& source) {
    // Adopted, so the creation reference is dropped however this method ends.
    const KIVContainerRef made = KIVContainerRef::adopt(NewKIVDictionary());
    CKIVDictionary copy(made.get());
    Check(source.readProc<OXMConstDictionaryRows::CopyEntries>()(source.get(), copy.get()));
    return copy;
}

}  // namespace KIV_T_MT
