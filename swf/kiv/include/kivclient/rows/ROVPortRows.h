// The graphics manager: ports, graphics-state ports, raster and display-list ports.
// Rows in binding order; each list ends with an empty row that the binding
// loops do not read. The raster and display-list ports' rows are expanded
// from the lists in the SDK header.
#pragma once

#include "kiv/kiv_rov.h"
#include "kivclient/ProcRows.h"

#include <iterator>

namespace kivclient {

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVPortRows {
    static constexpr const char* kName = "ROVPortInterface";
    enum Slot : int {
        GetPortType,
        GetKIVError,
        SetKIVError,
        PortOptions,
        SetLinearizationFunction,
        IsSpotColorPlate,
        IsSpotColorCs,
        SetTextGridSize,
        SetTransfer,
        SetFlat,
        SetSmoothness,
        SetHalftone,
        SetColorConvertOptions,
        GetColorConvertOptions,
        SetRenderIntent,
        SetOverPrintMode,
        SetUnderColorRemoval,
        SetBlackGeneration,
        NewPath,
        MoveTo,
        RMoveTo,
        LineTo,
        CurveTo,
        CurveToV,
        ClosePath,
        Rect,
        Clip,
        EOClip,
        ClipPath,
        SetAlpha,
        SetAlphaServer,
        RemoveAlphaServer,
        StartTransparencyGroup,
        EndTransparencyGroup,
        SetOverPrint,
        SetBlendingMode,
        GSave,
        GRestore,
        Translate,
        Scale,
        Concat,
        Rotate,
        SetLineWidth,
        SetLineDash,
        SetLineCap,
        SetLineJoin,
        SetMiterLimit,
        SetStrokeAdjust,
        SetColorServer,
        Fill,
        EOFill,
        FillPath,
        Stroke,
        StrokePath,
        Image,
        Show,
        ShowNoList,
        TextClip,
        TextClipNoList,
        ShadingFill,
        Clone,
        CopyEntries,
        Get,
        Set,
        BeginGroup,
        EndGroup
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetPortType", "ROVPortGetPortTypeProc"},
        {"GetKIVError", "ROVPortGetKIVErrorProc"},
        {"SetKIVError", "ROVPortSetKIVErrorProc"},
        {"PortOptions", "ROVPortOptionsProcV3"},
        {"SetLinearizationFunction", "ROVPortSetLinearizationFunctionProc"},
        {"IsSpotColorPlate", "ROVPortIsSpotColorPlateProc"},
        {"IsSpotColorCs", "ROVPortIsSpotColorCsProc"},
        {"SetTextGridSize", "ROVPortSetTextGridSizeProc"},
        {"SetTransfer", "ROVPortSetTransferProc"},
        {"SetFlat", "ROVPortSetFlatProc"},
        {"SetSmoothness", "ROVPortSetSmoothnessProc"},
        {"SetHalftone", "ROVPortSetHalftoneProc"},
        {"SetColorConvertOptions", "ROVPortSetColorConvertOptionsProc"},
        {"GetColorConvertOptions", "ROVPortGetColorConvertOptionsProc"},
        {"SetRenderIntent", "ROVPortSetRenderIntentProc"},
        {"SetOverPrintMode", "ROVPortSetOverPrintModeProc"},
        {"SetUnderColorRemoval", "ROVPortSetUnderColorRemovalProc"},
        {"SetBlackGeneration", "ROVPortSetBlackGenerationProc"},
        {"NewPath", "ROVPortNewPathProc"},
        {"MoveTo", "ROVPortMoveToProc"},
        {"RMoveTo", "ROVPortRMoveToProc"},
        {"LineTo", "ROVPortLineToProc"},
        {"CurveTo", "ROVPortCurveToProc"},
        {"CurveToV", "ROVPortCurveToVProc"},
        {"ClosePath", "ROVPortClosePathProc"},
        {"Rect", "ROVPortRectProc"},
        {"Clip", "ROVPortClipProcV2"},
        {"EOClip", "ROVPortEOClipProcV2"},
        {"ClipPath", "ROVPortClipPathProc"},
        {"SetAlpha", "ROVPortSetAlphaProc"},
        {"SetAlphaServer", "ROVPortSetAlphaServerProcV4"},
        {"RemoveAlphaServer", "ROVPortRemoveAlphaServerProc"},
        {"StartTransparencyGroup", "ROVPortStartTransparencyGroupProcV2"},
        {"EndTransparencyGroup", "ROVPortEndTransparencyGroupProcV2"},
        {"SetOverPrint", "ROVPortSetOverPrintProc"},
        {"SetBlendingMode", "ROVPortSetBlendingModeProc"},
        {"GSave", "ROVPortGSaveProc"},
        {"GRestore", "ROVPortGRestoreProc"},
        {"Translate", "ROVPortTranslateProc"},
        {"Scale", "ROVPortScaleProc"},
        {"Concat", "ROVPortConcatProc"},
        {"Rotate", "ROVPortRotateProc"},
        {"SetLineWidth", "ROVPortSetLineWidthProc"},
        {"SetLineDash", "ROVPortSetLineDashProc"},
        {"SetLineCap", "ROVPortSetLineCapProc"},
        {"SetLineJoin", "ROVPortSetLineJoinProc"},
        {"SetMiterLimit", "ROVPortSetMiterLimitProc"},
        {"SetStrokeAdjust", "ROVPortSetStrokeAdjustProc"},
        {"SetColorServer", "ROVPortSetColorServerProcV4"},
        {"Fill", "ROVPortFillProcV2"},
        {"EOFill", "ROVPortEOFillProcV2"},
        {"FillPath", "ROVPortFillPathProc"},
        {"Stroke", "ROVPortStrokeProcV2"},
        {"StrokePath", "ROVPortStrokePathProc"},
        {"Image", "ROVPortImageProcV2"},
        {"Show", "ROVPortShowProcV5"},
        {"ShowNoList", "ROVPortShowNoListProcV5"},
        {"TextClip", "ROVPortTextListClipProc"},
        {"TextClipNoList", "ROVPortTextNoListClipProc"},
        {"ShadingFill", "ROVPortShadingFillProcV2"},
        {"Clone", "OXMDictionaryCloneProc"},
        {"CopyEntries", "OXMDictionaryCopyEntriesProc"},
        {"Get", "OXMDictionaryGetProc"},
        {"Set", "OXMDictionarySetProc"},
        {"BeginGroup", "ROVPortBeginGroupProc"},
        {"EndGroup", "ROVPortEndGroupProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 66);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVGStatePortRows {
    static constexpr const char* kName = "ROVGStatePortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_GSTATE_PORT_PROCS)
};

struct ROVNewRasterPortRows {
    static constexpr const char* kName = "ROVNewRasterPortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_NEW_RASTER_PORT_PROCS)
};

struct ROVRasterPortRows {
    static constexpr const char* kName = "ROVRasterPortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_RASTER_PORT_PROCS)
};

struct ROVDisplayListPortRows {
    static constexpr const char* kName = "ROVDisplayListPortInterface";
    KIV_PROC_LIST_MEMBERS(KIV_ROV_DISPLAY_LIST_PORT_PROCS)
};

}  // namespace kivclient
