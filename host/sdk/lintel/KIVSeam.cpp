// The seam to the binding host (KIVHost.dll beside the program). The host
// finds it when first asked, so programs that never bind load nothing of it.
// The errors the host's halves of client objects answer are made through it.
#include "BindingHost.h"
#include "HostLog.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "lintel/GRUser.h"
#include "lintel/InterfacePtr.h"
#include "lintel/KIVClientObjects.h"
#include "lintel/KIVErrorHandling.h"
#include "lintel/TracingPort.h"
#include "lintel/inspect/KIVSeamControl.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

class HostUser final : public GRUser {};

// The flag is kept apart from the callback because a null override has a meaning of its own: it
// stands for a program without a binding host.
struct Seam {
    bool overridden = false;
    KIVAcquireProc override = nullptr;
    std::vector<std::string> errors;
};

Seam& seam() {
    // Made at first use, so it is ready even for a call that comes before other statics are set
    // up.
    static Seam theSeam;
    return theSeam;
}

using lintel::bindingHostProc;

std::string errorText(KIVErr error) {
    auto text = bindingHostProc<decltype(&KIVHost_ErrorText)>("KIVHost_ErrorText");
    if (error == nullptr) return "no error";
    if (text == nullptr) return "an error of an unknown binding host";
    // Asks for the length first, then fills a buffer with one byte to spare for the terminator,
    // which the second resize cuts off.
    std::string out(text(error, nullptr, 0) + 1, '\0');
    out.resize(text(error, out.data(), out.size()));
    return out;
}

// A tracing port's trace written into a stream the port holds until it ends.
struct TraceStream {
    InterfacePtr<ITSStream> stream;
    TracingPortSettings settings;
    std::string pending;

    void write(const std::string& text) {
        // Once the stream has failed, further text is dropped quietly; tracing reports no error to
        // the port.
        if (text.empty() || stream->GetState() != kStreamGood) return;
        stream->Write(text.data(), static_cast<std::uint32_t>(text.size()));
    }
};

std::string onOff(bool16 value) { return value ? "on" : "off"; }

// The sink the port calls for each line, and with a null line when it ends. That last call deletes
// the context, so nothing may use it afterwards. Lines go out at once or are gathered until the
// end, as writeEachLine says.
void KIV_CALL takeLine(void* context, const char* line) {
    auto* trace = static_cast<TraceStream*>(context);
    if (line == nullptr) {  // the port ends
        // Empty when each line was written as it came, and then this writes nothing.
        trace->write(trace->pending);
        trace->stream->Close();
        delete trace;
        return;
    }
    if (trace->settings.echoToDebugger) OutputDebugStringA(line);
    if (trace->settings.writeEachLine) {
        trace->write(line);
    } else {
        trace->pending += line;
    }
}

}  // namespace

GRUser* GRUser::Instance() {
    static HostUser user;
    return &user;
}

bool16 GRUser::HasBindingHost() const { return GetAcquireProc() ? kTrue : kFalse; }

KIVAcquireProc GRUser::GetAcquireProc() const {
    // An override wins even when it is null, and the binding host is then not looked up at all.
    if (seam().overridden) return seam().override;
    auto get = bindingHostProc<decltype(&KIVHost_GetAcquireProc)>("KIVHost_GetAcquireProc");
    return get ? get() : nullptr;
}

void LintelRecordKIVError(KIVErr error) {
    // The text is copied out at once, so the list keeps no handle and the caller's reference is
    // untouched.
    seam().errors.push_back(errorText(error));
    lintel::hostLog().note("binding error raised: " + seam().errors.back());
}

// Goes through GRUser, so an overridden callback also decides where errors are made. The answer is
// null when there is no callback or it knows no error interface.
KIVErr LintelNewKIVError(const char* message) {
    KIVAcquireProc acquire = GRUser::Instance()->GetAcquireProc();
    auto newError =
        acquire
            ? reinterpret_cast<KIVNewErrorProc>(acquire("KIVErrorInterface", "NewError", "KIVNewErrorProc"))
            : nullptr;
    return newError ? newError(message ? message : "", "Lintel", 0, 0, 0) : nullptr;
}

void LintelSetKIVAcquireProc(KIVAcquireProc acquire) {
    seam().overridden = true;
    seam().override = acquire;
}

void LintelUseBindingHostAcquireProc() {
    seam().overridden = false;
    seam().override = nullptr;
}

std::int32_t LintelKIVErrorCount() { return static_cast<std::int32_t>(seam().errors.size()); }

// The text belongs to the list: recording another error or clearing the list can end it, so a
// caller that needs it longer must copy it.
const char* LintelKIVErrorAt(std::int32_t index) {
    if (index < 0 || index >= LintelKIVErrorCount()) return nullptr;
    return seam().errors[static_cast<std::size_t>(index)].c_str();
}

void LintelClearKIVErrors() { seam().errors.clear(); }

extern "C" const char* const kJ7_ROVTracingPortInterface = "ROVTracingPortInterface";

KIVErr InstallROVTracingPort(KIVContainer port) {
    auto install = bindingHostProc<decltype(&KIVHost_InstallTracingPort)>("KIVHost_InstallTracingPort");
    if (install == nullptr) return LintelNewKIVError("no binding host serves tracing ports");
    return install(port);
}

KIVErr InstallROVTracingPort(KIVContainer port, ITSStream* stream, const TracingPortSettings& settings) {
    const auto setSink = bindingHostProc<decltype(&KIVHost_SetTracingPortSink)>("KIVHost_SetTracingPortSink");
    if (stream == nullptr || setSink == nullptr) return LintelNewKIVError("no stream for the trace");
    if (KIVErr error = InstallROVTracingPort(port)) return error;
    // This reference belongs to the TraceStream, whose pointer gives it back when the trace is
    // deleted.
    stream->AddRef();
    auto* trace = new TraceStream{InterfacePtr<ITSStream>(stream), settings, {}};
    trace->settings.folder = nullptr;  // the caller's text is not kept
    // Written before the sink is set, so the heading comes ahead of any traced line.
    trace->write("trace details " + onOff(settings.dumpDetails) + ", images " + onOff(settings.dumpImages) + "\n");
    // Until the sink is accepted the trace is owned here and deleted on failure; after that
    // takeLine deletes it when the port ends.
    if (KIVErr error = setSink(port, &takeLine, trace)) {
        delete trace;
        return error;
    }
    return nullptr;
}
