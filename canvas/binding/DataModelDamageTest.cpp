/*
 * Feeds a large number of damaged sheet texts to data_model_t and checks after each one that the
 * session's record count is back where it started. Four intact sheets are the seeds for the
 * copies. Each copy is built, updated once more and destroyed within one turn of the loop, so a
 * record left behind shows up at the very text that caused it.
 */
#include "AdamFixtures.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/DataModelT.h"
#include "support/FileBytes.h"
#include "support/SourceDir.h"
#include "support/TestDepth.h"
#include "testing/DamagedTexts.h"
#include "testing/SessionTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tolvo;
using namespace tolvo::tamsel_canvas;
using session_testing::SessionTest;

// Damaged copies of the canvas's own sheets and of the sample plug-in's give a
// model, AdamParseFailed or ModelFailed, and a failure leaves the session's records as they were.
TEST_F(SessionTest, DamagedSheetsGiveAModelOrACleanFailure) {
    const std::string sample =
        testing_support::readFileBytes(std::filesystem::u8path(testing_support::projectSourceDir()) /
                                       "plug-ins/shell/tests/sample/resources/canvas/sheet.adm");
    const std::string canvas_data = tolvo_test::canvas_data_sheet();
    ASSERT_FALSE(sample.empty());
    ASSERT_FALSE(canvas_data.empty());
    const std::vector<std::string> fixtures = {canvas_data, tolvo_test::save_preset_sheet,
                                               tolvo_test::delete_preset_sheet, sample};
    int made = 0, parseErrors = 0, otherErrors = 0;
    const int kCopies = testing_support::testDepth(3000, 30000);
    for (const std::string& text : tolvo_test::damaged_copies(fixtures, kCopies, 92)) {
        // Taken outside the try block so that one check serves success and failure alike: the
        // model is local to that block and is gone by the time the count is compared.
        const std::size_t before = session_testing::liveRecords();
        try {
            data_model_t m(text.data(), static_cast<unsigned long>(text.size()), dictionary_t());
            EXPECT_EQ(session_testing::liveRecords(), before + 1);
            m.update();
            ++made;
        } catch (const exception_t& error) {
            const bool parseError = error.code() == static_cast<int>(CanvasError::AdamParseFailed);
            // An exception of another type is not caught here and fails the test by escaping.
            ASSERT_TRUE(parseError || error.code() == static_cast<int>(CanvasError::ModelFailed))
                << error.code() << " for " << text;
            (parseError ? parseErrors : otherErrors) += 1;
        }
        ASSERT_EQ(session_testing::liveRecords(), before) << text;
    }
    // Keeps the test from passing on nothing: some copies must still be valid sheets and some must
    // break the parser.
    EXPECT_GT(made, 0);
    EXPECT_GT(parseErrors, 0);
}
