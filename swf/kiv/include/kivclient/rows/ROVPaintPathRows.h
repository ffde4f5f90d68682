// The graphics manager: paints, dictionaries, paths and shared Bezier paths.
// Rows in binding order; each list ends with an empty row that the binding
// loops do not read.
#pragma once

#include "kivclient/ProcRows.h"

#include <iterator>

namespace kivclient {

struct ROVNewPaintRows {
    static constexpr const char* kName = "ROVNewPaintInterface";
    enum Slot : int {
        NewConstantServer,
        NewAxialShadingServer,
        NewRadialShadingServer,
        NewFunctionShadingServer,
        NewMeshShadingServer,
        NewLatticeShadingServer,
        NewPatternServer,
        NewPatternGroupServer,
        NewSoftMaskServer,
        NewSoftMaskGroupServer,
        NewImageServer,
        NewGradientServer,
        NewCompositeServer,
        NewCompositeServer2,
        NewEPSServer,
        NewEPSServer2,
        NewEPSServer3
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewConstantServer", "ROVNewConstantServerProcV3"},
        {"NewAxialShadingServer", "ROVNewAxialShadingServerProcV3"},
        {"NewRadialShadingServer", "ROVNewRadialShadingServerProcV3"},
        {"NewFunctionShadingServer", "ROVNewFunctionShadingServerProcV3"},
        {"NewMeshShadingServer", "ROVNewMeshShadingServerProcV4"},
        {"NewLatticeShadingServer", "ROVNewLatticeShadingServerProcV4"},
        {"NewPatternServer", "ROVNewPatternServerProcV8"},
        {"NewPatternGroupServer", "ROVNewPatternGroupServerProcV2"},
        {"NewSoftMaskServer", "ROVNewSoftMaskServerProcV3"},
        {"NewSoftMaskGroupServer", "ROVNewSoftMaskGroupServerProc"},
        {"NewImageServer", "ROVNewImageServerProcV4"},
        {"NewGradientServer", "ROVNewGradientServerProcV6"},
        {"NewCompositeServer", "ROVNewCompositeServerProcV4"},
        {"NewCompositeServer2", "ROVNewCompositeServer2Proc"},
        {"NewEPSServer", "ROVNewEPSServerProcV4"},
        {"NewEPSServer2", "ROVNewEPSServer2ProcV3"},
        {"NewEPSServer3", "ROVNewEPSServer3Proc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 17);
};

struct ROVPaintRows {
    static constexpr const char* kName = "ROVPaintInterface";
    enum Slot : int {
        GetType,
        GetFlags,
        GetColorSpace,
        GetBoundingBox,
        Equal,
        GetUniqueID,
        GetConstantValues,
        GetConstantColorValues,
        GetConstantAlpha,
        GetImageParameters,
        PatternHasGraphics,
        GetPatternParameters,
        GetPatternParameters2,
        GetAxialShadingParameters,
        GetRadialShadingParameters,
        GetFunctionShadingParameters,
        GetTriangleShadingParameters,
        GetLatticeShadingParameters,
        GetEPSParameters2,
        GetEPSParameters,
        GetEPSClient,
        NumCompositePaintServers,
        GetPaintServerFromComposite,
        ConvertCompositeToProcess,
        EmitsNonBinaryColor,
        EmitsNonBinaryAlpha,
        Clone,
        CloneToNewCs
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetType", "ROVPaintGetTypeProc"},
        {"GetFlags", "ROVPaintGetFlagsProc"},
        {"GetColorSpace", "ROVPaintGetColorSpaceProcV2"},
        {"GetBoundingBox", "ROVPaintGetBoundingBoxProc"},
        {"Equal", "ROVPaintEqualProc"},
        {"GetUniqueID", "ROVPaintGetUniqueIDProc"},
        {"GetConstantValues", "ROVPaintGetConstantValuesProc"},
        {"GetConstantColorValues", "ROVPaintGetConstantColorValuesProc"},
        {"GetConstantAlpha", "ROVPaintGetConstantAlphaProc"},
        {"GetImageParameters", "ROVPaintGetImageParametersV4Proc"},
        {"PatternHasGraphics", "ROVPaintPatternHasGraphicsProc"},
        {"GetPatternParameters", "ROVPaintGetPatternParametersV4Proc"},
        {"GetPatternParameters2", "ROVPaintGetPatternParameters2V2Proc"},
        {"GetAxialShadingParameters", "ROVPaintGetAxialShadingParametersV2Proc"},
        {"GetRadialShadingParameters", "ROVPaintGetRadialShadingParametersV2Proc"},
        {"GetFunctionShadingParameters", "ROVPaintGetFunctionShadingParametersV2Proc"},
        {"GetTriangleShadingParameters", "ROVPaintGetTriangleShadingParametersV3Proc"},
        {"GetLatticeShadingParameters", "ROVPaintGetLatticeShadingParametersV3Proc"},
        {"GetEPSParameters2", "ROVPaintGetEPSParameters2Proc"},
        {"GetEPSParameters", "ROVPaintGetEPSParametersProcV3"},
        {"GetEPSClient", "ROVPaintGetEPSClientProc"},
        {"NumCompositePaintServers", "ROVPaintNumCompositePaintServersProc"},
        {"GetPaintServerFromComposite", "ROVPaintGetPaintServerFromCompositeProc"},
        {"ConvertCompositeToProcess", "ROVPaintConvertCompositeToProcessProcV7"},
        {"EmitsNonBinaryColor", "ROVPaintEmitsNonBinaryColorProc"},
        {"EmitsNonBinaryAlpha", "ROVPaintEmitsNonBinaryAlphaProc"},
        {"Clone", "ROVPaintCloneProcV2"},
        {"CloneToNewCs", "ROVPaintCloneToNewCsProcV4"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 28);
};

struct ROVNewDictionaryRows {
    static constexpr const char* kName = "ROVNewDictionaryInterface";
    enum Slot : int { NewDictionary };
    static constexpr KIVProcRow kRows[] = {
        {"NewDictionary", "ROVNewDictionaryProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 1);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct OXMConstDictionaryRows {
    static constexpr const char* kName = "OXMConstDictionaryInterface";
    enum Slot : int { Clone, CopyEntries, Get };
    static constexpr KIVProcRow kRows[] = {
        {"Clone", "OXMDictionaryCloneProc"},
        {"CopyEntries", "OXMDictionaryCopyEntriesProc"},
        {"Get", "OXMDictionaryGetProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 3);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct OXMDictionaryRows {
    static constexpr const char* kName = "OXMDictionaryInterface";
    enum Slot : int { Set };
    static constexpr KIVProcRow kRows[] = {
        {"Set", "OXMDictionarySetProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 1);
};

struct ROVNewPathRows {
    static constexpr const char* kName = "ROVNewPathInterface";
    enum Slot : int { NewPath, NewTextPath };
    static constexpr KIVProcRow kRows[] = {
        {"NewPath", "ROVNewPathNewPathV4"},
        {"NewTextPath", "ROVNewPathNewTextPathV4"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 2);
};

struct ROVPathRows {
    static constexpr const char* kName = "ROVPathInterface";
    enum Slot : int {
        GetPathType,
        GetPathPoints,
        GetPathText,
        GetPathBoolOp,
        GetPathData,
        GetBoundingBox,
        GetStrokeWidthFunction,
        Transform,
        Compound,
        Union,
        Intersect,
        Invert,
        Subtract,
        Xor,
        Stroke,
        Optimize,
        InPath
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetPathType", "ROVPathGetPathTypeProc"},
        {"GetPathPoints", "ROVPathGetPathPointsProc"},
        {"GetPathText", "ROVPathGetPathTextProc"},
        {"GetPathBoolOp", "ROVPathGetPathBoolOpProc"},
        {"GetPathData", "ROVPathGetPathDataProc"},
        {"GetBoundingBox", "ROVPathGetBoundingBoxProc"},
        {"GetStrokeWidthFunction", "ROVPathGetStrokeWidthFunctionProc"},
        {"Transform", "ROVPathTransformProc"},
        {"Compound", "ROVPathCompoundProc"},
        {"Union", "ROVPathUnionProc"},
        {"Intersect", "ROVPathIntersectProc"},
        {"Invert", "ROVPathInvertProc"},
        {"Subtract", "ROVPathSubtractProc"},
        {"Xor", "ROVPathXorProc"},
        {"Stroke", "ROVPathStrokeProcV3"},
        {"Optimize", "ROVPathOptimizeProc"},
        {"InPath", "ROVPathInPathProcV2"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 17);
};

struct ROVSharedBezierPathRows {
    static constexpr const char* kName = "ROVSharedBezierPathInterface";
    enum Slot : int { NewPath, Realloc, ReallocGlyphs, Reset, GetState };
    static constexpr KIVProcRow kRows[] = {
        {"NewPath", "ROVNewSharedBezierPathProc"},
        {"Realloc", "ROVSharedBezierPathReallocProc"},
        {"ReallocGlyphs", "ROVSharedBezierPathReallocGlyphsProc"},
        {"Reset", "ROVSharedBezierPathResetProc"},
        {"GetState", "ROVSharedBezierPathGetStateProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 5);
};

}  // namespace kivclient
