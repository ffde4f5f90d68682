// The plug-in's intrusively counted objects (export factories and contexts,
// ports, item records): a virtual table whose first entry destroys, then a
// 32-bit count that starts at 1 with the creator's reference. Releasing the
// last reference deletes the object.
#pragma once

#include <cstdint>
#include <utility>

namespace vividoc {

class GraphicsRefCountedObject {
public:
    GraphicsRefCountedObject(const GraphicsRefCountedObject&) = delete;
    GraphicsRefCountedObject& operator=(const GraphicsRefCountedObject&) = delete;

    void AddRef() { ++count_; }
    void Release() {
        if (--count_ == 0) delete this;
    }
    std::int32_t GetRefCount() const { return count_; }

protected:
    GraphicsRefCountedObject() = default;
    virtual ~GraphicsRefCountedObject() = default;

private:
    std::int32_t count_ = 1;
};

// Holds one reference. Made from a new object it takes over the creator's
// reference; copies add their own.
template <class T>
class GraphicsSmartPtr {
public:
    GraphicsSmartPtr() = default;
    explicit GraphicsSmartPtr(T* adopted) : object_(adopted) {}
    GraphicsSmartPtr(const GraphicsSmartPtr& other) : object_(other.object_) {
        if (object_) object_->AddRef();
    }
    GraphicsSmartPtr(GraphicsSmartPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GraphicsSmartPtr& operator=(GraphicsSmartPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~GraphicsSmartPtr() {
        if (object_) object_->Release();
    }

    // A holder of an object someone else holds too: adds a reference.
    static GraphicsSmartPtr shared(T* object) {
        if (object) object->AddRef();
        return GraphicsSmartPtr(object);
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

}  // namespace vividoc
