#include "AdapterChainTesting.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ExceptionT.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"

#include <boost/numeric/conversion/cast.hpp>

#include <cmath>
#include <iterator>
#include <limits>
#include <random>

namespace {

using namespace controls_testing;
using namespace adapters_testing;
using zelcore::proplist::PropList;

// Keys read besides the listed ones: bounds and the older edge bools at the top
// level, and the entries of every structured value.
const char* const kUnlistedKeys[] = {"left", "top", "width", "height", "BindLeftEdgeToParentRight",
                                     "BindTopEdgeToParentBottom", "BindRightEdgeToParentRight",
                                     "BindBottomEdgeToParentBottom", "CenterHorizontal", "CenterVertical"};
const char* const kNestedKeys[] = {".aptype", "selected", "items", "constraints", "left", "top", "width", "height",
                                   "red", "green", "blue", "alpha"};

// Values chosen to hit the edges: signs, NaN, the ends of each integer kind.
class RandomValues {
public:
    explicit RandomValues(unsigned seed) : random_(seed) {}

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // Any kind of value under the key, or a nested list of such values.
    void Put(PropList& list, const std::string& key, int depth) {
        const float floats[] = {0, -1, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(), 3.5f, -0.0f};
        const long longs[] = {0, -1, 1, 2, 5, 6, 7, 256, 2147483647L, -2147483647L - 1};
        const unsigned long unsigneds[] = {0, 1, 255, 256, 4294967295UL, 100000};
        switch (Pick(depth > 1 ? 8 : 9)) {
        case 0: list.SetValue(key, Pick(2) == 1); break;
        case 1: list.SetValue(key, floats[Pick(std::size(floats))]); break;
        case 2: list.SetValue(key, double(floats[Pick(std::size(floats))]) * 1e10); break;
        case 3: list.SetValue(key, longs[Pick(std::size(longs))]); break;
        case 4: list.SetValue(key, unsigneds[Pick(std::size(unsigneds))]); break;
        case 5: list.SetValue(key, std::string(Pick(3) * 40, 'x')); break;
        case 6: list.SetValue(key, std::wstring(L"($$$/zelui/dialogs/OK=OK)").substr(0, Pick(26))); break;
        case 7: list.SetValue(key, std::list<std::wstring>(Pick(4), L"Item")); break;
        default: {
            PropList* nested = list.GetOrAddPropList(key);
            for (const char* nestedKey : kNestedKeys)
                if (Pick(2) == 1) Put(*nested, nestedKey, depth + 1);
        }
        }
    }

private:
    std::mt19937 random_;
};

// The keys any adapter lists for a widget, and those read without being listed.
std::vector<std::string> everyKey(UI_Node* node) {
    std::set<std::string> keys(std::begin(kUnlistedKeys), std::end(kUnlistedKeys));
    for (const auto& [name, adapter] : zelui::ui::GetNodeAdapterRegistry()) {
        const std::set<std::string> listed = listedKeys(*adapter, node);
        keys.insert(listed.begin(), listed.end());
    }
    return {keys.begin(), keys.end()};
}

// A widget the adapter reads: its own, or else one of the first registered class
// whose chain holds the adapter.
CountedRef<UI_Node> widgetFor(UI_NodeAdapterBase* wanted) {
    if (CountedRef<UI_Node> made = wanted->Create()) return made;
    for (const auto& [name, adapter] : zelui::ui::GetNodeAdapterRegistry())
        for (UI_NodeAdapterBase* a = adapter; a; a = a->GetBaseAdapter())
            if (a == wanted)
                if (CountedRef<UI_Node> made = adapter->Create()) return made;
    return {};
}

using AdapterRandomRead = ControlWindowTest;

// Only the two failures archives may raise: a broken requirement (a "Constraints"
// that is no list) and a flag set too large for its byte.
TEST_F(AdapterRandomRead, RandomListsReadIntoEveryRegistrationRaiseOnlyTheKnownErrors) {
    const auto& registry = zelui::ui::GetNodeAdapterRegistry();
    int requirementsBroken = 0, overflows = 0;
    const unsigned kSeeds = testing_support::testDepth(40u, 400u);
    for (const auto& [name, adapter] : registry) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        CountedRef<UI_Node> widget = widgetFor(adapter);
        ASSERT_TRUE(widget);
        window->AddChild(widget.get());
        const std::vector<std::string> keys = everyKey(widget.get());
        // Lists of their own for every registration.
        for (unsigned seed = 0; seed < kSeeds; ++seed) {
            RandomValues values(seed + 1000 * unsigned(std::distance(registry.begin(), registry.find(name))));
            PropList list;
            for (const std::string& key : keys)
                if (values.Pick(3) > 0) values.Put(list, key, 0);
            for (UI_NodeAdapterBase* a = adapter; a; a = a->GetBaseAdapter()) {
                try {
                    a->Read(widget.get(), list);
                } catch (const tolvo::tamsel_canvas::exception_t& error) {
                    EXPECT_EQ(error.code(),
                              static_cast<int>(tolvo::tamsel_canvas::CanvasError::PreconditionFailed));
                    ++requirementsBroken;
                } catch (const boost::numeric::positive_overflow&) {
                    ++overflows;
                }
                a->PostRead(widget.get());
            }
        }
        Pump();
        window->RemoveChild(widget.get());
    }
    // The lists reached both failures, so the reads around them ran on bad input too.
    EXPECT_GT(requirementsBroken, 0);
    EXPECT_GT(overflows, 0);
}

TEST_F(AdapterRandomRead, AHundredThousandPopupItemsAreTakenOrLeftWithoutHarm) {
    std::list<std::wstring> items(100000, L"Item");
    PropList list;
    list.SetValue("popupItems", items);
    list.SetValue("fontSize", std::numeric_limits<float>::quiet_NaN());
    for (const auto& [name, adapter] : zelui::ui::GetNodeAdapterRegistry()) {
        if (!listedKeys(*adapter, nullptr).count("popupItems")) continue;
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        CountedRef<UI_Node> widget = widgetFor(adapter);
        ASSERT_TRUE(widget);
        adapter->Read(widget.get(), list);
        adapter->RefreshText(widget.get());
    }
}

}  // namespace
