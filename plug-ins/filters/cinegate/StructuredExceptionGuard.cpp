#include "StructuredExceptionGuard.h"

#include <windows.h>

namespace cinegate {
namespace {

// An exception-registration record, followed by where to resume.
struct GuardFrame {
    GuardFrame* next;
    void* handler;
    void* resume[5];  // __builtin_setjmp's buffer
};

// The head of the thread's exception-registration chain, at fs:[0].
GuardFrame* chainHead() {
    GuardFrame* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

void setChainHead(GuardFrame* head) { asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory"); }

extern "C" EXCEPTION_DISPOSITION __cdecl guardHandler(EXCEPTION_RECORD* record, void* establisher, CONTEXT*,
                                                      void*) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    auto* frame = static_cast<GuardFrame*>(establisher);
    // Lets every frame registered above ours clean up; the chain then ends at ours.
    RtlUnwind(frame, nullptr, record, nullptr);
    __builtin_longjmp(frame->resume, 1);
}

}  // namespace

__attribute__((noinline)) bool runGuarded(void (*body)(void* context), void* context) {
    volatile GuardFrame frame{};
    auto* registered = const_cast<GuardFrame*>(&frame);
    registered->next = chainHead();
    registered->handler = reinterpret_cast<void*>(&guardHandler);
    if (__builtin_setjmp(registered->resume) != 0) {
        setChainHead(registered->next);
        return false;
    }
    setChainHead(registered);
    body(context);
    setChainHead(registered->next);
    return true;
}

}  // namespace cinegate
