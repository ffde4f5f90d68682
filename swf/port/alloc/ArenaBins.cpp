// The free lists of an arena. Small bins hold chunks of one size each (16 to 248 bytes). Tree
// bins hold size ranges from 256 bytes, two for every power of two; inside a bin the chunks form
// a bitwise trie on the size bits below the bin's own, and chunks of equal size hang in a ring
// off the one node of their size, so a best fit takes one walk down.
#include "Arena.h"
#include "ProcessParameters.h"

namespace vantry_alloc {

struct TreeChunk : Chunk {
    TreeChunk* child[2];
    // The node above; for a root, the bin's slot; null for a chunk in a ring of equal sizes.
    TreeChunk* parent;
    uint32_t index;

    TreeChunk* Leftmost() const { return child[0] != nullptr ? child[0] : child[1]; }
};

namespace {

constexpr size_t kLargeChunk = 256;
constexpr unsigned kWordBits = 32;

// Two bins for every power of two from 256 bytes, the second for the upper half of the range.
size_t treeIndex(size_t size) {
    if (size < kLargeChunk) return 0;
    if (size >= (size_t{1} << 24)) return Arena::kTreeBins - 1;
    const unsigned k = 31 - __builtin_clz(static_cast<unsigned>(size >> 8));
    return 2 * k + ((size >> (k + 7)) & 1);
}

// Moves the first size bit the trie of bin `index` branches on to the top of the word.
unsigned trieShift(size_t index) {
    return index == Arena::kTreeBins - 1 ? 0 : (kWordBits - 1) - static_cast<unsigned>((index >> 1) + 6);
}

unsigned topBit(size_t bits) { return static_cast<unsigned>(bits >> (kWordBits - 1)) & 1; }

void linkBefore(Chunk* chunk, Chunk* next) {
    chunk->forward = next;
    chunk->back = next->back;
    next->back->forward = chunk;
    next->back = chunk;
}

}  // namespace

void Arena::checkLink(const Chunk* link) const {
    if (reinterpret_cast<const char*>(link) < leastAddress_)
        AbortOnCorruption("Free list link %p lies outside its arena - aborting!", link);
}

void Arena::insertChunk(Chunk* chunk, size_t size) {
    if (size < kLargeChunk) {
        insertSmall(chunk, size);
        return;
    }
    insertTree(static_cast<TreeChunk*>(chunk), size);
}

void Arena::insertSmall(Chunk* chunk, size_t size) {
    const size_t index = size >> 3;
    linkBefore(chunk, smallBin(index)->forward);
    smallMap_ |= 1u << index;
}

void Arena::insertTree(TreeChunk* chunk, size_t size) {
    const size_t index = treeIndex(size);
    TreeChunk** root = &treeBins_[index];
    chunk->index = static_cast<uint32_t>(index);
    chunk->child[0] = chunk->child[1] = nullptr;
    if ((treeMap_ & (1u << index)) == 0) {
        treeMap_ |= 1u << index;
        *root = chunk;
        chunk->parent = reinterpret_cast<TreeChunk*>(root);
        chunk->forward = chunk->back = chunk;
        return;
    }
    TreeChunk* node = *root;
    for (size_t bits = size << trieShift(index);; bits <<= 1) {
        checkLink(node);
        if (node->Size() == size) {
            // Joins the ring of its size; only the node itself sits in the trie.
            Chunk* next = node->forward;
            node->forward = next->back = chunk;
            chunk->forward = next;
            chunk->back = node;
            chunk->parent = nullptr;
            return;
        }
        TreeChunk** branch = &node->child[topBit(bits)];
        if (*branch == nullptr) {
            *branch = chunk;
            chunk->parent = node;
            chunk->forward = chunk->back = chunk;
            return;
        }
        node = *branch;
    }
}

void Arena::unlinkFromList(Chunk* chunk) {
    Chunk* forward = chunk->forward;
    Chunk* back = chunk->back;
    checkLink(forward);
    checkLink(back);
    if (forward->back != chunk || back->forward != chunk)
        AbortOnCorruption("Free list of the chunk at %p is broken - aborting!", chunk);
    forward->back = back;
    back->forward = forward;
}

void Arena::unlinkTree(TreeChunk* chunk) {
    TreeChunk* parent = chunk->parent;
    TreeChunk* replacement = nullptr;
    if (chunk->back != chunk) {
        // Another chunk of the same size takes its place.
        replacement = static_cast<TreeChunk*>(chunk->back);
        unlinkFromList(chunk);
    } else {
        // The deepest rightmost-first descendant takes its place.
        TreeChunk** slot = &chunk->child[1];
        if (*slot == nullptr) slot = &chunk->child[0];
        if (*slot != nullptr) {
            replacement = *slot;
            for (;;) {
                TreeChunk** next = &replacement->child[1];
                if (*next == nullptr) next = &replacement->child[0];
                if (*next == nullptr) break;
                slot = next;
                replacement = *next;
            }
            checkLink(replacement);
            *slot = nullptr;
        }
    }
    if (parent == nullptr) return;
    TreeChunk** root = &treeBins_[chunk->index];
    if (*root == chunk) {
        *root = replacement;
        if (replacement == nullptr) treeMap_ &= ~(1u << chunk->index);
    } else {
        checkLink(parent);
        parent->child[parent->child[0] == chunk ? 0 : 1] = replacement;
    }
    if (replacement == nullptr) return;
    replacement->parent = parent;
    for (int side = 0; side < 2; ++side) {
        if (TreeChunk* child = chunk->child[side]) {
            replacement->child[side] = child;
            child->parent = replacement;
        }
    }
}

void Arena::unlinkChunk(Chunk* chunk, size_t size) {
    if (size >= kLargeChunk) {
        unlinkTree(static_cast<TreeChunk*>(chunk));
        return;
    }
    unlinkFromList(chunk);
    const size_t index = size >> 3;
    if (smallBin(index)->forward == smallBin(index)) smallMap_ &= ~(1u << index);
}

Chunk* Arena::takeSmall(size_t index) {
    Chunk* chunk = smallBin(index)->forward;
    unlinkChunk(chunk, index << 3);
    return chunk;
}

Chunk* Arena::bestTreeChunk(size_t size) {
    const size_t first = treeIndex(size);
    TreeChunk* best = nullptr;
    size_t bestRest = ~size_t{0} - size + 1;  // larger than any rest
    TreeChunk* node = treeBins_[first];
    if (node != nullptr) {
        // Down the path of the request's own bits, keeping the right subtree last passed by:
        // when the path ends, everything there is larger than the request.
        TreeChunk* deepestRight = nullptr;
        for (size_t bits = size << trieShift(first);; bits <<= 1) {
            checkLink(node);
            const size_t rest = node->Size() - size;
            if (rest < bestRest) {
                best = node;
                bestRest = rest;
                if (rest == 0) break;
            }
            TreeChunk* right = node->child[1];
            node = node->child[topBit(bits)];
            if (right != nullptr && right != node) deepestRight = right;
            if (node == nullptr) {
                node = deepestRight;
                break;
            }
        }
    }
    if (node == nullptr && best == nullptr) {
        const uint32_t larger = treeMap_ & ~((2u << first) - 1);
        if (larger != 0) node = treeBins_[__builtin_ctz(larger)];
    }
    for (; node != nullptr; node = node->Leftmost()) {
        checkLink(node);
        const size_t rest = node->Size() - size;
        if (rest < bestRest) {
            best = node;
            bestRest = rest;
        }
    }
    return best;
}

Chunk* Arena::smallestTreeChunk() {
    TreeChunk* best = treeBins_[__builtin_ctz(treeMap_)];
    for (TreeChunk* node = best; node != nullptr; node = node->Leftmost()) {
        checkLink(node);
        if (node->Size() < best->Size()) best = node;
    }
    return best;
}

}  // namespace vantry_alloc
