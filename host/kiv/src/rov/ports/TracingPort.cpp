/*
 * Keeps an indented text trace for a port and lets clients write to it through procedures stacked
 * on that port. Installing enters a Trace in the map and stacks the interface with that Trace as
 * its instance. The procedures then find the trace by port under tracesMutex, and add stores each
 * line and passes it to the sink, if one is set. Destroying the instance runs destroyTrace, which
 * ends the trace and its sink.
 */
#include "TracingPort.h"

#include "HostPort.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/Registry.h"

#include <map>
#include <mutex>
#include <vector>

namespace kivhost {
namespace {

struct Trace {
    KIVContainer port = nullptr;
    int level = 0;
    std::vector<std::string> lines{};
    TraceSink sink = nullptr;
    void* context = nullptr;
};

// The traces of live tracing ports; a port's trace goes with it.
std::mutex tracesMutex;
std::map<KIVContainer, Trace*> traces;

// The map entry goes first, so no procedure can find the trace while it is being freed. The sink
// gets its closing null after the lock is released.
void KIV_CALL destroyTrace(void* instance) {
    auto* trace = static_cast<Trace*>(instance);
    {
        std::lock_guard<std::mutex> lock(tracesMutex);
        traces.erase(trace->port);
    }
    if (trace->sink) trace->sink(trace->context, nullptr);
    delete trace;
}

// Does nothing for a port without a trace. The operation runs with the lock held, and so does a
// sink called from it, so neither may come back into onTrace: the mutex is not recursive.
template <typename Operation>
void onTrace(KIVContainer port, Operation operation) {
    std::lock_guard<std::mutex> lock(tracesMutex);
    if (auto found = traces.find(port); found != traces.end()) operation(*found->second);
}

void add(Trace& trace, const std::string& line) {
    trace.lines.push_back(std::string(2 * trace.level, ' ') + line);
    if (trace.sink) trace.sink(trace.context, (trace.lines.back() + "\n").c_str());
}

void KIV_CALL write(KIVContainer port, const char* text) {
    onTrace(port, [&](Trace& t) { add(t, text ? text : ""); });
}
void KIV_CALL indent(KIVContainer port) {
    onTrace(port, [](Trace& t) { ++t.level; });
}
void KIV_CALL outdent(KIVContainer port) {
    onTrace(port, [](Trace& t) {
        if (t.level > 0) --t.level;
    });
}

template <const char* Kind>
void KIV_CALL dump(KIVContainer port, KIVContainer object) {
    onTrace(port, [&](Trace& t) { add(t, std::string("dump ") + Kind + (object ? "" : " null")); });
}

// These are named arrays because a string literal cannot be a template argument; each one gives
// dump a separate function with the plain procedure signature.
constexpr char kPaint[] = "paint";
constexpr char kPath[] = "path";
constexpr char kColorSpace[] = "colour space";
constexpr char kImage[] = "image";

}  // namespace

KIVErr installTracingPort(KIVContainer port) {
    static const char* procedure = "KIVHost_InstallTracingPort";
    if (hostPortOf(port, procedure) == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    auto* trace = new Trace{port};
    {
        std::lock_guard<std::mutex> lock(tracesMutex);
        // A port has one trace: emplace leaves an existing entry alone, and the new trace is
        // dropped.
        if (!traces.emplace(port, trace).second) {
            delete trace;
            return hostError(HostErrorCode::InvalidArgument, procedure);
        }
    }
    // When stacking fails the trace still belongs to this function, so the entry is taken back and
    // the trace freed here.
    if (KIVErr error = stackHostInterface(port, kTracingPortInterfaceName, trace, &destroyTrace)) {
        std::lock_guard<std::mutex> lock(tracesMutex);
        traces.erase(port);
        delete trace;
        return error;
    }
    return nullptr;
}

KIVErr setTracingPortSink(KIVContainer port, TraceSink sink, void* context) {
    static const char* procedure = "KIVHost_SetTracingPortSink";
    bool found = false;
    onTrace(port, [&](Trace& t) {
        // Stays false both for a port without a trace and for one whose sink is set, so both
        // answer the same error. Lines written earlier are not sent to a new sink.
        found = t.sink == nullptr;
        if (!found) return;
        t.sink = sink;
        t.context = context;
    });
    return found ? nullptr : hostError(HostErrorCode::InvalidArgument, procedure);
}

std::string tracingPortText(KIVContainer port) {
    std::string text;
    onTrace(port, [&](Trace& t) {
        for (const std::string& line : t.lines) text += line + "\n";
    });
    return text;
}

void registerTracingPortInterface() {
    registerHostInterface(kTracingPortInterfaceName,
                          {
                              {"TracingPort_Write", "ROVTracingPort_WriteProc", &write},
                              {"TracingPort_Indent", "ROVTracingPort_IndentProc", &indent},
                              {"TracingPort_Outdent", "ROVTracingPort_OutdentProc", &outdent},
                              {"TracingPort_DumpPaint", "ROVTracingPort_DumpPaintProc", &dump<kPaint>},
                              {"TracingPort_DumpPath", "ROVTracingPort_DumpPathProc", &dump<kPath>},
                              {"TracingPort_DumpColorSpace", "ROVTracingPort_DumpColorSpaceProc",
                               &dump<kColorSpace>},
                              {"TracingPort_DumpImage", "ROVTracingPort_DumpImageProc", &dump<kImage>},
                          });
}

}  // namespace kivhost
