#pragma once

namespace tscompound {

// Holds one reference to a COM object obtained through an out pointer and
// releases it when it goes.
template <typename T>
struct Released {
    T* object = nullptr;

    Released() = default;
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    ~Released() {
        if (object) object->Release();
    }
};

}  // namespace tscompound
