// What a tracing port offers beside drawing: text written to its trace, an
// indent level, and dumps of the objects drawn. Each procedure is null when the
// port does not offer it; a port that is no tracing port offers none.
#pragma once

#include "kiv/kiv_types.h"

#include <cstdarg>

namespace vividoc {

class TraceChannel {
public:
    TraceChannel() = default;
    // Binds the procedures of the port's tracing instance; an error the host
    // answers is raised.
    explicit TraceChannel(KIVContainer port);

    bool IsTracing() const { return write_ != nullptr; }
    // Formatted text, cut at kTraceTextLimit bytes.
    void WriteV(const char* format, va_list arguments) const;
    void Write(const char* format, ...) const;
    void Indent() const;
    void Outdent() const;
    void DumpPaint(KIVContainer paint) const { dump(dumpPaint_, paint); }
    void DumpPath(KIVContainer path) const { dump(dumpPath_, path); }
    void DumpColorSpace(KIVContainer colorSpace) const { dump(dumpColorSpace_, colorSpace); }
    void DumpImage(KIVContainer image) const { dump(dumpImage_, image); }

    static constexpr int kTraceTextLimit = 1024;

private:
    using WriteProc = void(KIV_CALL*)(KIVContainer port, const char* text);
    using LevelProc = void(KIV_CALL*)(KIVContainer port);
    using DumpProc = void(KIV_CALL*)(KIVContainer port, KIVContainer object);
    void dump(DumpProc procedure, KIVContainer object) const;

    KIVContainer port_ = nullptr;  // borrowed from the state that holds the port
    WriteProc write_ = nullptr;
    LevelProc indent_ = nullptr;
    LevelProc outdent_ = nullptr;
    DumpProc dumpPaint_ = nullptr;
    DumpProc dumpPath_ = nullptr;
    DumpProc dumpColorSpace_ = nullptr;
    DumpProc dumpImage_ = nullptr;
};

}  // namespace vividoc
