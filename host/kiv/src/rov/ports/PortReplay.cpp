#include "PortReplay.h"

#include "core/Atoms.h"
#include "core/Errors.h"
#include "core/MethodResolution.h"

#include <cstring>
#include <iterator>

namespace kivhost {
namespace {

struct KeptRow {
    const char* shortName;
    const char* fullName;
    // Whether the protocol's row answers an error; the others answer nothing
    // and are called so (a client's port may return nothing from them).
    bool answers;
};

constexpr KeptRow kKeptRows[] = {
    {"PortOptions", "ROVPortOptionsProcV3", false},
    {"SetColorConvertOptions", "ROVPortSetColorConvertOptionsProc", false},
    {"SetRenderIntent", "ROVPortSetRenderIntentProc", true},
    {"SetOverPrintMode", "ROVPortSetOverPrintModeProc", true},
    {"NewPath", "ROVPortNewPathProc", false},
    {"MoveTo", "ROVPortMoveToProc", false},
    {"LineTo", "ROVPortLineToProc", false},
    {"CurveTo", "ROVPortCurveToProc", false},
    {"ClosePath", "ROVPortClosePathProc", false},
    {"Rect", "ROVPortRectProc", false},
    {"Clip", "ROVPortClipProcV2", true},
    {"EOClip", "ROVPortEOClipProcV2", true},
    {"ClipPath", "ROVPortClipPathProc", true},
    {"SetAlpha", "ROVPortSetAlphaProc", false},
    {"SetAlphaServer", "ROVPortSetAlphaServerProcV4", false},
    {"RemoveAlphaServer", "ROVPortRemoveAlphaServerProc", false},
    {"SetOverPrint", "ROVPortSetOverPrintProc", false},
    {"SetBlendingMode", "ROVPortSetBlendingModeProc", false},
    {"GSave", "ROVPortGSaveProc", false},
    {"GRestore", "ROVPortGRestoreProc", false},
    {"Translate", "ROVPortTranslateProc", false},
    {"Scale", "ROVPortScaleProc", false},
    {"Concat", "ROVPortConcatProc", false},
    {"SetLineWidth", "ROVPortSetLineWidthProc", false},
    {"SetLineDash", "ROVPortSetLineDashProc", false},
    {"SetLineCap", "ROVPortSetLineCapProc", false},
    {"SetLineJoin", "ROVPortSetLineJoinProc", false},
    {"SetMiterLimit", "ROVPortSetMiterLimitProc", false},
    {"SetStrokeAdjust", "ROVPortSetStrokeAdjustProc", false},
    {"SetColorServer", "ROVPortSetColorServerProcV4", false},
    {"Fill", "ROVPortFillProcV2", true},
    {"EOFill", "ROVPortEOFillProcV2", true},
    {"FillPath", "ROVPortFillPathProc", true},
    {"Stroke", "ROVPortStrokeProcV2", true},
    {"StrokePath", "ROVPortStrokePathProc", true},
    {"Image", "ROVPortImageProcV2", true},
    {"ShadingFill", "ROVPortShadingFillProcV2", true},
    {"Show", "ROVPortShowProcV5", true},
    {"ShowNoList", "ROVPortShowNoListProcV5", true},
    {"TextClip", "ROVPortTextListClipProc", true},
    {"TextClipNoList", "ROVPortTextNoListClipProc", true},
    {"BeginGroup", "ROVPortBeginGroupProc", true},
    {"EndGroup", "ROVPortEndGroupProc", true},
};

const KeptRow* keptRowOf(const char* shortName) {
    for (const KeptRow& row : kKeptRows)
        if (std::strcmp(row.shortName, shortName) == 0) return &row;
    return nullptr;
}

void* methodOf(KIVContainer target, const char* shortName, const char* fullName) {
    void* found = nullptr;
    if (KIVErr error = getMethod(&found, target, internAtom(shortName), internAtom(fullName), 0)) {
        errorRelease(error);
        return nullptr;
    }
    return found;
}

}  // namespace

bool keepsRow(const char* shortName) { return keptRowOf(shortName) != nullptr; }

PortReplay::~PortReplay() { errorRelease(held_); }

KIVErr PortReplay::takeError() {
    KIVErr taken = held_;
    held_ = nullptr;
    return taken;
}

const PortReplay::Row& PortReplay::rowOf(const char* shortName) {
    const auto found = rows_.find(shortName);
    if (found != rows_.end()) return found->second;
    Row row;
    if (const KeptRow* kept = keptRowOf(shortName)) {
        row.procedure = methodOf(target_, kept->shortName, kept->fullName);
        row.answers = kept->answers;
    }
    return rows_.emplace(shortName, row).first->second;
}

// The target keeps what its row answered; the answer's own reference goes.
void PortReplay::answered(KIVErr error) {
    errorRelease(error);
    if (!getError_) getError_ = methodOf(target_, "GetKIVError", "ROVPortGetKIVErrorProc");
    using GetError = KIVErr(KIV_CALL*)(KIVContainer);
    if (getError_) held_ = reinterpret_cast<GetError>(getError_)(target_);
}

KeptCall keptLineDash(float phase, KIVInt32 count, const float* lengths) {
    std::vector<float> copied(lengths, lengths + (lengths && count > 0 ? count : 0));
    return [phase, copied = std::move(copied)](PortReplay& replay) {
        replay.call("SetLineDash", phase, KIVInt32(copied.size()), copied.empty() ? nullptr : copied.data());
    };
}

}  // namespace kivhost
