#pragma once

#include "kivclient/ClientCore.h"
#include "kivclient/ProcRows.h"

#include <atomic>

namespace kivclient {

template <typename Policy>
int BindKIVProcTable(const KIVProcRow* rows, int rowCount, const char* interfaceName, void** table);

// A table of an interface whose procedures are global, bound by name on first
// use and again whenever the host's unregister counter has moved since. Slots
// are published before the counter (release) and the counter is read with
// acquire order, so threads binding at once each see a whole table.
template <typename Policy, typename Rows>
class StaticProcTable {
public:
    static constexpr int kSize = Rows::kRowCount;

    constexpr StaticProcTable() = default;
    StaticProcTable(const StaticProcTable&) = delete;
    StaticProcTable& operator=(const StaticProcTable&) = delete;

    // The lazy getter: this table, current for the host's counter, or null
    // (first slot cleared) when binding failed; it is tried again next time.
    // After start a missing row raises instead.
    StaticProcTable* get() {
        const KIVInt32 hostCount = ClientCore<Policy>::hostUnregisterCount();
        if (hostCount != 0 && counter_.load(std::memory_order_acquire) == hostCount) return this;
        return bind(hostCount) ? this : nullptr;
    }

    // The procedure in a slot as last bound, without checking the counter:
    // for paths that must not raise (releasing, raising an error). Its type
    // comes from the interface's list.
    template <typename Rows::Slot Slot>
    kiv::ProcAt<Rows, Slot> proc() const {
        return reinterpret_cast<kiv::ProcAt<Rows, Slot>>(slots_[Slot].load(std::memory_order_relaxed));
    }

    // The address bound in a slot, untyped: for checks that walk every row.
    void* address(int slot) const { return slots_[slot].load(std::memory_order_relaxed); }

    KIVInt32 counter() const { return counter_.load(std::memory_order_acquire); }

private:
    bool bind(KIVInt32 hostCount) {
        void* fresh[kSize] = {};
        int bound = 0;
        try {
            bound = hostCount != 0 && BindKIVProcTable<Policy>(Rows::kRows, kSize, Rows::kName, fresh);
        } catch (...) {
            slots_[0].store(nullptr, std::memory_order_relaxed);
            throw;
        }
        if (!bound) {
            slots_[0].store(nullptr, std::memory_order_relaxed);
            return false;
        }
        for (int i = 0; i < kSize; ++i) slots_[i].store(fresh[i], std::memory_order_relaxed);
        counter_.store(hostCount, std::memory_order_release);
        return true;
    }

    // 0 = never bound: the host's counter never reads 0.
    std::atomic<KIVInt32> counter_{0};
    std::atomic<void*> slots_[kSize]{};
};

}  // namespace kivclient
