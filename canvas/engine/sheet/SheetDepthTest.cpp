#include "SheetLimits.h"
#include "canvas_values/StreamErrorT.h"
#include "canvas_vm/VmLookup.h"
#include "testing/SheetFixture.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>
#include <cstdio>
#include <string>

using namespace tolvo;
using tolvo_test::failure_of;
using tolvo_test::sheet_fixture;

namespace {

// Outputs c0 .. c<length>: c0 calls probe(), every other reads the one before.
struct chain_sheet : sheet_fixture {
    vm_lookup_t functions;
    std::uintptr_t probed = 0;

    explicit chain_sheet(int length) {
        functions.register_array_function(name_t("probe"), [this](const array_t&) {
            volatile char here = 0;
            probed = reinterpret_cast<std::uintptr_t>(&here);
            return any_regular_t(1);
        });
        functions.install(machine);
        text.output("c0", "probe()");
        for (int i = 1; i <= length; ++i) text.output("c" + std::to_string(i), "c" + std::to_string(i - 1));
    }
    std::string head(int length) const { return "c" + std::to_string(length); }
};

// Stack bytes one level of reading a cell on demand takes.
std::uintptr_t bytes_per_level() {
    chain_sheet shallow(0), deep(100);
    shallow.sheet.get(name_t("c0"));
    deep.sheet.get(name_t("c100"));
    return (shallow.probed - deep.probed) / 100;
}

// Runs the action on a thread with a 1 MB stack, as small as a host's
// user-interface thread may have.
void run_on_small_stack(void (*action)(void*), void* argument) {
    struct call_t {
        void (*action)(void*);
        void* argument;
    } call{action, argument};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 1024 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* p) -> void* {
                      auto* c = static_cast<call_t*>(p);
                      c->action(c->argument);
                      return nullptr;
                  },
                  &call),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

}  // namespace

// The bound keeps a chain under a fifth of a 1 MB stack.
TEST(SheetDepth, BoundFitsWellWithinASmallStack) {
    const std::uintptr_t per_level = bytes_per_level();
    std::printf("one level of cell reading takes %u bytes; %u levels fit in 1 MB\n",
                static_cast<unsigned>(per_level), static_cast<unsigned>(1024 * 1024 / per_level));
    EXPECT_GT(per_level, 0u);
    EXPECT_LT(max_lookup_depth * per_level, 1024u * 1024u / 5u);
}

// A chain as deep as the bound allows is read on a 1 MB stack; one level more
// fails with a clear error instead of running off the stack.
TEST(SheetDepth, DeepChainsEndWithAClearError) {
    struct outcome_t {
        std::string at_bound;
        std::string beyond;
    } outcome;
    run_on_small_stack(
        [](void* p) {
            auto* o = static_cast<outcome_t*>(p);
            const int length = static_cast<int>(max_lookup_depth) - 1;
            chain_sheet fits(length), deeper(length + 1);
            o->at_bound = failure_of([&] { fits.sheet.get(name_t(fits.head(length).c_str())); });
            o->beyond = failure_of([&] { deeper.sheet.get(name_t(deeper.head(length + 1).c_str())); });
        },
        &outcome);
    EXPECT_EQ(outcome.at_bound, "");
    EXPECT_EQ(outcome.beyond, "logic_error: cell references nested too deeply.");
}

// Through the expressions the error arrives as a stream error, and the lookup
// depth and evaluation stack are back where they were.
TEST(SheetDepth, DeepChainErrorArrivesAsStreamError) {
    chain_sheet chain(static_cast<int>(max_lookup_depth) + 50);
    // Reading the head first makes the whole chain nest, whatever the index order.
    chain.text.output("reader", chain.head(static_cast<int>(max_lookup_depth) + 50));
    bool failed = false;
    try {
        chain.sheet.get(name_t("reader"));
    } catch (const stream_error_t& error) {
        failed = true;
        EXPECT_STREQ(error.what(), "cell references nested too deeply.");
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(chain.sheet.depth, 0u);
    EXPECT_TRUE(chain.sheet.evaluation_stack.empty());
}
