#pragma once

#include <cstdint>

namespace zelcore::utility {

// Base of the canvas's counted objects. The count is plain, not atomic: everything
// counted lives on the user-interface thread. A new object starts at 0 and each
// holder adds one.
class RefCountedObject {
public:
    RefCountedObject() = default;
    RefCountedObject(const RefCountedObject&) = delete;
    RefCountedObject& operator=(const RefCountedObject&) = delete;
    virtual ~RefCountedObject() = default;

    void addRef() { ++refCount_; }

    // Drops one reference. At the last one the object goes, unless its deletion has
    // already begun or its storage is not owned by its references (never-delete).
    void Release();

    std::int32_t refCount() const { return refCount_; }
    bool isDying() const { return dying_; }
    bool isNeverDelete() const { return neverDelete_; }
    void setNeverDelete(bool neverDelete) { neverDelete_ = neverDelete; }

protected:
    // The last reference is gone and the dying flag is set. Deletes the object; a
    // class with a last act that may throw does it here, after its own deletion,
    // never from its destructor.
    virtual void Dispose();

private:
    std::int32_t refCount_ = 0;
    bool dying_ = false;
    bool neverDelete_ = false;
};

}  // namespace zelcore::utility
