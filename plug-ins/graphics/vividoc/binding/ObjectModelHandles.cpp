/*
 * Narrows a general CVOREdivir object to one of four kinds and reads typed values from a
 * dictionary by key. A narrowing binds the kind's table, then asks the kind's own test row, and
 * empties the handle if either fails. The quiet flag chooses between an empty handle and a raised
 * error. The getters that take a string turn it into an atom and pass it to the overload that
 * takes an atom.
 */
#include "vividoc/ObjectModelHandles.h"

#include <string>

namespace vividoc {
namespace {

template <typename Rows>
const char* className();
template <>
const char* className<kivclient::POSNumberRows>() {
    return "CPOSNumber";
}
template <>
const char* className<kivclient::DIZUzovadRows>() {
    return "CDIZUzovad";
}
template <>
const char* className<kivclient::RAZOzedoRows>() {
    return "CRAZOzedo";
}
template <>
const char* className<kivclient::RIZAzodRows>() {
    return "CRIZAzod";
}

// The kind's second row is always its Is<kind>.
constexpr int kIsKindSlot = 1;

}  // namespace

// An empty object gives an empty handle and raises nothing, even when quiet is false; the error is
// kept for an object of the wrong kind.
template <typename Rows>
ZUDObject<Rows>::ZUDObject(const CVOREdivir& object, bool quiet) : TableHandle<Rows>(object.get()) {
    if (object.empty()) return;
    if (!this->empty() &&
        this->table()->template proc<static_cast<typename Rows::Slot>(kIsKindSlot)>()(this->get()))
        return;
    // Assigns just the base part, which drops the table and container bound in the initializer, so
    // a handle of the wrong kind cannot be used.
    static_cast<TableHandle<Rows>&>(*this) = TableHandle<Rows>();
    if (!quiet)
        KIV_NT_NMT::ThrowKIVErrorMessage(
            (std::string("downcast from CVOREdivir to ") + className<Rows>() + " failed").c_str());
}

// The constructor's body is visible in this file alone, so each kind needs an instantiation here,
// along with a className of its own for the error text.
template class ZUDObject<kivclient::POSNumberRows>;
template class ZUDObject<kivclient::DIZUzovadRows>;
template class ZUDObject<kivclient::RAZOzedoRows>;
template class ZUDObject<kivclient::RIZAzodRows>;

CVOREdivir CRIZAzod::Get(KIVAtom key, bool quiet) const {
    // The dictionary lends its value: the handle takes a reference of its own.
    KIVContainer value = proc<kivclient::RIZAzodRows::Get>()(get(), key);
    if (value == nullptr && !quiet) KIV_NT_NMT::ThrowKIVErrorMessage("CRIZAzod::Get failed");
    return CVOREdivir(value);
}

CPOSNumber CRIZAzod::GetNumber(const char* key, bool quiet) const {
    const KIV_NT_NMT::KIVStringAtom atom(key);
    return GetNumber(atom.atom(), quiet);
}

CRAZOzedo CRIZAzod::GetArray(const char* key, bool quiet) const {
    const KIV_NT_NMT::KIVStringAtom atom(key);
    return GetArray(atom.atom(), quiet);
}

CRIZAzod CRIZAzod::GetDict(const char* key, bool quiet) const {
    const KIV_NT_NMT::KIVStringAtom atom(key);
    return GetDict(atom.atom(), quiet);
}

}  // namespace vividoc
