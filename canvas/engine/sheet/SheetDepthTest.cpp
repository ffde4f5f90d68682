#include "SheetLimits.h"
#include "canvas_values/StreamErrorT.h"
#include "canvas_vm/VmLookup.h"
#include "testing/SheetFixture.h"
#include "testing/SmallStack.h"

#include <gtest/gtest.h>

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

}  // namespace

// The bound keeps a chain under a fifth of a 1 MB stack, inside the small
// stack the engine's other bounds are held to.
TEST(SheetDepth, BoundFitsWellWithinASmallStack) {
    const std::uintptr_t per_level = bytes_per_level();
    std::printf("one level of cell reading takes %u bytes; %u levels fit in 1 MB\n",
                static_cast<unsigned>(per_level), static_cast<unsigned>(1024 * 1024 / per_level));
    EXPECT_GT(per_level, 0u);
    EXPECT_LT(max_lookup_depth * per_level, 1024u * 1024u / 5u);
    EXPECT_LT(max_lookup_depth * per_level, tolvo_test::small_stack_bytes);
}

// A chain as deep as the bound allows is read on the small stack a host
// thread may have; one level more fails with a clear error instead of
// running off the stack.
TEST(SheetDepth, DeepChainsEndWithAClearError) {
    const int length = static_cast<int>(max_lookup_depth) - 1;
    std::string at_bound, beyond;
    EXPECT_EQ(tolvo_test::run_on_small_stack([&] {
                  chain_sheet fits(length), deeper(length + 1);
                  at_bound = failure_of([&] { fits.sheet.get(name_t(fits.head(length).c_str())); });
                  beyond = failure_of([&] { deeper.sheet.get(name_t(deeper.head(length + 1).c_str())); });
              }),
              "");
    EXPECT_EQ(at_bound, "");
    EXPECT_EQ(beyond, "logic_error: cell references nested too deeply.");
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
