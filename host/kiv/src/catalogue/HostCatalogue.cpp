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
#include "core/StreamLists.h"
#include "core/ZUDLists.h"

namespace kivhost {

const CatalogueInterface kHostCatalogue[] = {
    listedInterface<KIVStreamFactoryList>("KIVStreamFactoryInterface"),
    listedInterface<KIVDataStoreList>("KIVDataStoreInterface"),
    listedInterface<KIVSizedDataStoreList>("KIVSizedDataStoreInterface"),
    listedInterface<KIVDataBlockStreamList>("KIVDataBlockStreamInterface"),
    listedInterface<KIVSimpleStreamList>("KIVSimpleStreamInterface"),
    listedInterface<KIVRewindableStreamList>("KIVRewindableStreamInterface"),
    listedInterface<KIVPositionableStreamList>("KIVPositionableStreamInterface"),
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
    {"FZBaseInterface", "FZBase", nullptr, "^AddRef ^Release"},
    {"FZFontDictInterface", "FZFontDict", "FZ",
     "Type3FontInfoNewBBoxMatrix* Type3FontInfoNew* Type3FontInfoSetFontMatrix* "
     "Type3FontInfoSetFontBBox* Type3FontInfoAddGlyph* Type3FontInfoGetFontMatrix* "
     "Type3FontInfoGetNthGlyphInfo=FZType3FontInfoGetNthGlyphInfo SVGFontInfoNew* "
     "SVGFontInfoSetUnitsPerEm* SVGFontInfoAddGlyph* SVGFontInfoAddKern* CSSPreferencesNew* "
     "CSSPreferencesAddGenericFontFamily* CSSPreferencesAddLastDitchFont* CSSFontPropertiesNew* "
     "CSSFontPropertiesAddFontFamilyName* CSSFontPropertiesAddFontFamily* "
     "CSSFontPropertiesAddFontStyle* CSSFontPropertiesAddFontVariant* CSSFontPropertiesAddFontWeight* "
     "CSSFontPropertiesAddFontWeightNumber* CSSFontPropertiesAddFontStretch* "
     "CSSFontPropertiesAddFontSize* CSSFontPropertiesAddFontSizeInPoints* "
     "CSSFontPropertiesGetNumFontFamilyValues* CSSFontPropertiesGetNthFontFamilyValue* "
     "CSSFontPropertiesGetNumFontStyles* CSSFontPropertiesGetNthFontStyle* "
     "CSSFontPropertiesGetNumFontVariants* CSSFontPropertiesGetNthFontVariant* "
     "CSSFontPropertiesGetNumFontWeightNumbers* CSSFontPropertiesGetNthFontWeightNumber* "
     "CSSFontPropertiesGetNumFontStretchValues* CSSFontPropertiesGetNthFontStretchValue* "
     "CSSFontDescriptionNew* CSSFontDescriptionAdd* CSSFontDescriptionSetHasSourceURL* "
     "CSSFontDescriptionAddSourceLocal* CSSFontDescriptionAddFont* CSSFontDescriptionsNew* "
     "CSSFontDescriptionsAdd* CSSFontDescriptionsGetNumFontDescriptions* "
     "CSSFontDescriptionsGetNthFontDescription=CSSFontDescriptionsGetNthFontDescriptionProc "
     "FallbackFontSetNewCSS_* FallbackFontSetGetNextFontPartition_* FallbackFontSetNewCSS* "
     "FallbackFontSetGetNextFontPartition* FallbackFontSetFindFont* ComponentFontsNew* "
     "ComponentFontsAdd* FontValuesNew* FontValuesSetFontName* FontValuesSetWritingScript* "
     "FontValuesSetFontDesc* FontValuesSetWasEmbedded* FontValuesSetSubstituteData* "
     "FontValuesSetWinLOGFONT* FontValuesSetCSSFontProperties* NewFont=FZFontDictNewFontProcV2 "
     "NewFauxFont NewSyntheticFont NewCompositeFont NewType3Font NewSVGFont NewCopiedFont "
     "NewSubstituteFont=FZFontDictNewSubstituteFontProcV2 GetNumValidGlyphIDRanges "
     "GetNthValidGlyphIDRange StreamFont GetShadowFont GetFontStatus SetValue GetValue IsKeyDefined "
     "UndefineKey GetFontName GetFamilyName GetStyleName GetFullName GetWinMenuName "
     "GetPlatformMenuName GetBoldTogglePSName GetItalicTogglePSName GetFontTechnology GetFontType "
     "IsCFF IsSING HasOutlines WasEmbedded GetSubstituteData GetPermissions GetEmbeddingBitfield "
     "GetCopyrightString GetTrademarkString GetLicenseDescription GetLicenseInfoURL GetVersion "
     "GetVersionString GetFontID GetWritingScript GetNumCodePages GetNthCodePage GetROS GetNumGlyphs "
     "GetNotdefGlyphID GetNumGlyphNames GetNthGlyphName UsesStandardEncoding "
     "GetNthDefaultT1EncGlyphName GetNthPlatformT1EncGlyphName GetNumAvailablecmaps "
     "GetNthAvailablecmap GetCMapFromFONDName GetCharSetVariant GetUnitsPerEm GetHorizontalMetrics "
     "GetUnderlineInfo GetIdeoUnderlineInfo GetIdeoEmBBox GetICFBox GetFontBBox GetATCBaselineShift "
     "HasWidthsOnly HasPropRoman CJKHasPropHorizMetrics CJKHasPropVertMetrics GetWeightClass "
     "GetWidthClass GetAngleClass GetItalicAngle GetStyle GetCSSFontProperties GetType3FontInfo "
     "GetFontDesc GetSyntheticStyle GetNumATCComponents GetNthATCComponent GetNthATCMatrix "
     "GetNthATCEncoding GetATCRLBL GetATCCFMA BuildATCV GetATCVMajor GetATCVMinor GetNumATCVComponents "
     "GetNthATCVType GetNthATCVName GetNthATCVVersionString GetUnicodeCMapNameAsATCComponent "
     "GetNumDesignAxes GetNthDesignAxesName GetNumInstalledMMInstances GetInstalledMMInstanceDVs "
     "GetNthInstalledMMInstanceName GetDesignAxesLimits GetDefaultDesignVector IsOSFont GetWinLOGFONT "
     "GetNumPaths GetNthPath GetNumAvailableBitmapSizes GetAvailableBitmapSizes FZGlyphIDIsCFFGlyphID "
     "FZGlyphIDToCFFGlyphID CFFGlyphIDToFZGlyphID GetComponentIndexAndGlyphID GetATCGlyphID "
     "GetNumLanguageSystems GetNthLanguageSystem HasFeature GetNumFeatures GetNthFeature "
     "GetNumAlternates GetGlyphClassValues GetNumFeatureResults GetNthFeatureResult IsScriptPresent "
     "IsFeaturePresent EnumerateUVS StreamForPDF StreamOTForPDF StreamOptimizedTTForPDF StreamForSWF "
     "FontValuesSetFamilyName* FontValuesSetStyleName* FontValuesSetFullName*"},
    {"FZCMapInterface", "FZCMap", nullptr,
     "NewCMap NewCMapWithParent StreamCMap GetWritingDirection GetName GetROS"},
    {"FZEncodingInterface", "FZEncoding", nullptr,
     "NewFromPreDefEncoding NewFromFZCMap NewFromGlyphNames NewFromCodePage NewFromcmap "
     "NewEncodingInstance GetWhichPreDefined GetNthName UseGlyphNamesWithTrueType GetSFNTEncoding "
     "GetCMap UseCMapWithTrueType GetCodePage GetCharacterBoundaries ResolveGlyphNamesWithPostTable"},
    {"FZFontInstanceInterface", "FZFontInstance", nullptr,
     "NewFontInstance=FZFontInstanceNewFontInstanceProcV3 GetFont GetMatrix GetWritingDirection "
     "GetEncoding GetDesignVector GetGlyphID=FZFontInstanceGetGlyphIDProcV2 "
     "GetNumGlyphIDs=FZFontInstanceGetNumGlyphIDsProcV2 GetGlyphIDs=FZFontInstanceGetGlyphIDsProcV2 "
     "GetWidth GetWidths GetBBox GetBaselineDeltas ApplyFeatures=FZFontInstanceApplyFeaturesProcV2 "
     "ProcessFeatures GetRasterWarningInfo"},
    {"FZTranslatorInterface", "FZTranslator", nullptr,
     "NewTranslator GetEncoding GetFont TranslateEncoding TranslateGlyphID"},
    {"FZNewTextInterface", nullptr, nullptr,
     "NewText=FZNewTextProcV3 NewCPText=FZNewTextCPProcV2 NewFontInstText=FZNewTextFontInstanceProcV3 "
     "NewFontInstCPText=FZNewTextFontInstanceCPProcV2"},
    {"FZTextInterface", nullptr, nullptr,
     "GetFont=FZTextGetFont GetCharMatrix=FZTextGetCharMatrix GetGlyphs=FZTextGetGlyphsV2 "
     "GetEncoding=FZTextGetEncoding GetDesignVector=FZTextGetDesignVector "
     "GetWritingDirection=FZTextGetWritingDirection HasVertGlyphs=FZTextHasVertGlyphs "
     "GetFlags=FZTextGetFlags GetBoundingBox=FZTextGetBoundingBox "
     "GetQuickBoundingBox=FZTextGetQuickBoundingBox GetOrientedBBox=FZTextGetOrientedBBox "
     "HasSyntheticBold=FZTextHasSyntheticBold GetOutlines=FZTextGetOutlines "
     "DoPlatformShow=FZTextDoPlatformShow GetRasterWarningInfo=FZTextGetRasterWarningInfo "
     "GetNumGlyphs=FZTextGetNumGlyphs GetTextGlyphs=FZTextGetTextGlyphs "
     "ReleaseGlyphPointers=FZTextReleaseGlyphPointers GetROVSetupInfo=FZTextGetROVSetupInfo "
     "GetNumType3GlyphDescs=FZTextGetNumType3GlyphDescs "
     "GetNthType3GlyphDesc=FZTextGetNthType3GlyphDesc "
     "GetNthType3GlyphDescV2=FZTextGetNthType3GlyphDescV2"},
    {"FZNewTextListInterface", nullptr, nullptr,
     "NewTextList=FZNewTextListProc NewEmptyTextList=FZNewTextListEmptyProc"},
    {"FZTextListInterface", "FZTextList", nullptr,
     "AddText GetNumText GetNthText HasSyntheticBold=FZTextListHasSyntheticBold "
     "GetTextImage=FZTextListGetTextImageV2"},
    {"FZTextWithCTMListInterface", "FZTextWithCTMList", nullptr,
     "AddText=FZTextWithCTMListAddTextProcV2 GetNumText GetNthText"},
    {"FZPSEmitterInterface", "FZPSEmitter", nullptr,
     "DownloadPSDicts GetPDC DocSetup DocTrailer PageSetup PageTrailer "
     "DoCharPath=FZPSEmitterDoCharPathProcV2 EmitPS=FZPSEmitterEmitPSProcV2"},
    listedInterface<POSNumberList>("POSNumberInterface"),
    listedInterface<DIZUzovadList>("DIZUzovadInterface"),
    listedInterface<RAZOzedoList>("RAZOzedoInterface"),
    listedInterface<RIZAzodList>("RIZAzodInterface"),
    listedInterface<VOREdivirList>("VOREdivirInterface"),
    // Bound by the export plug-in only.
    {"KIVProgressInterface", "KIVProgress", nullptr,
     "^NewNullProgress ^NewClientProgress ^AddRef ^Release ^Update"},
    {"ROVNewColorProfileInterface", nullptr, nullptr,
     "NewRGBProfile=ROVNewColorProfileRGBProcV7 NewGrayProfile=ROVNewColorProfileGrayProcV7 NewCMYKProfile=ROVNewColorProfileCMYKProcV7 NewLabProfile=ROVNewColorProfileLabProcV7 NewICCProfileFromData=ROVNewColorProfileICCProfileFromDataProcV7 NewICCProfileV2=ROVNewColorProfileICCProfileProcV7 NewProfileSequence=ROVNewColorProfileProfileSequenceProcV2 NewProfileSequenceTransform=ROVNewColorProfileProfileSequenceTransformProc"},
    {"ROVColorProfileInterface", "ROVColorProfile", nullptr,
     "GetColorSpaceFamily=ROVColorProfileGetFamilyProc GetNumComponents GetIntent=ROVColorProfileGetIntentProcV2 GetCalData GetICCProfileData GetWURRange GetBPC GetSequenceLength GetNextProfile GetLastProfile GetFirstProfileFamily GetFirstProfileNumComps GetICCProfile=ROVColorProfileGetICCProfileProcV2 GetUniqueID=ROVColorProfileGetUniqueID AppendTransformBundle=ROVColorProfileAppendTransformBundle GetNumTransformBundles=ROVColorProfileGetNumTransformBundles GetTransformBundle=ROVColorProfileGetTransformBundle"},
    {"ROVFlatteningPortInterface", "ROVFlatteningPort", nullptr,
     "NewFlatPort=ROVFlatteningPortNewPortProc GetCompositeColorSpace ^IsFlatteningPort ShowPageB=ROVFlatteningPortShowPageBProcV2 DefineSpotColorPlate GetSettings"},
    {"ROVNewGStatePortInterface", nullptr, nullptr,
     "NewPort=ROVNewGStatePortProc"},
    {"ROVNewEPSClientInterface", nullptr, nullptr,
     "^NewEPSClient=ROVNewEPSClientProcV4"},
    {"ROVEPSContainerInterface", nullptr, nullptr,
     "GetType=ROVEPSContainerGetType PlayArtwork=ROVEPSContainerPlayArtworkV2 GetInjectionType=ROVEPSContainerGetInjectionType GetEPSResourceServer=ROVEPSContainerGetEPSResourceServer GetOPI=ROVEPSContainerGetOPI GetFontPSStream=ROVEPSContainerGetFontPSStream InjectEPSContent=ROVEPSContainerInjectEPSContent PlayEPS=ROVEPSContainerPlayEPSV2"},
    {"GPLineUtilsInterface", "GPLineUtils", nullptr,
     "GetPipelineMgr ResampleImage CreateProfileSwapPipe CreateGrayToKSegment CreateProcessConvSegment CreateTagUntagSegment CreateDPOESegment CreateSimOPSegment CreateAlphaStripSegment CreateStripOverprintSegment CreateColorConvCacheMUXSegment CreateMUXTerminatorSegment CreateEPSOnlyProcessingSegment CreateSpotNormalizeSegment CreateEPSDecoderSegment CreatePatternDecoderSegment CreatePatternDecoderSegment2=GPLineUtilsCreatePatternDecoderSegmentProc2 CreatePatternCollectorSegment CreateMTSegment CreateInkManageSegment CreateImageDownsampleSegment CreateDecodeNormalizeSegment CreateForceOPMToZeroForCalCMYKSegment CreateType3FontUnrollSegment"},
    {"GPLineSegmentInterface", nullptr, nullptr,
     "Clone=GPLineSegmentClone SetNextSegment=GPLineSegmentSetNextSegment OverridesMethod=GPLineSegmentOverridesMethod GetNextSegmentForMethod=GPLineSegmentGetNextSegmentForMethod Initialize=GPLineSegmentInitialize GetOverPrint=GPLineSegmentGetOverPrint GetColorServer=GPLineSegmentGetColorServer GetAlphaServer=GPLineSegmentGetAlphaServer"},
    // The colour engine answers as an engine that manages no colour: every row
    // a value, 0 unless a service answers it.
    {"WURInterface2", nullptr, nullptr,
     "^DefaultCallbacks=WUR_DefaultCallbacksProc2 ^Initialize=WUR_InitializeProc2 ^Terminate=WUR_TerminateProc2 ^GetOption=WUR_GetOptionProc2 ^SetOption=WUR_SetOptionProc2 ^PurgeCaches=WUR_PurgeCachesProc2 ^BuildDatabase=WUR_BuildDatabaseProc2 ^MakeProfileList=WUR_MakeProfileListProc2 ^ReferenceProfileList=WUR_ReferenceProfileListProc2 ^UnReferenceProfileList=WUR_UnReferenceProfileListProc2 ^ProfileListCount=WUR_ProfileListCountProc2 ^ProfileListItemDescription=WUR_ProfileListItemDescriptionProc2 ^ProfileListItemCode=WUR_ProfileListItemCodeProc2 ^ProfileFromDescription=WUR_ProfileFromDescriptionProc2 ^ProfileFromCode=WUR_ProfileFromCodeProc2 ^OutputToInputCode=WUR_OutputToInputCodeProc2 ^EngineCount=WUR_EngineCountProc2 ^EngineInfo=WUR_EngineInfoProc2 ^SetEngine=WUR_SetEngineProc2 ^ProfilesMatch=WUR_ProfilesMatchProc2 ^QueryProfile=WUR_QueryProfileProc2 ^MonitorProfile=WUR_MonitorProfileProc2 ^MainMonitorProfile=WUR_MainMonitorProfileProc2 ^MakeBufferProfile=WUR_MakeBufferProfileProc2 ^MakeRAMProfile=WUR_MakeRAMProfileProc2 ^MakeROMProfile=WUR_MakeROMProfileProc2 ^ReferenceProfile=WUR_ReferenceProfileProc2 ^UnReferenceProfile=WUR_UnReferenceProfileProc2 ^ProfileSize=WUR_ProfileSizeProc2 ^ProfileData=WUR_ProfileDataProc2 ^ProfileInputCapable=WUR_ProfileInputCapableProc2 ^ProfileOutputCapable=WUR_ProfileOutputCapableProc2 ^ProfileColorSpace=WUR_ProfileColorSpaceProc2 ^ProfileIntent=WUR_ProfileIntentProc2 ^SetProfileIntent=WUR_SetProfileIntentProc2 ^ProfileDescription=WUR_ProfileDescriptionProc2 ^ProfilesEqual=WUR_ProfilesEqualProc2 ^ProfileFileName=WUR_ProfileFileNameProc2 ^ProfileCopyright=WUR_ProfileCopyrightProc2 ^ProfileHeader=WUR_ProfileHeaderProc2 ^ProfileTagInfo=WUR_ProfileTagInfoProc2 ^ProfileCopyData=WUR_ProfileCopyDataProc2 ^SetProfileTag=WUR_SetProfileTagProc2 ^MakeString=WUR_MakeStringProc2 ^ReferenceString=WUR_ReferenceStringProc2 ^UnReferenceString=WUR_UnReferenceStringProc2 ^StringASCII=WUR_StringASCIIProc2 ^StringUnicode=WUR_StringUnicodeProc2 ^MakeColorTransform=WUR_MakeColorTransformProc2 ^MakeGamutTest=WUR_MakeGamutTestProc2 ^ReferenceTransform=WUR_ReferenceTransformProc2 ^UnReferenceTransform=WUR_UnReferenceTransformProc2 ^LoadTransform=WUR_LoadTransformProc2 ^UnloadTransform=WUR_UnloadTransformProc2 ^TransformColorSpaces=WUR_TransformColorSpacesProc2 ^TransformComponents=WUR_TransformComponentsProc2 ^ApplyTransform=WUR_ApplyTransformProc2 ^ApplyGeneral=WUR_ApplyGeneralProc2 ^ConcatTransforms=WUR_ConcatTransformsProc2 ^MergeTransforms=WUR_MergeTransformsProc2 ^OptimizeTransform=WUR_OptimizeTransformProc2 ^MakeCompressXYZ=WUR_MakeCompressXYZProc2 ^MakeExtractChannel=WUR_MakeExtractChannelProc2 ^MakeSubsetChannels=WUR_MakeSubsetChannelsProc2 ^MakeSpotMixerXYZ=WUR_MakeSpotMixerXYZProc2 ^MakeAlphaMixerXYZ=WUR_MakeAlphaMixerXYZProc2 ^MakeCheckerMixerXYZ=WUR_MakeCheckerMixerXYZProc2 ^MakeNOPTransform=WUR_MakeNOPTransformProc2 ^MakeTableTransform=WUR_MakeTableTransformProc2 ^MakeHDRTransform=WUR_MakeHDRTransformProc2 ^MakeCalRGB=WUR_MakeCalRGBProc2 ^ExtractCalRGB=WUR_ExtractCalRGBProc2 ^MakeSimpleRGB=WUR_MakeSimpleRGBProc2 ^ExtractSimpleRGB=WUR_ExtractSimpleRGBProc2 ^MakeCalGray=WUR_MakeCalGrayProc2 ^ExtractCalGray=WUR_ExtractCalGrayProc2 ^MakeCalBlack=WUR_MakeCalBlackProc2 ^ExtractCalBlack=WUR_ExtractCalBlackProc2 ^MakeCalLab=WUR_MakeCalLabProc2 ^ExtractCalLab=WUR_ExtractCalLabProc2 ^MakeCalCMYK=WUR_MakeCalCMYKProc2 ^MakeCallbackCMYK=WUR_MakeCallbackCMYKProc2 ^MakeCalCSA=WUR_MakeCalCSAProc2 ^ExtractCSA=WUR_ExtractCSAProc2 ^ExtractCRD=WUR_ExtractCRDProc2 ^MakeSettings=WUR_MakeSettingsProc2 ^ReferenceSettings=WUR_ReferenceSettingsProc2 ^UnReferenceSettings=WUR_UnReferenceSettingsProc2 ^GetSettingsProfile=WUR_GetSettingsProfileProc2 ^SetSettingsProfile=WUR_SetSettingsProfileProc2 ^GetSettingsString=WUR_GetSettingsStringProc2 ^SetSettingsString=WUR_SetSettingsStringProc2 ^GetSettingsUnsigned32=WUR_GetSettingsUnsigned32Proc2 ^SetSettingsUnsigned32=WUR_SetSettingsUnsigned32Proc2 ^LoadSettings=WUR_LoadSettingsProc2 ^SaveSettings=WUR_SaveSettingsProc2 ^MakePresetList=WUR_MakePresetListProc2 ^ReferencePresetList=WUR_ReferencePresetListProc2 ^UnReferencePresetList=WUR_UnReferencePresetListProc2 ^PresetListCount=WUR_PresetListCountProc2 ^PresetListItemFile=WUR_PresetListItemFileProc2 ^PresetFileToName=WUR_PresetFileToNameProc2 ^PresetDirectory=WUR_PresetDirectoryProc2 ^GetWURGlobals=WUR_GetWURGlobalsProc2 ^MakeNullWhiteXYZ=WUR_MakeNullWhiteXYZProc2 ^MakeTintMixerXYZ=WUR_MakeTintMixerXYZProc2 ^ProfilesEquivalent=WUR_ProfilesEquivalentProc2 ^SetProfileHeader=WUR_SetProfileHeaderProc2 ^StringLocalized=WUR_StringLocalizedProc2 ^FindDirectory=WUR_FindDirectoryProc2 ^QueryTransform=WUR_QueryTransformProc2 ^ProfileID=WUR_ProfileIDProc2 ^ProfileFromID=WUR_ProfileFromIDProc2 ^RestrictJPEG2000=WUR_RestrictJPEG2000Proc2 ^RestrictV2Profile=WUR_RestrictV2ProfileProc2 ^ProfileFromJPXLabParams=WUR_ProfileFromJPXLabParamsProc2 ^MakeDPX=WUR_MakeDPXProc2 ^ProfileColorants=WUR_ProfileColorantsProc2 ^RegisterApplication=WUR_RegisterApplicationProc ^UnRegisterApplication=WUR_UnRegisterApplicationProc ^GetCentralConfigState=WUR_GetCentralConfigStateProc ^SetColorWorkflow=WUR_SetColorWorkflowProc ^GetColorWorkflow=WUR_GetColorWorkflowProc ^ApplicationCount=WUR_ApplicationCountProc ^GetApplications=WUR_GetApplicationsProc ^MakeCDMP=WUR_MakeCDMPProc2 ^ProfileOverRange=WUR_ProfileOverRangeProc2 ^MakeLinearRGB=WUR_MakeLinearRGBProc2 ^MakePrinterProfileList=WUR_MakePrinterProfileListProc ^ExtractGamma=WUR_ExtractGammaProc2"},
};

const int kHostCatalogueSize = static_cast<int>(std::size(kHostCatalogue));

}  // namespace kivhost
