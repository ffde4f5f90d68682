/*
 * Keeps text in a vector of code units and maintains the zero unit at its end through every edit.
 * The storage is either empty or ends with that terminator, and size() and the iterators leave it
 * out while capacity() counts it. Edits therefore treat empty storage separately, since it has no
 * terminator to insert before or overwrite. Removing all characters by erase or resize leaves a
 * lone terminator, which also reads as size 0.
 */
#pragma once

#include "canvas_values/Vector.h"

#include <cstddef>
#include <iterator>

namespace tolvo {
inline namespace version_1 {

// The storage shared by string_t and string16_t: a vector of code units that,
// when not empty, ends with one zero unit. An empty string holds no block.
template <typename CharT>
class basic_block_string {
public:
    using value_type = CharT;
    using size_type = std::size_t;
    using iterator = CharT*;
    using const_iterator = const CharT*;
    using allocator_type = capture_allocator<CharT>;

    basic_block_string() noexcept = default;
    explicit basic_block_string(const allocator_type& a) : storage_m(a) {}
    // An empty range takes the plain vector, so no room is requested; otherwise the room for the
    // terminator is included from the start.
    basic_block_string(const CharT* first, const CharT* last, const allocator_type& a = allocator_type())
        : storage_m(first == last
                        ? vector<CharT>(a)
                        : vector<CharT>::with_capacity(static_cast<size_type>(last - first) + 1, a)) {
        assign_range(first, last);
    }

    // Never null: a string without a block reads as a shared empty text.
    const CharT* c_str() const noexcept { return storage_m.empty() ? empty_text() : storage_m.begin(); }
    size_type size() const noexcept { return storage_m.empty() ? 0 : storage_m.size() - 1; }
    bool empty() const noexcept { return size() == 0; }
    size_type capacity() const noexcept { return storage_m.capacity(); }
    bool has_block() const noexcept { return storage_m.has_block(); }
    allocator_type get_allocator() const noexcept { return storage_m.get_allocator(); }

    iterator begin() noexcept { return storage_m.begin(); }
    iterator end() noexcept { return storage_m.empty() ? storage_m.end() : storage_m.end() - 1; }
    // The const iterators go through c_str(), so even a string without a block gives a valid empty
    // range.
    const_iterator begin() const noexcept { return c_str(); }
    const_iterator end() const noexcept { return c_str() + size(); }

    // One unit is added for the terminator, so reserve(20) asks the vector for 21.
    void reserve(size_type n) { storage_m.reserve(n + 1); }

    // The vector's own growth doubles the room when it is full.
    void push_back(CharT c) {
        if (storage_m.empty()) {
            storage_m.push_back(c);
            storage_m.push_back(CharT());
            return;
        }
        // The new character replaces the old terminator and a fresh one follows: a, 0 becomes a, b
        // and then a, b, 0.
        storage_m.back() = c;
        storage_m.push_back(CharT());
    }

    void append(const CharT* first, const CharT* last) { insert(end(), first, last); }

    // pos must lie between begin() and end(), which puts the new units before the terminator.
    // Growth may move the block, so continue with the returned iterator and not with pos. For
    // empty storage pos is ignored.
    iterator insert(iterator pos, const CharT* first, const CharT* last) {
        if (first == last) return pos;
        if (storage_m.empty()) {
            assign_range(first, last);
            return begin();
        }
        return storage_m.insert(pos, first, last);
    }

    // last may be at most end(); going one further would remove the terminator.
    iterator erase(iterator first, iterator last) noexcept { return storage_m.erase(first, last); }
    void clear() noexcept { storage_m.clear(); }

    void resize(size_type n) {
        const size_type current = size();
        if (n == current) return;
        if (n < current) {
            // The new terminator is written first, then everything behind it is dropped.
            storage_m[n] = CharT();
            storage_m.erase(storage_m.begin() + n + 1, storage_m.end());
            return;
        }
        if (storage_m.empty()) {
            // With no terminator present yet, n zero characters and the terminator are added
            // together.
            storage_m.insert(storage_m.begin(), n + 1, CharT());
            return;
        }
        // The zeros go in before the terminator: "bc" resized to 4 inserts 4 - 2 = 2 and is stored
        // as b, c, 0, 0, 0.
        storage_m.insert(storage_m.end() - 1, n - current, CharT());
    }

    void swap(basic_block_string& x) noexcept { storage_m.swap(x.storage_m); }

    // Compares by length and units, so zeros inside the text count, while capacity and allocator
    // do not.
    friend bool operator==(const basic_block_string& x, const basic_block_string& y) noexcept {
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin());
    }

protected:
    // Room for exactly the characters and the terminator.
    void assign_range(const CharT* first, const CharT* last) {
        // The units are appended, so the storage must be empty on entry. An empty range returns
        // before reserving, which keeps such a string without a block.
        const auto n = static_cast<size_type>(last - first);
        if (n == 0) return;
        storage_m.reserve(n + 1);
        storage_m.append(first, last);
        storage_m.push_back(CharT());
    }

private:
    static const CharT* empty_text() noexcept {
        // One zero unit is shared by the strings of a given CharT, so it must never be written
        // through.
        static const CharT zero = CharT();
        return &zero;
    }

    vector<CharT> storage_m;
};

}  // namespace version_1
}  // namespace tolvo
