// The graphics manager: colour spaces, functions, images and their virtual tiles.
// Rows in binding order; each list ends with an empty row that the binding
// loops do not read.
#pragma once

#include "kivclient/ProcRows.h"

#include <iterator>

namespace kivclient {

struct ROVNewColorSpaceRows {
    static constexpr const char* kName = "ROVNewColorSpaceInterface";
    enum Slot : int {
        NewBaseColorSpace,
        NewUcrBgColorSpace,
        NewCalColorSpace,
        NewSeparationColorSpace,
        NewSeparation2ColorSpace,
        NewSeparation3ColorSpace,
        NewDeviceNColorSpace,
        NewNChannelColorSpace,
        NewIndexedColorSpace
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewBaseColorSpace", "ROVNewColorSpaceBaseProcV5"},
        {"NewUcrBgColorSpace", "ROVNewColorSpaceUcrBgProcV3"},
        {"NewCalColorSpace", "ROVNewColorSpaceCalProcV5"},
        {"NewSeparationColorSpace", "ROVNewColorSpaceSeparationProcV5"},
        {"NewSeparation2ColorSpace", "ROVNewColorSpaceSeparation2ProcV5"},
        {"NewSeparation3ColorSpace", "ROVNewColorSpaceSeparation3ProcV4"},
        {"NewDeviceNColorSpace", "ROVNewColorSpaceDeviceNProcV5"},
        {"NewNChannelColorSpace", "ROVNewColorSpaceNChannelProcV2"},
        {"NewIndexedColorSpace", "ROVNewColorSpaceIndexedProcV5"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 9);
};

struct ROVColorSpaceRows {
    static constexpr const char* kName = "ROVColorSpaceInterface";
    enum Slot : int {
        GetFamily,
        NumComponents,
        NumColorComponents,
        HasAlpha,
        CloneAlpha,
        GetBaseFamily,
        GetProfile,
        GetRange,
        GetBaseCs,
        GetUCR,
        GetBG,
        GetOPM,
        ConvertOneColor,
        ConvertColors,
        ConvertLocColors,
        GetDontSwapProfile,
        GetNoSameFamilyConversion,
        GetIndexedTable,
        GetIndexedNumEntries,
        GetIndexedNumComps,
        GetIndexedEncoding,
        GetAltColors,
        GetInkSolidity,
        GetSeparationIsSpotColor,
        GetTintTransform,
        GetDeviceNColorant,
        GetCsList,
        GetNChannelCsList,
        GetNChannelDef,
        NumProcessComponents,
        NumSpotComponents,
        HasFullSetOfProcessComponents,
        WillBehaveAsNChannel,
        GetUniqueID,
        ColorSpaceEqual,
        FillColorTab,
        GetSubSpaceChannels
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetFamily", "ROVColorSpaceGetFamilyProc"},
        {"NumComponents", "ROVColorSpaceNumComponentsProc"},
        {"NumColorComponents", "ROVColorSpaceNumColorComponentsProc"},
        {"HasAlpha", "ROVColorSpaceHasAlphaProc"},
        {"CloneAlpha", "ROVColorSpaceCloneAlphaProc"},
        {"GetBaseFamily", "ROVColorSpaceGetBaseFamilyProc"},
        {"GetProfile", "ROVColorSpaceGetProfileProcV2"},
        {"GetRange", "ROVColorSpaceGetRangeProc"},
        {"GetBaseCs", "ROVColorSpaceGetBaseCsProcV2"},
        {"GetUCR", "ROVColorSpaceGetUCRProcV2"},
        {"GetBG", "ROVColorSpaceGetBGProcV2"},
        {"GetOPM", "ROVColorSpaceGetOPMProcV2"},
        {"ConvertOneColor", "ROVColorSpaceConvertOneColorV3"},
        {"ConvertColors", "ROVColorSpaceConvertColorsV4"},
        {"ConvertLocColors", "ROVColorSpaceConvertLocColors"},
        {"GetDontSwapProfile", "ROVColorSpaceGetDontSwapProfileProc"},
        {"GetNoSameFamilyConversion", "ROVColorSpaceGetNoSameFamilyConversionProc"},
        {"GetIndexedTable", "ROVColorSpaceGetIndexedTableProc"},
        {"GetIndexedNumEntries", "ROVColorSpaceGetIndexedNumEntriesProcV2"},
        {"GetIndexedNumComps", "ROVColorSpaceGetIndexedNumCompsProcV2"},
        {"GetIndexedEncoding", "ROVColorSpaceGetIndexedEncodingProc"},
        {"GetAltColors", "ROVColorSpaceGetAltColorsProc"},
        {"GetInkSolidity", "ROVColorSpaceGetInkSolidityProc"},
        {"GetSeparationIsSpotColor", "ROVColorSpaceGetSeparationIsSpotColorProc"},
        {"GetTintTransform", "ROVColorSpaceGetTintTransformProcV2"},
        {"GetDeviceNColorant", "ROVColorSpaceGetDeviceNColorantProc"},
        {"GetCsList", "ROVColorSpaceGetCsListProc"},
        {"GetNChannelCsList", "ROVColorSpaceGetNChannelCsListProc"},
        {"GetNChannelDef", "ROVColorSpaceGetNChannelDefProc"},
        {"NumProcessComponents", "ROVColorSpaceNumProcessComponentsProc"},
        {"NumSpotComponents", "ROVColorSpaceNumSpotComponentsProc"},
        {"HasFullSetOfProcessComponents", "ROVColorSpaceHasFullSetOfProcessComponentsProc"},
        {"WillBehaveAsNChannel", "ROVColorSpaceWillBehaveAsNChannelProc"},
        {"GetUniqueID", "ROVColorSpaceGetUniqueID"},
        {"ColorSpaceEqual", "ROVColorSpaceColorSpaceEqualProc"},
        {"FillColorTab", "ROVColorSpaceFillColorTabProc"},
        {"GetSubSpaceChannels", "ROVColorSpaceGetSubSpaceChannelsProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 37);
};

struct ROVFunctionRows {
    static constexpr const char* kName = "ROVFunctionInterface";
    enum Slot : int {
        GetType,
        GetDimIn,
        GetDimOut,
        GetDomain,
        GetRange,
        GetSampledFunctionData,
        GetInterpFunctionData,
        GetStitchFunctionData,
        GetPCFunctionData,
        GetPolynomialFunctionData,
        FunctionEqual,
        ApplyFunction
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetType", "ROVFunctionGetTypeProc"},
        {"GetDimIn", "ROVFunctionGetDimInProc"},
        {"GetDimOut", "ROVFunctionGetDimOutProc"},
        {"GetDomain", "ROVFunctionGetDomainProc"},
        {"GetRange", "ROVFunctionGetRangeProc"},
        {"GetSampledFunctionData", "ROVFunctionGetSampledFunctionDataProc"},
        {"GetInterpFunctionData", "ROVFunctionGetInterpFunctionDataProc"},
        {"GetStitchFunctionData", "ROVFunctionGetStitchFunctionDataProc"},
        {"GetPCFunctionData", "ROVFunctionGetPCFunctionDataProc"},
        {"GetPolynomialFunctionData", "ROVFunctionGetPolynomialFunctionDataProc"},
        {"FunctionEqual", "ROVFunctionFunctionEqualProc"},
        {"ApplyFunction", "ROVFunctionApplyFunctionProcV2"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 12);
};

struct ROVNewImageRows {
    static constexpr const char* kName = "ROVNewImageInterface";
    enum Slot : int { NewAlloc, NewImage, NewImageProducer, NewDDB };
    static constexpr KIVProcRow kRows[] = {
        {"NewAlloc", "ROVNewImageAllocProcV5"},
        {"NewImage", "ROVNewImageProcV6"},
        {"NewImageProducer", "ROVNewImageProducerProcV2"},
        {"NewDDB", "ROVNewImageDDBProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 4);
};

struct ROVImageRows {
    static constexpr const char* kName = "ROVImageInterface";
    enum Slot : int {
        GetColorSpace,
        GetSharedBuffer,
        PeekBaseAddr,
        IsGPUImage,
        IsLost,
        GetCPUPixels,
        GetBounds,
        GetBufferSize,
        InitBuffer,
        GetChromaKey,
        GetMatteColor,
        GetBitsPerPixel,
        GetByteWidth,
        GetBaseColorSpace,
        GetDecode,
        GetOPI,
        GetEncoding,
        IsVirtual,
        AnalyzeImage,
        IsSmoothPressel,
        UsesLessThan256Colors,
        ColorizeAlphaGrayImage,
        GetVirtualImage,
        GetExistingCompressionParams,
        GetExistingCompressionStream,
        InstantiateImage,
        Resample
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetColorSpace", "ROVImageGetColorSpaceV3"},
        {"GetSharedBuffer", "ROVImageGetSharedBuffer"},
        {"PeekBaseAddr", "ROVImagePeekBaseAddr"},
        {"IsGPUImage", "ROVImageIsGPUImage"},
        {"IsLost", "ROVImageIsLost"},
        {"GetCPUPixels", "ROVImageGetCPUPixels"},
        {"GetBounds", "ROVImageGetBounds"},
        {"GetBufferSize", "ROVImageGetBufferSize"},
        {"InitBuffer", "ROVImageInitBuffer"},
        {"GetChromaKey", "ROVImageGetChromaKey"},
        {"GetMatteColor", "ROVImageGetMatteColor"},
        {"GetBitsPerPixel", "ROVImageGetBitsPerPixelV2"},
        {"GetByteWidth", "ROVImageGetByteWidth"},
        {"GetBaseColorSpace", "ROVImageGetBaseColorSpaceV3"},
        {"GetDecode", "ROVImageGetDecode"},
        {"GetOPI", "ROVImageGetOPI"},
        {"GetEncoding", "ROVImageGetEncoding"},
        {"IsVirtual", "ROVImageIsVirtual"},
        {"AnalyzeImage", "ROVImageAnalyzeImage"},
        {"IsSmoothPressel", "ROVImageIsSmoothPressel"},
        {"UsesLessThan256Colors", "ROVImageUsesLessThan256Colors"},
        {"ColorizeAlphaGrayImage", "ROVImageColorizeAlphaGrayImage"},
        {"GetVirtualImage", "ROVImageGetVirtualImage"},
        {"GetExistingCompressionParams", "ROVImageGetExistingCompressionParams"},
        {"GetExistingCompressionStream", "ROVImageGetExistingCompressionStream"},
        {"InstantiateImage", "ROVImageInstantiateImageV3"},
        {"Resample", "ROVImageResampleV3"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 27);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVVirtualImageTileRows {
    static constexpr const char* kName = "ROVVirtualImageTileInterface";
    enum Slot : int { GetProducer, GetBuffer, GetBounds, GetByteWidth };
    static constexpr KIVProcRow kRows[] = {
        {"GetProducer", "ROVVirtualImageGetProducerProc"},
        {"GetBuffer", "ROVVirtualImageTileGetBuffer"},
        {"GetBounds", "ROVVirtualImageTileGetBounds"},
        {"GetByteWidth", "ROVVirtualImageTileGetByteWidth"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 4);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVVirtualImageIteratorRows {
    static constexpr const char* kName = "ROVVirtualImageIteratorInterface";
    enum Slot : int { GetTile, GetTileImage };
    static constexpr KIVProcRow kRows[] = {
        {"GetTile", "ROVVirtualImageIteratorContainerGetTile"},
        {"GetTileImage", "ROVVirtualImageIteratorContainerGetTileImage"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 2);
};

struct ROVOPIRows {
    static constexpr const char* kName = "ROVOPIInterface";
    enum Slot : int {
        GetFileName,
        GetImageID,
        GetBeginDataCmt,
        GetEndDataCmt,
        GetCropRect,
        GetImageBounds,
        GetTiffASCIIField,
        GetImageWidth,
        GetImageHeight,
        GetProxy,
        GetOmitImage,
        GetPageNumber,
        GetImageTint,
        GetDataType,
        AppendTiffASCIIField,
        SetBeginDataCmt,
        SetEndDataCmt
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetFileName", "ROVOPIGetFileName"},
        {"GetImageID", "ROVOPIGetImageID"},
        {"GetBeginDataCmt", "ROVOPIGetBeginDataCmt"},
        {"GetEndDataCmt", "ROVOPIGetEndDataCmt"},
        {"GetCropRect", "ROVOPIGetCropRect"},
        {"GetImageBounds", "ROVOPIGetImageBounds"},
        {"GetTiffASCIIField", "ROVOPIGetTiffASCIIField"},
        {"GetImageWidth", "ROVOPIGetImageWidth"},
        {"GetImageHeight", "ROVOPIGetImageHeight"},
        {"GetProxy", "ROVOPIGetProxy"},
        {"GetOmitImage", "ROVOPIGetOmitImage"},
        {"GetPageNumber", "ROVOPIGetPageNumber"},
        {"GetImageTint", "ROVOPIGetImageTint"},
        {"GetDataType", "ROVOPIGetDataType"},
        {"AppendTiffASCIIField", "ROVOPIAppendTiffASCIIField"},
        {"SetBeginDataCmt", "ROVOPISetBeginDataCmt"},
        {"SetEndDataCmt", "ROVOPISetEndDataCmt"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 17);
};

}  // namespace kivclient
