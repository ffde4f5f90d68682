#pragma once

#include "lintel/ITSUnknown.h"

#include <utility>

struct UseDefaultIID {};

// Holds one reference to an interface and releases it when it goes.
template <class I>
class InterfacePtr {
public:
    InterfacePtr() = default;
    // Takes over a reference the caller already holds.
    explicit InterfacePtr(I* counted) : pointer_(counted) {}
    // Asks `from` for the interface; null stays null.
    InterfacePtr(ITSUnknown* from, TSIID iid) : pointer_(query(from, iid)) {}
    InterfacePtr(ITSUnknown* from, UseDefaultIID) : pointer_(query(from, I::kDefaultIID)) {}
    template <class J>
    InterfacePtr(const InterfacePtr<J>& from, TSIID iid) : pointer_(query(from.get(), iid)) {}
    template <class J>
    InterfacePtr(const InterfacePtr<J>& from, UseDefaultIID) : pointer_(query(from.get(), I::kDefaultIID)) {}

    InterfacePtr(const InterfacePtr& other) : pointer_(other.pointer_) {
        if (pointer_) pointer_->AddRef();
    }
    InterfacePtr(InterfacePtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~InterfacePtr() { reset(); }

    I* get() const { return pointer_; }
    I* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // Hands the reference to the caller.
    I* forget() { return std::exchange(pointer_, nullptr); }
    void reset(I* counted = nullptr) {
        if (pointer_) pointer_->Release();
        pointer_ = counted;
    }

private:
    static I* query(ITSUnknown* from, TSIID iid) {
        return from ? static_cast<I*>(from->QueryInterface(iid)) : nullptr;
    }

    I* pointer_ = nullptr;
};
