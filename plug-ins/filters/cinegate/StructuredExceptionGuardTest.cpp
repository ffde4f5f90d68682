/*
 * Runs bodies that fail in different ways under runGuarded and checks both the answer and the
 * thread's exception chain afterwards, then checks that a changed floating-point control word is
 * put back.
 */
#include "StructuredExceptionGuard.h"

#include "ControlWord.h"

#include <windows.h>
#include <float.h>
#include <gtest/gtest.h>

namespace {

using cinegate::runGuarded;

void* chainHead() {
    void* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

void writeThroughNull(void*) { *static_cast<volatile int*>(nullptr) = 1; }
void raiseOwnException(void*) { RaiseException(0xE0000042, 0, 0, nullptr); }
// The volatile variables keep the compiler from working out or dropping the division, so it really
// faults at run time.
void divideByZero(void* context) {
    volatile int zero = *static_cast<int*>(context);
    volatile int result = 10 / zero;
    (void)result;
}
void count(void* context) { ++*static_cast<int*>(context); }
void guardInside(void* context) {
    int inner = 0;
    *static_cast<bool*>(context) = runGuarded(&writeThroughNull, &inner);
}

TEST(StructuredExceptionGuard, ExceptionsEndTheBodyAndComeBackWithTheChainAsItWas) {
    // The guard's frame lives on the stack, so a chain head that differs afterwards would point
    // into a frame that is gone.
    void* const before = chainHead();
    int zero = 0;
    const struct {
        const char* name;
        void (*body)(void*);
        void* context;
    } failing[] = {{"access violation", &writeThroughNull, nullptr},
                   {"raised exception", &raiseOwnException, nullptr},
                   {"integer division by zero", &divideByZero, &zero}};
    for (const auto& c : failing) {
        EXPECT_FALSE(runGuarded(c.body, c.context)) << c.name;
        EXPECT_EQ(chainHead(), before) << c.name;
    }
    int calls = 0;
    EXPECT_TRUE(runGuarded(&count, &calls));
    EXPECT_TRUE(runGuarded(&count, &calls));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(chainHead(), before);
}

// The exception is spent in the inner guard, so the outer body returns normally. The flag starts
// true, so false proves the inner result was stored.
TEST(StructuredExceptionGuard, AnInnerGuardCatchesWhatItsBodyRaises) {
    bool innerReturned = true;
    EXPECT_TRUE(runGuarded(&guardInside, &innerReturned));
    EXPECT_FALSE(innerReturned);
}

TEST(ControlWord, AnotherControlWordIsPutBackAndTheHostsIsLeftAlone) {
    // A mask of zero changes nothing and just reads the current word.
    const unsigned original = _controlfp(0, 0);
    _controlfp(cinegate::kHostControlWord, cinegate::kHostControlMask);
    EXPECT_FALSE(cinegate::restoreHostControlWord());
    // One word asks for 64-bit precision, one chops instead of rounding to nearest, and one masks
    // just two exceptions.
    for (const unsigned other : {unsigned(_PC_64 | _MCW_EM), unsigned(_PC_53 | _RC_CHOP | _MCW_EM),
                                 unsigned(_PC_53 | _EM_INVALID | _EM_ZERODIVIDE)}) {
        _controlfp(other, cinegate::kHostControlMask);
        EXPECT_TRUE(cinegate::restoreHostControlWord()) << std::hex << other;
        EXPECT_EQ(_controlfp(0, 0) & cinegate::kHostControlMask, cinegate::kHostControlWord)
            << std::hex << other;
    }
    _controlfp(original, cinegate::kHostControlMask);
}

}  // namespace
