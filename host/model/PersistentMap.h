#pragma once

// An ordered map whose copies share everything they have not changed since.
// A document keeps each version a command makes; copying its maps whole for
// every command made one command's cost grow with the document. Here a copy
// costs one pointer, and changing or erasing an entry copies only the path
// from the root to it, so versions share every other entry.
//
// A reference to an entry stays valid while the map changes other entries,
// as long as the map is not copied meanwhile.
//
// The entries sit in a treap: a search tree by key that is a heap by a
// pseudo-random priority, which keeps it balanced in expectation.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace model {

template <class K, class V>
class PersistentMap {
    struct Node;
    using Link = std::shared_ptr<Node>;
    struct Node {
        std::pair<const K, V> entry;
        std::uint32_t priority;
        Link left, right;
    };

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;

    // In key order. Entries are read through iterators; they are changed
    // through operator[], which copies what another version still shares.
    class const_iterator {
    public:
        using value_type = PersistentMap::value_type;
        using reference = const value_type&;
        using pointer = const value_type*;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        const_iterator() = default;
        reference operator*() const { return path_.back()->entry; }
        pointer operator->() const { return &path_.back()->entry; }
        const_iterator& operator++() {
            const Node* done = path_.back();
            path_.pop_back();
            descendLeft(done->right.get());
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.path_.empty() ? b.path_.empty() : !b.path_.empty() && a.path_.back() == b.path_.back();
        }

    private:
        friend class PersistentMap;
        void descendLeft(const Node* node) {
            for (; node; node = node->left.get()) path_.push_back(node);
        }
        // The nodes still to visit whose left side is done; the last is the current one.
        std::vector<const Node*> path_;
    };
    using iterator = const_iterator;

    PersistentMap() = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const_iterator begin() const {
        const_iterator at;
        at.descendLeft(root_.get());
        return at;
    }
    const_iterator end() const { return {}; }

    const_iterator find(const K& key) const {
        const_iterator at;
        for (const Node* node = root_.get(); node;) {
            if (key < node->entry.first) {
                at.path_.push_back(node);
                node = node->left.get();
            } else if (node->entry.first < key) {
                node = node->right.get();
            } else {
                at.path_.push_back(node);
                return at;
            }
        }
        return {};
    }
    // The first entry after the key.
    const_iterator upper_bound(const K& key) const {
        const_iterator at;
        for (const Node* node = root_.get(); node;) {
            if (key < node->entry.first) {
                at.path_.push_back(node);
                node = node->left.get();
            } else {
                node = node->right.get();
            }
        }
        return at;
    }
    // The value under the key, null for none; unlike find, allocates nothing.
    const V* lookup(const K& key) const {
        for (const Node* node = root_.get(); node;) {
            if (key < node->entry.first)
                node = node->left.get();
            else if (node->entry.first < key)
                node = node->right.get();
            else
                return &node->entry.second;
        }
        return nullptr;
    }
    std::size_t count(const K& key) const { return lookup(key) ? 1 : 0; }
    bool contains(const K& key) const { return count(key) != 0; }
    const V& at(const K& key) const {
        const V* value = lookup(key);
        if (!value) throw std::out_of_range("PersistentMap::at");
        return *value;
    }

    // The entry to change, made with V's default when absent; nothing another
    // version shares is changed.
    V& operator[](const K& key) {
        bool added = false;
        V& value = insert(root_, key, added);
        if (added) ++size_;
        return value;
    }

    std::size_t erase(const K& key) {
        if (!contains(key)) return 0;
        eraseFrom(root_, key);
        --size_;
        return 1;
    }
    const_iterator erase(const_iterator at) {
        const K key = at->first;
        erase(key);
        return upper_bound(key);
    }
    void clear() {
        root_.reset();
        size_ = 0;
    }

private:
    // The node to change: when another version also holds it, this one gets a copy.
    static Node& own(Link& link) {
        if (link.use_count() != 1) link = std::make_shared<Node>(*link);
        return *link;
    }

    // Below an owned node the links it holds alone are owned too, so rotations
    // only ever move owned nodes.
    static void rotateRight(Link& top) {
        Link left = std::move(top->left);
        top->left = std::move(left->right);
        left->right = std::move(top);
        top = std::move(left);
    }
    static void rotateLeft(Link& top) {
        Link right = std::move(top->right);
        top->right = std::move(right->left);
        right->left = std::move(top);
        top = std::move(right);
    }

    V& insert(Link& link, const K& key, bool& added) {
        if (!link) {
            link = std::make_shared<Node>(Node{{key, V{}}, nextPriority(), {}, {}});
            added = true;
            return link->entry.second;
        }
        Node& node = own(link);
        if (key < node.entry.first) {
            V& value = insert(node.left, key, added);
            if (added && node.left->priority > node.priority) rotateRight(link);
            return value;
        }
        if (node.entry.first < key) {
            V& value = insert(node.right, key, added);
            if (added && node.right->priority > node.priority) rotateLeft(link);
            return value;
        }
        return node.entry.second;
    }

    static void eraseFrom(Link& link, const K& key) {
        Node& node = own(link);
        if (key < node.entry.first) return eraseFrom(node.left, key);
        if (node.entry.first < key) return eraseFrom(node.right, key);
        link = merge(std::move(node.left), std::move(node.right));
    }

    // Joins two trees whose keys are all in order, a's before b's.
    static Link merge(Link a, Link b) {
        if (!a) return b;
        if (!b) return a;
        if (a->priority > b->priority) {
            Node& top = own(a);
            top.right = merge(std::move(top.right), std::move(b));
            return a;
        }
        Node& top = own(b);
        top.left = merge(std::move(a), std::move(top.left));
        return b;
    }

    // xorshift32: the same sequence in every run, so a document's shape does too.
    std::uint32_t nextPriority() {
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 17;
        seed_ ^= seed_ << 5;
        return seed_;
    }

    Link root_;
    std::size_t size_ = 0;
    std::uint32_t seed_ = 2463534242u;
};

}  // namespace model
