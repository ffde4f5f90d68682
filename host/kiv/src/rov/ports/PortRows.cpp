// The port protocol rows of the host's own ports: each finds the port behind
// its first argument and runs the operation; nothing thrown leaves the row,
// a failure becomes the port's error.
#include "HostPort.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/Registry.h"

#include <new>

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

// A row that runs the operation on the port behind its first argument and answers 0.
template <auto Operation>
struct Row;

template <typename... Arguments, void (HostPort::*Operation)(Arguments...)>
struct Row<Operation> {
    static KIVInt32 KIV_CALL call(KIVContainer port, Arguments... arguments) {
        run(port, "a host port row", [&](HostPort& p) { (p.*Operation)(arguments...); });
        return 0;
    }
};

KIVInt32 KIV_CALL getPortType(KIVContainer port) {
    HostPort* found = hostPortOf(port, "ROVPortGetPortTypeProc");
    return found ? found->portType() : 0;
}

KIVErr KIV_CALL getKIVError(KIVContainer port) {
    HostPort* found = hostPortOf(port, "ROVPortGetKIVErrorProc");
    return found ? found->error() : hostError(HostErrorCode::InvalidContainer, "ROVPortGetKIVErrorProc");
}

void KIV_CALL setKIVError(KIVContainer port, KIVErr error) {
    HostPort* found = hostPortOf(port, "ROVPortSetKIVErrorProc");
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

KIVContainer wrapHostPort(HostPort* port) {
    return newHostObject(kHostPortSignature, {"ROVPortInterface"}, port, &destroyPort);
}

void registerPortInterfaces() {
    using P = HostPort;
    registerHostInterface(
        "ROVPortInterface",
        {
            {"GetPortType", "ROVPortGetPortTypeProc", &getPortType},
            {"GetKIVError", "ROVPortGetKIVErrorProc", &getKIVError},
            {"SetKIVError", "ROVPortSetKIVErrorProc", &setKIVError},
            {"NewPath", "ROVPortNewPathProc", &Row<&P::newPath>::call},
            {"MoveTo", "ROVPortMoveToProc", &Row<&P::moveTo>::call},
            {"LineTo", "ROVPortLineToProc", &Row<&P::lineTo>::call},
            {"CurveTo", "ROVPortCurveToProc", &Row<&P::curveTo>::call},
            {"ClosePath", "ROVPortClosePathProc", &Row<&P::closePath>::call},
            {"Rect", "ROVPortRectProc", &Row<&P::rect>::call},
            {"Clip", "ROVPortClipProcV2", &Row<&P::nonZeroClip>::call},
            {"EOClip", "ROVPortEOClipProcV2", &Row<&P::evenOddClip>::call},
            {"ClipPath", "ROVPortClipPathProc", &Row<&P::clipPath>::call},
            {"SetAlpha", "ROVPortSetAlphaProc", &Row<&P::setAlpha>::call},
            {"SetAlphaServer", "ROVPortSetAlphaServerProcV4", &Row<&P::setAlphaServer>::call},
            {"RemoveAlphaServer", "ROVPortRemoveAlphaServerProc", &Row<&P::removeAlphaServer>::call},
            {"SetBlendingMode", "ROVPortSetBlendingModeProc", &Row<&P::setBlendingMode>::call},
            {"GSave", "ROVPortGSaveProc", &Row<&P::gsave>::call},
            {"GRestore", "ROVPortGRestoreProc", &Row<&P::grestore>::call},
            {"Translate", "ROVPortTranslateProc", &Row<&P::translate>::call},
            {"Scale", "ROVPortScaleProc", &Row<&P::scale>::call},
            {"Concat", "ROVPortConcatProc", &Row<&P::concatGiven>::call},
            {"SetLineWidth", "ROVPortSetLineWidthProc", &Row<&P::setLineWidth>::call},
            {"SetLineDash", "ROVPortSetLineDashProc", &Row<&P::setLineDash>::call},
            {"SetLineCap", "ROVPortSetLineCapProc", &Row<&P::setLineCap>::call},
            {"SetLineJoin", "ROVPortSetLineJoinProc", &Row<&P::setLineJoin>::call},
            {"SetMiterLimit", "ROVPortSetMiterLimitProc", &Row<&P::setMiterLimit>::call},
            {"SetColorServer", "ROVPortSetColorServerProcV4", &Row<&P::setColorServer>::call},
            {"Fill", "ROVPortFillProcV2", &Row<&P::nonZeroFill>::call},
            {"EOFill", "ROVPortEOFillProcV2", &Row<&P::evenOddFill>::call},
            {"FillPath", "ROVPortFillPathProc", &Row<&P::fillPath>::call},
            {"Stroke", "ROVPortStrokeProcV2", &Row<&P::stroke>::call},
            {"StrokePath", "ROVPortStrokePathProc", &Row<&P::strokePath>::call},
            {"Image", "ROVPortImageProcV2", &Row<&P::image>::call},
            {"ShadingFill", "ROVPortShadingFillProcV2", &Row<&P::shadingFill>::call},
            {"Get", "OXMDictionaryGetProc", &get},
            {"Set", "OXMDictionarySetProc", &Row<&P::setEntry>::call},
            {"BeginGroup", "ROVPortBeginGroupProc", &Row<&P::beginGroup>::call},
            {"EndGroup", "ROVPortEndGroupProc", &Row<&P::endGroup>::call},
        });
}

}  // namespace kivhost
