#pragma once

namespace zelui::utility {

// A counted pointer to a drawing object. The object starts with a count of 0; the
// first handle that receives it takes the first reference.
template <typename Interface>
class SharedPImpl {
public:
    SharedPImpl() = default;
    explicit SharedPImpl(Interface* object) { Reset(object); }
    SharedPImpl(const SharedPImpl& other) { Reset(other.object_); }
    SharedPImpl& operator=(const SharedPImpl& other) {
        Reset(other.object_);
        return *this;
    }
    virtual ~SharedPImpl() {
        if (object_) object_->Release();
    }

    // Takes the new reference before dropping the old one, so resetting to the
    // object already held never frees it.
    void Reset(Interface* object = nullptr) {
        if (object == object_) return;
        if (object) object->addRef();
        Interface* old = object_;
        object_ = object;
        if (old) old->Release();
    }

    Interface* Get() const { return object_; }
    Interface* operator->() const { return object_; }
    Interface& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    Interface* object_ = nullptr;
};

}  // namespace zelui::utility
