/*
 * Tests the layout sheet through its public functions: reading and setting cells, the errors for
 * missing names, and the views that follow a cell. The views write what they are shown into
 * containers owned by the test, so a test can compare both the values and their order. Since
 * attaching a view already shows it the current value, expected lists include that first display
 * unless the container is cleared beforehand.
 */
#include "canvas_basic_sheet/BasicSheetT.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

// Holds a pointer, because the view is handed to a poly that keeps its own object; the values must
// land in the test's vector.
struct recording_view {
    std::vector<any_regular_t>* shown;
    void display(const any_regular_t& value) { shown->push_back(value); }
};

// A layout's sheet with one variable cell and two interface cells.
struct layout_sheet {
    basic_sheet_t sheet;
    layout_sheet() {
        sheet.add_variable(name_t("limit"), any_regular_t(10.0));
        sheet.add_interface(name_t("width"), any_regular_t(3.0));
        sheet.add_interface(name_t("label"), any_regular_t(string_t("x")));
    }
};

// Returns the text of a logic_error, or an empty string when the job ends normally. An exception
// of another type is not caught and fails the test.
std::string message_of(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(BasicSheet, CellsReadByName) {
    layout_sheet f;
    EXPECT_EQ(f.sheet.get(name_t("limit")), any_regular_t(10.0));
    EXPECT_EQ(f.sheet.get(name_t("width")), any_regular_t(3.0));
    EXPECT_EQ(f.sheet.count_interface(name_t("width")), 1u);
    // limit is a variable cell: get can read it, but it does not count as an interface cell.
    EXPECT_EQ(f.sheet.count_interface(name_t("limit")), 0u);
    EXPECT_EQ(f.sheet.count_interface(name_t("absent")), 0u);
    f.sheet.set(name_t("width"), any_regular_t(5.0));
    EXPECT_EQ(f.sheet.get(name_t("width")), any_regular_t(5.0));
}

TEST(BasicSheet, MissingCellsAreNamed) {
    layout_sheet f;
    std::vector<any_regular_t> shown;
    poly<view> v(recording_view{&shown});
    struct Case {
        std::function<void()> job;
        std::string message;
    };
    // Setting limit fails with the interface message although the name can be read, because set
    // searches the interface cells alone. The two removals expect no error: one names an absent
    // cell, the other a view that was never attached.
    const Case cases[] = {
        {[&] { f.sheet.get(name_t("absent")); }, "basic_sheet_t variable cell does not exist: absent"},
        {[&] { f.sheet.set(name_t("limit"), any_regular_t(1.0)); },
         "basic_sheet_t interface cell does not exist: limit"},
        {[&] { f.sheet.monitor_value(name_t("absent"), v); },
         "basic_sheet_t interface cell does not exist: absent"},
        {[&] { f.sheet.remove_monitor_value(name_t("absent"), v); }, ""},
        {[&] { f.sheet.remove_monitor_value(name_t("width"), v); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(message_of(c.job), c.message);
    // The failed monitor_value must not have shown the view anything, since the cell is looked up
    // before the display.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(f.sheet.get(name_t("limit")), any_regular_t(10.0));
}

// Views see the value when attached and every set after, equal or not, in
// attach order; removing one leaves the others.
TEST(BasicSheet, ViewsFollowTheirCell) {
    layout_sheet f;
    std::vector<std::string> heard;
    struct named_view {
        std::vector<std::string>* heard;
        std::string name;
        void display(const any_regular_t& value) {
            heard->push_back(name + "=" + std::to_string(static_cast<int>(value.cast<double>())));
        }
    };
    poly<view> a(named_view{&heard, "a"}), b(named_view{&heard, "b"}), c(named_view{&heard, "c"}),
        stranger(named_view{&heard, "s"});
    f.sheet.monitor_value(name_t("width"), a);
    f.sheet.monitor_value(name_t("width"), b);
    f.sheet.monitor_value(name_t("width"), c);
    // 3.0 is the value the cell already has, so the second round of a, b, c proves that equal
    // values are sent too.
    f.sheet.set(name_t("width"), any_regular_t(3.0));
    // Removing a view that was never attached must leave the list as it is.
    f.sheet.remove_monitor_value(name_t("width"), stranger);
    f.sheet.remove_monitor_value(name_t("width"), b);
    f.sheet.set(name_t("width"), any_regular_t(4.0));
    EXPECT_EQ(heard, (std::vector<std::string>{"a=3", "b=3", "c=3", "a=3", "b=3", "c=3", "a=4", "c=4"}));
}

// A view that, shown a value, detaches itself and the next view, which then
// goes, and attaches a newcomer: as a dialog closing on a value change does.
TEST(BasicSheet, AViewMayDetachAndAttachViewsWhileShown) {
    layout_sheet f;
    std::vector<any_regular_t> shown;
    // Held by pointer so that the closing view can destroy it in the middle of an update.
    auto doomed = std::make_unique<poly<view>>(recording_view{&shown});
    poly<view> third(recording_view{&shown}), newcomer(recording_view{&shown});
    struct closing_view {
        basic_sheet_t* sheet;
        poly<view>* self;
        std::unique_ptr<poly<view>>* doomed;
        poly<view>* newcomer;
        void display(const any_regular_t& value) {
            // Attaching shows the closer 3.0, which must not trigger the closing; 5.0 is the value
            // that does.
            if (value != any_regular_t(5.0)) return;
            sheet->remove_monitor_value(name_t("width"), *self);
            sheet->remove_monitor_value(name_t("width"), **doomed);
            // The sheet holds plain pointers to its views, so the view is detached first and
            // destroyed afterwards. In the other order the sheet would keep a pointer to a dead
            // view.
            doomed->reset();
            sheet->monitor_value(name_t("width"), *newcomer);
        }
    };
    poly<view> closer(closing_view{&f.sheet, nullptr, &doomed, &newcomer});
    // The view needs the address of the poly that holds it, known once that poly exists, so self
    // is filled in afterwards.
    closer.cast<closing_view>().self = &closer;
    f.sheet.monitor_value(name_t("width"), closer);
    f.sheet.monitor_value(name_t("width"), *doomed);
    f.sheet.monitor_value(name_t("width"), third);
    // Drops the 3.0 that the doomed and third views were shown on attaching.
    shown.clear();
    f.sheet.set(name_t("width"), any_regular_t(5.0));
    // The newcomer is shown on attaching, the third view as always.
    EXPECT_EQ(shown, (std::vector<any_regular_t>{any_regular_t(5.0), any_regular_t(5.0)}));
    shown.clear();
    // The closer and the doomed view are gone by now, so the two entries come from the third view
    // and the newcomer.
    f.sheet.set(name_t("width"), any_regular_t(6.0));
    EXPECT_EQ(shown, (std::vector<any_regular_t>{any_regular_t(6.0), any_regular_t(6.0)}));
}

TEST(BasicSheet, InterfaceValuesHoldEveryInterfaceCell) {
    basic_sheet_t empty;
    EXPECT_TRUE(empty.interface_values().empty());

    layout_sheet f;
    const dictionary_t values = f.sheet.interface_values();
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(values.find(name_t("width"))->second, any_regular_t(3.0));
    EXPECT_EQ(values.find(name_t("label"))->second, any_regular_t(string_t("x")));
    // Variable cells are left out of the interface values, so limit is missing here.
    EXPECT_EQ(values.count(name_t("limit")), 0u);
}

// A second cell under a taken name is stored, but the name keeps reading the
// first; an interface cell under a variable's name is still set and shown.
TEST(BasicSheet, RepeatedNamesKeepTheirFirstEntry) {
    basic_sheet_t sheet;
    sheet.add_variable(name_t("n"), any_regular_t(1.0));
    sheet.add_variable(name_t("n"), any_regular_t(2.0));
    sheet.add_interface(name_t("n"), any_regular_t(3.0));
    // The first variable owns the name for reading, so get gives 1.0 and neither 2.0 nor 3.0. The
    // interface cell is entered in the interface map all the same, which is why the view below
    // hears 3.0 and then 4.0.
    EXPECT_EQ(sheet.get(name_t("n")), any_regular_t(1.0));
    std::vector<any_regular_t> shown;
    poly<view> v(recording_view{&shown});
    sheet.monitor_value(name_t("n"), v);
    sheet.set(name_t("n"), any_regular_t(4.0));
    EXPECT_EQ(shown, (std::vector<any_regular_t>{any_regular_t(3.0), any_regular_t(4.0)}));
    EXPECT_EQ(sheet.get(name_t("n")), any_regular_t(1.0));
    EXPECT_EQ(sheet.interface_values().find(name_t("n"))->second, any_regular_t(4.0));
}

// Cells added later leave the references of earlier ones valid.
TEST(BasicSheet, ManyCellsKeepTheirPlaces) {
    basic_sheet_t sheet;
    sheet.add_interface(name_t("first"), any_regular_t(0.0));
    // This reference is taken before 10000 more cells are added and read after them; it dangles if
    // the storage ever moves its elements.
    const any_regular_t& first = sheet.get(name_t("first"));
    for (int i = 0; i != 5000; ++i) {
        const std::string name = "cell" + std::to_string(i);
        sheet.add_variable(name_t(name.c_str()), any_regular_t(double(i)));
        // The prefix keeps the two names apart, since variable and interface cells share the map
        // that get reads.
        sheet.add_interface(name_t(("i" + name).c_str()), any_regular_t(double(i)));
    }
    sheet.set(name_t("first"), any_regular_t(7.0));
    EXPECT_EQ(first, any_regular_t(7.0));
    EXPECT_EQ(sheet.get(name_t("cell4999")), any_regular_t(4999.0));
    // The 5000 interface cells of the loop and the first one; the 5000 variables do not count.
    EXPECT_EQ(sheet.interface_values().size(), 5001u);
}
