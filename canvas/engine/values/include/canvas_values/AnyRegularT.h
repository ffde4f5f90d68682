/*
 * Holds one value whose kind is known only at run time, and sends copying, moving, destruction and
 * comparison through a table of functions for that kind. Constructing or cloning a value fills the
 * eight bytes and sets the matching table, and the two must agree from then on. Most kinds live in
 * the bytes themselves, while dates and classes sit in a heap object that the bytes point to.
 * Typed access first compares type records and throws on a mismatch.
 */
#pragma once

#include "canvas_values/BadCast.h"
#include "canvas_values/ClassT.h"
#include "canvas_values/ClosedHashMap.h"
#include "canvas_values/DateT.h"
#include "canvas_values/EmptyT.h"
#include "canvas_values/NameT.h"
#include "canvas_values/NullT.h"
#include "canvas_values/StringT.h"
#include "canvas_values/TypeInfoT.h"
#include "canvas_values/Vector.h"

#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace tolvo {
inline namespace version_1 {

// A typed value of fixed size: the operation table of the held type, then
// eight bytes that hold the value itself (or, for the date and class kinds, a
// pointer to a remote object of their own).
class any_regular_t {
public:
    struct vtable_t {
        std::uint32_t version;
        void (*destruct)(any_regular_t& x) noexcept;
        const type_info_t& (*type_info)() noexcept;
        // clone and move_clone construct into the target's raw bytes and set its table, so the
        // target must not hold a live value. Only clone may throw.
        void (*clone)(const any_regular_t& source, any_regular_t& target);
        void (*move_clone)(any_regular_t& source, any_regular_t& target) noexcept;
        // assign, equals and exchange read both operands as the table's own type without checking,
        // so the caller must make sure that the kinds match.
        void (*assign)(any_regular_t& x, const any_regular_t& y);
        bool (*equals)(const any_regular_t& x, const any_regular_t& y);
        void (*exchange)(any_regular_t& x, any_regular_t& y) noexcept;
    };

    any_regular_t() noexcept;
    any_regular_t(double x) noexcept;
    any_regular_t(bool x) noexcept;
    // Integers are held as double, so any_regular_t(3) has the type double, and magnitudes above
    // 2^53 may be rounded: 9007199254740993 becomes 9007199254740992. bool is excluded so that it
    // keeps its own kind.
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    any_regular_t(T x) noexcept : any_regular_t(static_cast<double>(x)) {}
    any_regular_t(name_t x) noexcept;
    any_regular_t(string_t x) noexcept;
    any_regular_t(const char* x);
    any_regular_t(const std::string& x);
    any_regular_t(array_t x) noexcept;
    any_regular_t(dictionary_t x) noexcept;
    any_regular_t(empty_t) noexcept;
    any_regular_t(null_t) noexcept;
    any_regular_t(const date_t& x);
    any_regular_t(const class_t& x);
    // Holds the pointer itself; destroying the value does not free what it points at.
    template <typename T>
    any_regular_t(T* x) noexcept {
        construct_local<T*>(x);
    }

    // The members are unset until clone fills them. If clone throws, construction fails and the
    // destructor does not run on them.
    any_regular_t(const any_regular_t& x) { x.vtable_m->clone(x, *this); }
    // The source keeps its table and is still destroyed later, so move_clone must leave it in a
    // destructible state.
    any_regular_t(any_regular_t&& x) noexcept { x.vtable_m->move_clone(x, *this); }
    // The argument is taken by value, so any copy is made before the body runs, and a failed copy
    // leaves the left side untouched.
    any_regular_t& operator=(any_regular_t x) noexcept;
    ~any_regular_t() { vtable_m->destruct(*this); }

    // Replaces a value of the same kind in place; otherwise builds the new value
    // first, so that a failure leaves the old one.
    any_regular_t& assign(double x);
    any_regular_t& assign(bool x);
    any_regular_t& assign(name_t x);
    any_regular_t& assign(const char* text);
    any_regular_t& assign(null_t x);
    any_regular_t& assign(const date_t& x);
    any_regular_t& assign(const class_t& x);
    any_regular_t& assign(string_t x) noexcept;
    any_regular_t& assign(array_t x) noexcept;
    any_regular_t& assign(dictionary_t x) noexcept;
    any_regular_t& assign(empty_t) noexcept;

    const type_info_t& type_info() const noexcept { return vtable_m->type_info(); }
    template <typename T>
    bool is_type() const noexcept {
        return type_info() == type_info_of<T>();
    }

    template <typename T>
    T& cast() {
        require<T>();
        return object<T>();
    }
    template <typename T>
    const T& cast() const {
        require<T>();
        // The cast only lets both forms share object(); the result is handed out as const again.
        return const_cast<any_regular_t*>(this)->object<T>();
    }
    // The out-parameter form: false, and out unchanged, for another kind.
    bool cast(double& out) const noexcept;
    bool cast(std::string& out) const;

    void swap(any_regular_t& x) noexcept;
    friend void swap(any_regular_t& x, any_regular_t& y) noexcept { x.swap(y); }

    friend bool operator==(const any_regular_t& x, const any_regular_t& y);
    friend bool operator!=(const any_regular_t& x, const any_regular_t& y) { return !(x == y); }

    // The storage and table, for the per-kind routines.
    void* storage() noexcept { return &storage_m; }
    const void* storage() const noexcept { return &storage_m; }
    const vtable_t* vtable() const noexcept { return vtable_m; }
    // The table must describe what the bytes hold at that moment, because the destructor calls
    // through it unconditionally.
    void set_vtable(const vtable_t* v) noexcept { vtable_m = v; }

private:
    template <typename T>
    void require() const {
        // Type records are compared rather than table addresses, so equal records match even if
        // their tables are different objects.
        if (!is_type<T>()) throw bad_cast(type_info(), type_info_of<T>());
    }
    template <typename T>
    T& object() noexcept;
    template <typename T>
    void construct_local(T x) noexcept;
    template <typename T>
    any_regular_t& assign_in_place(const T& x);
    template <typename T>
    any_regular_t& replace_with(T x) noexcept;

    const vtable_t* vtable_m;
    // The members fix the size and alignment; the routines for each kind construct their objects
    // here through storage().
    union {
        double number;
        void* pointer;
        unsigned char bytes[8];
    } storage_m;
};

static_assert(sizeof(any_regular_t) == 16, "a value is a table pointer and eight aligned bytes");
static_assert(alignof(any_regular_t) == 8);

namespace detail {

// Kinds held in the eight bytes themselves: plain values and container blocks.
template <typename T>
struct local_value_ops {
    // The object was created by placement new over the union's bytes, so std::launder is needed to
    // reach it through the storage pointer.
    static T& object(any_regular_t& x) noexcept { return *std::launder(static_cast<T*>(x.storage())); }
    static const T& object(const any_regular_t& x) noexcept {
        return *std::launder(static_cast<const T*>(x.storage()));
    }
    static void destruct(any_regular_t& x) noexcept {
        if constexpr (!std::is_trivially_destructible_v<T>) object(x).~T();
    }
    // The table is set only after the copy has succeeded, so a throwing copy never leaves a table
    // that claims a value exists.
    static void clone(const any_regular_t& s, any_regular_t& t) {
        ::new (t.storage()) T(object(s));
        t.set_vtable(&table);
    }
    static void move_clone(any_regular_t& s, any_regular_t& t) noexcept {
        ::new (t.storage()) T(std::move(object(s)));
        t.set_vtable(&table);
    }
    static void assign(any_regular_t& x, const any_regular_t& y) { object(x) = object(y); }
    static bool equals(const any_regular_t& x, const any_regular_t& y) { return object(x) == object(y); }
    static void exchange(any_regular_t& x, any_regular_t& y) noexcept {
        using std::swap;
        swap(object(x), object(y));
    }
    static const type_info_t& type() noexcept { return type_info_of<T>(); }

    // The entries are matched to vtable_t by position, so a field added or moved there must be
    // changed here and in the remote table as well.
    static constexpr any_regular_t::vtable_t table{1,           &destruct, &type,   &clone,
                                                   &move_clone, &assign,   &equals, &exchange};
};

// The date and class kinds: the eight bytes point at a heap object holding the
// allocator record it came from and the value's text.
template <typename T>
struct remote_value_ops {
    // The record is stored beside the value so that the memory goes back to the routines that
    // supplied it, even if the default has changed since.
    struct remote_t {
        const allocator_routines_t* routines;
        T value;
    };

    static remote_t*& pointer(any_regular_t& x) noexcept {
        return *std::launder(static_cast<remote_t**>(x.storage()));
    }
    static remote_t* pointer(const any_regular_t& x) noexcept {
        return *std::launder(static_cast<remote_t* const*>(x.storage()));
    }

    // If copying the value throws, the raw memory is released before the exception goes on, since
    // no object owns it yet.
    static remote_t* make(const T& value) {
        const allocator_routines_t& r = default_allocator_routines();
        void* raw = allocate_through(r, sizeof(remote_t));
        try {
            return ::new (raw) remote_t{&r, value};
        } catch (...) {
            r.free(raw);
            throw;
        }
    }
    static void construct(any_regular_t& x, const T& value) {
        ::new (x.storage()) remote_t*(make(value));
        x.set_vtable(&table);
    }

    static void destruct(any_regular_t& x) noexcept {
        remote_t* p = pointer(x);
        // A moved-from value has a null pointer and nothing to release.
        if (!p) return;
        // The record is read first because it lies inside the object that the next line destroys.
        const allocator_routines_t* r = p->routines;
        p->~remote_t();
        r->free(p);
    }
    // Makes a deep copy with memory from the default routines, not from the source's record.
    // Cloning a moved-from value gives another null pointer.
    static void clone(const any_regular_t& s, any_regular_t& t) {
        remote_t* p = pointer(s);
        ::new (t.storage()) remote_t*(p ? make(p->value) : nullptr);
        t.set_vtable(&table);
    }
    static void move_clone(any_regular_t& s, any_regular_t& t) noexcept {
        ::new (t.storage()) remote_t*(pointer(s));
        // Ownership has passed to the target; without this reset both values would free the same
        // object.
        pointer(s) = nullptr;
        t.set_vtable(&table);
    }
    // Here and in equals both pointers must be non-null, so neither operand may be a moved-from
    // value.
    static void assign(any_regular_t& x, const any_regular_t& y) { pointer(x)->value = pointer(y)->value; }
    static bool equals(const any_regular_t& x, const any_regular_t& y) {
        return pointer(x)->value == pointer(y)->value;
    }
    // Only the pointers change sides; each heap object keeps its own allocator record, so later
    // frees still match.
    static void exchange(any_regular_t& x, any_regular_t& y) noexcept { std::swap(pointer(x), pointer(y)); }
    static const type_info_t& type() noexcept { return type_info_of<T>(); }

    static constexpr any_regular_t::vtable_t table{1,           &destruct, &type,   &clone,
                                                   &move_clone, &assign,   &equals, &exchange};
};

template <typename T>
struct value_ops {
    // A larger kind needs a specialization that selects remote_value_ops, as date_t and class_t
    // have below.
    static_assert(sizeof(T) <= 8 && alignof(T) <= 8, "only kinds that fit eight bytes are held in place");
    using type = local_value_ops<T>;
};
template <>
struct value_ops<date_t> {
    using type = remote_value_ops<date_t>;
};
template <>
struct value_ops<class_t> {
    using type = remote_value_ops<class_t>;
};

template <typename T>
using value_ops_t = typename value_ops<T>::type;

}  // namespace detail

// Makes no type check, so require must come first. For remote kinds the result refers into the
// heap object, whose pointer must not be null.
template <typename T>
T& any_regular_t::object() noexcept {
    using ops = detail::value_ops_t<T>;
    if constexpr (std::is_same_v<ops, detail::local_value_ops<T>>)
        return ops::object(*this);
    else
        return ops::pointer(*this)->value;
}

// Uses the in-place table whatever T is, so it must not be called for the date and class kinds,
// whose tables expect a pointer in the bytes. The bytes must not hold a live value, since nothing
// is destroyed here.
template <typename T>
void any_regular_t::construct_local(T x) noexcept {
    ::new (storage()) T(std::move(x));
    vtable_m = &detail::local_value_ops<T>::table;
}

}  // namespace version_1
}  // namespace tolvo
