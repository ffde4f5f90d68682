#pragma once

#include "kivclient/Binding.h"
#include "kivclient/LazyTerminate.h"

#include <mutex>
#include <utility>

namespace kivclient {

template <typename Policy>
class KIVVTabListGeneric;

// One cached method table: a header and the table in one block of host
// memory, keyed by the method-table key of the containers it serves.
template <typename Policy>
struct KIVVTabGeneric {
    KIVVTabGeneric* next;
    KIVVTabGeneric* previous;
    KIVVTabListGeneric<Policy>* list;
    KIVAtom signatureAtom;
    const char* key;
    KIVInt32 unregisterCount;
    KIVInt32 valid;

    void** table() { return reinterpret_cast<void**>(this + 1); }
};

// The method tables of one client interface bound per object, one node per
// implementation, built once per unregister epoch. Keys are compared by
// pointer: the host interns them.
template <typename Policy>
class KIVVTabListGeneric {
public:
    using Node = KIVVTabGeneric<Policy>;

    explicit KIVVTabListGeneric(int procedureCount) : procedureCount_(procedureCount) {}
    KIVVTabListGeneric(const KIVVTabListGeneric&) = delete;
    KIVVTabListGeneric& operator=(const KIVVTabListGeneric&) = delete;

    // The container's table, or null when the builder left it unfilled. The
    // builder is (container, required, table) -> nonzero when filled.
    template <typename Builder>
    void* const* Find(KIVContainer container, Builder&& builder) {
        const char* key = methodTableKey(container);
        if (key == nullptr) {
            if constexpr (Policy::kRaisesOnInvalidContainer)
                ThrowKIVErrorMessage<Policy>("couldn't get signature");
            return nullptr;
        }
        std::lock_guard<typename Policy::Lock> guard(lock_);
        const KIVInt32 hostCount = ClientCore<Policy>::hostUnregisterCount();
        Node* node = find(key);
        if (node == nullptr) {
            node = newNode();
            if (node == nullptr) return nullptr;
        } else if (node->unregisterCount == hostCount) {
            return node->valid ? node->table() : nullptr;
        }
        build(*node, key, container, hostCount, builder);
        return node->valid ? node->table() : nullptr;
    }

    // Frees every node through the host (at stop).
    void DeleteAll() {
        std::lock_guard<typename Policy::Lock> guard(lock_);
        while (head_) destroy(head_);
    }
    // Drops the nodes without calling the host (the host may be gone).
    void Forget() {
        head_ = nullptr;
        count_ = 0;
    }

    int count() const { return count_; }
    Node* head() const { return head_; }
    int procedureCount() const { return procedureCount_; }

    // Unlinks and frees one node: its successor takes its place.
    void destroy(Node* node) {
        DropKIVAtom<Policy>(node->signatureAtom);
        if (node->next) node->next->previous = node->previous;
        (node->previous ? node->previous->next : head_) = node->next;
        --count_;
        FreeKIVMemory<Policy>(node);
    }

private:
    // The key is the second field of the container's primary-instance record.
    static const char* methodTableKey(KIVContainer container) {
        if (container == nullptr) return nullptr;
        const auto* record = reinterpret_cast<const KIVPrimaryInstanceRecord*>(
            reinterpret_cast<const char*>(container) + ClientCore<Policy>::offsetToPrimaryInstance.load());
        return record->methodTableKey;
    }

    Node* find(const char* key) const {
        for (Node* node = head_; node; node = node->next)
            if (node->key == key) return node;
        return nullptr;
    }

    Node* newNode() {
        auto* memory = CoreTables<Policy>::memory.get();
        void* block = memory ? memory->template proc<KIVMemoryRows::Alloc>()(sizeof(Node) +
                                                                             procedureCount_ * sizeof(void*))
                             : nullptr;
        if (block == nullptr) {
            if constexpr (Policy::kRaisesOnFailedAllocation) ThrowBadAlloc();
            return nullptr;
        }
        auto* node = new (block) Node{head_, nullptr, this, nullptr, nullptr, 0, 0};
        for (int i = 0; i < procedureCount_; ++i) node->table()[i] = nullptr;
        if (head_) head_->previous = node;
        head_ = node;
        ++count_;
        return node;
    }

    template <typename Builder>
    void build(Node& node, const char* key, KIVContainer container, KIVInt32 hostCount, Builder& builder) {
        node.unregisterCount = hostCount;
        node.valid = 0;
        KIVStringAtom<Policy> atom(key);
        const auto previous = KIVStringAtom<Policy>::adopt(std::exchange(node.signatureAtom, nullptr));
        node.key = atom.c_str();
        node.signatureAtom = atom.release();
        node.valid = builder(container, 1, node.table()) ? 1 : 0;
    }

    Node* head_ = nullptr;
    int count_ = 0;
    typename Policy::Lock lock_;
    int procedureCount_;
};

// Owns one method-table list and empties it at stop.
template <typename Policy>
class DelVTabListGeneric : public LazyTerminate<Policy> {
public:
    explicit DelVTabListGeneric(int procedureCount) : list_(procedureCount) {}

    void Terminate() override { list_.DeleteAll(); }
    void Forget() override { list_.Forget(); }

    KIVVTabListGeneric<Policy>& list() { return list_; }

private:
    KIVVTabListGeneric<Policy> list_;
};

// The method-table list of one interface, built from its row list.
template <typename Policy, typename Rows>
class TDelVTabList : public DelVTabListGeneric<Policy> {
public:
    TDelVTabList() : DelVTabListGeneric<Policy>(Rows::kRowCount) {}

    void* const* Find(KIVContainer container) {
        return this->list().Find(container, [](KIVContainer object, int required, void** table) {
            return BindKIVMethodTable<Policy>(Rows::kRows, Rows::kRowCount, object, required, table);
        });
    }
};

}  // namespace kivclient
