/*
 * Checks how the adapters cope with parameter values of the wrong kind. The first test crosses a
 * table of adapters and their keys with ten kinds of value and accepts either success or one of
 * two exceptions. The second demands bad_cast for lists whose elements are numbers. Both go
 * through tryAdapter, which runs an adapter from construction to placement and turns the outcome
 * into a short text, empty for success.
 */
#include "canvas_binding_adapters/eve/EveComboBoxAdapter.h"
#include "canvas_binding_adapters/eve/EveDecorationAdapters.h"
#include "canvas_binding_adapters/eve/EveDisplayNumberAdapter.h"
#include "canvas_binding_adapters/eve/EveListBoxAdapter.h"
#include "canvas_binding_adapters/eve/EveNumberEditAdapter.h"
#include "canvas_binding_adapters/eve/EvePicturePopupListboxAdapter.h"
#include "canvas_binding_adapters/eve/EvePopupAdapter.h"
#include "canvas_binding_adapters/eve/EveRangeAdapters.h"
#include "canvas_binding_adapters/eve/EveStaticTextAdapter.h"
#include "canvas_binding_adapters/eve/EveTextEditAdapter.h"
#include "canvas_values/BadCast.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zeladameve;
using eve_testing::arr;
using eve_testing::dict;
using tolvo::any_regular_t;

namespace {

// Every value kind a layout file can give a key.
std::vector<std::pair<const char*, any_regular_t>> valueKinds() {
    // The numbers are chosen for conversions to integers: a negative fraction, a value far beyond
    // the integer range and NaN. "vertical" comes both as a string and as a name because adapters
    // read orientation in either form, and it is a word they accept. The dictionary has first and
    // last so that it can also serve as a usable "format".
    return {{"empty", any_regular_t()},
            {"bool", any_regular_t(true)},
            {"zero", any_regular_t(0.0)},
            {"negative", any_regular_t(-7.5)},
            {"huge", any_regular_t(1e300)},
            {"nan", any_regular_t(std::numeric_limits<double>::quiet_NaN())},
            {"string", any_regular_t(std::string("vertical"))},
            {"name", any_regular_t(tolvo::name_t("vertical"))},
            {"array of numbers", any_regular_t(arr({any_regular_t(1.0), any_regular_t(2.0)}))},
            {"dictionary", any_regular_t(dict({{"first", any_regular_t(1.0)}, {"last", any_regular_t(3.0)}}))}};
}

// tryAdapter must be public because the lambdas in the table below call it through a
// ParameterKinds reference.
class ParameterKinds : public eve_testing::AdapterWindowTest {
public:
    // Builds, measures and places the adapter; answers what it threw.
    template <typename Adapter>
    std::string tryAdapter(const tolvo::dictionary_t& parameters) {
        try {
            Adapter* adapter = make<Adapter>(parameters);
            tolvo::extents_t extents;
            adapter->measure(extents);
            tolvo::place_data_t place;
            // The measured lengths are handed straight to place, as a layout pass would do, so an
            // odd size caused by a bad value also reaches SetBounds. The positions keep their
            // defaults.
            place.horizontal().length = extents.horizontal().length;
            place.vertical().length = extents.vertical().length;
            adapter->place(place);
            // Success is reported only after placement, so an exception from construction,
            // measuring or placing shows up in the answer.
            return "";
        } catch (const tolvo::bad_cast&) {
            return "bad_cast";
        } catch (const std::invalid_argument&) {
            // This handler has to stand before the one for std::exception, from which
            // invalid_argument derives; otherwise an accepted failure would be reported as
            // "other".
            return "invalid_argument";
        } catch (const std::exception& other) {
            // The prefix keeps this text from matching an accepted answer, and what() carries the
            // cause into the test's failure message.
            return std::string("other: ") + other.what();
        } catch (...) {
            return "unknown";
        }
    }
};

// One row of the table. Each adapter is a different template argument, so build wraps the call in
// a common function type and lets all of them share one loop.
struct AdapterKeys {
    const char* adapter;
    std::function<std::string(ParameterKinds&, const tolvo::dictionary_t&)> build;
    // The keys are tried one at a time, each in a dictionary of its own.
    std::vector<const char*> keys;
};

// Each build gets exactly one key, so a failure points to that key and kind, but combinations of
// keys are not covered. The slider's five keys, for example, lead to 50 builds with the ten kinds.
TEST_F(ParameterKinds, EveryKeyTakesEveryKindOfValueWithoutHarm) {
    // A key that the adapter does not read is simply ignored and passes, so the spelling here must
    // match the one in the adapter. When an adapter gains a parameter, its key has to be added to
    // its row to be tested.
    const std::vector<AdapterKeys> adapters = {
        {"text edit", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveTextEditAdapter>(p); },
         {"characters", "lines", "scrollable", "password", "clear_control", "label", "name"}},
        {"number edit", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveNumberEditAdapter>(p); },
         {"digits", "max_digits", "value", "min_value", "max_value", "decimal_places", "increment", "scale", "format"}},
        {"display number", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveDisplayNumberAdapter>(p); },
         {"font_size", "characters", "textAlignment", "scale", "format"}},
        {"static text", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveStaticTextAdapter>(p); },
         {"characters", "use_shadow", "display_disable", "textAlignment", "name"}},
        {"popup", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EvePopupAdapter>(p); },
         {"custom_item_name", "show_border"}},
        {"combo box", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveComboBoxAdapter>(p); },
         {"show_border", "text_truncation", "text_alignment"}},
        {"list box", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveListBoxAdapter>(p); },
         {"orientation", "useCheckboxes"}},
        {"slider", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveSliderAdapter>(p); },
         {"value", "minLength", "slider_point", "orientation", "format"}},
        {"scroll bar", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveScrollBarAdapter>(p); },
         {"orientation", "min_value", "max_value", "minLength", "minThickness", "pageSize", "lineSize", "clickBehavior_page"}},
        {"progress bar", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveProgressBarAdapter>(p); },
         {"format"}},
        {"group box", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveGroupBoxAdapter>(p); },
         {"headerType", "topFrame", "bottomFrame", "leftFrame", "rightFrame", "insetLeft", "insetTop", "insetRight", "insetBottom"}},
        {"divider", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveDividerAdapter>(p); },
         {"orientation", "minLength", "minThickness"}},
        {"static image", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveStaticImageAdapter>(p); },
         {"display_disable"}},
        {"text crawl", [](ParameterKinds& t, const tolvo::dictionary_t& p) { return t.tryAdapter<UI_EveTextCrawlAdapter>(p); },
         {"text", "font_size", "lineSpacing", "crawlRatePPS", "fadeInOutDist", "initialOffset"}},
    };
    for (const AdapterKeys& entry : adapters)
        for (const char* key : entry.keys)
            for (const auto& [kind, value] : valueKinds()) {
                const std::string thrown = entry.build(*this, dict({{key, value}}));
                // An expectation rather than an assertion lets the loops go on after a failure, so
                // one run lists the failing combinations. An "other" or "unknown" answer fails
                // here.
                EXPECT_TRUE(thrown.empty() || thrown == "bad_cast" || thrown == "invalid_argument")
                    << entry.adapter << " " << key << " " << kind << ": " << thrown;
            }
}

// Failures an adapter reports by design: item lists and unit lists whose elements are no dictionaries.
TEST_F(ParameterKinds, ElementsThatAreNoDictionariesFailWithBadCast) {
    // The array itself is a proper list; only its element is of the wrong kind, so the failure
    // comes from reading the element. The keys "items" and "units" are absent from the table
    // above, and here the result must be exactly bad_cast: an adapter that began to skip such
    // elements would fail this test.
    const any_regular_t numbers(arr({any_regular_t(1.0)}));
    EXPECT_EQ(tryAdapter<UI_EvePopupAdapter>(dict({{"items", numbers}})), "bad_cast");
    EXPECT_EQ(tryAdapter<UI_EveComboBoxAdapter>(dict({{"items", numbers}})), "bad_cast");
    EXPECT_EQ(tryAdapter<UI_EvePicturePopupListboxAdapter>(dict({{"items", numbers}})), "bad_cast");
    EXPECT_EQ(tryAdapter<UI_EveNumberEditAdapter>(dict({{"units", numbers}})), "bad_cast");
    EXPECT_EQ(tryAdapter<UI_EveDisplayNumberAdapter>(dict({{"units", numbers}})), "bad_cast");
}

}  // namespace
