#include "support/TestDepth.h"
#include "testing/TableFileTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace brkfs {
namespace {

using Keys = std::vector<uint32_t>;

int __cdecl everyThird(void* record) { return *static_cast<uint32_t*>(record) % 3 == 0; }
int __cdecl everyFifth(void* record) { return *static_cast<uint32_t*>(record) % 5 == 0; }

Keys selected(const Keys& keys, int (*predicate)(void*)) {
    Keys out;
    for (uint32_t key : keys) {
        uint32_t copy = key;
        if (predicate(&copy)) out.push_back(key);
    }
    return out;
}

Keys unselected(const Keys& keys, int (*predicate)(void*)) {
    Keys out;
    for (uint32_t key : keys) {
        uint32_t copy = key;
        if (!predicate(&copy)) out.push_back(key);
    }
    return out;
}

// Random inserts, deletes, copies, moves and list operations on four tables,
// each held against a vector of its keys, with saves, commits and reopens
// under a small memory budget along the way. Three tables hold plain records
// and trade them among each other; one of them keeps a record a chunk, so it
// soon has as many chunks as its index has room for, and what would pass that
// is refused whole. The fourth holds RIDs and trades only with itself.
class TablesModelTest : public test_files::TableFileTest {
protected:
    static constexpr size_t kTables = 4;
    static constexpr size_t kRidTable = 2;
    static constexpr size_t kPlainTables[] = {0, 1, 3};
    // Each list copy doubles the copies of the keys it takes, so a table
    // would grow without end, and every step with it; past this many records
    // its step takes most of them away instead.
    static constexpr uint32_t kMostRecords = 20000;

    void SetUp() override {
        TableFileTest::SetUp();
        app.classCount = 4;
        app.memoryBudget = 8192;
    }

    void checkOutAll() {
        for (size_t i = 0; i < kTables; ++i) handles_[i] = checkOut(tids_[i]);
    }
    void checkInAll() {
        for (FSTable*& handle : handles_) {
            ASSERT_EQ(FSCheckIn(handle), 0);
            handle = nullptr;
        }
    }
    void compareAll(int step) {
        for (size_t i = 0; i < kTables; ++i)
            ASSERT_EQ(keys(handles_[i]), models_[i]) << "table " << i << " step " << step;
    }

    // Each operation answers its code; the model follows only one that was done.
    uint16_t insert(size_t t, uint32_t rix, uint32_t count) {
        void* first = nullptr;
        if (const uint16_t code = FSIAddLock(handles_[t], rix, count, 0, &first)) return code;
        for (uint32_t i = 0; i < count; ++i) {
            void* record = nullptr;
            if (const uint16_t code = FSIxLock(handles_[t], rix + i, &record, nullptr)) return code;
            const uint32_t key = nextKey_++;
            std::memcpy(record, &key, 4);
            FSDirtyRec(handles_[t]);
            models_[t].insert(models_[t].begin() + rix + i, key);
        }
        return FSUnlock(handles_[t]);
    }

    uint16_t remove(size_t t, uint32_t first, uint32_t count) {
        if (const uint16_t code = FSIRecOps(handles_[t], kFSRecDelete, first, count, nullptr, 0)) return code;
        models_[t].erase(models_[t].begin() + first, models_[t].begin() + first + count);
        return 0;
    }

    uint16_t copyRange(size_t from, size_t to, uint32_t first, uint32_t count, uint32_t at, bool move) {
        const uint16_t operations = kFSRecCopy | (move ? kFSRecDelete : 0);
        if (const uint16_t code = FSIRecOps(handles_[from], operations, first, count, handles_[to], at))
            return code;
        // Moved to a place inside itself, the range stays where it stands.
        if (move && from == to && at > first && at < first + count) return 0;
        const Keys piece(models_[from].begin() + first, models_[from].begin() + first + count);
        models_[to].insert(models_[to].begin() + at, piece.begin(), piece.end());
        if (!move) return 0;
        const uint32_t start = from == to && at <= first ? first + count : first;
        models_[from].erase(models_[from].begin() + start, models_[from].begin() + start + count);
        return 0;
    }

    uint16_t listOperation(size_t from, size_t to, uint32_t at, bool move) {
        const Keys chosen = selected(models_[from], everyFifth);
        if (const uint16_t code =
                (move ? FSMoveList : FSCopyList)(handles_[from], everyFifth, handles_[to], at, 0))
            return code;
        if (move) {
            if (from == to) {
                uint32_t before = 0;
                for (uint32_t i = 0; i < at; ++i) before += everyFifth(&models_[from][i]) ? 1 : 0;
                at -= before;
            }
            models_[from] = unselected(models_[from], everyFifth);
        }
        models_[to].insert(models_[to].begin() + at, chosen.begin(), chosen.end());
        return 0;
    }

    uint16_t tids_[kTables] = {};
    FSTable* handles_[kTables] = {};
    Keys models_[kTables];
    uint32_t nextKey_ = 1;
};

TEST_F(TablesModelTest, RandomOperationsMatchTheModel) {
    create();
    tids_[0] = makeTable(kPlainClass);
    tids_[1] = makeTable(kPlainClass);
    tids_[kRidTable] = makeTable(kRidClass);
    tids_[3] = makeTable(kOneRecordClass);
    checkOutAll();
    std::mt19937 random(77);
    auto below = [&](uint32_t bound) { return bound == 0 ? 0u : static_cast<uint32_t>(random() % bound); };
    // Plain tables trade among each other, the RID table within itself.
    auto partner = [&](size_t t) { return t == kRidTable ? kRidTable : kPlainTables[below(3)]; };
    int reopens = 0;
    int refusals = 0;
    bool refusedSinceReopen = false;
    const int kSteps = testing_support::testDepth(500, 5000);
    for (int step = 0; step < kSteps; ++step) {
        const size_t t = below(kTables);
        const uint32_t size = static_cast<uint32_t>(models_[t].size());
        uint16_t code = 0;
        switch (size > kMostRecords ? 2 : below(8)) {
        case 0:
        case 1:
            code = insert(t, below(size + 1), 1 + below(300));
            break;
        case 2:
            if (size > kMostRecords) {
                code = remove(t, below(kMostRecords / 2), size - kMostRecords / 2);
            } else if (size != 0) {
                const uint32_t first = below(size);
                code = remove(t, first, 1 + below(std::min(size - first, 400u)));
            }
            break;
        case 3:
        case 4: {
            const size_t to = partner(t);
            if (size == 0) break;
            const uint32_t first = below(size);
            const uint32_t count = 1 + below(std::min(size - first, 200u));
            const uint32_t at = below(static_cast<uint32_t>(models_[to].size()) + 1);
            code = copyRange(t, to, first, count, at, below(2) == 1 || t == kRidTable);
            break;
        }
        case 5:
            ASSERT_EQ(FSDelList(handles_[t], everyThird, 0), 0);
            models_[t] = unselected(models_[t], everyThird);
            break;
        case 6: {
            const size_t to = partner(t);
            code = listOperation(t, to, below(static_cast<uint32_t>(models_[to].size()) + 1),
                                 t == kRidTable || below(2) == 1);
            break;
        }
        default:
            checkInAll();
            if (below(3) == 0) {
                saveAndReopen(L"model.tsf");
                ++reopens;
                // What a refused operation may have written on its way must
                // not reach the file.
                if (refusedSinceReopen) {
                    checkOutAll();
                    compareAll(step);
                    checkInAll();
                }
                refusedSinceReopen = false;
            } else {
                ASSERT_EQ(FSISaveCommit(context, below(2), 0), 0);
            }
            checkOutAll();
            break;
        }
        if (code == toCode(FSError::ChunkTooLarge)) {
            ++refusals;
            refusedSinceReopen = true;
            compareAll(step);
        } else {
            ASSERT_EQ(code, 0) << "step " << step;
        }
        if (step % 20 == 0) compareAll(step);
        if (HasFatalFailure()) return;
    }
    compareAll(kSteps);
    checkInAll();
    saveAndReopen(L"model-last.tsf");
    checkOutAll();
    compareAll(kSteps + 1);
    checkInAll();
    EXPECT_GT(reopens, 0);
    EXPECT_GT(refusals, 0);
}

}  // namespace
}  // namespace brkfs
