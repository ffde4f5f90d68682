/*
 * Sends formatted text and object dumps to a graphics port that offers the tracing interface. The
 * constructor looks the port's procedures up once by name; the other methods call the stored
 * pointers with that port and do nothing where one they need is null, so a caller can trace
 * without testing the port first.
 */
#include "vividoc_capture/TraceChannel.h"

#include "vividoc/NamedInstance.h"

#include "kivclient/KIV_NT_NMT.h"
#include "lintel/TracingPort.h"

#include <cstdio>

namespace vividoc {
namespace {

// The procedure the port answers for the row, or null when it has none.
template <typename Procedure>
Procedure BindTraceProc(KIVContainer port, const char* shortName, const char* fullName) {
    auto* containers = KIV_NT_NMT::CoreTables::containers.get();
    // Without the container table nothing can be looked up, so the row counts as absent and no
    // error is raised.
    if (containers == nullptr) return nullptr;
    const KIV_NT_NMT::KIVStringAtom shortAtom(shortName);
    const KIV_NT_NMT::KIVStringAtom fullAtom(fullName);
    void* procedure = nullptr;
    if (KIVErr error = containers->proc<kivclient::KIVContainerRows::GetMethod>()(
            &procedure, port, shortAtom.atom(), fullAtom.atom(), 1))
        KIV_NT_NMT::RaiseKIVError(error);
    return reinterpret_cast<Procedure>(procedure);
}

}  // namespace

TraceChannel::TraceChannel(KIVContainer port) : port_(port) {
    // A null port, or one without the interface, leaves before any lookup, so no procedure is
    // bound.
    if (port == nullptr || KIVGetNamedInstance(kJ7_ROVTracingPortInterface, port) == nullptr) return;
    write_ = BindTraceProc<WriteProc>(port, "TracingPort_Write", "ROVTracingPort_WriteProc");
    indent_ = BindTraceProc<LevelProc>(port, "TracingPort_Indent", "ROVTracingPort_IndentProc");
    outdent_ = BindTraceProc<LevelProc>(port, "TracingPort_Outdent", "ROVTracingPort_OutdentProc");
    dumpPaint_ = BindTraceProc<DumpProc>(port, "TracingPort_DumpPaint", "ROVTracingPort_DumpPaintProc");
    dumpPath_ = BindTraceProc<DumpProc>(port, "TracingPort_DumpPath", "ROVTracingPort_DumpPathProc");
    dumpColorSpace_ =
        BindTraceProc<DumpProc>(port, "TracingPort_DumpColorSpace", "ROVTracingPort_DumpColorSpaceProc");
    dumpImage_ = BindTraceProc<DumpProc>(port, "TracingPort_DumpImage", "ROVTracingPort_DumpImageProc");
}

// A buffer of the call's own, so two states writing at once never share one.
void TraceChannel::WriteV(const char* format, va_list arguments) const {
    if (!IsTracing() || format == nullptr) return;
    char text[kTraceTextLimit];
    // Text longer than the buffer is cut and still ends in a zero byte, so a long message loses
    // its tail.
    std::vsnprintf(text, sizeof text, format, arguments);
    write_(port_, text);
}

void TraceChannel::Write(const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    WriteV(format, arguments);
    va_end(arguments);
}

void TraceChannel::Indent() const {
    // Depends on its own pointer alone, so a port that lacks this row simply keeps its level.
    if (indent_) indent_(port_);
}

void TraceChannel::Outdent() const {
    if (outdent_) outdent_(port_);
}

void TraceChannel::dump(DumpProc procedure, KIVContainer object) const {
    if (IsTracing() && procedure) procedure(port_, object);
}

}  // namespace vividoc
