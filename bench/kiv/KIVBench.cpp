// Cost of the binding client's two hot paths against their peers, measured in
// one run against KIVHost.dll:
//   a host procedure called through a bound static table, the getter's counter
//   check included, against a direct call of the same procedure (bound: 1.2x);
//   a method-table lookup of a built signature against an uncontended enter
//   and leave of a critical section (bound: 3x).
// usage: kiv_bench [--quick]   (--quick: few rounds, for the test run)
#include "benchsupport/BenchReport.h"
#include "kiv/inspect/kivhost.h"
#include "kivclient/KIV_T_MT.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;
using Tables = KIV_T_MT::CoreTables;

struct BenchRows {
    static constexpr const char* kName = "BenchPortInterface";
    static constexpr KIV_T_MT::KIVProcRow kRows[] = {{"Draw", "BenchDrawProc"}, {}};
    static constexpr int kRowCount = 1;
};

KIV_T_MT::TDelVTabList<BenchRows> benchTables;

int KIV_CALL benchDraw() { return 1; }

// Nanoseconds per call of the best of several rounds, so a stray pause of the
// machine does not count.
template <typename Call>
double nanosecondsPerCall(int rounds, int callsPerRound, Call call) {
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < callsPerRound; ++i) call();
        const double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        best = std::min(best, elapsed / callsPerRound);
    }
    return best;
}

void report(const char* what, const char* figure, double measured, double peer, double bound) {
    std::printf("%-44s %8.1f ns  peer %8.1f ns\n", what, measured, peer);
    bench::reportRatio("kiv", figure, measured / peer, bench::atMost(bound));
}

KIVContainer newBenchContainer() {
    const KIV_T_MT::KIVStringAtom signature("BenchPort");
    const KIV_T_MT::KIVStringAtom primary("BenchPortInterface");
    KIVContainer container = nullptr;
    Tables::containers.get()->proc<kivclient::KIVContainerRows::NewFullContainer>()(
        &container, nullptr, signature.atom(), nullptr, primary.atom(), 0, 0, 0);
    return container;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 2 : 15;
    const int calls = quick ? 2000 : 200000;

    if (!KIV_T_MT::StartKIVClient(KIVHost_GetAcquireProc())) {
        std::fprintf(stderr, "the binding client did not start\n");
        return 1;
    }
    const KIV_T_MT::KIVProcRegistration rows[] = {{"Draw", "BenchDrawProc", &benchDraw}};
    KIV_T_MT::RegisterKIVInterface("BenchPortInterface", rows, 1);

    KIVErr error = Tables::errors.get()->proc<kivclient::KIVErrorRows::NewError>()("bench", "KIV", 3, 0, 0);
    const auto direct = reinterpret_cast<KIVErrorGetIDProc>(
        KIVHost_GetAcquireProc()("KIVErrorInterface", "GetID", "KIVErrorGetIDProc"));
    volatile KIVInt32 sink = 0;
    const double directCall = nanosecondsPerCall(rounds, calls, [&] { sink = direct(error); });
    const double tableCall = nanosecondsPerCall(
        rounds, calls, [&] { sink = Tables::errors.get()->proc<kivclient::KIVErrorRows::GetID>()(error); });

    KIVContainer port = newBenchContainer();
    benchTables.Find(port);
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    const double enterLeave = nanosecondsPerCall(rounds, calls, [&] {
        EnterCriticalSection(&section);
        LeaveCriticalSection(&section);
    });
    void* const* volatile table = nullptr;
    const double find = nanosecondsPerCall(rounds, calls, [&] { table = benchTables.Find(port); });
    DeleteCriticalSection(&section);

    report("call through a bound static table", "bound table call against a direct call", tableCall,
           directCall, 1.2);
    report("Find on a built signature", "Find against a critical section's enter and leave", find, enterLeave,
           3.0);

    Tables::containers.get()->proc<kivclient::KIVContainerRows::Release>()(port);
    Tables::errors.get()->proc<kivclient::KIVErrorRows::Release>()(error);
    KIV_T_MT::StopKIVClient();
    return 0;
}
