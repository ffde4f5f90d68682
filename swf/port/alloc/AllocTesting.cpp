/*
 * Gives the allocator's tests a pool of their own, the system's view of an address, and a way to
 * run one function on many threads and wait for them.
 */
#include "AllocTesting.h"

#include <memory>
#include <vector>

namespace alloc_testing {
namespace {

struct ThreadStart {
    const std::function<void(int)>* body;
    int index;
};

DWORD WINAPI runThread(void* parameter) {
    const auto* start = static_cast<ThreadStart*>(parameter);
    (*start->body)(start->index);
    return 0;
}

// Hundreds of threads must fit the 32-bit address space together.
constexpr SIZE_T kThreadStack = 64 * 1024;

}  // namespace

vantry_alloc::Pool& FreshPool(const vantry_alloc::SetUpCalls* calls) {
    return *new vantry_alloc::Pool(calls);
}

MEMORY_BASIC_INFORMATION QueryMemory(const void* address) {
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(address, &info, sizeof info);
    return info;
}

void RunThreads(int count, const std::function<void(int)>& body) {
    // Sized once and not grown afterwards, because each thread holds a pointer to its element.
    std::vector<ThreadStart> starts(count);
    std::vector<HANDLE> threads;
    for (int i = 0; i < count; ++i) {
        starts[i] = {&body, i};
        // The flag makes the size the stack's reservation; without it the size would only set the
        // initial commit.
        threads.push_back(CreateThread(nullptr, kThreadStack, runThread, &starts[i],
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    }
    for (HANDLE thread : threads) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

}  // namespace alloc_testing
