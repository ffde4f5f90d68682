// Object-model values: any object through its own method table, and objects
// known to be of one kind through that kind's static table.
#pragma once

#include "vividoc/HostHandles.h"

namespace vividoc {

using CVOREdivir = ClientHandle<kivclient::VOREdivirRows>;

// The downcast of an object to one kind: a copy of the object when the kind's
// table says it is one, else empty, and unless quiet the host hears
// "downcast from CVOREdivir to <kind> failed".
template <typename Rows>
class ZUDObject : public TableHandle<Rows> {
public:
    ZUDObject() = default;
    ZUDObject(const CVOREdivir& object, bool quiet);
};

using CPOSNumber = ZUDObject<kivclient::POSNumberRows>;
using CDIZUzovad = ZUDObject<kivclient::DIZUzovadRows>;
using CRAZOzedo = ZUDObject<kivclient::RAZOzedoRows>;

class CRIZAzod : public ZUDObject<kivclient::RIZAzodRows> {
public:
    using ZUDObject::ZUDObject;

    // The value under a key; a missing one is empty and, unless quiet, the
    // host hears "CRIZAzod::Get failed".
    CVOREdivir Get(KIVAtom key, bool quiet) const;
    CPOSNumber GetNumber(KIVAtom key, bool quiet) const { return {Get(key, quiet), quiet}; }
    CRAZOzedo GetArray(KIVAtom key, bool quiet) const { return {Get(key, quiet), quiet}; }
    CRIZAzod GetDict(KIVAtom key, bool quiet) const { return {Get(key, quiet), quiet}; }
    CPOSNumber GetNumber(const char* key, bool quiet) const;
    CRAZOzedo GetArray(const char* key, bool quiet) const;
    CRIZAzod GetDict(const char* key, bool quiet) const;
};

extern template class ZUDObject<kivclient::POSNumberRows>;
extern template class ZUDObject<kivclient::DIZUzovadRows>;
extern template class ZUDObject<kivclient::RAZOzedoRows>;
extern template class ZUDObject<kivclient::RIZAzodRows>;

}  // namespace vividoc
