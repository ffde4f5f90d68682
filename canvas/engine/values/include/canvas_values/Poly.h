#pragma once

#include "canvas_values/BadCast.h"

#include <functional>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace tolvo {
inline namespace version_1 {

// The operations every type-erased instance offers, whatever its interface.
struct poly_copyable_interface {
    virtual poly_copyable_interface* clone(void* storage) const = 0;
    virtual poly_copyable_interface* move_clone(void* storage) noexcept = 0;
    virtual const void* cast() const noexcept = 0;
    virtual void* cast() noexcept = 0;
    virtual const std::type_info& type_info() const noexcept = 0;
    virtual void assign(const poly_copyable_interface& x) = 0;
    virtual void exchange(poly_copyable_interface& x) noexcept = 0;
    virtual ~poly_copyable_interface() = default;
};

// The held value lives in the instance's one word of state.
template <typename T>
struct poly_state_local {
    explicit poly_state_local(T x) : value_m(std::move(x)) {}
    T& get() noexcept { return value_m; }
    const T& get() const noexcept { return value_m; }
    void assign(const poly_state_local& x) { value_m = x.value_m; }
    void exchange(poly_state_local& x) noexcept { std::swap(value_m, x.value_m); }
    T value_m;
};

// The word points to a heap copy of the held value, owned by the instance; a
// moved-from instance holds null and frees nothing. Copying from it, or
// assigning to or from it, gives or takes that emptiness: it may still be
// copied and assigned, as any moved-from value may.
template <typename T>
struct poly_state_remote {
    explicit poly_state_remote(T x) : value_ptr_m(new T(std::move(x))) {}
    poly_state_remote(const poly_state_remote& x)
        : value_ptr_m(x.value_ptr_m ? new T(*x.value_ptr_m) : nullptr) {}
    poly_state_remote(poly_state_remote&& x) noexcept : value_ptr_m(x.value_ptr_m) {
        x.value_ptr_m = nullptr;
    }
    ~poly_state_remote() { delete value_ptr_m; }
    poly_state_remote& operator=(const poly_state_remote&) = delete;
    T& get() noexcept { return *value_ptr_m; }
    const T& get() const noexcept { return *value_ptr_m; }
    void assign(const poly_state_remote& x) {
        if (value_ptr_m && x.value_ptr_m) {
            *value_ptr_m = *x.value_ptr_m;
            return;
        }
        T* copy = x.value_ptr_m ? new T(*x.value_ptr_m) : nullptr;
        delete value_ptr_m;
        value_ptr_m = copy;
    }
    void exchange(poly_state_remote& x) noexcept { std::swap(value_ptr_m, x.value_ptr_m); }
    bool holds_value() const noexcept { return value_ptr_m != nullptr; }
    T* value_ptr_m;
};

// Pointers and small plain values stay in place; everything else goes to the heap.
template <typename T>
inline constexpr bool
    poly_holds_locally = std::is_pointer_v<T> ||
                         (std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(void*) &&
                          alignof(T) <= alignof(void*) && !std::is_reference_v<T> &&
                          !std::is_same_v<T, std::reference_wrapper<std::remove_reference_t<T>>>);

template <typename T>
using poly_state = std::conditional_t<poly_holds_locally<T>, poly_state_local<T>, poly_state_remote<T>>;

// What an interface operation is forwarded to: the value itself, the object a
// held pointer points to, or the object a held reference wrapper refers to.
template <typename T>
struct poly_target_of {
    static T& get(T& x) noexcept { return x; }
};
template <typename T>
struct poly_target_of<T*> {
    static T& get(T* x) noexcept { return *x; }
};
template <typename T>
struct poly_target_of<std::reference_wrapper<T>> {
    static T& get(const std::reference_wrapper<T>& x) noexcept { return x.get(); }
};

// The copyable half of every instance; Derived adds the interface forwarding.
template <typename T, typename Interface, typename Derived>
struct poly_instance : Interface {
    explicit poly_instance(T x) : state_m(std::move(x)) {}

    poly_copyable_interface* clone(void* storage) const override {
        return ::new (storage) Derived(static_cast<const Derived&>(*this));
    }
    poly_copyable_interface* move_clone(void* storage) noexcept override {
        return ::new (storage) Derived(std::move(static_cast<Derived&>(*this)));
    }
    const void* cast() const noexcept override { return &state_m.get(); }
    void* cast() noexcept override { return &state_m.get(); }
    const std::type_info& type_info() const noexcept override { return typeid(T); }
    void assign(const poly_copyable_interface& x) override {
        state_m.assign(static_cast<const poly_instance&>(x).state_m);
    }
    void exchange(poly_copyable_interface& x) noexcept override {
        state_m.exchange(static_cast<poly_instance&>(x).state_m);
    }

    decltype(auto) target() noexcept { return poly_target_of<T>::get(state_m.get()); }

    poly_state<T> state_m;
};

// Holds one instance of Instance<T> in place: a table pointer and one word.
template <typename Interface, template <typename> class Instance>
class poly_base {
public:
    using interface_type = Interface;

    template <typename T, typename = std::enable_if_t<!std::is_base_of_v<poly_base, std::decay_t<T>>>>
    explicit poly_base(T x) {
        static_assert(sizeof(Instance<T>) <= sizeof(storage_m),
                      "an instance is a table pointer and one word");
        ::new (static_cast<void*>(storage_m)) Instance<T>(std::move(x));
    }
    poly_base(const poly_base& x) { x.interface_ref().clone(storage_m); }
    poly_base(poly_base&& x) noexcept { x.interface_ref().move_clone(storage_m); }
    ~poly_base() { interface_ref().~Interface(); }

    poly_base& operator=(const poly_base& x) {
        if (type_info() == x.type_info()) {
            interface_ref().assign(x.interface_ref());
            return *this;
        }
        poly_base copy(x);
        swap(copy);
        return *this;
    }
    poly_base& operator=(poly_base&& x) noexcept {
        interface_ref().~Interface();
        x.interface_ref().move_clone(storage_m);
        return *this;
    }

    void swap(poly_base& x) noexcept {
        if (type_info() == x.type_info()) {
            interface_ref().exchange(x.interface_ref());
            return;
        }
        poly_base temporary(std::move(x));
        x = std::move(*this);
        *this = std::move(temporary);
    }
    friend void swap(poly_base& x, poly_base& y) noexcept { x.swap(y); }

    const std::type_info& type_info() const noexcept { return interface_ref().type_info(); }

    template <typename T>
    T& cast() {
        if (type_info() != typeid(T)) throw bad_cast(type_info(), typeid(T));
        return *static_cast<T*>(interface_ref().cast());
    }
    template <typename T>
    const T& cast() const {
        if (type_info() != typeid(T)) throw bad_cast(type_info(), typeid(T));
        return *static_cast<const T*>(interface_ref().cast());
    }

    Interface& interface_ref() noexcept { return *std::launder(reinterpret_cast<Interface*>(storage_m)); }
    const Interface& interface_ref() const noexcept {
        return *std::launder(reinterpret_cast<const Interface*>(storage_m));
    }

private:
    alignas(void*) unsigned char storage_m[2 * sizeof(void*)];
};

// The value-semantic holder of any object that models F's interface.
template <typename F>
class poly : public F {
public:
    using F::F;
    poly(const F& x) : F(x) {}
};

// Takes a holder as a holder of another interface, when its instance implements
// that interface too; otherwise bad_cast naming the target type on both sides.
template <typename Target, typename Source>
Target& poly_cast(Source& x) {
    using target_interface = typename Target::interface_type;
    static_assert(sizeof(Target) == sizeof(Source), "holders of every interface share one layout");
    if (!dynamic_cast<target_interface*>(&x.interface_ref())) throw bad_cast(typeid(Target), typeid(Target));
    return reinterpret_cast<Target&>(x);
}

}  // namespace version_1
}  // namespace tolvo
