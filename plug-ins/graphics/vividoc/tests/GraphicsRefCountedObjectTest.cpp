// The plug-in's counted objects: a virtual table, then the count, which
// starts with the creator's reference; the last release deletes.
#include "vividoc/GraphicsRefCountedObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using vividoc::GraphicsRefCountedObject;
using vividoc::GraphicsSmartPtr;

// Raised by Counted's destructor. Each test sets it to 0 first, as the tests share it.
int destroyed = 0;

class Counted final : public GraphicsRefCountedObject {
public:
    ~Counted() override { ++destroyed; }
};

// Reads the count from memory just behind the table pointer, not through GetRefCount, so the
// layout itself is tested.
std::int32_t storedCount(const GraphicsRefCountedObject* object) {
    std::int32_t count = 0;
    std::memcpy(&count, reinterpret_cast<const char*>(object) + sizeof(void*), sizeof count);
    return count;
}

TEST(GraphicsRefCountedObject, CountsFromOneRightAfterItsTableAndDeletesAtTheLastRelease) {
    destroyed = 0;
    auto* object = new Counted;
    // No other field and no padding: with 4-byte pointers the size is 4 + 4 = 8.
    EXPECT_EQ(sizeof(Counted), sizeof(void*) + sizeof(std::int32_t));
    EXPECT_EQ(storedCount(object), 1);
    object->AddRef();
    EXPECT_EQ(storedCount(object), 2);
    object->Release();
    EXPECT_EQ(destroyed, 0);
    object->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(GraphicsSmartPtr, TakesOverTheCreatorsReferenceAndCopiesAddTheirOwn) {
    destroyed = 0;
    {
        // The constructor adopts the pointer without adding a reference, so the count stays 1.
        GraphicsSmartPtr<Counted> first(new Counted);
        EXPECT_EQ(first->GetRefCount(), 1);
        {
            GraphicsSmartPtr<Counted> copy = first;
            EXPECT_EQ(first->GetRefCount(), 2);
            GraphicsSmartPtr<Counted> moved = std::move(copy);
            // Moving hands the reference over: copy is left empty and the count does not change.
            EXPECT_FALSE(copy);
            EXPECT_EQ(first->GetRefCount(), 2);
            first = moved;
            EXPECT_EQ(first->GetRefCount(), 2) << "self-aliasing assignment keeps the count";
        }
        EXPECT_EQ(first->GetRefCount(), 1);
        // Unlike the constructor, shared() adds a reference, which suits a pointer that somebody
        // else already owns.
        GraphicsSmartPtr<Counted> shared = GraphicsSmartPtr<Counted>::shared(first.get());
        EXPECT_EQ(first->GetRefCount(), 2);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
    GraphicsSmartPtr<Counted> empty;
    EXPECT_FALSE(empty);
}

}  // namespace
