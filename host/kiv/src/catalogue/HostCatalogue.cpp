// Every row of every host interface the system binds. An interface whose
// SDK list is written takes its rows from the list (listedInterface); the
// others are typed here in the host's own notation: a row is its short name,
// whose full name is the interface's stem + short name + "Proc" ("*" marks
// rows of the second stem), or "short=full" where the full name breaks the
// rule. A leading "^" marks a row that answers a container, a number or
// nothing instead of an error. The services register the rows they implement
// over these; the rest answer "not implemented".
// The library's own error interfaces are not here: the library registers them.
#include "HostCatalogue.h"
#include "core/FZLists.h"
#include "core/PlugInLists.h"
#include "core/ROVPaintPathLists.h"
#include "core/ROVPortLists.h"
#include "core/ZUDLists.h"

namespace kivhost {

const CatalogueInterface kHostCatalogue[] = {
    {"KIVStreamFactoryInterface", "KIV", nullptr,
     "NewPositionableMemoryStream NewPositionableBufferStream NewPositionableFileStream "
     "NewClientSimpleStream NewClientRewindableStream NewClientPositionableStream"},
    {"KIVDataStoreInterface", nullptr, nullptr, "GetBlock=KIVDataStoreGetBlockProcV2"},
    {"KIVSizedDataStoreInterface", nullptr, nullptr, "GetSize=KIVSizedDataStoreGetSizeProc"},
    {"KIVDataBlockStreamInterface", "KIVDataBlockStream", nullptr, "GetNextBlock Rewind"},
    {"KIVSimpleStreamInterface", "KIVSimpleStream", nullptr, "Read Write"},
    {"KIVRewindableStreamInterface", "KIVRewindableStream", nullptr,
     "CreateIndependentlyRewindableStream Rewind"},
    {"KIVPositionableStreamInterface", "KIVPositionableStream", nullptr,
     "CreateIndependentlyPositionableStream Mark Seek"},
    {"ROVNewColorSpaceInterface", nullptr, nullptr,
     "NewBaseColorSpace=ROVNewColorSpaceBaseProcV5 NewUcrBgColorSpace=ROVNewColorSpaceUcrBgProcV3 "
     "NewCalColorSpace=ROVNewColorSpaceCalProcV5 "
     "NewSeparationColorSpace=ROVNewColorSpaceSeparationProcV5 "
     "NewSeparation2ColorSpace=ROVNewColorSpaceSeparation2ProcV5 "
     "NewSeparation3ColorSpace=ROVNewColorSpaceSeparation3ProcV4 "
     "NewDeviceNColorSpace=ROVNewColorSpaceDeviceNProcV5 "
     "NewNChannelColorSpace=ROVNewColorSpaceNChannelProcV2 "
     "NewIndexedColorSpace=ROVNewColorSpaceIndexedProcV5"},
    {"ROVColorSpaceInterface", "ROVColorSpace", nullptr,
     "GetFamily NumComponents NumColorComponents HasAlpha CloneAlpha GetBaseFamily "
     "GetProfile=ROVColorSpaceGetProfileProcV2 GetRange GetBaseCs=ROVColorSpaceGetBaseCsProcV2 "
     "GetUCR=ROVColorSpaceGetUCRProcV2 GetBG=ROVColorSpaceGetBGProcV2 GetOPM=ROVColorSpaceGetOPMProcV2 "
     "ConvertOneColor=ROVColorSpaceConvertOneColorV3 ConvertColors=ROVColorSpaceConvertColorsV4 "
     "ConvertLocColors=ROVColorSpaceConvertLocColors GetDontSwapProfile GetNoSameFamilyConversion "
     "GetIndexedTable GetIndexedNumEntries=ROVColorSpaceGetIndexedNumEntriesProcV2 "
     "GetIndexedNumComps=ROVColorSpaceGetIndexedNumCompsProcV2 GetIndexedEncoding GetAltColors "
     "GetInkSolidity GetSeparationIsSpotColor GetTintTransform=ROVColorSpaceGetTintTransformProcV2 "
     "GetDeviceNColorant GetCsList GetNChannelCsList GetNChannelDef NumProcessComponents "
     "NumSpotComponents HasFullSetOfProcessComponents WillBehaveAsNChannel "
     "GetUniqueID=ROVColorSpaceGetUniqueID ColorSpaceEqual FillColorTab GetSubSpaceChannels"},
    {"ROVFunctionInterface", "ROVFunction", nullptr,
     "GetType GetDimIn GetDimOut GetDomain GetRange GetSampledFunctionData GetInterpFunctionData "
     "GetStitchFunctionData GetPCFunctionData GetPolynomialFunctionData FunctionEqual "
     "ApplyFunction=ROVFunctionApplyFunctionProcV2"},
    {"ROVNewImageInterface", nullptr, nullptr,
     "NewAlloc=ROVNewImageAllocProcV5 NewImage=ROVNewImageProcV6 "
     "NewImageProducer=ROVNewImageProducerProcV2 NewDDB=ROVNewImageDDBProc"},
    {"ROVImageInterface", nullptr, nullptr,
     "GetColorSpace=ROVImageGetColorSpaceV3 GetSharedBuffer=ROVImageGetSharedBuffer "
     "PeekBaseAddr=ROVImagePeekBaseAddr IsGPUImage=ROVImageIsGPUImage IsLost=ROVImageIsLost "
     "GetCPUPixels=ROVImageGetCPUPixels GetBounds=ROVImageGetBounds "
     "GetBufferSize=ROVImageGetBufferSize InitBuffer=ROVImageInitBuffer "
     "GetChromaKey=ROVImageGetChromaKey GetMatteColor=ROVImageGetMatteColor "
     "GetBitsPerPixel=ROVImageGetBitsPerPixelV2 GetByteWidth=ROVImageGetByteWidth "
     "GetBaseColorSpace=ROVImageGetBaseColorSpaceV3 GetDecode=ROVImageGetDecode GetOPI=ROVImageGetOPI "
     "GetEncoding=ROVImageGetEncoding IsVirtual=ROVImageIsVirtual AnalyzeImage=ROVImageAnalyzeImage "
     "IsSmoothPressel=ROVImageIsSmoothPressel UsesLessThan256Colors=ROVImageUsesLessThan256Colors "
     "ColorizeAlphaGrayImage=ROVImageColorizeAlphaGrayImage GetVirtualImage=ROVImageGetVirtualImage "
     "GetExistingCompressionParams=ROVImageGetExistingCompressionParams "
     "GetExistingCompressionStream=ROVImageGetExistingCompressionStream "
     "InstantiateImage=ROVImageInstantiateImageV3 Resample=ROVImageResampleV3"},
    {"ROVVirtualImageTileInterface", nullptr, nullptr,
     "GetProducer=ROVVirtualImageGetProducerProc GetBuffer=ROVVirtualImageTileGetBuffer "
     "GetBounds=ROVVirtualImageTileGetBounds GetByteWidth=ROVVirtualImageTileGetByteWidth"},
    {"ROVVirtualImageIteratorInterface", nullptr, nullptr,
     "GetTile=ROVVirtualImageIteratorContainerGetTile "
     "GetTileImage=ROVVirtualImageIteratorContainerGetTileImage"},
    listedInterface<ROVNewPaintList>("ROVNewPaintInterface"),
    listedInterface<ROVPaintList>("ROVPaintInterface"),
    listedInterface<ROVNewDictionaryList>("ROVNewDictionaryInterface"),
    listedInterface<OXMConstDictionaryList>("OXMConstDictionaryInterface"),
    listedInterface<OXMDictionaryList>("OXMDictionaryInterface"),
    listedInterface<ROVNewPathList>("ROVNewPathInterface"),
    listedInterface<ROVPathList>("ROVPathInterface"),
    listedInterface<ROVSharedBezierPathList>("ROVSharedBezierPathInterface"),
    {"ROVPortInterface", "ROVPort", "OXMDictionary",
     "GetPortType GetKIVError SetKIVError PortOptions=ROVPortOptionsProcV3 SetLinearizationFunction "
     "IsSpotColorPlate IsSpotColorCs SetTextGridSize SetTransfer SetFlat SetSmoothness SetHalftone "
     "SetColorConvertOptions GetColorConvertOptions SetRenderIntent SetOverPrintMode "
     "SetUnderColorRemoval SetBlackGeneration NewPath MoveTo RMoveTo LineTo CurveTo CurveToV ClosePath "
     "Rect Clip=ROVPortClipProcV2 EOClip=ROVPortEOClipProcV2 ClipPath SetAlpha "
     "SetAlphaServer=ROVPortSetAlphaServerProcV4 RemoveAlphaServer "
     "StartTransparencyGroup=ROVPortStartTransparencyGroupProcV2 "
     "EndTransparencyGroup=ROVPortEndTransparencyGroupProcV2 SetOverPrint SetBlendingMode GSave "
     "GRestore Translate Scale Concat Rotate SetLineWidth SetLineDash SetLineCap SetLineJoin "
     "SetMiterLimit SetStrokeAdjust SetColorServer=ROVPortSetColorServerProcV4 Fill=ROVPortFillProcV2 "
     "EOFill=ROVPortEOFillProcV2 FillPath Stroke=ROVPortStrokeProcV2 StrokePath "
     "Image=ROVPortImageProcV2 Show=ROVPortShowProcV5 ShowNoList=ROVPortShowNoListProcV5 "
     "TextClip=ROVPortTextListClipProc TextClipNoList=ROVPortTextNoListClipProc "
     "ShadingFill=ROVPortShadingFillProcV2 Clone* CopyEntries* Get* Set* BeginGroup EndGroup"},
    listedInterface<ROVGStatePortList>("ROVGStatePortInterface"),
    listedInterface<ROVNewRasterPortList>("ROVNewRasterPortInterface"),
    listedInterface<ROVRasterPortList>("ROVRasterPortInterface"),
    listedInterface<ROVDisplayListPortList>("ROVDisplayListPortInterface"),
    {"ROVOPIInterface", nullptr, nullptr,
     "GetFileName=ROVOPIGetFileName GetImageID=ROVOPIGetImageID GetBeginDataCmt=ROVOPIGetBeginDataCmt "
     "GetEndDataCmt=ROVOPIGetEndDataCmt GetCropRect=ROVOPIGetCropRect "
     "GetImageBounds=ROVOPIGetImageBounds GetTiffASCIIField=ROVOPIGetTiffASCIIField "
     "GetImageWidth=ROVOPIGetImageWidth GetImageHeight=ROVOPIGetImageHeight GetProxy=ROVOPIGetProxy "
     "GetOmitImage=ROVOPIGetOmitImage GetPageNumber=ROVOPIGetPageNumber "
     "GetImageTint=ROVOPIGetImageTint GetDataType=ROVOPIGetDataType "
     "AppendTiffASCIIField=ROVOPIAppendTiffASCIIField SetBeginDataCmt=ROVOPISetBeginDataCmt "
     "SetEndDataCmt=ROVOPISetEndDataCmt"},
    listedInterface<FZBaseInterfaceList>("FZBaseInterface"),
    listedInterface<FZFontDictInterfaceList>("FZFontDictInterface"),
    listedInterface<FZCMapInterfaceList>("FZCMapInterface"),
    listedInterface<FZEncodingInterfaceList>("FZEncodingInterface"),
    listedInterface<FZFontInstanceInterfaceList>("FZFontInstanceInterface"),
    listedInterface<FZTranslatorInterfaceList>("FZTranslatorInterface"),
    listedInterface<FZNewTextInterfaceList>("FZNewTextInterface"),
    listedInterface<FZTextInterfaceList>("FZTextInterface"),
    listedInterface<FZNewTextListInterfaceList>("FZNewTextListInterface"),
    listedInterface<FZTextListInterfaceList>("FZTextListInterface"),
    listedInterface<FZTextWithCTMListInterfaceList>("FZTextWithCTMListInterface"),
    listedInterface<FZPSEmitterInterfaceList>("FZPSEmitterInterface"),
    listedInterface<POSNumberList>("POSNumberInterface"),
    listedInterface<DIZUzovadList>("DIZUzovadInterface"),
    listedInterface<RAZOzedoList>("RAZOzedoInterface"),
    listedInterface<RIZAzodList>("RIZAzodInterface"),
    listedInterface<VOREdivirList>("VOREdivirInterface"),
    // Bound by the export plug-in only.
    listedInterface<KIVProgressList>("KIVProgressInterface"),
    listedInterface<ROVNewColorProfileList>("ROVNewColorProfileInterface"),
    listedInterface<ROVColorProfileList>("ROVColorProfileInterface"),
    listedInterface<ROVFlatteningPortList>("ROVFlatteningPortInterface"),
    listedInterface<ROVNewGStatePortList>("ROVNewGStatePortInterface"),
    listedInterface<ROVNewEPSClientList>("ROVNewEPSClientInterface"),
    listedInterface<ROVEPSContainerList>("ROVEPSContainerInterface"),
    listedInterface<GPLineUtilsList>("GPLineUtilsInterface"),
    listedInterface<GPLineSegmentList>("GPLineSegmentInterface"),
    // The colour engine answers as an engine that manages no colour: every row
    // a value, 0 unless a service answers it.
    listedInterface<WURList>("WURInterface2"),
};

const int kHostCatalogueSize = static_cast<int>(std::size(kHostCatalogue));

}  // namespace kivhost
