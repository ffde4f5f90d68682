#pragma once

#include "VividocSession.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "lintel/inspect/CommandsControl.h"

namespace vividoc_testing {

// A started host with Vividoc, for the settings and page-transition tests.
class SettingsTest : public VividocHostTest {
protected:
    void SetUp() override {
        VividocHostTest::SetUp();
        startHost();
        ASSERT_EQ(vividoc().state, kLintelPluginStarted) << vividoc().error;
    }
};

// Counts the persistent-data changes implementations announce in its scope.
class PreDirtyCounter {
public:
    std::int32_t count() const { return LintelPreDirtyCount() - start_; }

private:
    std::int32_t start_ = LintelPreDirtyCount();
};

template <class I>
InterfacePtr<I> sessionPreferences() {
    return InterfacePtr<I>(QuerySessionPreferences<I>());
}

template <class I>
InterfacePtr<I> utils() {
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
}

// A fresh boss of a class, as the interface asked for.
template <class I>
InterfacePtr<I> create(ClassID boss, TSIID iid = I::kDefaultIID) {
    return InterfacePtr<I>(static_cast<I*>(CreateObject(boss, iid)));
}

}  // namespace vividoc_testing
