#pragma once

#include "canvas_values/CaptureAllocator.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

namespace tolvo {
inline namespace version_1 {

// A vector in one block allocated through a captured allocator record: a header
// (routines, finish, end of storage) and then the elements. An empty vector that
// uses the default record holds no block at all.
template <typename T>
class vector {
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;
    using allocator_type = capture_allocator<T>;

    vector() noexcept = default;
    explicit vector(const allocator_type& a) : header_m(allocate_block(a.routines(), 0)) {}
    vector(std::size_t n, const T& x) {
        reserve(n);
        append_copies(n, x);
    }
    template <typename I>
    vector(I first, I last, const allocator_type& a = allocator_type())
        : header_m(allocate_block(a.routines(), static_cast<std::size_t>(std::distance(first, last)))) {
        set_finish(std::uninitialized_copy(first, last, begin()));
    }
    // An empty vector with room for exactly n elements.
    static vector with_capacity(std::size_t n, const allocator_type& a = allocator_type()) {
        vector result;
        result.header_m = allocate_block(a.routines(), n);
        return result;
    }
    vector(const vector& x) : header_m(allocate_block(x.routines(), x.size())) {
        set_finish(std::uninitialized_copy(x.begin(), x.end(), begin()));
    }
    vector(vector&& x) noexcept : header_m(x.header_m) { x.header_m = nullptr; }
    vector& operator=(vector x) noexcept {
        swap(x);
        return *this;
    }
    ~vector() { release(header_m); }

    allocator_type get_allocator() const noexcept { return allocator_type(routines()); }

    iterator begin() noexcept { return header_m ? elements(header_m) : nullptr; }
    iterator end() noexcept { return header_m ? static_cast<T*>(header_m->finish) : nullptr; }
    const_iterator begin() const noexcept { return header_m ? elements(header_m) : nullptr; }
    const_iterator end() const noexcept {
        return header_m ? static_cast<const T*>(header_m->finish) : nullptr;
    }

    size_type size() const noexcept { return static_cast<size_type>(end() - begin()); }
    size_type capacity() const noexcept {
        return header_m
                   ? static_cast<size_type>(static_cast<T*>(header_m->end_of_storage) - elements(header_m))
                   : 0;
    }
    bool empty() const noexcept { return begin() == end(); }
    bool has_block() const noexcept { return header_m != nullptr; }

    reference operator[](size_type n) noexcept { return begin()[n]; }
    const_reference operator[](size_type n) const noexcept { return begin()[n]; }
    reference front() noexcept { return *begin(); }
    reference back() noexcept { return *(end() - 1); }
    const_reference front() const noexcept { return *begin(); }
    const_reference back() const noexcept { return *(end() - 1); }

    void reserve(size_type n) {
        if (n <= capacity()) return;
        rebuild(routines(), n);
    }

    void push_back(T x) {
        if (size() == capacity()) reserve(std::max(2 * size(), size() + 1));
        ::new (static_cast<void*>(end())) T(std::move(x));
        set_finish(end() + 1);
    }
    void pop_back() noexcept { erase(end() - 1, end()); }

    template <typename I>
    void append(I first, I last) {
        const size_type count = static_cast<size_type>(std::distance(first, last));
        if (capacity() - size() < count) reserve(std::max(2 * size(), size() + count));
        set_finish(std::uninitialized_copy(first, last, end()));
    }

    // Insertion that outgrows the room moves everything into a new block made
    // through the default record.
    template <typename I>
    iterator insert(iterator pos, I first, I last) {
        const size_type count = static_cast<size_type>(std::distance(first, last));
        return insert_filled(pos, count,
                             [&](T* where) { return std::uninitialized_copy(first, last, where); });
    }
    iterator insert(iterator pos, size_type count, const T& x) {
        return insert_filled(pos, count,
                             [&](T* where) { return std::uninitialized_fill_n(where, count, x); });
    }
    iterator insert(iterator pos, T x) {
        const T* p = &x;
        return insert(pos, p, p + 1);
    }

    iterator erase(iterator first, iterator last) noexcept {
        if (first == last) return first;
        T* new_end = std::move(last, end(), first);
        std::destroy(new_end, end());
        set_finish(new_end);
        return first;
    }
    iterator erase(iterator pos) noexcept { return erase(pos, pos + 1); }
    void clear() noexcept { erase(begin(), end()); }

    void resize(size_type n) {
        if (n < size()) {
            erase(begin() + n, end());
            return;
        }
        const size_type count = n - size();
        insert_filled(end(), count,
                      [&](T* where) { return std::uninitialized_value_construct_n(where, count); });
    }

    void swap(vector& x) noexcept { std::swap(header_m, x.header_m); }
    friend void swap(vector& x, vector& y) noexcept { x.swap(y); }

    friend bool operator==(const vector& x, const vector& y) {
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin());
    }

private:
    static constexpr std::size_t element_offset =
        (sizeof(block_header_t) + alignof(T) - 1) / alignof(T) * alignof(T);

    static T* elements(block_header_t* h) noexcept {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(h) + element_offset);
    }
    static const T* elements(const block_header_t* h) noexcept {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(h) + element_offset);
    }

    const allocator_routines_t* routines() const noexcept {
        return header_m ? header_m->routines : &default_allocator_routines();
    }

    // Room for zero elements needs no block with the default record; any other
    // record gets a block of room one so that the vector remembers it.
    static block_header_t* allocate_block(const allocator_routines_t* r, std::size_t n) {
        if (!r) r = &default_allocator_routines();
        if (n == 0) {
            if (r == &default_allocator_routines()) return nullptr;
            n = 1;
        }
        auto* h = static_cast<block_header_t*>(allocate_through(*r, element_offset + n * sizeof(T)));
        h->routines = r;
        h->finish = elements(h);
        h->end_of_storage = elements(h) + n;
        return h;
    }

    static void release(block_header_t* h) noexcept {
        if (!h) return;
        std::destroy(elements(h), static_cast<T*>(h->finish));
        h->routines->free(h);
    }

    void set_finish(T* p) noexcept {
        if (header_m) header_m->finish = p;
    }

    // Puts count elements, made in place by fill(where) (which answers their
    // end), before pos: made at the end and turned into place where there is
    // room, made straight into a new block where there is not.
    template <typename Fill>
    iterator insert_filled(iterator pos, size_type count, Fill fill) {
        const size_type offset = static_cast<size_type>(pos - begin());
        if (capacity() - size() < count) {
            regrow_around(offset, count, fill);
            return begin() + offset;
        }
        T* old_end = end();
        set_finish(fill(old_end));
        std::rotate(begin() + offset, old_end, end());
        return begin() + offset;
    }

    // New block of room n through r; every element moves over.
    void rebuild(const allocator_routines_t* r, size_type n) {
        block_header_t* fresh = allocate_block(r, n);
        T* finish = std::uninitialized_move(begin(), end(), elements(fresh));
        fresh->finish = finish;
        std::swap(header_m, fresh);
        release(fresh);
    }

    // New block through the default record with room max(2 size, size + count),
    // the elements before offset, count new ones made by fill, then the rest.
    template <typename Fill>
    void regrow_around(size_type offset, size_type count, Fill fill) {
        const size_type room = std::max(2 * size(), size() + count);
        block_header_t* fresh = allocate_block(&default_allocator_routines(), room);
        T* target = elements(fresh);
        try {
            fill(target + offset);
        } catch (...) {
            fresh->routines->free(fresh);
            throw;
        }
        std::uninitialized_move(begin(), begin() + offset, target);
        std::uninitialized_move(begin() + offset, end(), target + offset + count);
        fresh->finish = target + size() + count;
        std::swap(header_m, fresh);
        release(fresh);
    }

    void append_copies(size_type n, const T& x) { set_finish(std::uninitialized_fill_n(end(), n, x)); }

    block_header_t* header_m = nullptr;
};

}  // namespace version_1
}  // namespace tolvo
