#pragma once

#include <cstdint>

namespace mervlib {

// An object that deletes itself when the last holder releases it. The count is
// plain memory: one thread at a time.
class RefCountedObject {
public:
    RefCountedObject() = default;
    RefCountedObject(const RefCountedObject&) = delete;
    RefCountedObject& operator=(const RefCountedObject&) = delete;
    virtual ~RefCountedObject() = default;

    void AddRef() { ++referenceCount_; }
    void Release() {
        if (--referenceCount_ == 0) delete this;
    }

private:
    std::int32_t referenceCount_ = 1;
};

inline void intrusive_ptr_add_ref(RefCountedObject* object) { object->AddRef(); }
inline void intrusive_ptr_release(RefCountedObject* object) { object->Release(); }

}  // namespace mervlib
