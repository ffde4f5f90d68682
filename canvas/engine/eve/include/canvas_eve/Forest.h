#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace tolvo {
inline namespace version_1 {

template <typename T>
class forest;

// A traversal visits every node twice: at its leading edge, before its
// children, and at its trailing edge, after them.
enum class forest_edge { trailing = 0, leading = 1 };

namespace detail {

// The links of a node; the hidden root of a forest has nothing else, so the
// value type needs no default constructor.
struct forest_link {
    forest_link* parent = nullptr;
    forest_link* first_child = nullptr;
    forest_link* last_child = nullptr;
    forest_link* prior_sibling = nullptr;
    forest_link* next_sibling = nullptr;
};

template <typename T>
struct forest_node : forest_link {
    template <typename... Args>
    explicit forest_node(Args&&... args) : value(std::forward<Args>(args)...) {}

    T value;
};

}  // namespace detail

// A position in a forest: a node and an edge. A default position has no node
// and stands for "no parent" when a top-level node is inserted.
template <typename T>
class forest_iterator {
public:
    forest_iterator() noexcept = default;

    T& operator*() const noexcept { return static_cast<node_t*>(node_)->value; }
    T* operator->() const noexcept { return &static_cast<node_t*>(node_)->value; }

    forest_edge edge() const noexcept { return edge_; }
    bool is_leading() const noexcept { return edge_ == forest_edge::leading; }
    bool empty() const noexcept { return node_ == nullptr; }

    // The next position in full order; walks by edges, never by recursion.
    forest_iterator& operator++() noexcept {
        if (is_leading()) {
            if (node_->first_child) {
                node_ = node_->first_child;
                return *this;
            }
            edge_ = forest_edge::trailing;
            return *this;
        }
        if (node_->next_sibling) {
            node_ = node_->next_sibling;
            edge_ = forest_edge::leading;
            return *this;
        }
        node_ = node_->parent;
        return *this;
    }

    // The same node at its other edge: skips (or rewinds) its whole subtree.
    forest_iterator other_edge() const noexcept {
        return forest_iterator(node_, is_leading() ? forest_edge::trailing : forest_edge::leading);
    }

    // Neighbours at their leading edges; an empty position when there is none.
    forest_iterator first_child() const noexcept { return leading(node_->first_child); }
    forest_iterator last_child() const noexcept { return leading(node_->last_child); }
    forest_iterator next_sibling() const noexcept { return leading(node_->next_sibling); }
    forest_iterator prior_sibling() const noexcept { return leading(node_->prior_sibling); }
    bool has_children() const noexcept { return node_->first_child != nullptr; }
    // The parent at its leading edge; an empty position for a top-level node,
    // whose parent is the forest's hidden root.
    forest_iterator parent() const noexcept {
        link_t* up = node_->parent;
        return up && up->parent ? leading(up) : forest_iterator();
    }

    friend bool operator==(const forest_iterator& x, const forest_iterator& y) noexcept {
        return x.node_ == y.node_ && x.edge_ == y.edge_;
    }
    friend bool operator!=(const forest_iterator& x, const forest_iterator& y) noexcept { return !(x == y); }

private:
    friend class forest<T>;
    using link_t = detail::forest_link;
    using node_t = detail::forest_node<T>;

    forest_iterator(link_t* node, forest_edge edge) noexcept : node_(node), edge_(edge) {}
    static forest_iterator leading(link_t* node) noexcept {
        return forest_iterator(node, forest_edge::leading);
    }

    link_t* node_ = nullptr;
    forest_edge edge_ = forest_edge::leading;
};

// An ordered forest: several top-level nodes, each with ordered children. The
// top-level nodes hang under a hidden root, so that full order ends at the
// root's trailing edge.
template <typename T>
class forest {
public:
    using iterator = forest_iterator<T>;

    forest() = default;
    forest(const forest&) = delete;
    forest& operator=(const forest&) = delete;
    ~forest() { clear(); }

    bool empty() const noexcept { return root_.first_child == nullptr; }

    // Computed on first use, then kept by insertion.
    std::size_t size() const noexcept {
        if (!sizeKnown_) {
            size_ = 0;
            for (iterator i = begin(); i != end(); ++i) size_ += i.is_leading() ? 1 : 0;
            sizeKnown_ = true;
        }
        return size_;
    }

    // The first top-level node at its leading edge; end() when empty.
    iterator begin() const noexcept { return ++iterator(&root_, forest_edge::leading); }
    iterator end() const noexcept { return iterator(&root_, forest_edge::trailing); }
    iterator first_top_level() const noexcept { return iterator::leading(root_.first_child); }

    // Appends a node as the last child of parent, or as the last top-level node
    // when parent is empty; returns its leading edge.
    template <typename... Args>
    iterator insert_last_child(iterator parent, Args&&... args) {
        link_t* owner = parent.empty() ? &root_ : parent.node_;
        node_t* node = make_node(std::forward<Args>(args)...);
        node->parent = owner;
        node->prior_sibling = owner->last_child;
        if (owner->last_child)
            owner->last_child->next_sibling = node;
        else
            owner->first_child = node;
        owner->last_child = node;
        if (sizeKnown_) ++size_;
        return iterator::leading(node);
    }

    // Removes one node; its children take its place under its parent, in
    // order. Positions of other nodes stay valid.
    void erase(iterator position) noexcept {
        link_t* node = position.node_;
        link_t* owner = node->parent;
        link_t* before = node->prior_sibling;
        link_t* after = node->next_sibling;
        link_t* first = node->first_child ? node->first_child : after;
        link_t* last = node->last_child ? node->last_child : before;
        for (link_t* child = node->first_child; child; child = child->next_sibling) child->parent = owner;
        if (node->first_child) {
            node->first_child->prior_sibling = before;
            node->last_child->next_sibling = after;
        }
        if (before)
            before->next_sibling = first;
        else
            owner->first_child = first;
        if (after)
            after->prior_sibling = last;
        else
            owner->last_child = last;
        node_t* done = static_cast<node_t*>(node);
        done->~node_t();
        if (sizeKnown_) --size_;
        // Without room to note it, the place stays unused until clear.
        try {
            spare_.push_back(done);
        } catch (...) {}
    }

    // Frees every node without recursion: each one goes at its trailing edge.
    void clear() noexcept {
        iterator i = begin();
        while (i != end()) {
            if (i.is_leading()) {
                ++i;
                continue;
            }
            node_t* done = static_cast<node_t*>(i.node_);
            ++i;
            done->~node_t();
        }
        for (node_t* block : blocks_) std::allocator<node_t>().deallocate(block, kBlockNodes);
        blocks_.clear();
        spare_.clear();
        usedInLastBlock_ = kBlockNodes;
        root_.first_child = root_.last_child = nullptr;
        size_ = 0;
        sizeKnown_ = true;
    }

private:
    using link_t = detail::forest_link;
    using node_t = detail::forest_node<T>;

    // Nodes are laid out in blocks in the order they are made, which keeps the
    // walks of a large forest close together in memory; the place of an
    // erased node is taken by the next one made.
    static constexpr std::size_t kBlockNodes = 256;

    template <typename... Args>
    node_t* make_node(Args&&... args) {
        if (!spare_.empty()) {
            node_t* node = ::new (static_cast<void*>(spare_.back())) node_t(std::forward<Args>(args)...);
            spare_.pop_back();
            return node;
        }
        if (usedInLastBlock_ == kBlockNodes) {
            blocks_.reserve(blocks_.size() + 1);
            blocks_.push_back(std::allocator<node_t>().allocate(kBlockNodes));
            usedInLastBlock_ = 0;
        }
        node_t* node =
            ::new (static_cast<void*>(blocks_.back() + usedInLastBlock_)) node_t(std::forward<Args>(args)...);
        ++usedInLastBlock_;
        return node;
    }

    std::vector<node_t*> blocks_;
    std::vector<node_t*> spare_;  // erased nodes, their values already destroyed
    std::size_t usedInLastBlock_ = kBlockNodes;
    mutable link_t root_;
    mutable std::size_t size_ = 0;
    mutable bool sizeKnown_ = false;
};

}  // namespace version_1
}  // namespace tolvo
