#pragma once

#include "kivclient/KIVError.h"

#include <utility>

namespace kivclient {

// One reference to a host string atom and the atom's C string. Equal texts give
// the same C-string pointer, so holders compare strings by pointer.
template <typename Policy>
class KIVStringAtom {
public:
    KIVStringAtom() = default;
    // A new atom of the text; std::bad_alloc when the host answers none.
    explicit KIVStringAtom(const char* text) {
        auto* strings = CoreTables<Policy>::strings.get();
        if (strings == nullptr) ThrowMissingInterface<Policy>();
        atom_ = strings->template proc<KIVStringRows::NewStringAtom>()(text);
        if (atom_ == nullptr) ThrowBadAlloc();
        text_ = ErrorProcs<Policy>::atomText(atom_);
    }
    // Takes over a reference the caller holds.
    static KIVStringAtom adopt(KIVAtom atom) {
        KIVStringAtom held;
        held.atom_ = atom;
        held.text_ = ErrorProcs<Policy>::atomText(atom);
        return held;
    }
    // A copy holds a reference of its own to the same atom.
    KIVStringAtom(const KIVStringAtom& other) : atom_(other.atom_), text_(other.text_) {
        auto addRef = CoreTables<Policy>::strings.template proc<KIVStringRows::AddRef>();
        if (atom_ && addRef) addRef(atom_);
    }
    // Adds a reference to the source's atom, takes its atom and text, then
    // drops the atom held before.
    KIVStringAtom& operator=(const KIVStringAtom& other) {
        KIVStringAtom copy(other);
        std::swap(atom_, copy.atom_);
        std::swap(text_, copy.text_);
        return *this;
    }
    KIVStringAtom(KIVStringAtom&& other) noexcept
        : atom_(std::exchange(other.atom_, nullptr)), text_(std::exchange(other.text_, nullptr)) {}
    KIVStringAtom& operator=(KIVStringAtom&& other) noexcept {
        KIVStringAtom old(std::move(*this));
        atom_ = std::exchange(other.atom_, nullptr);
        text_ = std::exchange(other.text_, nullptr);
        return *this;
    }
    ~KIVStringAtom() { DropKIVAtom<Policy>(atom_); }

    KIVAtom atom() const { return atom_; }
    // Hands the reference on to a holder that drops it itself.
    KIVAtom release() noexcept {
        text_ = nullptr;
        return std::exchange(atom_, nullptr);
    }
    const char* c_str() const { return text_; }

private:
    KIVAtom atom_ = nullptr;
    const char* text_ = nullptr;
};

// The error's component with a new atom reference; an empty error gives "".
template <typename Policy>
KIVStringAtom<Policy> GetKIVErrorComponent(const BasicKIVError<Policy>& error) {
    auto* errors = CoreTables<Policy>::errors.get();
    if (error.handle() == nullptr || errors == nullptr) return KIVStringAtom<Policy>("");
    KIVAtom component = errors->template proc<KIVErrorRows::GetComponent>()(error.handle());
    if (component == nullptr) return KIVStringAtom<Policy>("");
    CoreTables<Policy>::strings.template proc<KIVStringRows::AddRef>()(component);
    return KIVStringAtom<Policy>::adopt(component);
}

}  // namespace kivclient
