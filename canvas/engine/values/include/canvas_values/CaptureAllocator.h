#pragma once

#include <cstddef>
#include <new>

namespace tolvo {
inline namespace version_1 {

// A pair of routines through which a container block is allocated and freed.
// Every block remembers the record that made it, so it always returns there.
struct allocator_routines_t {
    void* (*allocate)(std::size_t bytes);  // null on failure
    void (*free)(void* block);
};

// The record that allocates from the process heap; containers without a block use it.
const allocator_routines_t& default_allocator_routines() noexcept;

// Header of every container block; the elements follow it.
struct block_header_t {
    const allocator_routines_t* routines;
    void* finish;
    void* end_of_storage;
};

// A minimal allocator that carries its routines record, so that copies of a
// container allocate through the same record as their source.
template <typename T>
class capture_allocator {
public:
    using value_type = T;

    capture_allocator() noexcept : routines_m(&default_allocator_routines()) {}
    explicit capture_allocator(const allocator_routines_t* routines) noexcept
        : routines_m(routines ? routines : &default_allocator_routines()) {}
    template <typename U>
    capture_allocator(const capture_allocator<U>& other) noexcept : routines_m(other.routines()) {}

    T* allocate(std::size_t n) {
        void* result = routines_m->allocate(n * sizeof(T));
        if (!result) throw std::bad_alloc();
        return static_cast<T*>(result);
    }
    void deallocate(T* p, std::size_t) noexcept { routines_m->free(p); }

    const allocator_routines_t* routines() const noexcept { return routines_m; }
    bool is_default() const noexcept { return routines_m == &default_allocator_routines(); }

    template <typename U>
    bool operator==(const capture_allocator<U>& other) const noexcept {
        return routines_m == other.routines();
    }

private:
    const allocator_routines_t* routines_m;
};

// Allocates raw bytes through a record; throws std::bad_alloc when it yields null.
void* allocate_through(const allocator_routines_t& routines, std::size_t bytes);

}  // namespace version_1
}  // namespace tolvo
