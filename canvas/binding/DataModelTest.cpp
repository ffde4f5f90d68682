/*
 * Exercises data_model_t as a host would: which texts fail and with what code, how monitor ids are
 * given out, and when monitor routines run. The monitor tests share one small sheet in which b is
 * twice a and d equals c, so b starts at 2 and d at 5. The routine gets its Shown object through
 * the data pointer and appends a line for each value it is shown.
 */
#include "canvas_binding/DataModelT.h"
#include "support/ThrownCode.h"
#include "testing/SessionTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace tolvo;
using namespace tolvo::tamsel_canvas;
using session_testing::SessionTest;
using testing_support::thrownCode;

namespace {

const std::string kSheet = "sheet s { interface: a: 1; c: 5; output: b <== a * 2; d <== c; }";

std::unique_ptr<data_model_t> model(const std::string& text = kSheet) {
    return std::make_unique<data_model_t>(text.data(), static_cast<unsigned long>(text.size()),
                                          dictionary_t());
}

// What the host's monitor routines were shown, as "cell=value".
struct Shown {
    std::vector<std::string> values;

    static void record(data_model_t&, name_t cell, const any_regular_t& value, void* data) {
        double number = 0;
        // Numbers are cut to whole ones, so 2.0 for cell b is recorded as "b=2"; a value that is
        // not a number becomes "?".
        const std::string text = value.cast(number) ? std::to_string(static_cast<int>(number)) : "?";
        static_cast<Shown*>(data)->values.push_back(std::string(cell.c_str()) + "=" + text);
    }
};

// The canvas exception an action throws, caught.
template <typename Action>
exception_t caught(Action action) {
    try {
        action();
    } catch (const exception_t& error) {
        return error;
    }
    // An action that throws nothing must not pass for a caught error, so this ends the test with
    // an exception of another type.
    throw std::logic_error("no canvas exception");
}

}  // namespace

TEST_F(SessionTest, NullTextMakesAnEmptyModelOnlyWithoutALength) {
    data_model_t empty(nullptr, 0, dictionary_t());
    EXPECT_NO_THROW(empty.update());
    EXPECT_EQ(session_testing::liveRecords(), 1u);
    // A null text with length 5 is refused by the constructor's check before a record is made, so
    // the count stays at the one that belongs to the empty model.
    EXPECT_EQ(thrownCode<exception_t>([] { data_model_t bad(nullptr, 5, dictionary_t()); }), 3);
    EXPECT_EQ(session_testing::liveRecords(), 1u);
}

TEST_F(SessionTest, ModelsThatCannotBeMadeLeaveNoRecord) {
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"sheet s { interface: a: 1; output: b <== a * ; }", 101},  // syntax
        {"sheet s { interface: a: 1", 101},                         // cut short
        {"sheet s { output: b <== nothing_here; }", 1},             // fails at the first update
    };
    // Code 101 comes from the parser. Code 1 comes from the update inside the constructor, so a
    // sheet with good syntax can still fail before the caller has a model.
    for (const auto& c : cases) {
        EXPECT_EQ(thrownCode<exception_t>([&] { model(c.text); }), c.code) << c.text;
        EXPECT_EQ(session_testing::liveRecords(), 0u) << c.text;
    }
    const exception_t parse = caught([] { model("sheet s { input: x <== ; }"); });
    const std::string text = parse.what();
    ASSERT_GE(text.size(), 8u);
    // Code 101 is 65 in hexadecimal: the message ends with it as eight digits, and get_error
    // carries the same number in a pointer.
    EXPECT_EQ(text.substr(text.size() - 8), "00000065");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(parse.get_error()), 0x65u);
}

TEST_F(SessionTest, MonitorIdsCountFromOneAndAreNeverGivenTwice) {
    auto m = model();
    Shown shown;
    EXPECT_EQ(m->monitor_cell_value(name_t("b"), Shown::record, &shown), 1u);
    EXPECT_EQ(shown.values, std::vector<std::string>{"b=2"})
        << "the routine ran once before the id came back";
    m->remove_monitor(1);
    // Id 1 was removed just above, 0 is below the first id, and 2 is beyond the single entry made
    // so far.
    for (unsigned long id : {1ul, 0ul, 2ul})
        EXPECT_EQ(thrownCode<exception_t>([&] { m->remove_monitor(id); }), 3) << id;
    EXPECT_EQ(m->monitor_cell_value(name_t("d"), Shown::record, &shown), 2u);
    try {
        // The sheet refuses the cell after the entry was stored, and its std::logic_error comes
        // through unchanged rather than as a canvas error code.
        m->monitor_cell_value(name_t("nowhere"), Shown::record, &shown);
        ADD_FAILURE() << "a cell that does not exist was monitored";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Attempt to monitor nonexistent cell: nowhere");
    }
    EXPECT_EQ(m->monitor_cell_value(name_t("b"), Shown::record, &shown), 4u)
        << "the refused monitor kept id 3";
    EXPECT_EQ(thrownCode<exception_t>([&] { m->monitor_cell_value(name_t("b"), nullptr, nullptr); }), 3);
}

TEST_F(SessionTest, SetCallsNothingUntilTheUpdateAndThenOnlyChangedCells) {
    auto m = model();
    Shown shown;
    m->monitor_cell_value(name_t("b"), Shown::record, &shown);
    m->monitor_cell_value(name_t("d"), Shown::record, &shown);
    // Adding a monitor shows it the current value at once, so "b=2" and "d=5" are dropped before
    // the real check.
    shown.values.clear();
    m->set_cell_value(name_t("a"), any_regular_t(4.0));
    EXPECT_TRUE(shown.values.empty());
    m->update();
    // Setting a to 4 makes b 8. Cell d depends on c alone, so its routine stays silent.
    EXPECT_EQ(shown.values, std::vector<std::string>{"b=8"});
    shown.values.clear();
    m->remove_monitor(1);
    m->set_cell_value(name_t("a"), any_regular_t(5.0));
    // Touching c without giving it a new value leaves d at 5, which is not enough to call d's
    // routine.
    m->touch_cell(name_t("c"));
    m->update();
    EXPECT_TRUE(shown.values.empty()) << "b's monitor is gone and d did not change";
    try {
        // Only a cell that takes input can be set; b is computed from a, so the sheet refuses it.
        m->set_cell_value(name_t("b"), any_regular_t(1.0));
        ADD_FAILURE() << "an output was set";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "input cell b does not exist.");
    }
    EXPECT_THROW(m->touch_cell(name_t("none")), std::logic_error);
}
