#include "support/TestDepth.h"
#include "testing/TableFileTest.h"

#include <gtest/gtest.h>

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

// Random inserts, deletes, copies, moves and list operations on three tables,
// each held against a vector of its keys, with saves, commits and reopens
// under a small memory budget along the way.
class TablesModelTest : public test_files::TableFileTest {
protected:
    void SetUp() override {
        TableFileTest::SetUp();
        app.memoryBudget = 8192;
    }

    void checkOutAll() {
        for (size_t i = 0; i < 3; ++i) handles_[i] = checkOut(tids_[i]);
    }
    void checkInAll() {
        for (FSTable*& handle : handles_) {
            ASSERT_EQ(FSCheckIn(handle), 0);
            handle = nullptr;
        }
    }
    void compareAll(int step) {
        for (size_t i = 0; i < 3; ++i)
            ASSERT_EQ(keys(handles_[i]), models_[i]) << "table " << i << " step " << step;
    }

    void insert(size_t t, uint32_t rix, uint32_t count) {
        void* first = nullptr;
        ASSERT_EQ(FSIAddLock(handles_[t], rix, count, 0, &first), 0);
        for (uint32_t i = 0; i < count; ++i) {
            void* record = nullptr;
            ASSERT_EQ(FSIxLock(handles_[t], rix + i, &record, nullptr), 0);
            const uint32_t key = nextKey_++;
            std::memcpy(record, &key, 4);
            FSDirtyRec(handles_[t]);
            models_[t].insert(models_[t].begin() + rix + i, key);
        }
        FSUnlock(handles_[t]);
    }

    void copyRange(size_t from, size_t to, uint32_t first, uint32_t count, uint32_t at, bool move) {
        const uint16_t operations = kFSRecCopy | (move ? kFSRecDelete : 0);
        ASSERT_EQ(FSIRecOps(handles_[from], operations, first, count, handles_[to], at), 0);
        const Keys piece(models_[from].begin() + first, models_[from].begin() + first + count);
        models_[to].insert(models_[to].begin() + at, piece.begin(), piece.end());
        if (!move) return;
        const uint32_t start = from == to && at <= first ? first + count : first;
        models_[from].erase(models_[from].begin() + start, models_[from].begin() + start + count);
    }

    void listOperation(size_t from, size_t to, uint32_t at, bool move) {
        const Keys chosen = selected(models_[from], everyFifth);
        ASSERT_EQ((move ? FSMoveList : FSCopyList)(handles_[from], everyFifth, handles_[to], at, 0), 0);
        if (move) {
            if (from == to) {
                uint32_t before = 0;
                for (uint32_t i = 0; i < at; ++i) before += everyFifth(&models_[from][i]) ? 1 : 0;
                at -= before;
            }
            models_[from] = unselected(models_[from], everyFifth);
        }
        models_[to].insert(models_[to].begin() + at, chosen.begin(), chosen.end());
    }

    uint16_t tids_[3] = {};
    FSTable* handles_[3] = {};
    Keys models_[3];
    uint32_t nextKey_ = 1;
};

TEST_F(TablesModelTest, RandomOperationsMatchTheModel) {
    create();
    tids_[0] = makeTable(kPlainClass);
    tids_[1] = makeTable(kPlainClass);
    tids_[2] = makeTable(kRidClass);
    checkOutAll();
    std::mt19937 random(77);
    auto below = [&](uint32_t bound) { return bound == 0 ? 0u : static_cast<uint32_t>(random() % bound); };
    int reopens = 0;
    const int kSteps = testing_support::testDepth(500, 5000);
    for (int step = 0; step < kSteps; ++step) {
        const size_t t = below(3);
        const uint32_t size = static_cast<uint32_t>(models_[t].size());
        switch (below(8)) {
        case 0:
        case 1:
            insert(t, below(size + 1), 1 + below(300));
            break;
        case 2:
            if (size != 0) {
                const uint32_t first = below(size);
                const uint32_t count = 1 + below(std::min(size - first, 400u));
                ASSERT_EQ(FSIRecOps(handles_[t], kFSRecDelete, first, count, nullptr, 0), 0);
                models_[t].erase(models_[t].begin() + first, models_[t].begin() + first + count);
            }
            break;
        case 3:
        case 4: {
            // Plain tables copy and move among each other, the RID table within itself.
            const size_t to = t == 2 ? 2 : below(2);
            if (size == 0) break;
            const uint32_t first = below(size);
            const uint32_t count = 1 + below(std::min(size - first, 200u));
            const uint32_t at = below(static_cast<uint32_t>(models_[to].size()) + 1);
            copyRange(t, to, first, count, at, below(2) == 1 || t == 2);
            break;
        }
        case 5:
            ASSERT_EQ(FSDelList(handles_[t], everyThird, 0), 0);
            models_[t] = unselected(models_[t], everyThird);
            break;
        case 6: {
            const size_t to = t == 2 ? 2 : below(2);
            listOperation(t, to, below(static_cast<uint32_t>(models_[to].size()) + 1),
                          t == 2 || below(2) == 1);
            break;
        }
        default:
            checkInAll();
            if (below(3) == 0) {
                saveAndReopen(L"model.tsf");
                ++reopens;
            } else {
                ASSERT_EQ(FSISaveCommit(context, below(2), 0), 0);
            }
            checkOutAll();
            break;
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
}

}  // namespace
}  // namespace brkfs
