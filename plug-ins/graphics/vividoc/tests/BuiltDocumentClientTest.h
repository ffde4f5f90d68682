/*
 * Set-up starts the client before it opens the session and builds the document, and tear-down goes
 * the other way: document, session, then the base fixture.
 */
#pragma once

#include "PlugInClientTesting.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vividoc_testing {

// The plug-in's binding client beside a host session holding the two-spread
// fixture document, built afresh for each test.
class BuiltDocumentClientTest : public PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(harness::DocumentBuilder::BuildFile(
            std::filesystem::path(HOSTDOC_FIXTURES) / "spread.json", document_, error))
            << error;
    }
    void TearDown() override {
        // Closed while the session is still running, before Stop is asked for its report.
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
        session_.reset();
        PlugInClientTest::TearDown();
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

}  // namespace vividoc_testing
