/*
 * Starts a host session and builds spread.json for each test, then closes the document before it
 * stops the session, whose closing report must be empty.
 */
#include "ModelFixture.h"

namespace model_testing {

std::filesystem::path fixture(const char* name) { return std::filesystem::path(HOSTDOC_FIXTURES) / name; }

void BuiltDocumentTest::SetUp() {
    session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::BuildFile(fixture("spread.json"), document_, error)) << error;
}

void BuiltDocumentTest::TearDown() {
    harness::DocumentBuilder::Close(document_);
    EXPECT_EQ(session_->Stop(), "");
    session_.reset();
}

}  // namespace model_testing
