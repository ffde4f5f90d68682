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
    {"ROVNewPaintInterface", nullptr, nullptr,
     "NewConstantServer=ROVNewConstantServerProcV3 "
     "NewAxialShadingServer=ROVNewAxialShadingServerProcV3 "
     "NewRadialShadingServer=ROVNewRadialShadingServerProcV3 "
     "NewFunctionShadingServer=ROVNewFunctionShadingServerProcV3 "
     "NewMeshShadingServer=ROVNewMeshShadingServerProcV4 "
     "NewLatticeShadingServer=ROVNewLatticeShadingServerProcV4 "
     "NewPatternServer=ROVNewPatternServerProcV8 NewPatternGroupServer=ROVNewPatternGroupServerProcV2 "
     "NewSoftMaskServer=ROVNewSoftMaskServerProcV3 "
     "NewSoftMaskGroupServer=ROVNewSoftMaskGroupServerProc NewImageServer=ROVNewImageServerProcV4 "
     "NewGradientServer=ROVNewGradientServerProcV6 NewCompositeServer=ROVNewCompositeServerProcV4 "
     "NewCompositeServer2=ROVNewCompositeServer2Proc NewEPSServer=ROVNewEPSServerProcV4 "
     "NewEPSServer2=ROVNewEPSServer2ProcV3 NewEPSServer3=ROVNewEPSServer3Proc"},
    {"ROVPaintInterface", "ROVPaint", nullptr,
     "GetType GetFlags GetColorSpace=ROVPaintGetColorSpaceProcV2 GetBoundingBox Equal GetUniqueID "
     "GetConstantValues GetConstantColorValues GetConstantAlpha "
     "GetImageParameters=ROVPaintGetImageParametersV4Proc PatternHasGraphics "
     "GetPatternParameters=ROVPaintGetPatternParametersV4Proc "
     "GetPatternParameters2=ROVPaintGetPatternParameters2V2Proc "
     "GetAxialShadingParameters=ROVPaintGetAxialShadingParametersV2Proc "
     "GetRadialShadingParameters=ROVPaintGetRadialShadingParametersV2Proc "
     "GetFunctionShadingParameters=ROVPaintGetFunctionShadingParametersV2Proc "
     "GetTriangleShadingParameters=ROVPaintGetTriangleShadingParametersV3Proc "
     "GetLatticeShadingParameters=ROVPaintGetLatticeShadingParametersV3Proc GetEPSParameters2 "
     "GetEPSParameters=ROVPaintGetEPSParametersProcV3 GetEPSClient NumCompositePaintServers "
     "GetPaintServerFromComposite ConvertCompositeToProcess=ROVPaintConvertCompositeToProcessProcV7 "
     "EmitsNonBinaryColor EmitsNonBinaryAlpha Clone=ROVPaintCloneProcV2 "
     "CloneToNewCs=ROVPaintCloneToNewCsProcV4"},
    {"ROVNewDictionaryInterface", nullptr, nullptr, "NewDictionary=ROVNewDictionaryProc"},
    {"OXMConstDictionaryInterface", "OXMDictionary", nullptr, "Clone CopyEntries Get"},
    {"OXMDictionaryInterface", nullptr, nullptr, "Set=OXMDictionarySetProc"},
    {"ROVNewPathInterface", nullptr, nullptr,
     "NewPath=ROVNewPathNewPathV4 NewTextPath=ROVNewPathNewTextPathV4"},
    {"ROVPathInterface", "ROVPath", nullptr,
     "GetPathType GetPathPoints GetPathText GetPathBoolOp GetPathData GetBoundingBox "
     "GetStrokeWidthFunction Transform Compound Union Intersect Invert Subtract Xor "
     "Stroke=ROVPathStrokeProcV3 Optimize InPath=ROVPathInPathProcV2"},
    {"ROVSharedBezierPathInterface", "ROVSharedBezierPath", nullptr,
     "NewPath=ROVNewSharedBezierPathProc Realloc ReallocGlyphs Reset GetState"},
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
    {"ROVGStatePortInterface", "ROVGStatePort", "ROVPort",
     "^IsGStatePort GetMatrix GetKSMMatrix GetStrokeParams GetRenderIntent* GetOverPrintMode* "
     "GetUnderColorRemoval* GetBlackGeneration* GetGStateColorOptions* CurrentGStateLevel "
     "GetTransparencyGroupInfo GetAlpha GetBlendingMode GetOverPrint StrokePath SimplifyPath "
     "IteratePathSegs SetMatrix GetColorServer=ROVGStatePortGetColorServerProcV3 "
     "GetAlphaServer=ROVGStatePortGetAlphaServerProcV3 PSPassThrough=ROVGStatePortPSPassThroughProcV2 "
     "AddComment"},
    {"ROVNewRasterPortInterface", nullptr, nullptr,
     "^NewImagePort=ROVRasterPortNewImagePortV3Proc NewWindowPort=ROVRasterPortNewWindowPortV3Proc "
     "NewBitmapPort=ROVRasterPortNewBitmapPortV3Proc "
     "NewCompositePort=ROVRasterPortNewCompositePortV4Proc"},
    {"ROVRasterPortInterface", "ROVRasterPort", nullptr,
     "^IsRasterPort Erase SourceCopy SourceCopyPath InitClip "
     "SetDstProfile=ROVRasterPortSetDstProfileProcV3 GetImage=ROVRasterPortGetImageProcV4 "
     "GetImageData=ROVRasterPortGetImageDataProcV2 InFill InEOFill InStroke "
     "InShow=ROVRasterPortInShowProcV4 MapPoint InverseMapPoint CurrentClipShapeBounds FillDevicePath "
     "ClipDevicePath SourceCopyDevicePath CurrentClipDevicePath "
     "SetCursorProc=ROVRasterPortSetCursorProc SetHalftoneOrigin "
     "SetWinDCProc=ROVRasterPortSetWinDCProcV2 AttachCallbackData GetCallbackData SetPatternCache "
     "ClipClass ClipClassDev SetXORMode PlatformDevice=ROVRasterPortPlatformDeviceProcV2 "
     "PlatformBlit=ROVRasterPortPlatformBlitProcV2 PlatformBitmap=ROVRasterPortPlatformBitmapProcV2 "
     "DefineSpotColorPlate StartPainting EndPainting GetMarkedBounds"},
    {"ROVDisplayListPortInterface", "ROVDisplayListPort", nullptr,
     "NewPort=ROVDisplayListPortNewPortProcV7 ^IsDisplayListPort GetDisplayList "
     "PlayDisplayList=ROVDisplayListPortPlayDisplayListProcV3 AddComment GetOptions"},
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
