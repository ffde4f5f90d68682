/*
 * Checks when Release destroys an object, using probes that count their destructor runs in an int
 * owned by the test, so the count can be read after the object is gone.
 */
#include "canvas_core/RefCountedObject.h"

#include <gtest/gtest.h>

using zelcore::utility::RefCountedObject;

namespace {

struct Probe : RefCountedObject {
    explicit Probe(int& deaths) : deaths(deaths) {}
    ~Probe() override { ++deaths; }
    int& deaths;
};

// Takes and drops a reference of its own while being destroyed, as a node does when
// it detaches its children.
struct SelfReleasing : Probe {
    using Probe::Probe;
    // The count goes from 0 to 1 and back to 0 here, which would start a second deletion without
    // the dying mark.
    ~SelfReleasing() override {
        addRef();
        Release();
    }
};

}  // namespace

TEST(RefCountedObject, TheLastReleaseDeletesOnce) {
    int deaths = 0;
    auto* probe = new Probe(deaths);
    // A new object has no references, so an addRef must come before the first Release.
    EXPECT_EQ(probe->refCount(), 0);
    probe->addRef();
    probe->addRef();
    probe->Release();
    EXPECT_EQ(deaths, 0);
    probe->Release();
    EXPECT_EQ(deaths, 1);
}

TEST(RefCountedObject, NeverDeleteKeepsTheObjectAtCountZero) {
    int deaths = 0;
    Probe probe(deaths);
    // The probe lives on the stack, so the last Release must not reach delete.
    probe.setNeverDelete(true);
    probe.addRef();
    probe.Release();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(probe.refCount(), 0);
    EXPECT_FALSE(probe.isDying());
}

TEST(RefCountedObject, AReleaseDuringDeletionDoesNotDeleteAgain) {
    int deaths = 0;
    auto* object = new SelfReleasing(deaths);
    object->addRef();
    object->Release();
    EXPECT_EQ(deaths, 1);
}
