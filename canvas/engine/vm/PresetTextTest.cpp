#include "canvas_vm/PresetText.h"

#include "canvas_formatting/ValueFormatter.h"
#include "canvas_values/StreamErrorT.h"
#include "support/TestDepth.h"
#include "testing/EvaluateText.h"
#include "testing/PresetRoundTrip.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace tolvo;

namespace {

// A preset file as the canvas writes one: one array of preset values.
std::string preset_file(const array_t& presets) {
    std::ostringstream out;
    out << begin_format << presets << end_format;
    return out.str();
}

}  // namespace

// Whole preset files of random values, strings with both quote kinds and
// doubles from the whole range among them, read back as they were written.
TEST(PresetText, RandomPresetFilesReadBackAsWritten) {
    tolvo_test::random_values values(90210);
    const int kFiles = testing_support::testDepth(1500, 15000);
    for (int i = 0; i != kFiles; ++i) {
        array_t presets;
        for (int n = i % 4; n-- != 0;) presets.push_back(values.value(1));
        const std::string text = preset_file(presets);
        ASSERT_EQ(tolvo_test::read_back_failure(any_regular_t(presets), text), "") << "file " << i << ":\n"
                                                                                   << text;
    }
}

// One value of every kind, and the texts that need more than the plain literal.
TEST(PresetText, EveryKindReadsBack) {
    dictionary_t dictionary;
    dictionary.insert(name_t("it's"), any_regular_t("say \"hi\" and 'bye'"));
    dictionary.insert(name_t("true"), any_regular_t(name_t("empty")));
    array_t presets;
    for (const any_regular_t& v :
         {any_regular_t(1e-20), any_regular_t(-0.0), any_regular_t(1.0 / 0.0), any_regular_t(2147483648.0),
          any_regular_t(true), any_regular_t(), any_regular_t("'\"''\""), any_regular_t(name_t("a b")),
          any_regular_t(dictionary), any_regular_t(array_t())})
        presets.push_back(v);
    const std::string text = preset_file(presets);
    EXPECT_EQ(tolvo_test::read_back_failure(any_regular_t(presets), text), "") << text;
}

// A preset is data: it cannot read the state of a sheet or a layout, and text
// that is not one expression is a parse error at the position "preset".
TEST(PresetText, TextsThatAreNoPresetFail) {
    EXPECT_EQ(tolvo_test::failure_of([] { read_preset("[1, width]"); }),
              "logic_error: No variable lookup installed.");
    EXPECT_EQ(tolvo_test::failure_of([] { read_preset("[1, f(2)]"); }),
              "logic_error: Function 'f' not defined.");
    for (const char* text : {"", "[1, 2", "[1] 2", "'open"}) {
        try {
            read_preset(text);
            ADD_FAILURE() << "read: " << text;
        } catch (const stream_error_t& e) {
            ASSERT_EQ(e.line_position_set().size(), 1u) << text;
            EXPECT_EQ(e.line_position_set()[0].file_name, name_t("preset")) << text;
        }
    }
}
