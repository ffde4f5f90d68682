#pragma once

#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/InterfacePtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace model_testing {

std::filesystem::path fixture(const char* name);

// The host running without plug-ins, with the two-spread sample document built.
class BuiltDocumentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The live UID of an object of the description.
    UID uid(std::uint32_t described) const { return document_.uid(described); }
    IDataBase* database() const { return document_.database; }
    template <class I>
    InterfacePtr<I> query(std::uint32_t described, TSIID iid = I::kDefaultIID) const {
        return InterfacePtr<I>(static_cast<I*>(database()->Instantiate(uid(described), iid)));
    }
    template <class I>
    InterfacePtr<I> root(TSIID iid = I::kDefaultIID) const {
        return InterfacePtr<I>(static_cast<I*>(database()->Instantiate(kRootUID, iid)));
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

}  // namespace model_testing
