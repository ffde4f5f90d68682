/*
 * Checks the poly wrappers for views, placeables, controllers and key handlers: how they copy,
 * move, swap and cast what they hold, and how calls reach it. What is held decides the outcome: a
 * pointer or std::ref leads every copy to one shared target, while a value is copied along with
 * its wrapper. Small recording types take the calls, and CountedView's live count, zero before and
 * after a test, shows that each held value is destroyed once.
 */
#include "canvas_values/PolyController.h"
#include "canvas_values/PolyKeyHandler.h"
#include "canvas_values/PolyPlaceable.h"
#include "canvas_values/PolyView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tolvo;

namespace tolvo {
inline namespace version_1 {
// These definitions have to sit in tolvo::version_1, where the placeable interface names the
// types; in the anonymous namespace they would be different types.
struct extents_t {
    int width = 0;
};
struct place_data_t {
    int width = 0;
};
}  // namespace version_1
}  // namespace tolvo

namespace {

struct RecordingView {
    std::vector<any_regular_t> shown;
    void display(const any_regular_t& value) { shown.push_back(value); }
};

// A view held by value on the heap; counts live copies to show who owns what.
struct CountedView {
    static inline int live = 0;
    std::string label;
    std::vector<int> padding = std::vector<int>(4);
    explicit CountedView(std::string l) : label(std::move(l)) { ++live; }
    // Declaring the copy constructor suppresses the implicit move, so building from a temporary is
    // counted here too.
    CountedView(const CountedView& x) : label(x.label), padding(x.padding) { ++live; }
    // Assignment creates no object, so the count rightly stays as it is.
    CountedView& operator=(const CountedView&) = default;
    ~CountedView() { --live; }
    void display(const any_regular_t&) {}
};

struct FixedPlaceable {
    int width = 0;
    int placed = 0;
    void measure(extents_t& e) { e.width = width; }
    void place(const place_data_t& p) { placed = p.width; }
};

struct Switch {
    bool enabled = false;
    setter_type setter;
    void monitor(const setter_type& s) { setter = s; }
    void enable(bool e) { enabled = e; }
};

struct Keys {
    int handled = 0;
    bool handle_key(key_type key, bool pressed, modifiers_t) {
        handled += pressed ? key : 0;
        return key == 13;
    }
    any_regular_t handler_identity() const { return any_regular_t(name_t("window")); }
};

}  // namespace

TEST(Poly, CopiesOfAHeldPointerForwardToOneObject) {
    RecordingView target;
    poly<view> first(&target);
    poly<view> second(first);
    first.display(any_regular_t(1));
    second.display(any_regular_t("two"));
    ASSERT_EQ(target.shown.size(), 2u);
    EXPECT_EQ(target.shown[1].cast<string_t>(), string_t("two"));
    EXPECT_EQ(second.cast<RecordingView*>(), &target);
    // The held type is the pointer itself, not the view it points to.
    EXPECT_EQ(second.type_info(), typeid(RecordingView*));
}

TEST(Poly, RemoteValuesMoveWithoutCopyingAndAreFreedOnce) {
    ASSERT_EQ(CountedView::live, 0);
    {
        poly<view> source(CountedView("remote"));
        EXPECT_EQ(CountedView::live, 1);
        {
            // The move hands over the heap object without constructing another, so the count stays
            // at 1; the copy below makes a second, independent one.
            poly<view> moved(std::move(source));
            EXPECT_EQ(CountedView::live, 1);
            EXPECT_EQ(moved.cast<CountedView>().label, "remote");
            poly<view> copied(moved);
            EXPECT_EQ(CountedView::live, 2);
            copied.cast<CountedView>().label = "copy";
            EXPECT_EQ(moved.cast<CountedView>().label, "remote");
        }
        // Both inner wrappers are gone, and source, though still in scope, holds nothing to count.
        EXPECT_EQ(CountedView::live, 0);
    }
    EXPECT_EQ(CountedView::live, 0);  // the moved-from source freed nothing
}

// A moved-from instance whose value lived on the heap may still be copied,
// copied from and assigned to, as any moved-from value may; assigning a value
// to it makes it whole again.
TEST(Poly, AMovedFromRemoteValueMayBeCopiedAndAssigned) {
    ASSERT_EQ(CountedView::live, 0);
    {
        poly<view> source(CountedView("remote"));
        poly<view> taken(std::move(source));
        poly<view> copyOfEmpty(source);
        poly<view> other(CountedView("other"));
        // Assigning from the emptied source destroys the value other held, which leaves only the
        // one in taken.
        other = source;
        EXPECT_EQ(CountedView::live, 1);
        source = taken;
        EXPECT_EQ(source.cast<CountedView>().label, "remote");
        copyOfEmpty = source;
        EXPECT_EQ(copyOfEmpty.cast<CountedView>().label, "remote");
        // The three are in taken, source and copyOfEmpty; other is still empty.
        EXPECT_EQ(CountedView::live, 3);
    }
    EXPECT_EQ(CountedView::live, 0);
}

TEST(Poly, AssignSwapAndFailedCasts) {
    RecordingView target;
    poly<view> by_pointer(&target);
    poly<view> by_value(CountedView("value"));
    // The two wrappers hold different kinds of thing, a pointer and a value, and the swap trades
    // them whole.
    by_pointer.swap(by_value);
    EXPECT_EQ(by_pointer.cast<CountedView>().label, "value");
    EXPECT_EQ(by_value.cast<RecordingView*>(), &target);

    poly<view> other(CountedView("other"));
    other = by_pointer;
    EXPECT_EQ(other.cast<CountedView>().label, "value");

    try {
        poly_cast<poly<placeable>>(by_value);
        FAIL() << "a view taken as a placeable";
    } catch (const tolvo::bad_cast& e) {
        const std::string name = "tolvo::version_1::poly<tolvo::version_1::placeable>";
        EXPECT_EQ(std::string(e.what()), "bad_cast: " + name + " -> " + name);
    }
    // A cast to the matching interface gives back the same wrapper, not a copy.
    EXPECT_EQ(&poly_cast<poly<view>>(by_value), &by_value);

    try {
        // Since the swap by_value holds a RecordingView pointer, so asking it for a CountedView
        // must fail.
        by_value.cast<CountedView>();
        FAIL() << "no bad_cast";
    } catch (const tolvo::bad_cast& e) {
        const std::string message = e.what();
        // The held types live in an anonymous namespace, which compilers spell differently, so
        // only fragments of the message are checked.
        EXPECT_EQ(message.rfind("bad_cast: ", 0), 0u);
        EXPECT_NE(message.find("RecordingView*"), std::string::npos);
        EXPECT_NE(message.find(" -> "), std::string::npos);
        EXPECT_NE(message.find("CountedView"), std::string::npos);
    }
}

TEST(Poly, InterfacesForwardToTheHeldObject) {
    FixedPlaceable fixed{42};
    // std::ref makes the wrapper refer to fixed itself, so the effect of place can be read from it
    // below.
    poly<placeable> p(std::ref(fixed));
    extents_t e;
    p.measure(e);
    EXPECT_EQ(e.width, 42);
    p.place(place_data_t{17});
    EXPECT_EQ(fixed.placed, 17);
    EXPECT_EQ(p.twopass(), nullptr);

    Switch s;
    poly<controller> c(&s);
    any_regular_t received;
    // The switch keeps this setter and calls it later, and the lambda writes to received by
    // reference, so received must still exist then.
    c.monitor([&received](const any_regular_t& v) { received = v; });
    c.enable(true);
    EXPECT_TRUE(s.enabled);
    s.setter(any_regular_t(5));
    EXPECT_EQ(received.cast<double>(), 5.0);

    poly<key_handler> k(Keys{});
    EXPECT_TRUE(k.handle_key(13, true, 0));
    EXPECT_FALSE(k.handle_key(27, true, 0));
    // Both pressed keys add their codes, 13 + 27 = 40, although only 13 was reported as handled.
    // The cast reads the Keys object held inside k.
    EXPECT_EQ(k.cast<Keys>().handled, 40);
    EXPECT_EQ(k.handler_identity(), any_regular_t(name_t("window")));

    RecordingView shared;
    poly<view> one(&shared), two(&shared);
    for (poly<view>* v : {&one, &two}) v->display(any_regular_t(true));
    EXPECT_EQ(shared.shown.size(), 2u);

    EXPECT_FALSE(size_changed(to_float_size(3, 4), std::make_pair(3.0f, 4.0f)));
    // The widths agree, so a difference in height alone, 5 against 4, is enough to count as a
    // change.
    EXPECT_TRUE(size_changed(to_float_size(3, 5), std::make_pair(3.0f, 4.0f)));
}
