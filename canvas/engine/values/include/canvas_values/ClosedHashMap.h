/*
 * Hashes a key to one node of a fixed array and threads the nodes onto two circular lists in the
 * same block, one for free and one for used nodes. insert grows a full table, empties the key's
 * home node if another chain's entry sits there, then fills the home node or one from the free
 * list. find and erase depend on the used-list order this leaves, and iteration follows that
 * order, so copying or growing can change it. The allocation record lives in the table header, so
 * a map without a table falls back on the default record.
 */
#pragma once

#include "canvas_values/CaptureAllocator.h"
#include "canvas_values/Forward.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <new>
#include <utility>

namespace tolvo {
inline namespace version_1 {

// The capacities a closed hash table takes, ascending; each prime a little more
// than twice the previous.
inline constexpr std::uint32_t closed_hash_capacities[] = {
    3u,        7u,         17u,        37u,        79u,         163u,        331u,       673u,
    1361u,     2729u,      5471u,      10949u,     21911u,      43853u,      87719u,     175447u,
    350899u,   701819u,    1403641u,   2807303u,   5614657u,    11229331u,   22458671u,  44917381u,
    89834777u, 179669557u, 359339171u, 718678369u, 1437356741u, 2874713497u, 4294967295u};

// Picks the smallest listed capacity not below n: 0 gives 3, 7 gives 7 and 8 gives 17. The search
// range stops before the last entry, so the result can be dereferenced even when the smaller ones
// all fall short.
inline std::uint32_t closed_hash_capacity_for(std::size_t n) noexcept {
    return *std::lower_bound(std::begin(closed_hash_capacities), std::end(closed_hash_capacities) - 1,
                             static_cast<std::uint32_t>(n));
}

// A hash map in one block: a header and `capacity` nodes. A key's chain starts
// at its home node (state 1) and goes on with displaced nodes (state 2) directly
// after it in the used list, so a lookup is one hash and one chain walk. A
// displaced entry is moved away when its node is claimed by the node's own key,
// so chains never interleave.
template <typename Key, typename Value, typename Hash, typename Equal>
class closed_hash_map {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using size_type = std::size_t;
    using allocator_type = capture_allocator<value_type>;

    // Free is 0, so a link written as a plain address or as 0 starts out free; create_table and
    // make_empty_list rely on this.
    enum node_state : unsigned { state_free = 0, state_home = 1, state_displaced = 2 };

private:
    struct link_t {
        // Links are aligned to at least four bytes, so the two low bits of the
        // next link's address are free to hold the node's state.
        static constexpr std::uintptr_t state_mask = state_home | state_displaced;

        std::uintptr_t next_state;  // next link, its two low bits the node's state
        link_t* prev;

        link_t* next() const noexcept { return reinterpret_cast<link_t*>(next_state & ~state_mask); }
        unsigned state() const noexcept { return static_cast<unsigned>(next_state & state_mask); }
        // Keeps the node's own state bits, so relinking a neighbour never changes what that
        // neighbour is. It reads next_state to do so, which must therefore have been set before.
        void set_next(link_t* n) noexcept { next_state = reinterpret_cast<std::uintptr_t>(n) | state(); }
        void set_state(unsigned s) noexcept { next_state = (next_state & ~state_mask) | s; }
    };

    struct node_t : link_t {
        // Holds a live pair only while the node is home or displaced; in a free node these are raw
        // bytes and value() must not be used.
        alignas(value_type) unsigned char storage[sizeof(value_type)];
        value_type& value() noexcept { return *std::launder(reinterpret_cast<value_type*>(storage)); }
    };

    struct header_t {
        const allocator_routines_t* routines;
        // These two links are the sentinels of circular lists, so linking and unlinking need no
        // test for an empty list or its ends. Nodes point back at them, so a table changes owner
        // by its pointer and cannot be relocated bytewise.
        link_t free_list;
        link_t used_list;
        std::uint32_t capacity;
        std::uint32_t size;
    };

    static_assert(alignof(header_t) <= 8);
    static_assert(alignof(link_t) > link_t::state_mask);
    // Rounds the header size up to the node alignment. With a 48-byte header, nodes aligned to 16
    // start at 48 and nodes aligned to 32 start at 64.
    static constexpr std::size_t node_offset =
        (sizeof(header_t) + alignof(node_t) - 1) / alignof(node_t) * alignof(node_t);

public:
    // A position is just a link in the used list. The mutable form also exposes the key, which
    // must not be changed to one that hashes or compares differently, or lookups will miss the
    // entry.
    template <bool Const>
    class basic_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = closed_hash_map::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        basic_iterator() noexcept = default;
        template <bool C = Const, typename = std::enable_if_t<C>>
        basic_iterator(const basic_iterator<false>& x) noexcept : link_m(x.link_m) {}

        reference operator*() const noexcept { return static_cast<node_t*>(link_m)->value(); }
        pointer operator->() const noexcept { return &**this; }
        basic_iterator& operator++() noexcept {
            link_m = link_m->next();
            return *this;
        }
        basic_iterator operator++(int) noexcept {
            basic_iterator r = *this;
            ++*this;
            return r;
        }
        basic_iterator& operator--() noexcept {
            link_m = link_m->prev;
            return *this;
        }
        basic_iterator operator--(int) noexcept {
            basic_iterator r = *this;
            --*this;
            return r;
        }
        friend bool operator==(const basic_iterator& x, const basic_iterator& y) noexcept {
            return x.link_m == y.link_m;
        }
        friend bool operator!=(const basic_iterator& x, const basic_iterator& y) noexcept {
            return !(x == y);
        }

    private:
        friend class closed_hash_map;
        friend class basic_iterator<!Const>;
        explicit basic_iterator(link_t* l) noexcept : link_m(l) {}
        link_t* link_m = nullptr;
    };
    using iterator = basic_iterator<false>;
    using const_iterator = basic_iterator<true>;

    closed_hash_map() noexcept = default;
    // A record other than the default gets a table at once, with capacity 3, because the header is
    // the only place where the map can remember it.
    explicit closed_hash_map(const allocator_type& a) : header_m(create_table(a.routines(), 0)) {}
    // Sized by the source's entry count and not its capacity: 3 entries left in a 17-node table
    // give a 3-node copy.
    closed_hash_map(const closed_hash_map& x) : header_m(create_table(x.routines(), x.size())) {
        for (const value_type& entry : x) insert(entry);
    }
    // The source is left without a table and so without its record; if it is filled again, its new
    // table comes from the default one.
    closed_hash_map(closed_hash_map&& x) noexcept : header_m(x.header_m) { x.header_m = nullptr; }
    // Later duplicates win, since insert overwrites: the pairs (k, 1) and (k, 2) leave one entry
    // with value 2.
    template <typename I>
    closed_hash_map(I first, I last) {
        for (; first != last; ++first) insert(*first);
    }
    closed_hash_map(std::initializer_list<value_type> entries)
        : closed_hash_map(entries.begin(), entries.end()) {}
    // Taking the argument by value serves both copy and move assignment. The map takes over the
    // argument's table together with its record, and the old table goes when the parameter is
    // destroyed.
    closed_hash_map& operator=(closed_hash_map x) noexcept {
        swap(x);
        return *this;
    }
    ~closed_hash_map() { destroy_table(header_m); }

    allocator_type get_allocator() const noexcept { return allocator_type(routines()); }

    size_type size() const noexcept { return header_m ? header_m->size : 0; }
    size_type capacity() const noexcept { return header_m ? header_m->capacity : 0; }
    bool empty() const noexcept { return size() == 0; }
    bool has_table() const noexcept { return header_m != nullptr; }

    iterator begin() noexcept { return iterator(header_m ? header_m->used_list.next() : nullptr); }
    // Without a table, begin() and end() both hold null and compare equal. With one, end() is the
    // sentinel, whose prev is the last entry, so decrementing it works.
    iterator end() noexcept { return iterator(header_m ? &header_m->used_list : nullptr); }
    const_iterator begin() const noexcept { return const_cast<closed_hash_map*>(this)->begin(); }
    const_iterator end() const noexcept { return const_cast<closed_hash_map*>(this)->end(); }

    iterator find(const Key& key) noexcept {
        if (!header_m || header_m->size == 0) return end();
        node_t* home = home_node(key);
        // A chain always occupies its home node, so a free node, or one lent to another chain,
        // proves the key absent without a walk.
        if (home->state() != state_home) return end();
        return iterator(find_in_chain(home, key));
    }
    const_iterator find(const Key& key) const noexcept {
        return const_cast<closed_hash_map*>(this)->find(key);
    }
    size_type count(const Key& key) const noexcept { return find(key) != end() ? 1 : 0; }
    bool contains(const Key& key) const noexcept { return count(key) != 0; }

    std::pair<iterator, bool> insert(const value_type& x) { return insert(value_type(x)); }
    // An equal key has both its key and its value overwritten, and the result is false. Iterators
    // and references to a displaced entry can end here even without growth, because evict may move
    // that entry.
    std::pair<iterator, bool> insert(value_type&& x) {
        // Guarantees a free node for the steps below, even if the key turns out to be present.
        // Sizes go 0 to 3, then 3 asks for 6 and gets 7, then 7 asks for 14 and gets 17.
        if (size() == capacity()) reserve(size() == 0 ? 3 : 2 * size());
        node_t* home = home_node(x.first);
        // With capacity 3, hashes 0 and 3 share node 0, so the second entry is displaced to node
        // 1. A key with hash 1 then claims node 1, and the displaced entry moves on to node 2.
        if (home->state() == state_displaced) evict(home);
        // A new home entry goes to the front of the used list. The first used node is always a
        // home node, so no chain is split there.
        if (home->state() == state_free)
            return {iterator(place(home, state_home, header_m->used_list.next(), x)), true};

        link_t* found = find_in_chain(home, x.first);
        if (found != &header_m->used_list) {
            value_type& entry = static_cast<node_t*>(found)->value();
            entry.first = std::move(x.first);
            entry.second = std::move(x.second);
            return {iterator(found), false};
        }
        // The new entry follows the home node directly, ahead of older displaced entries, which
        // keeps the chain contiguous without walking to its end.
        return {iterator(place(take_free_node(), state_displaced, home->next(), x)), true};
    }
    template <typename K, typename V>
    std::pair<iterator, bool> insert(K&& key, V&& value) {
        return insert(value_type(std::forward<K>(key), std::forward<V>(value)));
    }

    Value& operator[](const Key& key) {
        iterator found = find(key);
        if (found != end()) return found->second;
        return insert(value_type(key, Value())).first->second;
    }

    // Erasing a home entry whose chain goes on moves the next entry of the chain
    // into the home node; the returned position then holds that moved entry.
    iterator erase(iterator position) noexcept {
        link_t* p = position.link_m;
        // Read before any release, because free_node relinks p into the free list.
        link_t* q = p->next();
        if (p->state() == state_home && q != &header_m->used_list && q->state() == state_displaced) {
            using std::swap;
            // A displaced node right after a home node belongs to its chain. Swapping keeps the
            // home node filled, as find requires, and leaves the erased entry in q to be
            // destroyed.
            swap(static_cast<node_t*>(p)->value(), static_cast<node_t*>(q)->value());
            release_node(static_cast<node_t*>(q));
            return iterator(p);
        }
        release_node(static_cast<node_t*>(p));
        return iterator(q);
    }
    size_type erase(const Key& key) noexcept {
        iterator found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    // Destroys the entries one by one but keeps the table, and with it the capacity and the
    // record.
    void clear() noexcept {
        while (!empty()) erase(begin());
    }

    void reserve(size_type n) {
        if (n <= capacity()) return;
        closed_hash_map fresh;
        fresh.header_m = create_table(routines(), n, true);
        // The new capacity exceeds the old one, so none of these insertions grows fresh. The old
        // nodes keep moved-from pairs, which fresh destroys after the swap.
        for (iterator i = begin(); i != end(); ++i) fresh.insert(std::move(*i));
        swap(fresh);
    }

    void swap(closed_hash_map& x) noexcept { std::swap(header_m, x.header_m); }
    friend void swap(closed_hash_map& x, closed_hash_map& y) noexcept { x.swap(y); }

    // Order and capacity do not matter: keys are unique, so equal sizes plus a match for each
    // entry of x are enough.
    friend bool operator==(const closed_hash_map& x, const closed_hash_map& y) {
        if (x.size() != y.size()) return false;
        for (const value_type& entry : x) {
            const_iterator other = y.find(entry.first);
            if (other == y.end() || !(other->second == entry.second)) return false;
        }
        return true;
    }
    friend bool operator!=(const closed_hash_map& x, const closed_hash_map& y) { return !(x == y); }

    // Where an entry sits: its node number and state (for diagnostics and tests).
    std::size_t node_index(const_iterator position) const noexcept {
        // Needs a position that holds an entry, since the sentinel lies in the header and not in
        // the node array.
        return static_cast<std::size_t>(static_cast<node_t*>(position.link_m) - nodes(header_m));
    }
    unsigned state_of(const_iterator position) const noexcept { return position.link_m->state(); }
    unsigned state_of_node(std::size_t index) const noexcept { return nodes(header_m)[index].state(); }

private:
    static node_t* nodes(header_t* h) noexcept {
        return reinterpret_cast<node_t*>(reinterpret_cast<char*>(h) + node_offset);
    }

    const allocator_routines_t* routines() const noexcept {
        return header_m ? header_m->routines : &default_allocator_routines();
    }

    // position->prev must be read for both neighbours before it is overwritten in the last step.
    static void link_before(link_t* position, link_t* n) noexcept {
        n->set_next(position);
        n->prev = position->prev;
        position->prev->set_next(n);
        position->prev = n;
    }
    static void unlink(link_t* n) noexcept {
        n->prev->set_next(n->next());
        n->next()->prev = n->prev;
    }
    static void make_empty_list(link_t& l) noexcept {
        // Writes the whole word instead of calling set_next, which would read uninitialized state
        // bits from the fresh block.
        l.next_state = reinterpret_cast<std::uintptr_t>(&l);
        l.prev = &l;
    }

    // A table for n entries; none for n == 0 with the default record unless forced.
    static header_t* create_table(const allocator_routines_t* r, std::size_t n, bool force = false) {
        if (!r) r = &default_allocator_routines();
        if (n == 0 && !force && r == &default_allocator_routines()) return nullptr;
        const std::uint32_t c = closed_hash_capacity_for(n);
        auto* h = static_cast<header_t*>(allocate_through(*r, node_offset + std::size_t(c) * sizeof(node_t)));
        h->routines = r;
        make_empty_list(h->free_list);
        make_empty_list(h->used_list);
        h->capacity = c;
        h->size = 0;
        node_t* first = nodes(h);
        for (std::uint32_t i = 0; i != c; ++i) {
            ::new (static_cast<link_t*>(first + i)) link_t{0, nullptr};
            // Appending at the tail makes a new table hand out its nodes in ascending order.
            link_before(&h->free_list, first + i);
        }
        return h;
    }

    static void destroy_table(header_t* h) noexcept {
        if (!h) return;
        // Only used nodes hold pairs to destroy. The links outlive the pairs, so the walk can go
        // on after each destructor call.
        for (link_t* l = h->used_list.next(); l != &h->used_list; l = l->next())
            static_cast<node_t*>(l)->value().~value_type();
        h->routines->free(h);
    }

    // Needs a table. The hash is cut to 32 bits first; with capacity 7, hash 10 gives node 3.
    node_t* home_node(const Key& key) const noexcept {
        const auto hash = static_cast<std::uint32_t>(Hash()(key));
        return nodes(header_m) + hash % header_m->capacity;
    }

    // The entry's link, or the used list's sentinel when the chain lacks the key.
    link_t* find_in_chain(node_t* home, const Key& key) const noexcept {
        link_t* const end_link = &header_m->used_list;
        // The home node must be in state_home, since its pair is compared before any state is
        // checked. The chain ends at the next home node or at the sentinel.
        for (link_t* l = home;;) {
            if (Equal()(static_cast<node_t*>(l)->value().first, key)) return l;
            l = l->next();
            if (l == end_link || l->state() == state_home) return end_link;
        }
    }

    node_t* take_free_node() noexcept {
        link_t* l = header_m->free_list.next();
        unlink(l);
        return static_cast<node_t*>(l);
    }

    node_t* place(node_t* n, unsigned state, link_t* before, value_type& x) {
        // A node from take_free_node is still marked free and gets unlinked again; its own links
        // are unchanged, so this writes the same pointers a second time.
        if (n->state() == state_free) unlink(n);
        ::new (static_cast<void*>(n->storage)) value_type(std::move(x));
        n->set_state(state);
        link_before(before, n);
        ++header_m->size;
        return n;
    }

    // The displaced occupant of a home node moves to the first free node, in its
    // place in the used list, so that its own chain stays contiguous.
    void evict(node_t* home) noexcept {
        node_t* moved = take_free_node();
        ::new (static_cast<void*>(moved->storage)) value_type(std::move(home->value()));
        moved->set_state(state_displaced);
        link_before(home, moved);
        // Calls free_node and not release_node, because the entry has only moved and the size
        // stays the same.
        free_node(home);
    }

    // A used node's entry goes and the node joins the front of the free list.
    void free_node(node_t* n) noexcept {
        unlink(n);
        n->value().~value_type();
        n->set_state(state_free);
        link_before(header_m->free_list.next(), n);
    }

    void release_node(node_t* n) noexcept {
        free_node(n);
        --header_m->size;
    }

    header_t* header_m = nullptr;
};

}  // namespace version_1
}  // namespace tolvo
