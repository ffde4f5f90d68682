#include "WriteRefusal.h"
#include "canvas_formatting/ValueFormatter.h"
#include "canvas_values/EngineLimits.h"
#include "canvas_vm/PresetText.h"
#include "testing/SmallStack.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace tolvo;

namespace {

// The leaf wrapped in `depth` arrays or one-entry dictionaries.
any_regular_t nested(int depth, bool in_dictionaries, any_regular_t leaf) {
    any_regular_t value = std::move(leaf);
    for (int i = 0; i != depth; ++i) {
        if (in_dictionaries) {
            dictionary_t d;
            d.insert(name_t("k"), std::move(value));
            value = any_regular_t(std::move(d));
        } else {
            array_t a;
            a.push_back(std::move(value));
            value = any_regular_t(std::move(a));
        }
    }
    return value;
}

}  // namespace

// A value nested deeper than the parser reads back is refused with an error
// before any of it is written, instead of running the writer out of stack.
TEST(EngineFormatterDepth, TooDeepIsRefusedBeforeAnythingIsWritten) {
    for (const bool in_dictionaries : {false, true}) {
        for (const int depth : {15000, max_value_nesting + 1}) {
            SCOPED_TRACE(std::to_string(depth) + (in_dictionaries ? " dictionaries" : " arrays"));
            const any_regular_t deep = nested(depth, in_dictionaries, any_regular_t(1));

            EXPECT_EQ(tolvo_test::write_refusal<std::length_error>(deep),
                      "Value nested too deeply to be read back.");

            // The container writers on their own are bounded as well.
            std::ostringstream alone;
            if (in_dictionaries)
                write_dictionary(alone, deep.cast<dictionary_t>());
            else
                write_array(alone, deep.cast<array_t>());
            EXPECT_TRUE(alone.bad());
            EXPECT_EQ(alone.str(), "");
        }
    }
}

// The deepest value the formatter writes, with a leaf that costs the parser
// most (a negated division), reads back. Writing it fits in a quarter of a
// host thread's usual 1 MB stack.
TEST(EngineFormatterDepth, TheDeepestValueWrittenReadsBack) {
    for (const bool in_dictionaries : {false, true}) {
        SCOPED_TRACE(in_dictionaries ? "dictionaries" : "arrays");
        const any_regular_t deepest = nested(max_value_nesting, in_dictionaries,
                                             any_regular_t(-std::numeric_limits<double>::infinity()));
        std::string text;
        bool good = false;
        EXPECT_EQ(tolvo_test::run_on_small_stack([&] {
                      std::ostringstream out;
                      out << begin_format << deepest << end_format;
                      good = out.good();
                      text = out.str();
                  }),
                  "");
        ASSERT_TRUE(good);
        EXPECT_EQ(read_preset(text), deepest);
    }
}
