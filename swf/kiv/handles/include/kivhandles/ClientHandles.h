#pragma once

#include "kivhandles/HostTables.h"

namespace KIV_T_MT {

[[noreturn]] void ThrowInvalidContainer();

// Raises the error a host procedure answered, if any.
inline void Check(KIVErr error) {
    if (error) RaiseKIVError(error);
}

// A host object whose procedures are global: {counted container, static
// table}. A handle whose table could not be bound is unusable: calling
// through it raises "Missing Interface".
template <typename Rows>
class StaticHandle {
public:
    StaticHandle() = default;
    // Takes a reference; a refused container raises "invalid container".
    explicit StaticHandle(KIVContainer container) : ref_(container), table_(hostTable<Rows>.get()) {}
    // Takes over the caller's reference.
    static StaticHandle adopt(KIVContainer container) {
        StaticHandle handle;
        handle.ref_ = KIVContainerRef::adopt(container);
        handle.table_ = hostTable<Rows>.get();
        return handle;
    }

    KIVContainer get() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    bool usable() const { return table_ != nullptr; }

    template <typename Rows::Slot Slot>
    kiv::ProcAt<Rows, Slot> proc() const {
        if (table_ == nullptr) ThrowMissingInterface();
        return table_->template proc<Slot>();
    }

private:
    KIVContainerRef ref_;
    KIVStaticTable<Rows>* table_ = nullptr;
};

// The method table of a container from its interface's list; a container
// without one raises "invalid container" (the reference is dropped again).
template <typename Rows>
void* const* FindMethodTable(KIVContainer container) {
    void* const* table = methodTables<Rows>.Find(container);
    if (table == nullptr) ThrowInvalidContainer();
    return table;
}

// The procedure in a slot of a method table, typed by the interface's list.
template <typename Rows, typename Rows::Slot Slot>
kiv::ProcAt<Rows, Slot> MethodProc(void* const* table) {
    return reinterpret_cast<kiv::ProcAt<Rows, Slot>>(table[Slot]);
}

// A reference to a container, where a null container is as invalid as a refused one.
inline KIVContainerRef TakeReference(KIVContainer container) {
    if (container == nullptr) ThrowInvalidContainer();
    return KIVContainerRef(container);
}

// A host object whose procedures are bound per implementation: {counted
// container, its node's table}.
template <typename Rows>
class MethodHandle {
public:
    MethodHandle() = default;
    explicit MethodHandle(KIVContainer container)
        : ref_(TakeReference(container)), table_(FindMethodTable<Rows>(ref_.get())) {}

    KIVContainer get() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    void* const* table() const { return table_; }

    template <typename Rows::Slot Slot>
    kiv::ProcAt<Rows, Slot> proc() const {
        if (table_ == nullptr) ThrowInvalidContainer();
        return MethodProc<Rows, Slot>(table_);
    }

private:
    KIVContainerRef ref_;
    void* const* table_ = nullptr;
};

}  // namespace KIV_T_MT
