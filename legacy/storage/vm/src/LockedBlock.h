#pragma once

#include <windows.h>

namespace brkvm {

// A movable block locked for the life of the object.
template <typename T>
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL handle)
        : handle_(handle), data_(handle ? static_cast<T*>(GlobalLock(handle)) : nullptr) {}
    ~LockedBlock() {
        if (data_) GlobalUnlock(handle_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    T* get() const { return data_; }

private:
    HGLOBAL handle_;
    T* data_;
};

}  // namespace brkvm
