// The font engine: fonts, encodings, character maps, font instances, translators, texts and text lists.
// Rows in binding order; each list ends with an empty row that the binding
// loops do not read.
#pragma once

#include "kivclient/ProcRows.h"

#include <iterator>

namespace kivclient {

struct FZBaseRows {
    static constexpr const char* kName = "FZBaseInterface";
    enum Slot : int { AddRef, Release };
    static constexpr KIVProcRow kRows[] = {
        {"AddRef", "FZBaseAddRefProc"},
        {"Release", "FZBaseReleaseProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 2);
};

struct FZFontDictRows {
    static constexpr const char* kName = "FZFontDictInterface";
    enum Slot : int {
        Type3FontInfoNewBBoxMatrix,
        Type3FontInfoNew,
        Type3FontInfoSetFontMatrix,
        Type3FontInfoSetFontBBox,
        Type3FontInfoAddGlyph,
        Type3FontInfoGetFontMatrix,
        Type3FontInfoGetNthGlyphInfo,
        SVGFontInfoNew,
        SVGFontInfoSetUnitsPerEm,
        SVGFontInfoAddGlyph,
        SVGFontInfoAddKern,
        CSSPreferencesNew,
        CSSPreferencesAddGenericFontFamily,
        CSSPreferencesAddLastDitchFont,
        CSSFontPropertiesNew,
        CSSFontPropertiesAddFontFamilyName,
        CSSFontPropertiesAddFontFamily,
        CSSFontPropertiesAddFontStyle,
        CSSFontPropertiesAddFontVariant,
        CSSFontPropertiesAddFontWeight,
        CSSFontPropertiesAddFontWeightNumber,
        CSSFontPropertiesAddFontStretch,
        CSSFontPropertiesAddFontSize,
        CSSFontPropertiesAddFontSizeInPoints,
        CSSFontPropertiesGetNumFontFamilyValues,
        CSSFontPropertiesGetNthFontFamilyValue,
        CSSFontPropertiesGetNumFontStyles,
        CSSFontPropertiesGetNthFontStyle,
        CSSFontPropertiesGetNumFontVariants,
        CSSFontPropertiesGetNthFontVariant,
        CSSFontPropertiesGetNumFontWeightNumbers,
        CSSFontPropertiesGetNthFontWeightNumber,
        CSSFontPropertiesGetNumFontStretchValues,
        CSSFontPropertiesGetNthFontStretchValue,
        CSSFontDescriptionNew,
        CSSFontDescriptionAdd,
        CSSFontDescriptionSetHasSourceURL,
        CSSFontDescriptionAddSourceLocal,
        CSSFontDescriptionAddFont,
        CSSFontDescriptionsNew,
        CSSFontDescriptionsAdd,
        CSSFontDescriptionsGetNumFontDescriptions,
        CSSFontDescriptionsGetNthFontDescription,
        FallbackFontSetNewCSS_,
        FallbackFontSetGetNextFontPartition_,
        FallbackFontSetNewCSS,
        FallbackFontSetGetNextFontPartition,
        FallbackFontSetFindFont,
        ComponentFontsNew,
        ComponentFontsAdd,
        FontValuesNew,
        FontValuesSetFontName,
        FontValuesSetWritingScript,
        FontValuesSetFontDesc,
        FontValuesSetWasEmbedded,
        FontValuesSetSubstituteData,
        FontValuesSetWinLOGFONT,
        FontValuesSetCSSFontProperties,
        NewFont,
        NewFauxFont,
        NewSyntheticFont,
        NewCompositeFont,
        NewType3Font,
        NewSVGFont,
        NewCopiedFont,
        NewSubstituteFont,
        GetNumValidGlyphIDRanges,
        GetNthValidGlyphIDRange,
        StreamFont,
        GetShadowFont,
        GetFontStatus,
        SetValue,
        GetValue,
        IsKeyDefined,
        UndefineKey,
        GetFontName,
        GetFamilyName,
        GetStyleName,
        GetFullName,
        GetWinMenuName,
        GetPlatformMenuName,
        GetBoldTogglePSName,
        GetItalicTogglePSName,
        GetFontTechnology,
        GetFontType,
        IsCFF,
        IsSING,
        HasOutlines,
        WasEmbedded,
        GetSubstituteData,
        GetPermissions,
        GetEmbeddingBitfield,
        GetCopyrightString,
        GetTrademarkString,
        GetLicenseDescription,
        GetLicenseInfoURL,
        GetVersion,
        GetVersionString,
        GetFontID,
        GetWritingScript,
        GetNumCodePages,
        GetNthCodePage,
        GetROS,
        GetNumGlyphs,
        GetNotdefGlyphID,
        GetNumGlyphNames,
        GetNthGlyphName,
        UsesStandardEncoding,
        GetNthDefaultT1EncGlyphName,
        GetNthPlatformT1EncGlyphName,
        GetNumAvailablecmaps,
        GetNthAvailablecmap,
        GetCMapFromFONDName,
        GetCharSetVariant,
        GetUnitsPerEm,
        GetHorizontalMetrics,
        GetUnderlineInfo,
        GetIdeoUnderlineInfo,
        GetIdeoEmBBox,
        GetICFBox,
        GetFontBBox,
        GetATCBaselineShift,
        HasWidthsOnly,
        HasPropRoman,
        CJKHasPropHorizMetrics,
        CJKHasPropVertMetrics,
        GetWeightClass,
        GetWidthClass,
        GetAngleClass,
        GetItalicAngle,
        GetStyle,
        GetCSSFontProperties,
        GetType3FontInfo,
        GetFontDesc,
        GetSyntheticStyle,
        GetNumATCComponents,
        GetNthATCComponent,
        GetNthATCMatrix,
        GetNthATCEncoding,
        GetATCRLBL,
        GetATCCFMA,
        BuildATCV,
        GetATCVMajor,
        GetATCVMinor,
        GetNumATCVComponents,
        GetNthATCVType,
        GetNthATCVName,
        GetNthATCVVersionString,
        GetUnicodeCMapNameAsATCComponent,
        GetNumDesignAxes,
        GetNthDesignAxesName,
        GetNumInstalledMMInstances,
        GetInstalledMMInstanceDVs,
        GetNthInstalledMMInstanceName,
        GetDesignAxesLimits,
        GetDefaultDesignVector,
        IsOSFont,
        GetWinLOGFONT,
        GetNumPaths,
        GetNthPath,
        GetNumAvailableBitmapSizes,
        GetAvailableBitmapSizes,
        FZGlyphIDIsCFFGlyphID,
        FZGlyphIDToCFFGlyphID,
        CFFGlyphIDToFZGlyphID,
        GetComponentIndexAndGlyphID,
        GetATCGlyphID,
        GetNumLanguageSystems,
        GetNthLanguageSystem,
        HasFeature,
        GetNumFeatures,
        GetNthFeature,
        GetNumAlternates,
        GetGlyphClassValues,
        GetNumFeatureResults,
        GetNthFeatureResult,
        IsScriptPresent,
        IsFeaturePresent,
        EnumerateUVS,
        StreamForPDF,
        StreamOTForPDF,
        StreamOptimizedTTForPDF,
        StreamForSWF,
        FontValuesSetFamilyName,
        FontValuesSetStyleName,
        FontValuesSetFullName
    };
    static constexpr KIVProcRow kRows[] = {
        {"Type3FontInfoNewBBoxMatrix", "FZType3FontInfoNewBBoxMatrixProc"},
        {"Type3FontInfoNew", "FZType3FontInfoNewProc"},
        {"Type3FontInfoSetFontMatrix", "FZType3FontInfoSetFontMatrixProc"},
        {"Type3FontInfoSetFontBBox", "FZType3FontInfoSetFontBBoxProc"},
        {"Type3FontInfoAddGlyph", "FZType3FontInfoAddGlyphProc"},
        {"Type3FontInfoGetFontMatrix", "FZType3FontInfoGetFontMatrixProc"},
        {"Type3FontInfoGetNthGlyphInfo", "FZType3FontInfoGetNthGlyphInfo"},
        {"SVGFontInfoNew", "FZSVGFontInfoNewProc"},
        {"SVGFontInfoSetUnitsPerEm", "FZSVGFontInfoSetUnitsPerEmProc"},
        {"SVGFontInfoAddGlyph", "FZSVGFontInfoAddGlyphProc"},
        {"SVGFontInfoAddKern", "FZSVGFontInfoAddKernProc"},
        {"CSSPreferencesNew", "FZCSSPreferencesNewProc"},
        {"CSSPreferencesAddGenericFontFamily", "FZCSSPreferencesAddGenericFontFamilyProc"},
        {"CSSPreferencesAddLastDitchFont", "FZCSSPreferencesAddLastDitchFontProc"},
        {"CSSFontPropertiesNew", "FZCSSFontPropertiesNewProc"},
        {"CSSFontPropertiesAddFontFamilyName", "FZCSSFontPropertiesAddFontFamilyNameProc"},
        {"CSSFontPropertiesAddFontFamily", "FZCSSFontPropertiesAddFontFamilyProc"},
        {"CSSFontPropertiesAddFontStyle", "FZCSSFontPropertiesAddFontStyleProc"},
        {"CSSFontPropertiesAddFontVariant", "FZCSSFontPropertiesAddFontVariantProc"},
        {"CSSFontPropertiesAddFontWeight", "FZCSSFontPropertiesAddFontWeightProc"},
        {"CSSFontPropertiesAddFontWeightNumber", "FZCSSFontPropertiesAddFontWeightNumberProc"},
        {"CSSFontPropertiesAddFontStretch", "FZCSSFontPropertiesAddFontStretchProc"},
        {"CSSFontPropertiesAddFontSize", "FZCSSFontPropertiesAddFontSizeProc"},
        {"CSSFontPropertiesAddFontSizeInPoints", "FZCSSFontPropertiesAddFontSizeInPointsProc"},
        {"CSSFontPropertiesGetNumFontFamilyValues", "FZCSSFontPropertiesGetNumFontFamilyValuesProc"},
        {"CSSFontPropertiesGetNthFontFamilyValue", "FZCSSFontPropertiesGetNthFontFamilyValueProc"},
        {"CSSFontPropertiesGetNumFontStyles", "FZCSSFontPropertiesGetNumFontStylesProc"},
        {"CSSFontPropertiesGetNthFontStyle", "FZCSSFontPropertiesGetNthFontStyleProc"},
        {"CSSFontPropertiesGetNumFontVariants", "FZCSSFontPropertiesGetNumFontVariantsProc"},
        {"CSSFontPropertiesGetNthFontVariant", "FZCSSFontPropertiesGetNthFontVariantProc"},
        {"CSSFontPropertiesGetNumFontWeightNumbers", "FZCSSFontPropertiesGetNumFontWeightNumbersProc"},
        {"CSSFontPropertiesGetNthFontWeightNumber", "FZCSSFontPropertiesGetNthFontWeightNumberProc"},
        {"CSSFontPropertiesGetNumFontStretchValues", "FZCSSFontPropertiesGetNumFontStretchValuesProc"},
        {"CSSFontPropertiesGetNthFontStretchValue", "FZCSSFontPropertiesGetNthFontStretchValueProc"},
        {"CSSFontDescriptionNew", "FZCSSFontDescriptionNewProc"},
        {"CSSFontDescriptionAdd", "FZCSSFontDescriptionAddProc"},
        {"CSSFontDescriptionSetHasSourceURL", "FZCSSFontDescriptionSetHasSourceURLProc"},
        {"CSSFontDescriptionAddSourceLocal", "FZCSSFontDescriptionAddSourceLocalProc"},
        {"CSSFontDescriptionAddFont", "FZCSSFontDescriptionAddFontProc"},
        {"CSSFontDescriptionsNew", "FZCSSFontDescriptionsNewProc"},
        {"CSSFontDescriptionsAdd", "FZCSSFontDescriptionsAddProc"},
        {"CSSFontDescriptionsGetNumFontDescriptions", "FZCSSFontDescriptionsGetNumFontDescriptionsProc"},
        {"CSSFontDescriptionsGetNthFontDescription", "CSSFontDescriptionsGetNthFontDescriptionProc"},
        {"FallbackFontSetNewCSS_", "FZFallbackFontSetNewCSS_Proc"},
        {"FallbackFontSetGetNextFontPartition_", "FZFallbackFontSetGetNextFontPartition_Proc"},
        {"FallbackFontSetNewCSS", "FZFallbackFontSetNewCSSProc"},
        {"FallbackFontSetGetNextFontPartition", "FZFallbackFontSetGetNextFontPartitionProc"},
        {"FallbackFontSetFindFont", "FZFallbackFontSetFindFontProc"},
        {"ComponentFontsNew", "FZComponentFontsNewProc"},
        {"ComponentFontsAdd", "FZComponentFontsAddProc"},
        {"FontValuesNew", "FZFontValuesNewProc"},
        {"FontValuesSetFontName", "FZFontValuesSetFontNameProc"},
        {"FontValuesSetWritingScript", "FZFontValuesSetWritingScriptProc"},
        {"FontValuesSetFontDesc", "FZFontValuesSetFontDescProc"},
        {"FontValuesSetWasEmbedded", "FZFontValuesSetWasEmbeddedProc"},
        {"FontValuesSetSubstituteData", "FZFontValuesSetSubstituteDataProc"},
        {"FontValuesSetWinLOGFONT", "FZFontValuesSetWinLOGFONTProc"},
        {"FontValuesSetCSSFontProperties", "FZFontValuesSetCSSFontPropertiesProc"},
        {"NewFont", "FZFontDictNewFontProcV2"},
        {"NewFauxFont", "FZFontDictNewFauxFontProc"},
        {"NewSyntheticFont", "FZFontDictNewSyntheticFontProc"},
        {"NewCompositeFont", "FZFontDictNewCompositeFontProc"},
        {"NewType3Font", "FZFontDictNewType3FontProc"},
        {"NewSVGFont", "FZFontDictNewSVGFontProc"},
        {"NewCopiedFont", "FZFontDictNewCopiedFontProc"},
        {"NewSubstituteFont", "FZFontDictNewSubstituteFontProcV2"},
        {"GetNumValidGlyphIDRanges", "FZFontDictGetNumValidGlyphIDRangesProc"},
        {"GetNthValidGlyphIDRange", "FZFontDictGetNthValidGlyphIDRangeProc"},
        {"StreamFont", "FZFontDictStreamFontProc"},
        {"GetShadowFont", "FZFontDictGetShadowFontProc"},
        {"GetFontStatus", "FZFontDictGetFontStatusProc"},
        {"SetValue", "FZFontDictSetValueProc"},
        {"GetValue", "FZFontDictGetValueProc"},
        {"IsKeyDefined", "FZFontDictIsKeyDefinedProc"},
        {"UndefineKey", "FZFontDictUndefineKeyProc"},
        {"GetFontName", "FZFontDictGetFontNameProc"},
        {"GetFamilyName", "FZFontDictGetFamilyNameProc"},
        {"GetStyleName", "FZFontDictGetStyleNameProc"},
        {"GetFullName", "FZFontDictGetFullNameProc"},
        {"GetWinMenuName", "FZFontDictGetWinMenuNameProc"},
        {"GetPlatformMenuName", "FZFontDictGetPlatformMenuNameProc"},
        {"GetBoldTogglePSName", "FZFontDictGetBoldTogglePSNameProc"},
        {"GetItalicTogglePSName", "FZFontDictGetItalicTogglePSNameProc"},
        {"GetFontTechnology", "FZFontDictGetFontTechnologyProc"},
        {"GetFontType", "FZFontDictGetFontTypeProc"},
        {"IsCFF", "FZFontDictIsCFFProc"},
        {"IsSING", "FZFontDictIsSINGProc"},
        {"HasOutlines", "FZFontDictHasOutlinesProc"},
        {"WasEmbedded", "FZFontDictWasEmbeddedProc"},
        {"GetSubstituteData", "FZFontDictGetSubstituteDataProc"},
        {"GetPermissions", "FZFontDictGetPermissionsProc"},
        {"GetEmbeddingBitfield", "FZFontDictGetEmbeddingBitfieldProc"},
        {"GetCopyrightString", "FZFontDictGetCopyrightStringProc"},
        {"GetTrademarkString", "FZFontDictGetTrademarkStringProc"},
        {"GetLicenseDescription", "FZFontDictGetLicenseDescriptionProc"},
        {"GetLicenseInfoURL", "FZFontDictGetLicenseInfoURLProc"},
        {"GetVersion", "FZFontDictGetVersionProc"},
        {"GetVersionString", "FZFontDictGetVersionStringProc"},
        {"GetFontID", "FZFontDictGetFontIDProc"},
        {"GetWritingScript", "FZFontDictGetWritingScriptProc"},
        {"GetNumCodePages", "FZFontDictGetNumCodePagesProc"},
        {"GetNthCodePage", "FZFontDictGetNthCodePageProc"},
        {"GetROS", "FZFontDictGetROSProc"},
        {"GetNumGlyphs", "FZFontDictGetNumGlyphsProc"},
        {"GetNotdefGlyphID", "FZFontDictGetNotdefGlyphIDProc"},
        {"GetNumGlyphNames", "FZFontDictGetNumGlyphNamesProc"},
        {"GetNthGlyphName", "FZFontDictGetNthGlyphNameProc"},
        {"UsesStandardEncoding", "FZFontDictUsesStandardEncodingProc"},
        {"GetNthDefaultT1EncGlyphName", "FZFontDictGetNthDefaultT1EncGlyphNameProc"},
        {"GetNthPlatformT1EncGlyphName", "FZFontDictGetNthPlatformT1EncGlyphNameProc"},
        {"GetNumAvailablecmaps", "FZFontDictGetNumAvailablecmapsProc"},
        {"GetNthAvailablecmap", "FZFontDictGetNthAvailablecmapProc"},
        {"GetCMapFromFONDName", "FZFontDictGetCMapFromFONDNameProc"},
        {"GetCharSetVariant", "FZFontDictGetCharSetVariantProc"},
        {"GetUnitsPerEm", "FZFontDictGetUnitsPerEmProc"},
        {"GetHorizontalMetrics", "FZFontDictGetHorizontalMetricsProc"},
        {"GetUnderlineInfo", "FZFontDictGetUnderlineInfoProc"},
        {"GetIdeoUnderlineInfo", "FZFontDictGetIdeoUnderlineInfoProc"},
        {"GetIdeoEmBBox", "FZFontDictGetIdeoEmBBoxProc"},
        {"GetICFBox", "FZFontDictGetICFBoxProc"},
        {"GetFontBBox", "FZFontDictGetFontBBoxProc"},
        {"GetATCBaselineShift", "FZFontDictGetATCBaselineShiftProc"},
        {"HasWidthsOnly", "FZFontDictHasWidthsOnlyProc"},
        {"HasPropRoman", "FZFontDictHasPropRomanProc"},
        {"CJKHasPropHorizMetrics", "FZFontDictCJKHasPropHorizMetricsProc"},
        {"CJKHasPropVertMetrics", "FZFontDictCJKHasPropVertMetricsProc"},
        {"GetWeightClass", "FZFontDictGetWeightClassProc"},
        {"GetWidthClass", "FZFontDictGetWidthClassProc"},
        {"GetAngleClass", "FZFontDictGetAngleClassProc"},
        {"GetItalicAngle", "FZFontDictGetItalicAngleProc"},
        {"GetStyle", "FZFontDictGetStyleProc"},
        {"GetCSSFontProperties", "FZFontDictGetCSSFontPropertiesProc"},
        {"GetType3FontInfo", "FZFontDictGetType3FontInfoProc"},
        {"GetFontDesc", "FZFontDictGetFontDescProc"},
        {"GetSyntheticStyle", "FZFontDictGetSyntheticStyleProc"},
        {"GetNumATCComponents", "FZFontDictGetNumATCComponentsProc"},
        {"GetNthATCComponent", "FZFontDictGetNthATCComponentProc"},
        {"GetNthATCMatrix", "FZFontDictGetNthATCMatrixProc"},
        {"GetNthATCEncoding", "FZFontDictGetNthATCEncodingProc"},
        {"GetATCRLBL", "FZFontDictGetATCRLBLProc"},
        {"GetATCCFMA", "FZFontDictGetATCCFMAProc"},
        {"BuildATCV", "FZFontDictBuildATCVProc"},
        {"GetATCVMajor", "FZFontDictGetATCVMajorProc"},
        {"GetATCVMinor", "FZFontDictGetATCVMinorProc"},
        {"GetNumATCVComponents", "FZFontDictGetNumATCVComponentsProc"},
        {"GetNthATCVType", "FZFontDictGetNthATCVTypeProc"},
        {"GetNthATCVName", "FZFontDictGetNthATCVNameProc"},
        {"GetNthATCVVersionString", "FZFontDictGetNthATCVVersionStringProc"},
        {"GetUnicodeCMapNameAsATCComponent", "FZFontDictGetUnicodeCMapNameAsATCComponentProc"},
        {"GetNumDesignAxes", "FZFontDictGetNumDesignAxesProc"},
        {"GetNthDesignAxesName", "FZFontDictGetNthDesignAxesNameProc"},
        {"GetNumInstalledMMInstances", "FZFontDictGetNumInstalledMMInstancesProc"},
        {"GetInstalledMMInstanceDVs", "FZFontDictGetInstalledMMInstanceDVsProc"},
        {"GetNthInstalledMMInstanceName", "FZFontDictGetNthInstalledMMInstanceNameProc"},
        {"GetDesignAxesLimits", "FZFontDictGetDesignAxesLimitsProc"},
        {"GetDefaultDesignVector", "FZFontDictGetDefaultDesignVectorProc"},
        {"IsOSFont", "FZFontDictIsOSFontProc"},
        {"GetWinLOGFONT", "FZFontDictGetWinLOGFONTProc"},
        {"GetNumPaths", "FZFontDictGetNumPathsProc"},
        {"GetNthPath", "FZFontDictGetNthPathProc"},
        {"GetNumAvailableBitmapSizes", "FZFontDictGetNumAvailableBitmapSizesProc"},
        {"GetAvailableBitmapSizes", "FZFontDictGetAvailableBitmapSizesProc"},
        {"FZGlyphIDIsCFFGlyphID", "FZFontDictFZGlyphIDIsCFFGlyphIDProc"},
        {"FZGlyphIDToCFFGlyphID", "FZFontDictFZGlyphIDToCFFGlyphIDProc"},
        {"CFFGlyphIDToFZGlyphID", "FZFontDictCFFGlyphIDToFZGlyphIDProc"},
        {"GetComponentIndexAndGlyphID", "FZFontDictGetComponentIndexAndGlyphIDProc"},
        {"GetATCGlyphID", "FZFontDictGetATCGlyphIDProc"},
        {"GetNumLanguageSystems", "FZFontDictGetNumLanguageSystemsProc"},
        {"GetNthLanguageSystem", "FZFontDictGetNthLanguageSystemProc"},
        {"HasFeature", "FZFontDictHasFeatureProc"},
        {"GetNumFeatures", "FZFontDictGetNumFeaturesProc"},
        {"GetNthFeature", "FZFontDictGetNthFeatureProc"},
        {"GetNumAlternates", "FZFontDictGetNumAlternatesProc"},
        {"GetGlyphClassValues", "FZFontDictGetGlyphClassValuesProc"},
        {"GetNumFeatureResults", "FZFontDictGetNumFeatureResultsProc"},
        {"GetNthFeatureResult", "FZFontDictGetNthFeatureResultProc"},
        {"IsScriptPresent", "FZFontDictIsScriptPresentProc"},
        {"IsFeaturePresent", "FZFontDictIsFeaturePresentProc"},
        {"EnumerateUVS", "FZFontDictEnumerateUVSProc"},
        {"StreamForPDF", "FZFontDictStreamForPDFProc"},
        {"StreamOTForPDF", "FZFontDictStreamOTForPDFProc"},
        {"StreamOptimizedTTForPDF", "FZFontDictStreamOptimizedTTForPDFProc"},
        {"StreamForSWF", "FZFontDictStreamForSWFProc"},
        {"FontValuesSetFamilyName", "FZFontValuesSetFamilyNameProc"},
        {"FontValuesSetStyleName", "FZFontValuesSetStyleNameProc"},
        {"FontValuesSetFullName", "FZFontValuesSetFullNameProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 186);
};

struct FZCMapRows {
    static constexpr const char* kName = "FZCMapInterface";
    enum Slot : int { NewCMap, NewCMapWithParent, StreamCMap, GetWritingDirection, GetName, GetROS };
    static constexpr KIVProcRow kRows[] = {
        {"NewCMap", "FZCMapNewCMapProc"},
        {"NewCMapWithParent", "FZCMapNewCMapWithParentProc"},
        {"StreamCMap", "FZCMapStreamCMapProc"},
        {"GetWritingDirection", "FZCMapGetWritingDirectionProc"},
        {"GetName", "FZCMapGetNameProc"},
        {"GetROS", "FZCMapGetROSProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 6);
};

struct FZEncodingRows {
    static constexpr const char* kName = "FZEncodingInterface";
    enum Slot : int {
        NewFromPreDefEncoding,
        NewFromFZCMap,
        NewFromGlyphNames,
        NewFromCodePage,
        NewFromcmap,
        NewEncodingInstance,
        GetWhichPreDefined,
        GetNthName,
        UseGlyphNamesWithTrueType,
        GetSFNTEncoding,
        GetCMap,
        UseCMapWithTrueType,
        GetCodePage,
        GetCharacterBoundaries,
        ResolveGlyphNamesWithPostTable
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewFromPreDefEncoding", "FZEncodingNewFromPreDefEncodingProc"},
        {"NewFromFZCMap", "FZEncodingNewFromFZCMapProc"},
        {"NewFromGlyphNames", "FZEncodingNewFromGlyphNamesProc"},
        {"NewFromCodePage", "FZEncodingNewFromCodePageProc"},
        {"NewFromcmap", "FZEncodingNewFromcmapProc"},
        {"NewEncodingInstance", "FZEncodingNewEncodingInstanceProc"},
        {"GetWhichPreDefined", "FZEncodingGetWhichPreDefinedProc"},
        {"GetNthName", "FZEncodingGetNthNameProc"},
        {"UseGlyphNamesWithTrueType", "FZEncodingUseGlyphNamesWithTrueTypeProc"},
        {"GetSFNTEncoding", "FZEncodingGetSFNTEncodingProc"},
        {"GetCMap", "FZEncodingGetCMapProc"},
        {"UseCMapWithTrueType", "FZEncodingUseCMapWithTrueTypeProc"},
        {"GetCodePage", "FZEncodingGetCodePageProc"},
        {"GetCharacterBoundaries", "FZEncodingGetCharacterBoundariesProc"},
        {"ResolveGlyphNamesWithPostTable", "FZEncodingResolveGlyphNamesWithPostTableProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 15);
};

struct FZFontInstanceRows {
    static constexpr const char* kName = "FZFontInstanceInterface";
    enum Slot : int {
        NewFontInstance,
        GetFont,
        GetMatrix,
        GetWritingDirection,
        GetEncoding,
        GetDesignVector,
        GetGlyphID,
        GetNumGlyphIDs,
        GetGlyphIDs,
        GetWidth,
        GetWidths,
        GetBBox,
        GetBaselineDeltas,
        ApplyFeatures,
        ProcessFeatures,
        GetRasterWarningInfo
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewFontInstance", "FZFontInstanceNewFontInstanceProcV3"},
        {"GetFont", "FZFontInstanceGetFontProc"},
        {"GetMatrix", "FZFontInstanceGetMatrixProc"},
        {"GetWritingDirection", "FZFontInstanceGetWritingDirectionProc"},
        {"GetEncoding", "FZFontInstanceGetEncodingProc"},
        {"GetDesignVector", "FZFontInstanceGetDesignVectorProc"},
        {"GetGlyphID", "FZFontInstanceGetGlyphIDProcV2"},
        {"GetNumGlyphIDs", "FZFontInstanceGetNumGlyphIDsProcV2"},
        {"GetGlyphIDs", "FZFontInstanceGetGlyphIDsProcV2"},
        {"GetWidth", "FZFontInstanceGetWidthProc"},
        {"GetWidths", "FZFontInstanceGetWidthsProc"},
        {"GetBBox", "FZFontInstanceGetBBoxProc"},
        {"GetBaselineDeltas", "FZFontInstanceGetBaselineDeltasProc"},
        {"ApplyFeatures", "FZFontInstanceApplyFeaturesProcV2"},
        {"ProcessFeatures", "FZFontInstanceProcessFeaturesProc"},
        {"GetRasterWarningInfo", "FZFontInstanceGetRasterWarningInfoProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 16);
};

struct FZTranslatorRows {
    static constexpr const char* kName = "FZTranslatorInterface";
    enum Slot : int { NewTranslator, GetEncoding, GetFont, TranslateEncoding, TranslateGlyphID };
    static constexpr KIVProcRow kRows[] = {
        {"NewTranslator", "FZTranslatorNewTranslatorProc"},
        {"GetEncoding", "FZTranslatorGetEncodingProc"},
        {"GetFont", "FZTranslatorGetFontProc"},
        {"TranslateEncoding", "FZTranslatorTranslateEncodingProc"},
        {"TranslateGlyphID", "FZTranslatorTranslateGlyphIDProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 5);
};

struct FZNewTextRows {
    static constexpr const char* kName = "FZNewTextInterface";
    enum Slot : int { NewText, NewCPText, NewFontInstText, NewFontInstCPText };
    static constexpr KIVProcRow kRows[] = {
        {"NewText", "FZNewTextProcV3"},
        {"NewCPText", "FZNewTextCPProcV2"},
        {"NewFontInstText", "FZNewTextFontInstanceProcV3"},
        {"NewFontInstCPText", "FZNewTextFontInstanceCPProcV2"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 4);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct FZTextRows {
    static constexpr const char* kName = "FZTextInterface";
    enum Slot : int {
        GetFont,
        GetCharMatrix,
        GetGlyphs,
        GetEncoding,
        GetDesignVector,
        GetWritingDirection,
        HasVertGlyphs,
        GetFlags,
        GetBoundingBox,
        GetQuickBoundingBox,
        GetOrientedBBox,
        HasSyntheticBold,
        GetOutlines,
        DoPlatformShow,
        GetRasterWarningInfo,
        GetNumGlyphs,
        GetTextGlyphs,
        ReleaseGlyphPointers,
        GetROVSetupInfo,
        GetNumType3GlyphDescs,
        GetNthType3GlyphDesc,
        GetNthType3GlyphDescV2
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetFont", "FZTextGetFont"},
        {"GetCharMatrix", "FZTextGetCharMatrix"},
        {"GetGlyphs", "FZTextGetGlyphsV2"},
        {"GetEncoding", "FZTextGetEncoding"},
        {"GetDesignVector", "FZTextGetDesignVector"},
        {"GetWritingDirection", "FZTextGetWritingDirection"},
        {"HasVertGlyphs", "FZTextHasVertGlyphs"},
        {"GetFlags", "FZTextGetFlags"},
        {"GetBoundingBox", "FZTextGetBoundingBox"},
        {"GetQuickBoundingBox", "FZTextGetQuickBoundingBox"},
        {"GetOrientedBBox", "FZTextGetOrientedBBox"},
        {"HasSyntheticBold", "FZTextHasSyntheticBold"},
        {"GetOutlines", "FZTextGetOutlines"},
        {"DoPlatformShow", "FZTextDoPlatformShow"},
        {"GetRasterWarningInfo", "FZTextGetRasterWarningInfo"},
        {"GetNumGlyphs", "FZTextGetNumGlyphs"},
        {"GetTextGlyphs", "FZTextGetTextGlyphs"},
        {"ReleaseGlyphPointers", "FZTextReleaseGlyphPointers"},
        {"GetROVSetupInfo", "FZTextGetROVSetupInfo"},
        {"GetNumType3GlyphDescs", "FZTextGetNumType3GlyphDescs"},
        {"GetNthType3GlyphDesc", "FZTextGetNthType3GlyphDesc"},
        {"GetNthType3GlyphDescV2", "FZTextGetNthType3GlyphDescV2"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 22);
};

struct FZNewTextListRows {
    static constexpr const char* kName = "FZNewTextListInterface";
    enum Slot : int { NewTextList, NewEmptyTextList };
    static constexpr KIVProcRow kRows[] = {
        {"NewTextList", "FZNewTextListProc"},
        {"NewEmptyTextList", "FZNewTextListEmptyProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 2);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct FZTextListRows {
    static constexpr const char* kName = "FZTextListInterface";
    enum Slot : int { AddText, GetNumText, GetNthText, HasSyntheticBold, GetTextImage };
    static constexpr KIVProcRow kRows[] = {
        {"AddText", "FZTextListAddTextProc"},         {"GetNumText", "FZTextListGetNumTextProc"},
        {"GetNthText", "FZTextListGetNthTextProc"},   {"HasSyntheticBold", "FZTextListHasSyntheticBold"},
        {"GetTextImage", "FZTextListGetTextImageV2"}, {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 5);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct FZTextWithCTMListRows {
    static constexpr const char* kName = "FZTextWithCTMListInterface";
    enum Slot : int { AddText, GetNumText, GetNthText };
    static constexpr KIVProcRow kRows[] = {
        {"AddText", "FZTextWithCTMListAddTextProcV2"},
        {"GetNumText", "FZTextWithCTMListGetNumTextProc"},
        {"GetNthText", "FZTextWithCTMListGetNthTextProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 3);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct FZPSEmitterRows {
    static constexpr const char* kName = "FZPSEmitterInterface";
    enum Slot : int {
        DownloadPSDicts,
        GetPDC,
        DocSetup,
        DocTrailer,
        PageSetup,
        PageTrailer,
        DoCharPath,
        EmitPS
    };
    static constexpr KIVProcRow kRows[] = {
        {"DownloadPSDicts", "FZPSEmitterDownloadPSDictsProc"},
        {"GetPDC", "FZPSEmitterGetPDCProc"},
        {"DocSetup", "FZPSEmitterDocSetupProc"},
        {"DocTrailer", "FZPSEmitterDocTrailerProc"},
        {"PageSetup", "FZPSEmitterPageSetupProc"},
        {"PageTrailer", "FZPSEmitterPageTrailerProc"},
        {"DoCharPath", "FZPSEmitterDoCharPathProcV2"},
        {"EmitPS", "FZPSEmitterEmitPSProcV2"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 8);
};

}  // namespace kivclient
