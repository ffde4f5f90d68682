#pragma once

#include <utility>

namespace zelui::ui {

// A counted reference to a `RefCountedObject`: taking it adds one, dropping it
// releases one, so the object lives while any holder keeps one.
template <typename T>
class CountedRef {
public:
    CountedRef() = default;
    CountedRef(T* object) : object_(object) {
        if (object_) object_->addRef();
    }
    CountedRef(const CountedRef& other) : CountedRef(other.object_) {}
    CountedRef(CountedRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~CountedRef() { reset(); }

    CountedRef& operator=(CountedRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(object_, nullptr)) old->Release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const CountedRef& other) const { return object_ == other.object_; }

private:
    T* object_ = nullptr;
};

}  // namespace zelui::ui
