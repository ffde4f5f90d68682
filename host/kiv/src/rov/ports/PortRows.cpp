// The port protocol rows of the host's own ports: each finds the port behind
// its first argument and runs the operation; nothing thrown leaves the row,
// a failure becomes the port's error.
#include "HostPort.h"
#include "PortReplay.h"
#include "core/Atoms.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/Registry.h"
#include "kiv/inspect/CallLogText.h"

#include <algorithm>
#include <new>
#include <string>

namespace kivhost {
namespace {

void KIV_CALL destroyPort(void* instance) { delete static_cast<HostPort*>(instance); }

template <typename Operation>
void run(KIVContainer container, const char* procedure, Operation operation) {
    HostPort* port = hostPortOf(container, procedure);
    if (port == nullptr) return;
    try {
        operation(*port);
    } catch (const std::bad_alloc&) {
        port->fail(outOfMemoryError());
    } catch (...) {
        port->fail(hostError(HostErrorCode::InvalidArgument, procedure));
    }
}

// A row's short name as a template argument.
template <size_t N>
struct RowName {
    constexpr RowName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

// Each argument as a call log writes it.
std::string logged(HostPort&, float value) { return kivhost_log::number(value); }
std::string logged(HostPort&, KIVInt32 value) { return std::to_string(value); }
std::string logged(HostPort&, const KIVMatrix* matrix) { return kivhost_log::matrixText(matrix); }
std::string logged(HostPort& port, KIVContainer object) { return port.describe(object); }
std::string logged(HostPort&, KIVAtom atom) { return atom ? "\"" + atom->text + "\"" : "null"; }
std::string logged(HostPort&, void* value) { return value ? "value" : "null"; }

// A row that logs its call on a recording port, runs the operation on the
// port behind its first argument and answers 0.
template <RowName Name, auto Operation>
struct Row;

template <RowName Name, typename... Arguments, void (HostPort::*Operation)(Arguments...)>
struct Row<Name, Operation> {
    static KIVInt32 KIV_CALL call(KIVContainer port, Arguments... arguments) {
        run(port, Name.text, [&](HostPort& p) {
            if (p.records()) {
                std::string line = Name.text;
                ((line += " " + logged(p, arguments)), ...);
                p.record(line);
            }
            (p.*Operation)(arguments...);
            if (p.keepsCalls() && keepsRow(Name.text)) p.keep(keptCall(Name.text, arguments...));
        });
        return 0;
    }
};

// The dash lengths are logged as the list they are.
KIVInt32 KIV_CALL setLineDash(KIVContainer port, float phase, KIVInt32 count, const float* lengths) {
    run(port, "SetLineDash", [&](HostPort& p) {
        if (p.records()) {
            std::string line =
                "SetLineDash " + kivhost_log::number(phase) + " " + std::to_string(count) + " [";
            for (KIVInt32 i = 0; lengths && i < count; ++i)
                line += (i ? " " : "") + kivhost_log::number(lengths[i]);
            p.record(line + "]");
        }
        p.setLineDash(phase, count, lengths);
        if (p.keepsCalls()) p.keep(keptLineDash(phase, count, lengths));
    });
    return 0;
}

// The port behind the container, its call logged on a recording port.
HostPort* loggedPort(KIVContainer port, const char* procedure, const char* line) {
    HostPort* found = hostPortOf(port, procedure);
    if (found && found->records()) found->record(line);
    return found;
}

KIVInt32 KIV_CALL getPortType(KIVContainer port) {
    HostPort* found = loggedPort(port, "ROVPortGetPortTypeProc", "GetPortType");
    return found ? found->portType() : 0;
}

// The options stay valid while the port keeps them; the caller gets no reference.
KIVInt32 KIV_CALL getColorConvertOptions(KIVContainer port, KIVContainer* options) {
    if (options) *options = nullptr;
    HostPort* found = loggedPort(port, "ROVPortGetColorConvertOptionsProc", "GetColorConvertOptions");
    if (found && options) *options = found->state().colorConvertOptions.get();
    return 0;
}

KIVErr KIV_CALL getKIVError(KIVContainer port) {
    HostPort* found = loggedPort(port, "ROVPortGetKIVErrorProc", "GetKIVError");
    return found ? found->error() : hostError(HostErrorCode::InvalidContainer, "ROVPortGetKIVErrorProc");
}

void KIV_CALL setKIVError(KIVContainer port, KIVErr error) {
    HostPort* found = loggedPort(port, "ROVPortSetKIVErrorProc", "SetKIVError");
    if (found)
        found->setError(error);
    else
        errorRelease(error);
}

KIVInt32 KIV_CALL get(void** value, KIVContainer port, KIVAtom) {
    if (value) *value = nullptr;
    hostPortOf(port, "OXMDictionaryGetProc");
    return 0;
}

}  // namespace

HostPort* hostPortOf(KIVContainer container, const char* procedure) {
    return static_cast<HostPort*>(hostInstance(container, kHostPortSignature, procedure));
}

KIVContainer wrapHostPort(HostPort* port, const char* ownInterface) {
    KIVContainer container =
        ownInterface
            ? newHostObject(kHostPortSignature, {"ROVPortInterface", "ROVGStatePortInterface", ownInterface},
                            port, &destroyPort)
            : newHostObject(kHostPortSignature, {"ROVPortInterface", "ROVGStatePortInterface"}, port,
                            &destroyPort);
    port->setSelf(container);
    return container;
}

void registerPortInterfaces() {
    using P = HostPort;
    registerHostInterface(
        "ROVPortInterface",
        {
            {"GetPortType", "ROVPortGetPortTypeProc", &getPortType},
            {"GetKIVError", "ROVPortGetKIVErrorProc", &getKIVError},
            {"SetKIVError", "ROVPortSetKIVErrorProc", &setKIVError},
            {"PortOptions", "ROVPortOptionsProcV3", &Row<"PortOptions", &P::portOptions>::call},
            {"NewPath", "ROVPortNewPathProc", &Row<"NewPath", &P::newPath>::call},
            {"MoveTo", "ROVPortMoveToProc", &Row<"MoveTo", &P::moveTo>::call},
            {"LineTo", "ROVPortLineToProc", &Row<"LineTo", &P::lineTo>::call},
            {"CurveTo", "ROVPortCurveToProc", &Row<"CurveTo", &P::curveTo>::call},
            {"ClosePath", "ROVPortClosePathProc", &Row<"ClosePath", &P::closePath>::call},
            {"Rect", "ROVPortRectProc", &Row<"Rect", &P::rect>::call},
            {"Clip", "ROVPortClipProcV2", &Row<"Clip", &P::nonZeroClip>::call},
            {"EOClip", "ROVPortEOClipProcV2", &Row<"EOClip", &P::evenOddClip>::call},
            {"ClipPath", "ROVPortClipPathProc", &Row<"ClipPath", &P::clipPath>::call},
            {"SetAlpha", "ROVPortSetAlphaProc", &Row<"SetAlpha", &P::setAlpha>::call},
            {"SetAlphaServer", "ROVPortSetAlphaServerProcV4",
             &Row<"SetAlphaServer", &P::setAlphaServer>::call},
            {"RemoveAlphaServer", "ROVPortRemoveAlphaServerProc",
             &Row<"RemoveAlphaServer", &P::removeAlphaServer>::call},
            {"SetOverPrint", "ROVPortSetOverPrintProc", &Row<"SetOverPrint", &P::setOverPrint>::call},
            {"SetBlendingMode", "ROVPortSetBlendingModeProc",
             &Row<"SetBlendingMode", &P::setBlendingMode>::call},
            {"SetRenderIntent", "ROVPortSetRenderIntentProc",
             &Row<"SetRenderIntent", &P::setRenderIntent>::call},
            {"SetOverPrintMode", "ROVPortSetOverPrintModeProc",
             &Row<"SetOverPrintMode", &P::setOverPrintMode>::call},
            {"SetColorConvertOptions", "ROVPortSetColorConvertOptionsProc",
             &Row<"SetColorConvertOptions", &P::setColorConvertOptions>::call},
            {"GetColorConvertOptions", "ROVPortGetColorConvertOptionsProc", &getColorConvertOptions},
            {"GSave", "ROVPortGSaveProc", &Row<"GSave", &P::gsave>::call},
            {"GRestore", "ROVPortGRestoreProc", &Row<"GRestore", &P::grestore>::call},
            {"Translate", "ROVPortTranslateProc", &Row<"Translate", &P::translate>::call},
            {"Scale", "ROVPortScaleProc", &Row<"Scale", &P::scale>::call},
            {"Concat", "ROVPortConcatProc", &Row<"Concat", &P::concatGiven>::call},
            {"SetLineWidth", "ROVPortSetLineWidthProc", &Row<"SetLineWidth", &P::setLineWidth>::call},
            {"SetLineDash", "ROVPortSetLineDashProc", &setLineDash},
            {"SetLineCap", "ROVPortSetLineCapProc", &Row<"SetLineCap", &P::setLineCap>::call},
            {"SetLineJoin", "ROVPortSetLineJoinProc", &Row<"SetLineJoin", &P::setLineJoin>::call},
            {"SetMiterLimit", "ROVPortSetMiterLimitProc", &Row<"SetMiterLimit", &P::setMiterLimit>::call},
            {"SetStrokeAdjust", "ROVPortSetStrokeAdjustProc", &Row<"SetStrokeAdjust", &P::setStrokeAdjust>::call},
            {"SetColorServer", "ROVPortSetColorServerProcV4",
             &Row<"SetColorServer", &P::setColorServer>::call},
            {"Fill", "ROVPortFillProcV2", &Row<"Fill", &P::nonZeroFill>::call},
            {"EOFill", "ROVPortEOFillProcV2", &Row<"EOFill", &P::evenOddFill>::call},
            {"FillPath", "ROVPortFillPathProc", &Row<"FillPath", &P::fillPath>::call},
            {"Stroke", "ROVPortStrokeProcV2", &Row<"Stroke", &P::stroke>::call},
            {"StrokePath", "ROVPortStrokePathProc", &Row<"StrokePath", &P::strokePath>::call},
            {"Image", "ROVPortImageProcV2", &Row<"Image", &P::image>::call},
            {"ShadingFill", "ROVPortShadingFillProcV2", &Row<"ShadingFill", &P::shadingFill>::call},
            {"Show", "ROVPortShowProcV5", &Row<"Show", &P::show>::call},
            {"ShowNoList", "ROVPortShowNoListProcV5", &Row<"ShowNoList", &P::showText>::call},
            {"TextClip", "ROVPortTextListClipProc", &Row<"TextClip", &P::textClip>::call},
            {"TextClipNoList", "ROVPortTextNoListClipProc", &Row<"TextClipNoList", &P::textClipText>::call},
            {"Get", "OXMDictionaryGetProc", &get},
            {"Set", "OXMDictionarySetProc", &Row<"Set", &P::setEntry>::call},
            {"BeginGroup", "ROVPortBeginGroupProc", &Row<"BeginGroup", &P::beginGroup>::call},
            {"EndGroup", "ROVPortEndGroupProc", &Row<"EndGroup", &P::endGroup>::call},
        });
    registerGStatePortInterface();
}

}  // namespace kivhost
