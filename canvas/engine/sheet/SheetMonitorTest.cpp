#include "testing/SheetFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tolvo;
using tolvo_test::dictionary_of;
using tolvo_test::failure_of;
using tolvo_test::recording_controller;
using tolvo_test::recording_view;
using tolvo_test::sheet_fixture;

namespace {

// a and b are tied by a clause (so contested), c is free, d's output does not
// read its input, so d contributes nothing.
struct contributing_sheet : sheet_fixture {
    contributing_sheet() {
        text.interface("a", "1").interface("b", "2").interface("c", "3").interface("d", "4", "5");
        text.relate({{"a", "b * 2"}, {"b", "a / 2"}});
        sheet.set(name_t("a"), any_regular_t(6));
        sheet.update();
    }
};

// Monitors that accept the state shown at attaching and fail on any later one.
struct throwing_view {
    void display(const any_regular_t& value) {
        if (value != any_regular_t()) throw std::runtime_error("view failed");
    }
};

struct throwing_controller {
    void monitor(const setter_type&) {}
    void enable(bool enabled) {
        if (enabled) throw std::runtime_error("controller failed");
    }
};

}  // namespace

// b is computed from a through the clause, so its own input reaches nothing.
TEST(SheetContributing, ReportsFollowTheMark) {
    contributing_sheet f;
    const dictionary_t current = dictionary_of({{"a", 6}, {"c", 3}});
    struct Case {
        const char* name;
        dictionary_t mark;
        dictionary_t expected;
    };
    const Case cases[] = {
        {"empty mark", {}, current},
        {"everything at its value", current, {}},
        // c is missing, so the contested a comes along although it is unchanged.
        {"one missing", dictionary_of({{"a", 6}}), current},
        {"none missing", dictionary_of({{"a", 6}, {"c", 9}}), dictionary_of({{"c", 3}})},
        {"changed and missing", dictionary_of({{"a", 7}}), current},
        {"unrelated names", dictionary_of({{"zz", 1}, {"a", 6}, {"c", 3}}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(f.sheet.contributing(c.mark), c.expected) << c.name;

    std::vector<dictionary_t> reports;
    auto connection = f.sheet.monitor_contributing(name_t("b"), dictionary_of({{"c", 3}}),
                                                   [&](const dictionary_t& d) { reports.push_back(d); });
    EXPECT_EQ(reports.back(), dictionary_of({{"a", 6}}));
    f.sheet.update();
    EXPECT_EQ(reports.size(), 2u);
    connection.disconnect();
    f.sheet.update();
    EXPECT_EQ(reports.size(), 2u);
}

// The built-in "contributing" reports the cells behind its argument.
TEST(SheetContributing, ExpressionsAskThroughTheBuiltIn) {
    sheet_fixture f;
    f.text.interface("x", "1").interface("y", "2").output("who", "contributing(x + 1)");
    f.sheet.update();
    EXPECT_EQ(f.value("who"), any_regular_t(dictionary_of({{"x", 1}})));
}

// More than 128 cells: the report stops at the cells that can own a bit.
TEST(SheetContributing, LargeSheetsReportWithoutFailing) {
    sheet_fixture f;
    for (int i = 0; i != 64; ++i) f.text.interface("c" + std::to_string(i), std::to_string(i));
    for (int i = 0; i != 40; ++i) f.text.output("o" + std::to_string(i), "c" + std::to_string(i) + " + 1");
    f.text.output("who", "contributing(c63)");
    std::vector<dictionary_t> reports;
    f.sheet.monitor_contributing(name_t("o3"), {}, [&](const dictionary_t& d) { reports.push_back(d); });
    EXPECT_EQ(failure_of([&] { f.sheet.update(); }), "");
    EXPECT_EQ(reports.back(), dictionary_of({{"c3", 3}}));
    EXPECT_EQ(f.value("who"), any_regular_t(dictionary_of({{"c63", 63}})));
    EXPECT_EQ(f.sheet.contributing({}).size(), 64u);
}

// Views hear of a change in attach order; a disconnected state monitor no more.
TEST(SheetMonitors, AttachOrderAndDisconnection) {
    sheet_fixture f;
    f.text.interface("x", "1").output("o", "x").invariant("v", "x < 5");
    std::vector<any_regular_t> shown;
    poly<view> first(recording_view{&shown}), second(recording_view{&shown});
    f.sheet.monitor_value(name_t("o"), first);
    f.sheet.monitor_value(name_t("o"), second);
    f.sheet.monitor_value(name_t("o"), first);
    f.sheet.remove_monitor_value(name_t("o"), first);
    std::vector<bool> states;
    auto connection = f.sheet.monitor_state(name_t("o"), [&](bool ok) { states.push_back(ok); });
    shown.clear();
    f.sheet.update();
    EXPECT_EQ(shown.size(), 2u);
    connection.disconnect();
    f.sheet.set(name_t("x"), any_regular_t(9));
    f.sheet.update();
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_FALSE(f.output("o").invariant_ok);
}

// Views and controllers that, called by an update, detach themselves and the
// next one, which then goes, and attach a newcomer: as a dialog closing on a
// value change does. The gone one is not called, and the newcomer waits for
// the next update, having been shown the value on attaching.
TEST(SheetMonitors, MonitorsMayDetachAndAttachWhileCalled) {
    using sheet_type = sheet_t::implementation_t;
    sheet_fixture f;
    f.text.interface("x", "1").interface("z", "1").output("o", "x").output("p", "z");
    std::vector<any_regular_t> shown;
    std::vector<bool> enabled;
    auto doomed_view = std::make_unique<poly<view>>(recording_view{&shown});
    auto doomed_controller = std::make_unique<poly<controller>>(recording_controller{&enabled});
    poly<view> third_view(recording_view{&shown}), newcomer_view(recording_view{&shown});
    poly<controller> third_controller(recording_controller{&enabled});
    poly<controller> newcomer_controller(recording_controller{&enabled});
    struct closing_view {
        sheet_type* sheet;
        poly<view>* self;
        std::unique_ptr<poly<view>>* doomed;
        poly<view>* newcomer;
        void display(const any_regular_t& value) {
            if (value != any_regular_t(5)) return;
            sheet->remove_monitor_value(name_t("o"), *self);
            sheet->remove_monitor_value(name_t("o"), **doomed);
            doomed->reset();
            sheet->monitor_value(name_t("o"), *newcomer);
        }
    };
    struct closing_controller {
        sheet_type* sheet;
        poly<controller>* self;
        std::unique_ptr<poly<controller>>* doomed;
        poly<controller>* newcomer;
        void monitor(const setter_type&) {}
        void enable(bool on) {
            if (!on) return;
            sheet->detach_controller(name_t("z"), *self);
            sheet->detach_controller(name_t("z"), **doomed);
            doomed->reset();
            sheet->attach_controller(name_t("z"), *newcomer);
        }
    };
    poly<view> closer_view(closing_view{&f.sheet, nullptr, &doomed_view, &newcomer_view});
    closer_view.cast<closing_view>().self = &closer_view;
    poly<controller> closer_controller(
        closing_controller{&f.sheet, nullptr, &doomed_controller, &newcomer_controller});
    closer_controller.cast<closing_controller>().self = &closer_controller;
    for (poly<view>* v : {&closer_view, doomed_view.get(), &third_view}) f.sheet.monitor_value(name_t("o"), *v);
    for (poly<controller>* c : {&closer_controller, doomed_controller.get(), &third_controller})
        f.sheet.attach_controller(name_t("z"), *c);
    shown.clear();
    enabled.clear();
    f.sheet.set(name_t("x"), any_regular_t(5));
    f.sheet.update();
    // The newcomers on attaching, the third ones from the walk.
    EXPECT_EQ(shown, (std::vector<any_regular_t>{any_regular_t(5), any_regular_t(5)}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true}));
    shown.clear();
    f.sheet.set(name_t("x"), any_regular_t(6));
    f.sheet.update();
    EXPECT_EQ(shown, (std::vector<any_regular_t>{any_regular_t(6), any_regular_t(6)}));
}

// A monitor that throws: the others still hear of the update, linked inputs
// and enabled states move on, and then the first failure leaves update.
TEST(SheetMonitors, ThrowingMonitorsDoNotHalfUpdateTheSheet) {
    sheet_fixture f;
    f.text.interface("x", "1", "x + 1")
        .interface("y", "1", "y + 1")
        .interface("z", "1")
        .output("sum", "x + y + z");
    poly<view> bad_view(throwing_view{});
    poly<controller> bad_controller(throwing_controller{});
    std::vector<any_regular_t> shown;
    std::vector<bool> states, enabled;
    poly<view> good_view(recording_view{&shown});
    poly<controller> good_controller(recording_controller{&enabled});
    for (const char* name : {"x", "y", "sum"}) {
        f.sheet.monitor_value(name_t(name), bad_view);
        f.sheet.monitor_value(name_t(name), good_view);
    }
    f.sheet.monitor_state(name_t("sum"), [&](bool ok) { states.push_back(ok); });
    f.sheet.attach_controller(name_t("z"), bad_controller);
    f.sheet.attach_controller(name_t("z"), good_controller);
    shown.clear();
    states.clear();
    enabled.clear();

    EXPECT_EQ(failure_of([&] { f.sheet.update(); }), "runtime_error: view failed");
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(states, std::vector<bool>{true});
    EXPECT_EQ(enabled, std::vector<bool>{true});
    EXPECT_EQ(f.input("x").state.value, any_regular_t(2));
    EXPECT_EQ(f.input("y").state.value, any_regular_t(2));

    // The next update starts from the linked values.
    EXPECT_EQ(failure_of([&] { f.sheet.update(); }), "runtime_error: view failed");
    EXPECT_EQ(f.value("x"), any_regular_t(3));
    EXPECT_EQ(f.value("sum"), any_regular_t(7));
    EXPECT_EQ(shown.size(), 6u);
}

TEST(SheetMonitors, ThrowingSlotsLeaveTheOtherCellsNotified) {
    struct Case {
        const char* name;
        std::function<void(sheet_t::implementation_t&)> attach;
        std::string failure;
    };
    const Case cases[] = {
        {"state slot",
         [](sheet_t::implementation_t& s) {
             s.monitor_state(name_t("o1"), [](bool ok) {
                 if (ok) throw std::logic_error("state failed");
             });
         },
         "logic_error: state failed"},
        {"contributing slot",
         [](sheet_t::implementation_t& s) {
             s.monitor_contributing(name_t("o1"), {}, [](const dictionary_t& d) {
                 if (!d.empty()) throw std::out_of_range("contributing failed");
             });
         },
         "out_of_range: contributing failed"},
    };
    for (const Case& c : cases) {
        sheet_fixture f;
        f.text.interface("x", "1").output("o1", "x").output("o2", "x").output("o3", "x");
        c.attach(f.sheet);
        std::vector<any_regular_t> shown;
        poly<view> v(recording_view{&shown});
        f.sheet.monitor_value(name_t("o2"), v);
        f.sheet.monitor_value(name_t("o3"), v);
        EXPECT_EQ(failure_of([&] { f.sheet.update(); }), c.failure) << c.name;
        EXPECT_EQ(shown.size(), 4u) << c.name;
        EXPECT_TRUE(f.output("o3").invariant_ok) << c.name;
    }
}
