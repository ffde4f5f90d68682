/*
 * Wraps the host's object model in typed handles over one base, CVOREdivir, which holds a
 * reference and the method table found for that object. The derived classes add string, array and
 * dictionary calls, made through the class tables rather than the object's own. A downcast copies
 * the base and keeps it only if the host's kind test agrees. When a table is missing, some calls
 * throw and others answer with a neutral value, so callers need to know which kind they use.
 */
#include "kivhandles/ObjectModel.h"

#include "kiv/kiv_zud.h"

namespace KIV_T_MT {
namespace {

using kivclient::DIZUzovadRows;
using kivclient::RAZOzedoRows;
using kivclient::RIZAzodRows;
using kivclient::VOREdivirRows;

// The class's table for the host's current counter, or null.
template <typename Rows>
KIVStaticTable<Rows>* classTable() {
    return hostTable<Rows>.get();
}

// The class's kind test; a table that cannot be bound accepts nothing.
template <typename Rows, typename Rows::Slot Slot>
bool isKind(KIVContainer container) {
    // The test serves quiet casts too, so a host error while looking up the table or asking it
    // must not escape; it counts as "not this kind".
    try {
        auto* table = classTable<Rows>();
        return table && table->template proc<Slot>()(container);
    } catch (const CKIVError&) {
        return false;
    }
}

bool isString(KIVContainer container) { return isKind<DIZUzovadRows, DIZUzovadRows::IsDIZUzovad>(container); }
bool isArray(KIVContainer container) { return isKind<RAZOzedoRows, RAZOzedoRows::IsRAZOzedo>(container); }
bool isDictionary(KIVContainer container) { return isKind<RIZAzodRows, RIZAzodRows::IsRIZAzod>(container); }

// A new object of a class whose constructor row takes no text; null when the
// interface is missing (wrapping it raises "invalid container").
template <typename Rows, typename Rows::Slot Slot>
KIVContainer newObject() {
    auto* table = classTable<Rows>();
    return table ? table->template proc<Slot>()() : nullptr;
}

}  // namespace

[[noreturn]] void RaiseZUROdevizozo(const char* message) { throw ZUROdevizozo(message); }

void* KIVMemAlloc(size_t size) {
    auto* memory = CoreTables::memory.get();
    // A missing memory table and a refusal by the host both end in ThrowBadAlloc, so callers never
    // see null.
    void* block =
        memory ? memory->proc<kivclient::KIVMemoryRows::Alloc>()(static_cast<KIVUInt32>(size)) : nullptr;
    if (block == nullptr) ThrowBadAlloc();
    return block;
}

void KIVMemFree(void* block) { kivclient::FreeKIVMemory<Policy>(block); }

CVOREdivir::CVOREdivir(KIVContainer container)
    : ref_(TakeReference(container)), procedures_(FindMethodTable<VOREdivirRows>(ref_.get())) {}

CVOREdivir::CVOREdivir(const CVOREdivir& source, bool quiet, bool (*isKind)(KIVContainer),
                       const char* message)
    : ref_(source.ref_), procedures_(source.procedures_) {
    // An empty source passes without a kind test and without an error, even when quiet is false.
    // Only an object of the wrong kind counts as a failed cast.
    if (!ref_ || isKind(ref_.get())) return;
    // Both members are emptied together, so a quiet failure leaves a handle that Clone and IsEqual
    // reject through procedures_.
    clear();
    if (!quiet) RaiseZUROdevizozo(message);
}

void CVOREdivir::clear() {
    ref_ = KIVContainerRef();
    procedures_ = nullptr;
}

CVOREdivir CVOREdivir::Clone() const {
    if (procedures_ == nullptr) ThrowInvalidContainer();
    KIVContainer copy = MethodProc<VOREdivirRows, VOREdivirRows::Clone>(procedures_)(ref_.get());
    // The copy arrives with a creation reference. It is held here until the returned handle has
    // its own, and is then dropped.
    const KIVContainerRef held = KIVContainerRef::adopt(copy);
    return CVOREdivir(held.get());
}

bool CVOREdivir::IsEqual(const CVOREdivir& other) const {
    if (procedures_ == nullptr) ThrowInvalidContainer();
    return MethodProc<VOREdivirRows, VOREdivirRows::IsEqual>(procedures_)(ref_.get(), other.get());
}

CDIZUzovad::CDIZUzovad(const char* text)
    : CVOREdivir([text] {
          // The lambda lets the table test run before the base is constructed. Without a table the
          // base receives null, just as with newObject.
          auto* table = classTable<DIZUzovadRows>();
          return table ? table->proc<DIZUzovadRows::NewDIZUzovad>()(text) : nullptr;
      }()) {}

CDIZUzovad::CDIZUzovad(const CVOREdivir& object, bool quiet)
    : CVOREdivir(object, quiet, &isString, "downcast from CVOREdivir to CDIZUzovad failed") {}

const char* CDIZUzovad::c_str() const {
    auto* table = classTable<DIZUzovadRows>();
    // An empty handle, a missing table and an atom without text all give a literal, so the result
    // is never null and can go straight to string functions.
    if (!*this || table == nullptr) return "";
    KIVAtom atom = table->proc<DIZUzovadRows::Get>()(get());
    const char* text = kivclient::ErrorProcs<Policy>::atomText(atom);
    return text ? text : "";
}

CRAZOzedo::CRAZOzedo() : CVOREdivir(newObject<RAZOzedoRows, RAZOzedoRows::NewRAZOzedo>()) {}

CRAZOzedo::CRAZOzedo(KIVContainer container) : CVOREdivir(container) {
    // Without the array table no array call could work, so the handle is emptied after the base
    // has been built. The kind of the container is not tested in this constructor.
    if (classTable<RAZOzedoRows>() == nullptr) clear();
}

CRAZOzedo::CRAZOzedo(const CVOREdivir& object, bool quiet)
    : CVOREdivir(object, quiet, &isArray, "downcast from CVOREdivir to CRAZOzedo failed") {}

CVOREdivir CRAZOzedo::GetAt(KIVInt32 index) const {
    auto* table = classTable<RAZOzedoRows>();
    if (table == nullptr) ThrowMissingInterface();
    KIVContainer element = table->proc<RAZOzedoRows::GetAt>()(get(), index);
    // A null element counts as a failed subscript, so a returned element always wraps a container
    // the host supplied.
    if (element == nullptr) RaiseZUROdevizozo("CRAZOzedo::GetAt subscript failed");
    return CVOREdivir(element);
}

KIVInt32 CRAZOzedo::Count() const {
    auto* table = classTable<RAZOzedoRows>();
    // A missing table reads as 0 elements here, so a loop over Count simply does not run, whereas
    // GetAt throws in the same situation.
    return table ? table->proc<RAZOzedoRows::Count>()(get()) : 0;
}

bool CRAZOzedo::Append(const CVOREdivir& value) {
    auto* table = classTable<RAZOzedoRows>();
    return table && table->proc<RAZOzedoRows::Append>()(get(), value.get());
}

CRIZAzod::CRIZAzod() : CVOREdivir(newObject<RIZAzodRows, RIZAzodRows::NewRIZAzod>()) {}

CRIZAzod::CRIZAzod(const CVOREdivir& object, bool quiet)
    : CVOREdivir(object, quiet, &isDictionary, "downcast from CVOREdivir to CRIZAzod failed") {}

CVOREdivir CRIZAzod::Get(KIVAtom key, bool quiet) const {
    auto* table = classTable<RIZAzodRows>();
    if (table == nullptr) ThrowMissingInterface();
    KIVContainer value = table->proc<RIZAzodRows::Get>()(get(), key);
    if (value != nullptr) return CVOREdivir(value);
    // Quiet covers only an absent key. A missing table has already thrown above, whatever the flag
    // says.
    if (!quiet) RaiseZUROdevizozo("CRIZAzod::Get failed");
    return CVOREdivir();
}

// The flag governs both steps. With quiet true, an absent key gives an empty handle, which the
// downcast lets through, and a value of another kind also ends up empty. With quiet false, each
// case raises its own message.
CRAZOzedo CRIZAzod::GetArray(KIVAtom key, bool quiet) const { return CRAZOzedo(Get(key, quiet), quiet); }

CRAZOzedo CRIZAzod::GetArray(const char* name) const {
    // The atom object is a named local so that it outlives the lookup that uses its atom.
    const KIVStringAtom key(name);
    return GetArray(key.atom(), false);
}

bool CRIZAzod::Put(KIVAtom key, const CVOREdivir& value) {
    auto* table = classTable<RIZAzodRows>();
    return table && table->proc<RIZAzodRows::Put>()(get(), key, value.get());
}

}  // namespace KIV_T_MT
