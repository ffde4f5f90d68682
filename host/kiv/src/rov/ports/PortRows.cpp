// The port protocol rows of the host's own ports: each finds the port behind
// its first argument and runs the operation; nothing thrown leaves the row,
// a failure becomes the port's error.
#include "HostPort.h"
#include "PortReplay.h"
#include "core/Atoms.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/ROVPortLists.h"
#include "core/Registry.h"
#include "kiv/inspect/CallLogText.h"

#include <new>
#include <string>
#include <type_traits>

namespace kivhost {
namespace {

// The pointer must have been a HostPort* when it became void*, as it is in wrapHostPort(); a
// pointer to a derived port turned straight into void* could come back at the wrong address.
void KIV_CALL destroyPort(void* instance) { delete static_cast<HostPort*>(instance); }

template <typename Operation>
void run(KIVContainer container, const char* procedure, Operation operation) {
    // Without a host port behind the container there is nowhere to keep a failure, so the
    // operation is skipped and the row still answers its default.
    HostPort* port = hostPortOf(container, procedure);
    if (port == nullptr) return;
    try {
        operation(*port);
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the catch-all, which would otherwise report a lack of
        // memory as an invalid argument.
        port->fail(outOfMemoryError());
    } catch (...) {
        port->fail(hostError(HostErrorCode::InvalidArgument, procedure));
    }
}

// Each argument as a call log writes it.
std::string logged(HostPort&, float value) { return kivhost_log::number(value); }
std::string logged(HostPort&, KIVInt32 value) { return std::to_string(value); }
std::string logged(HostPort&, const KIVMatrix* matrix) { return kivhost_log::matrixText(matrix); }
std::string logged(HostPort& port, KIVContainer object) { return port.describe(object); }
std::string logged(HostPort&, KIVAtom atom) { return atom ? "\"" + atom->text + "\"" : "null"; }
// The type behind the pointer is not known here, so the log tells only whether there was a value.
std::string logged(HostPort&, void* value) { return value ? "value" : "null"; }
// The dictionary's value procedures (adding and releasing share one type).
std::string logged(HostPort&, OXMValueAddRefProc procedure) { return procedure ? "value" : "null"; }

using List = ROVPortList;

// A row that logs its call on a recording port, runs the operation on the
// port behind its first argument and answers what its list says it answers:
// nothing, 0, or no error (a failure is kept as the port's error).
template <List::Slot Slot, auto Operation>
struct Row;

// The argument types are deduced from the HostPort method, so the procedure's signature follows
// the method's. Changing a method's parameters changes what callers of the row must pass, and the
// list's procedure type has to change with it.
template <List::Slot Slot, typename... Arguments, void (HostPort::*Operation)(Arguments...)>
struct Row<Slot, Operation> {
    using Answer = typename kiv::ProcAnswer<kiv::ProcAt<List, Slot>>::type;
    static Answer KIV_CALL call(KIVContainer port, Arguments... arguments) {
        const char* name = List::kRows[Slot].shortName;
        run(port, name, [&](HostPort& p) {
            // The line is written before the operation runs, so a call that fails is in the log as
            // well. It is the row's short name followed by each argument in order, with a space
            // before each.
            if (p.records()) {
                std::string line = name;
                ((line += " " + logged(p, arguments)), ...);
                p.record(line);
            }
            (p.*Operation)(arguments...);
            // Keeping comes after the operation, so a call that throws is not kept, while one that
            // notes its failure with fail() and returns can be. keepsRow() matters here because
            // Set also goes through this template and is not a row to replay.
            if (p.keepsCalls() && keepsRow(Slot)) p.keep(keptCall<Slot>(arguments...));
        });
        // Value initialization makes the answer 0 for a number and null for an error, also when
        // run() found no port or caught an exception.
        if constexpr (!std::is_void_v<Answer>) return Answer{};
    }
};

// The dash lengths are logged as the list they are.
void KIV_CALL setLineDash(KIVContainer port, float phase, KIVInt32 count, const float* lengths) {
    // This row has its own function because the pointer means nothing without the count beside it:
    // Row would pass the two on separately, and a kept call would hold the caller's pointer rather
    // than the lengths.
    run(port, "SetLineDash", [&](HostPort& p) {
        if (p.records()) {
            std::string line =
                "SetLineDash " + kivhost_log::number(phase) + " " + std::to_string(count) + " [";
            // Null lengths or a count below 1 log empty brackets, though the count is still
            // printed as it was given.
            for (KIVInt32 i = 0; lengths && i < count; ++i)
                line += (i ? " " : "") + kivhost_log::number(lengths[i]);
            p.record(line + "]");
        }
        p.setLineDash(phase, count, lengths);
        // The lengths are copied at this point, so the caller may free or reuse its array once the
        // row returns.
        if (p.keepsCalls()) p.keep(keptLineDash(phase, count, lengths));
    });
}

// The port behind the container, its call logged on a recording port.
HostPort* loggedPort(KIVContainer port, const char* procedure, const char* line) {
    HostPort* found = hostPortOf(port, procedure);
    if (found && found->records()) found->record(line);
    return found;
}

KIVInt32 KIV_CALL getPortType(KIVContainer port) {
    // A container with no host port behind it answers 0, since this row has no way to hand back an
    // error.
    HostPort* found = loggedPort(port, "ROVPortGetPortTypeProc", "GetPortType");
    return found ? found->portType() : 0;
}

// The options stay valid while the port keeps them; the caller gets no reference.
KIVErr KIV_CALL getColorConvertOptions(KIVContainer port, KIVContainer* options) {
    // The output is cleared before the port is looked up, and the answer is no error in either
    // case, so a caller learns from the null output that there are no options.
    if (options) *options = nullptr;
    HostPort* found = loggedPort(port, "ROVPortGetColorConvertOptionsProc", "GetColorConvertOptions");
    if (found && options) *options = found->state().colorConvertOptions.get();
    return nullptr;
}

// PortReplay releases what it gets from this row, so the answer belongs to the caller. A container
// that is no host port gets a new InvalidContainer error instead of null, which would read as
// success.
KIVErr KIV_CALL getKIVError(KIVContainer port) {
    HostPort* found = loggedPort(port, "ROVPortGetKIVErrorProc", "GetKIVError");
    return found ? found->error() : hostError(HostErrorCode::InvalidContainer, "ROVPortGetKIVErrorProc");
}

// The caller gives its error away in both cases: the port takes it, or it is released here when
// there is no port to hold it.
void KIV_CALL setKIVError(KIVContainer port, KIVErr error) {
    HostPort* found = loggedPort(port, "ROVPortSetKIVErrorProc", "SetKIVError");
    if (found)
        found->setError(error);
    else
        errorRelease(error);
}

// Answers null and no error for whatever key is asked; nothing in this row reads back what the Set
// row passed to setEntry().
KIVErr KIV_CALL get(void** value, KIVContainer port, KIVAtom) {
    if (value) *value = nullptr;
    hostPortOf(port, "OXMDictionaryGetProc");
    return nullptr;
}

}  // namespace

// The cast relies on kHostPortSignature marking objects whose instance is a HostPort*, which is
// how wrapHostPort() makes them. Another kind of instance under the same signature would be
// misread here.
HostPort* hostPortOf(KIVContainer container, const char* procedure) {
    return static_cast<HostPort*>(hostInstance(container, kHostPortSignature, procedure));
}

// The container takes over the port and deletes it through destroyPort(), so the caller must not
// delete it afterwards. A null ownInterface gives the two common interfaces; otherwise the given
// name is added as a third.
KIVContainer wrapHostPort(HostPort* port, const char* ownInterface) {
    KIVContainer container =
        ownInterface
            ? newHostObject(kHostPortSignature, {"ROVPortInterface", "ROVGStatePortInterface", ownInterface},
                            port, &destroyPort)
            : newHostObject(kHostPortSignature, {"ROVPortInterface", "ROVGStatePortInterface"}, port,
                            &destroyPort);
    // The port learns its container only now, so until this call it cannot name itself by one.
    port->setSelf(container);
    return container;
}

// Each entry pairs a short and a full name with its procedure. A replay onto one of these ports
// looks procedures up by the names in List::kRows, so a name that differs here makes methodOf()
// find nothing and the kept calls of that row are skipped.
void registerPortInterfaces() {
    using P = HostPort;
    using L = List;
    registerHostInterface<List>(
        "ROVPortInterface",
        {
            {"GetPortType", "ROVPortGetPortTypeProc", &getPortType},
            {"GetKIVError", "ROVPortGetKIVErrorProc", &getKIVError},
            {"SetKIVError", "ROVPortSetKIVErrorProc", &setKIVError},
            {"PortOptions", "ROVPortOptionsProcV3", &Row<L::PortOptions, &P::portOptions>::call},
            {"SetColorConvertOptions", "ROVPortSetColorConvertOptionsProc",
             &Row<L::SetColorConvertOptions, &P::setColorConvertOptions>::call},
            {"GetColorConvertOptions", "ROVPortGetColorConvertOptionsProc", &getColorConvertOptions},
            {"SetRenderIntent", "ROVPortSetRenderIntentProc",
             &Row<L::SetRenderIntent, &P::setRenderIntent>::call},
            {"SetOverPrintMode", "ROVPortSetOverPrintModeProc",
             &Row<L::SetOverPrintMode, &P::setOverPrintMode>::call},
            {"NewPath", "ROVPortNewPathProc", &Row<L::NewPath, &P::newPath>::call},
            {"MoveTo", "ROVPortMoveToProc", &Row<L::MoveTo, &P::moveTo>::call},
            {"LineTo", "ROVPortLineToProc", &Row<L::LineTo, &P::lineTo>::call},
            {"CurveTo", "ROVPortCurveToProc", &Row<L::CurveTo, &P::curveTo>::call},
            {"ClosePath", "ROVPortClosePathProc", &Row<L::ClosePath, &P::closePath>::call},
            {"Rect", "ROVPortRectProc", &Row<L::Rect, &P::rect>::call},
            {"Clip", "ROVPortClipProcV2", &Row<L::Clip, &P::nonZeroClip>::call},
            {"EOClip", "ROVPortEOClipProcV2", &Row<L::EOClip, &P::evenOddClip>::call},
            {"ClipPath", "ROVPortClipPathProc", &Row<L::ClipPath, &P::clipPath>::call},
            {"SetAlpha", "ROVPortSetAlphaProc", &Row<L::SetAlpha, &P::setAlpha>::call},
            {"SetAlphaServer", "ROVPortSetAlphaServerProcV4",
             &Row<L::SetAlphaServer, &P::setAlphaServer>::call},
            {"RemoveAlphaServer", "ROVPortRemoveAlphaServerProc",
             &Row<L::RemoveAlphaServer, &P::removeAlphaServer>::call},
            {"SetOverPrint", "ROVPortSetOverPrintProc", &Row<L::SetOverPrint, &P::setOverPrint>::call},
            {"SetBlendingMode", "ROVPortSetBlendingModeProc",
             &Row<L::SetBlendingMode, &P::setBlendingMode>::call},
            {"GSave", "ROVPortGSaveProc", &Row<L::GSave, &P::gsave>::call},
            {"GRestore", "ROVPortGRestoreProc", &Row<L::GRestore, &P::grestore>::call},
            {"Translate", "ROVPortTranslateProc", &Row<L::Translate, &P::translate>::call},
            {"Scale", "ROVPortScaleProc", &Row<L::Scale, &P::scale>::call},
            {"Concat", "ROVPortConcatProc", &Row<L::Concat, &P::concatGiven>::call},
            {"SetLineWidth", "ROVPortSetLineWidthProc", &Row<L::SetLineWidth, &P::setLineWidth>::call},
            {"SetLineDash", "ROVPortSetLineDashProc", &setLineDash},
            {"SetLineCap", "ROVPortSetLineCapProc", &Row<L::SetLineCap, &P::setLineCap>::call},
            {"SetLineJoin", "ROVPortSetLineJoinProc", &Row<L::SetLineJoin, &P::setLineJoin>::call},
            {"SetMiterLimit", "ROVPortSetMiterLimitProc", &Row<L::SetMiterLimit, &P::setMiterLimit>::call},
            {"SetStrokeAdjust", "ROVPortSetStrokeAdjustProc",
             &Row<L::SetStrokeAdjust, &P::setStrokeAdjust>::call},
            {"SetColorServer", "ROVPortSetColorServerProcV4",
             &Row<L::SetColorServer, &P::setColorServer>::call},
            {"Fill", "ROVPortFillProcV2", &Row<L::Fill, &P::nonZeroFill>::call},
            {"EOFill", "ROVPortEOFillProcV2", &Row<L::EOFill, &P::evenOddFill>::call},
            {"FillPath", "ROVPortFillPathProc", &Row<L::FillPath, &P::fillPath>::call},
            {"Stroke", "ROVPortStrokeProcV2", &Row<L::Stroke, &P::stroke>::call},
            {"StrokePath", "ROVPortStrokePathProc", &Row<L::StrokePath, &P::strokePath>::call},
            {"Image", "ROVPortImageProcV2", &Row<L::Image, &P::image>::call},
            {"Show", "ROVPortShowProcV5", &Row<L::Show, &P::show>::call},
            {"ShowNoList", "ROVPortShowNoListProcV5", &Row<L::ShowNoList, &P::showText>::call},
            {"TextClip", "ROVPortTextListClipProc", &Row<L::TextClip, &P::textClip>::call},
            {"TextClipNoList", "ROVPortTextNoListClipProc", &Row<L::TextClipNoList, &P::textClipText>::call},
            {"ShadingFill", "ROVPortShadingFillProcV2", &Row<L::ShadingFill, &P::shadingFill>::call},
            {"Get", "OXMDictionaryGetProc", &get},
            {"Set", "OXMDictionarySetProc", &Row<L::Set, &P::setEntry>::call},
            {"BeginGroup", "ROVPortBeginGroupProc", &Row<L::BeginGroup, &P::beginGroup>::call},
            {"EndGroup", "ROVPortEndGroupProc", &Row<L::EndGroup, &P::endGroup>::call},
        });
    // wrapHostPort() gives each port the graphics state interface as well, so it is registered
    // together with the main one.
    registerGStatePortInterface();
}

}  // namespace kivhost
