// The six interfaces of Vantry the plug-in binds by name, in binding order.
// The rows are the names Vantry registers them under: a row Vantry lacks
// leaves the whole table absent. Each list ends with an empty row that the
// binding loop does not read.
#pragma once

#include "kivclient/ProcRows.h"

#include <iterator>

namespace vividoc {

using kivclient::KIVProcRow;

struct ROVSWFNewPortRows {
    static constexpr const char* kName = "ROVSWFNewPortInterface";
    enum Slot : int { NewPort, GetCurrentDepth, SetCurrentDepth };
    static constexpr KIVProcRow kRows[] = {
        {"NewPort", "ROVVantryNewPortProc"},
        {"GetCurrentDepth", "ROVVantryGetCurrentDepth"},
        {"SetCurrentDepth", "ROVVantrySetCurrentDepth"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 3);
};

struct VantryAnimationRows {
    static constexpr const char* kName = "VantryAnimationInterface";
    enum Slot : int {
        NewSWFAnimation,
        SetBackgroundColor,
        SetCubicCurveTolerance,
        SetExportFlags,
        SetFrameRate,
        SetFrameDimensions,
        SetNetworkAccess,
        GetSwfVersion,
        SetSwfVersion,
        SetRasterCompression,
        SetJPEGQuality,
        EnableAS3Support,
        Export,
        Export2,
        ExportToYRF,
        Import,
        NewFrame,
        NewMovieClip,
        NewVideoStream,
        GetFrameCount,
        GetFrame,
        NewEventSound,
        NewButton
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewSWFAnimation", "VantryNewSWFAnimation"},
        {"SetBackgroundColor", "VantryAnimationSetBackgroundColor"},
        {"SetCubicCurveTolerance", "VantryAnimationSetCubicCurveTolerance"},
        {"SetExportFlags", "VantryAnimationSetExportFlags"},
        {"SetFrameRate", "VantryAnimationSetFrameRate"},
        {"SetFrameDimensions", "VantryAnimationSetFrameDimensions"},
        {"SetNetworkAccess", "VantryAnimationSetNetworkAccess"},
        {"GetSwfVersion", "VantryAnimationGetSwfVersion"},
        {"SetSwfVersion", "VantryAnimationSetSwfVersion"},
        {"SetRasterCompression", "VantryAnimationSetRasterCompression"},
        {"SetJPEGQuality", "VantryAnimationSetJPEGQuality"},
        {"EnableAS3Support", "VantryAnimationEnableAS3Support"},
        {"Export", "VantryAnimationExport"},
        {"Export2", "VantryAnimationExport2"},
        {"ExportToYRF", "VantryAnimationExportToYRF"},
        {"Import", "VantryAnimationImport"},
        {"NewFrame", "VantryAnimationNewFrame"},
        {"NewMovieClip", "VantryAnimationNewMovieClip"},
        {"NewVideoStream", "VantryAnimationNewVideoStream"},
        {"GetFrameCount", "VantryAnimationGetFrameCount"},
        {"GetFrame", "VantryAnimationGetFrame"},
        {"NewEventSound", "VantryAnimationNewEventSound"},
        {"NewButton", "VantryAnimationNewButton"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 23);
};

struct VantryFrameRows {
    static constexpr const char* kName = "VantryFrameInterface";
    enum Slot : int {
        Show,
        Update,
        Remove,
        NewButton,
        PlayMovie,
        StartSound,
        StopSound,
        AddABC,
        AddSymbol,
        AddBinaryData
    };
    static constexpr KIVProcRow kRows[] = {
        {"Show", "VantryFrameShow"},
        {"Update", "VantryFrameUpdate"},
        {"Remove", "VantryFrameRemove"},
        {"NewButton", "VantryFrameNewButton"},
        {"PlayMovie", "VantryFramePlayMovie"},
        {"StartSound", "VantryFrameStartSound"},
        {"StopSound", "VantryFrameStopSound"},
        {"AddABC", "VantryFrameAddABC"},
        {"AddSymbol", "VantryFrameAddSymbol"},
        {"AddBinaryData", "VantryFrameAddBinaryData"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 10);
};

struct VantryMovieClipRows {
    static constexpr const char* kName = "VantryMovieClipInterface";
    enum Slot : int { NewFrame, NewObject, BeginDefinition, EndDefinition, GetID };
    static constexpr KIVProcRow kRows[] = {
        {"NewFrame", "VantryMovieClipNewFrame"},
        {"NewObject", "VantryMovieClipNewObject"},
        {"BeginDefinition", "VantryMovieClipBeginDefinition"},
        {"EndDefinition", "VantryMovieClipEndDefinition"},
        {"GetID", "VantryMovieClipGetID"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 5);
};

struct VantryObjectRows {
    static constexpr const char* kName = "VantryObjectInterface";
    enum Slot : int { Rotate, Skew, Scale, SetDepth, Translate, SetMatrix, SetName };
    static constexpr KIVProcRow kRows[] = {
        {"Rotate", "VantryObjectRotate"},       {"Skew", "VantryObjectSkew"},
        {"Scale", "VantryObjectScale"},         {"SetDepth", "VantryObjectSetDepth"},
        {"Translate", "VantryObjectTranslate"}, {"SetMatrix", "VantryObjectSetMatrix"},
        {"SetName", "VantryObjectSetName"},     {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 7);
};

struct VantryButtonRows {
    static constexpr const char* kName = "VantryButtonInterface";
    enum Slot : int {
        NewObject,
        BeginDefinition,
        EndDefinition,
        SetDownMovie,
        SetOverMovie,
        SetUpMovie,
        SetHitArea
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewObject", "VantryButtonNewObject"},         {"BeginDefinition", "VantryButtonBeginDefinition"},
        {"EndDefinition", "VantryButtonEndDefinition"}, {"SetDownMovie", "VantryButtonSetDownMovie"},
        {"SetOverMovie", "VantryButtonSetOverMovie"},   {"SetUpMovie", "VantryButtonSetUpMovie"},
        {"SetHitArea", "VantryButtonSetHitArea"},       {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 7);
};

}  // namespace vividoc
