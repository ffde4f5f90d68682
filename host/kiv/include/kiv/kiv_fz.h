// The font engine FZ: base references, fonts, encodings, character maps,
// font instances, texts and text lists: one typedef per procedure, named as
// its full procedure name, each interface kept as one list of its procedures.
// Rows whose signature is not written yet answer KIVUndescribedErr.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// "FZBaseInterface": references of font-engine objects.
#define KIV_FZ_BASE_PROCS(ROW)                                                                               \
    ROW(AddRef, FZBaseAddRefProc, void, (KIVContainer object))                                               \
    ROW(Release, FZBaseReleaseProc, void, (KIVContainer object))
// Both procedures take a plain KIVContainer, the type this header also uses for fonts, encodings,
// character maps, font instances, translators, texts and text lists, so the compiler cannot notice
// when the wrong kind of object is passed. AddRef answers void, unlike KIVAddRefContainerV2Proc,
// which hands the container back: add the reference in a statement of its own, then store the
// pointer. The pair matters most for answers described as borrowed, such as the map from GetCMap
// or the font from GetFont: add a reference before keeping one, and release only references that
// were added or handed over.
KIV_PROC_TYPEDEFS(KIV_FZ_BASE_PROCS)

// "FZFontDictInterface". The rows of font values, type-3 and SVG font infos,
// CSS preferences and descriptions, fallback sets and component fonts come
// first, named after those objects ("FZ" + short name + "Proc").
// GetFontName: a new atom reference; components and encodings are borrowed.
// GetStyle: bit 0 italic, bit 1 bold.
// GetFontTechnology: 2 TrueType, 4 composite (its glyph ids carry the
// component index in their high 16 bits).
// GetHorizontalMetrics: at unit size (one em), ascent above the baseline,
// descent below it, both positive, and the line gap.
// GetIdeoEmBBox: the ideographic em box at unit size, y up: {x0, y0, x1, y1}.
// GetNumATCComponents: 0 for any font but a composite one; GetNthATCMatrix:
// the n-th component's matrix (unit em of the component into unit em of the
// composite).
// GetATCCFMA: the composite-font mapping table in two passes: with a null
// buffer *size becomes the table's size; with a buffer at most *size bytes are
// copied and *size becomes the number copied. Head 00 01 00 00, the big-endian
// 32-bit component count, 4 zero bytes, then 8 bytes per component whose
// big-endian 16-bit values at 0 and 4 are 1 when its glyphs are centred
// horizontally, vertically. Other fonts: size 0.
// GetFontDesc: the font's descriptor flags; 2 for a font the document
// describes no further.
// GetATCRLBL: the composite font's component metrics table in two passes, as
// GetATCCFMA: head 00 01 00 01, then 8 bytes per component whose last byte is
// 1 when the component's matrix scales its glyphs. Other fonts: size 0.
// GetATCBaselineShift: the n-th component's baseline shift in units of the em,
// 0 unless the document gives one; "out of range" past the last component.
// GetComponentIndexAndGlyphID: a composite font's glyph id split into its
// component and the component's glyph; any other font answers component 0 and
// the id itself. A component index beyond the components is "out of range".
enum { kFZTechnologyTrueType = 2, kFZTechnologyComposite = 4 };
// Take the full name from the row, not from a rule: Type3FontInfoGetNthGlyphInfo has no "Proc"
// ending, CSSFontDescriptionsGetNthFontDescription has no "FZ" prefix, and NewFont ends in ProcV2.
// Notes stay above the list because a // comment inside it would swallow the rows after it: the
// backslashes join the lines before comments are removed. Worked values: style 3 is bold and
// italic; composite glyph 0x00020005 is glyph 5 of component 2; a GetATCCFMA table for two
// components takes 4 + 4 + 4 + 2 * 8 = 28 bytes.
#define KIV_FZ_FONT_DICT_PROCS(ROW)                                                                          \
    ROW(Type3FontInfoNewBBoxMatrix, FZType3FontInfoNewBBoxMatrixProc, KIVUndescribedErr, (void))             \
    ROW(Type3FontInfoNew, FZType3FontInfoNewProc, KIVUndescribedErr, (void))                                 \
    ROW(Type3FontInfoSetFontMatrix, FZType3FontInfoSetFontMatrixProc, KIVUndescribedErr, (void))             \
    ROW(Type3FontInfoSetFontBBox, FZType3FontInfoSetFontBBoxProc, KIVUndescribedErr, (void))                 \
    ROW(Type3FontInfoAddGlyph, FZType3FontInfoAddGlyphProc, KIVUndescribedErr, (void))                       \
    ROW(Type3FontInfoGetFontMatrix, FZType3FontInfoGetFontMatrixProc, KIVUndescribedErr, (void))             \
    ROW(Type3FontInfoGetNthGlyphInfo, FZType3FontInfoGetNthGlyphInfo, KIVUndescribedErr, (void))             \
    ROW(SVGFontInfoNew, FZSVGFontInfoNewProc, KIVUndescribedErr, (void))                                     \
    ROW(SVGFontInfoSetUnitsPerEm, FZSVGFontInfoSetUnitsPerEmProc, KIVUndescribedErr, (void))                 \
    ROW(SVGFontInfoAddGlyph, FZSVGFontInfoAddGlyphProc, KIVUndescribedErr, (void))                           \
    ROW(SVGFontInfoAddKern, FZSVGFontInfoAddKernProc, KIVUndescribedErr, (void))                             \
    ROW(CSSPreferencesNew, FZCSSPreferencesNewProc, KIVUndescribedErr, (void))                               \
    ROW(CSSPreferencesAddGenericFontFamily, FZCSSPreferencesAddGenericFontFamilyProc, KIVUndescribedErr,     \
        (void))                                                                                              \
    ROW(CSSPreferencesAddLastDitchFont, FZCSSPreferencesAddLastDitchFontProc, KIVUndescribedErr, (void))     \
    ROW(CSSFontPropertiesNew, FZCSSFontPropertiesNewProc, KIVUndescribedErr, (void))                         \
    ROW(CSSFontPropertiesAddFontFamilyName, FZCSSFontPropertiesAddFontFamilyNameProc, KIVUndescribedErr,     \
        (void))                                                                                              \
    ROW(CSSFontPropertiesAddFontFamily, FZCSSFontPropertiesAddFontFamilyProc, KIVUndescribedErr, (void))     \
    ROW(CSSFontPropertiesAddFontStyle, FZCSSFontPropertiesAddFontStyleProc, KIVUndescribedErr, (void))       \
    ROW(CSSFontPropertiesAddFontVariant, FZCSSFontPropertiesAddFontVariantProc, KIVUndescribedErr, (void))   \
    ROW(CSSFontPropertiesAddFontWeight, FZCSSFontPropertiesAddFontWeightProc, KIVUndescribedErr, (void))     \
    ROW(CSSFontPropertiesAddFontWeightNumber, FZCSSFontPropertiesAddFontWeightNumberProc, KIVUndescribedErr, \
        (void))                                                                                              \
    ROW(CSSFontPropertiesAddFontStretch, FZCSSFontPropertiesAddFontStretchProc, KIVUndescribedErr, (void))   \
    ROW(CSSFontPropertiesAddFontSize, FZCSSFontPropertiesAddFontSizeProc, KIVUndescribedErr, (void))         \
    ROW(CSSFontPropertiesAddFontSizeInPoints, FZCSSFontPropertiesAddFontSizeInPointsProc, KIVUndescribedErr, \
        (void))                                                                                              \
    ROW(CSSFontPropertiesGetNumFontFamilyValues, FZCSSFontPropertiesGetNumFontFamilyValuesProc,              \
        KIVUndescribedErr, (void))                                                                           \
    ROW(CSSFontPropertiesGetNthFontFamilyValue, FZCSSFontPropertiesGetNthFontFamilyValueProc,                \
        KIVUndescribedErr, (void))                                                                           \
    ROW(CSSFontPropertiesGetNumFontStyles, FZCSSFontPropertiesGetNumFontStylesProc, KIVUndescribedErr,       \
        (void))                                                                                              \
    ROW(CSSFontPropertiesGetNthFontStyle, FZCSSFontPropertiesGetNthFontStyleProc, KIVUndescribedErr, (void)) \
    ROW(CSSFontPropertiesGetNumFontVariants, FZCSSFontPropertiesGetNumFontVariantsProc, KIVUndescribedErr,   \
        (void))                                                                                              \
    ROW(CSSFontPropertiesGetNthFontVariant, FZCSSFontPropertiesGetNthFontVariantProc, KIVUndescribedErr,     \
        (void))                                                                                              \
    ROW(CSSFontPropertiesGetNumFontWeightNumbers, FZCSSFontPropertiesGetNumFontWeightNumbersProc,            \
        KIVUndescribedErr, (void))                                                                           \
    ROW(CSSFontPropertiesGetNthFontWeightNumber, FZCSSFontPropertiesGetNthFontWeightNumberProc,              \
        KIVUndescribedErr, (void))                                                                           \
    ROW(CSSFontPropertiesGetNumFontStretchValues, FZCSSFontPropertiesGetNumFontStretchValuesProc,            \
        KIVUndescribedErr, (void))                                                                           \
    ROW(CSSFontPropertiesGetNthFontStretchValue, FZCSSFontPropertiesGetNthFontStretchValueProc,              \
        KIVUndescribedErr, (void))                                                                           \
    ROW(CSSFontDescriptionNew, FZCSSFontDescriptionNewProc, KIVUndescribedErr, (void))                       \
    ROW(CSSFontDescriptionAdd, FZCSSFontDescriptionAddProc, KIVUndescribedErr, (void))                       \
    ROW(CSSFontDescriptionSetHasSourceURL, FZCSSFontDescriptionSetHasSourceURLProc, KIVUndescribedErr,       \
        (void))                                                                                              \
    ROW(CSSFontDescriptionAddSourceLocal, FZCSSFontDescriptionAddSourceLocalProc, KIVUndescribedErr, (void)) \
    ROW(CSSFontDescriptionAddFont, FZCSSFontDescriptionAddFontProc, KIVUndescribedErr, (void))               \
    ROW(CSSFontDescriptionsNew, FZCSSFontDescriptionsNewProc, KIVUndescribedErr, (void))                     \
    ROW(CSSFontDescriptionsAdd, FZCSSFontDescriptionsAddProc, KIVUndescribedErr, (void))                     \
    ROW(CSSFontDescriptionsGetNumFontDescriptions, FZCSSFontDescriptionsGetNumFontDescriptionsProc,          \
        KIVUndescribedErr, (void))                                                                           \
    ROW(CSSFontDescriptionsGetNthFontDescription, CSSFontDescriptionsGetNthFontDescriptionProc,              \
        KIVUndescribedErr, (void))                                                                           \
    ROW(FallbackFontSetNewCSS_, FZFallbackFontSetNewCSS_Proc, KIVUndescribedErr, (void))                     \
    ROW(FallbackFontSetGetNextFontPartition_, FZFallbackFontSetGetNextFontPartition_Proc, KIVUndescribedErr, \
        (void))                                                                                              \
    ROW(FallbackFontSetNewCSS, FZFallbackFontSetNewCSSProc, KIVUndescribedErr, (void))                       \
    ROW(FallbackFontSetGetNextFontPartition, FZFallbackFontSetGetNextFontPartitionProc, KIVUndescribedErr,   \
        (void))                                                                                              \
    ROW(FallbackFontSetFindFont, FZFallbackFontSetFindFontProc, KIVUndescribedErr, (void))                   \
    ROW(ComponentFontsNew, FZComponentFontsNewProc, KIVUndescribedErr, (void))                               \
    ROW(ComponentFontsAdd, FZComponentFontsAddProc, KIVUndescribedErr, (void))                               \
    ROW(FontValuesNew, FZFontValuesNewProc, KIVUndescribedErr, (void))                                       \
    ROW(FontValuesSetFontName, FZFontValuesSetFontNameProc, KIVUndescribedErr, (void))                       \
    ROW(FontValuesSetWritingScript, FZFontValuesSetWritingScriptProc, KIVUndescribedErr, (void))             \
    ROW(FontValuesSetFontDesc, FZFontValuesSetFontDescProc, KIVUndescribedErr, (void))                       \
    ROW(FontValuesSetWasEmbedded, FZFontValuesSetWasEmbeddedProc, KIVUndescribedErr, (void))                 \
    ROW(FontValuesSetSubstituteData, FZFontValuesSetSubstituteDataProc, KIVUndescribedErr, (void))           \
    ROW(FontValuesSetWinLOGFONT, FZFontValuesSetWinLOGFONTProc, KIVUndescribedErr, (void))                   \
    ROW(FontValuesSetCSSFontProperties, FZFontValuesSetCSSFontPropertiesProc, KIVUndescribedErr, (void))     \
    ROW(NewFont, FZFontDictNewFontProcV2, KIVUndescribedErr, (void))                                         \
    ROW(NewFauxFont, FZFontDictNewFauxFontProc, KIVUndescribedErr, (void))                                   \
    ROW(NewSyntheticFont, FZFontDictNewSyntheticFontProc, KIVUndescribedErr, (void))                         \
    ROW(NewCompositeFont, FZFontDictNewCompositeFontProc, KIVUndescribedErr, (void))                         \
    ROW(NewType3Font, FZFontDictNewType3FontProc, KIVUndescribedErr, (void))                                 \
    ROW(NewSVGFont, FZFontDictNewSVGFontProc, KIVUndescribedErr, (void))                                     \
    ROW(NewCopiedFont, FZFontDictNewCopiedFontProc, KIVUndescribedErr, (void))                               \
    ROW(NewSubstituteFont, FZFontDictNewSubstituteFontProcV2, KIVUndescribedErr, (void))                     \
    ROW(GetNumValidGlyphIDRanges, FZFontDictGetNumValidGlyphIDRangesProc, KIVUndescribedErr, (void))         \
    ROW(GetNthValidGlyphIDRange, FZFontDictGetNthValidGlyphIDRangeProc, KIVUndescribedErr, (void))           \
    ROW(StreamFont, FZFontDictStreamFontProc, KIVUndescribedErr, (void))                                     \
    ROW(GetShadowFont, FZFontDictGetShadowFontProc, KIVUndescribedErr, (void))                               \
    ROW(GetFontStatus, FZFontDictGetFontStatusProc, KIVUndescribedErr, (void))                               \
    ROW(SetValue, FZFontDictSetValueProc, KIVUndescribedErr, (void))                                         \
    ROW(GetValue, FZFontDictGetValueProc, KIVUndescribedErr, (void))                                         \
    ROW(IsKeyDefined, FZFontDictIsKeyDefinedProc, KIVUndescribedErr, (void))                                 \
    ROW(UndefineKey, FZFontDictUndefineKeyProc, KIVUndescribedErr, (void))                                   \
    ROW(GetFontName, FZFontDictGetFontNameProc, KIVErr, (KIVContainer font, KIVAtom * name))                 \
    ROW(GetFamilyName, FZFontDictGetFamilyNameProc, KIVUndescribedErr, (void))                               \
    ROW(GetStyleName, FZFontDictGetStyleNameProc, KIVUndescribedErr, (void))                                 \
    ROW(GetFullName, FZFontDictGetFullNameProc, KIVUndescribedErr, (void))                                   \
    ROW(GetWinMenuName, FZFontDictGetWinMenuNameProc, KIVUndescribedErr, (void))                             \
    ROW(GetPlatformMenuName, FZFontDictGetPlatformMenuNameProc, KIVUndescribedErr, (void))                   \
    ROW(GetBoldTogglePSName, FZFontDictGetBoldTogglePSNameProc, KIVUndescribedErr, (void))                   \
    ROW(GetItalicTogglePSName, FZFontDictGetItalicTogglePSNameProc, KIVUndescribedErr, (void))               \
    ROW(GetFontTechnology, FZFontDictGetFontTechnologyProc, KIVErr,                                          \
        (KIVContainer font, KIVInt32 * technology))                                                          \
    ROW(GetFontType, FZFontDictGetFontTypeProc, KIVUndescribedErr, (void))                                   \
    ROW(IsCFF, FZFontDictIsCFFProc, KIVUndescribedErr, (void))                                               \
    ROW(IsSING, FZFontDictIsSINGProc, KIVUndescribedErr, (void))                                             \
    ROW(HasOutlines, FZFontDictHasOutlinesProc, KIVUndescribedErr, (void))                                   \
    ROW(WasEmbedded, FZFontDictWasEmbeddedProc, KIVUndescribedErr, (void))                                   \
    ROW(GetSubstituteData, FZFontDictGetSubstituteDataProc, KIVUndescribedErr, (void))                       \
    ROW(GetPermissions, FZFontDictGetPermissionsProc, KIVUndescribedErr, (void))                             \
    ROW(GetEmbeddingBitfield, FZFontDictGetEmbeddingBitfieldProc, KIVUndescribedErr, (void))                 \
    ROW(GetCopyrightString, FZFontDictGetCopyrightStringProc, KIVUndescribedErr, (void))                     \
    ROW(GetTrademarkString, FZFontDictGetTrademarkStringProc, KIVUndescribedErr, (void))                     \
    ROW(GetLicenseDescription, FZFontDictGetLicenseDescriptionProc, KIVUndescribedErr, (void))               \
    ROW(GetLicenseInfoURL, FZFontDictGetLicenseInfoURLProc, KIVUndescribedErr, (void))                       \
    ROW(GetVersion, FZFontDictGetVersionProc, KIVUndescribedErr, (void))                                     \
    ROW(GetVersionString, FZFontDictGetVersionStringProc, KIVUndescribedErr, (void))                         \
    ROW(GetFontID, FZFontDictGetFontIDProc, KIVUndescribedErr, (void))                                       \
    ROW(GetWritingScript, FZFontDictGetWritingScriptProc, KIVUndescribedErr, (void))                         \
    ROW(GetNumCodePages, FZFontDictGetNumCodePagesProc, KIVUndescribedErr, (void))                           \
    ROW(GetNthCodePage, FZFontDictGetNthCodePageProc, KIVUndescribedErr, (void))                             \
    ROW(GetROS, FZFontDictGetROSProc, KIVUndescribedErr, (void))                                             \
    ROW(GetNumGlyphs, FZFontDictGetNumGlyphsProc, KIVUndescribedErr, (void))                                 \
    ROW(GetNotdefGlyphID, FZFontDictGetNotdefGlyphIDProc, KIVUndescribedErr, (void))                         \
    ROW(GetNumGlyphNames, FZFontDictGetNumGlyphNamesProc, KIVUndescribedErr, (void))                         \
    ROW(GetNthGlyphName, FZFontDictGetNthGlyphNameProc, KIVUndescribedErr, (void))                           \
    ROW(UsesStandardEncoding, FZFontDictUsesStandardEncodingProc, KIVUndescribedErr, (void))                 \
    ROW(GetNthDefaultT1EncGlyphName, FZFontDictGetNthDefaultT1EncGlyphNameProc, KIVUndescribedErr, (void))   \
    ROW(GetNthPlatformT1EncGlyphName, FZFontDictGetNthPlatformT1EncGlyphNameProc, KIVUndescribedErr, (void)) \
    ROW(GetNumAvailablecmaps, FZFontDictGetNumAvailablecmapsProc, KIVUndescribedErr, (void))                 \
    ROW(GetNthAvailablecmap, FZFontDictGetNthAvailablecmapProc, KIVUndescribedErr, (void))                   \
    ROW(GetCMapFromFONDName, FZFontDictGetCMapFromFONDNameProc, KIVUndescribedErr, (void))                   \
    ROW(GetCharSetVariant, FZFontDictGetCharSetVariantProc, KIVUndescribedErr, (void))                       \
    ROW(GetUnitsPerEm, FZFontDictGetUnitsPerEmProc, KIVErr, (KIVContainer font, KIVInt32 * units))           \
    ROW(GetHorizontalMetrics, FZFontDictGetHorizontalMetricsProc, KIVErr,                                    \
        (KIVContainer font, float* ascent, float* descent, float* leading))                                  \
    ROW(GetUnderlineInfo, FZFontDictGetUnderlineInfoProc, KIVUndescribedErr, (void))                         \
    ROW(GetIdeoUnderlineInfo, FZFontDictGetIdeoUnderlineInfoProc, KIVUndescribedErr, (void))                 \
    ROW(GetIdeoEmBBox, FZFontDictGetIdeoEmBBoxProc, KIVErr, (KIVContainer font, float box[4]))               \
    ROW(GetICFBox, FZFontDictGetICFBoxProc, KIVUndescribedErr, (void))                                       \
    ROW(GetFontBBox, FZFontDictGetFontBBoxProc, KIVUndescribedErr, (void))                                   \
    ROW(GetATCBaselineShift, FZFontDictGetATCBaselineShiftProc, KIVErr,                                      \
        (KIVContainer font, KIVInt32 index, float* shift))                                                   \
    ROW(HasWidthsOnly, FZFontDictHasWidthsOnlyProc, KIVUndescribedErr, (void))                               \
    ROW(HasPropRoman, FZFontDictHasPropRomanProc, KIVUndescribedErr, (void))                                 \
    ROW(CJKHasPropHorizMetrics, FZFontDictCJKHasPropHorizMetricsProc, KIVUndescribedErr, (void))             \
    ROW(CJKHasPropVertMetrics, FZFontDictCJKHasPropVertMetricsProc, KIVUndescribedErr, (void))               \
    ROW(GetWeightClass, FZFontDictGetWeightClassProc, KIVUndescribedErr, (void))                             \
    ROW(GetWidthClass, FZFontDictGetWidthClassProc, KIVUndescribedErr, (void))                               \
    ROW(GetAngleClass, FZFontDictGetAngleClassProc, KIVUndescribedErr, (void))                               \
    ROW(GetItalicAngle, FZFontDictGetItalicAngleProc, KIVUndescribedErr, (void))                             \
    ROW(GetStyle, FZFontDictGetStyleProc, KIVErr, (KIVContainer font, KIVInt32 * style))                     \
    ROW(GetCSSFontProperties, FZFontDictGetCSSFontPropertiesProc, KIVUndescribedErr, (void))                 \
    ROW(GetType3FontInfo, FZFontDictGetType3FontInfoProc, KIVUndescribedErr, (void))                         \
    ROW(GetFontDesc, FZFontDictGetFontDescProc, KIVErr, (KIVContainer font, KIVInt32 * flags))               \
    ROW(GetSyntheticStyle, FZFontDictGetSyntheticStyleProc, KIVUndescribedErr, (void))                       \
    ROW(GetNumATCComponents, FZFontDictGetNumATCComponentsProc, KIVErr,                                      \
        (KIVContainer font, KIVInt32 * count))                                                               \
    ROW(GetNthATCComponent, FZFontDictGetNthATCComponentProc, KIVErr,                                        \
        (KIVContainer font, KIVInt32 index, KIVContainer * component))                                       \
    ROW(GetNthATCMatrix, FZFontDictGetNthATCMatrixProc, KIVErr,                                              \
        (KIVContainer font, KIVInt32 index, KIVMatrix * matrix))                                             \
    ROW(GetNthATCEncoding, FZFontDictGetNthATCEncodingProc, KIVErr,                                          \
        (KIVContainer font, KIVInt32 index, KIVContainer * encoding))                                        \
    ROW(GetATCRLBL, FZFontDictGetATCRLBLProc, KIVErr, (KIVContainer font, void* buffer, KIVUInt32* size))    \
    ROW(GetATCCFMA, FZFontDictGetATCCFMAProc, KIVErr, (KIVContainer font, void* buffer, KIVUInt32* size))    \
    ROW(BuildATCV, FZFontDictBuildATCVProc, KIVUndescribedErr, (void))                                       \
    ROW(GetATCVMajor, FZFontDictGetATCVMajorProc, KIVUndescribedErr, (void))                                 \
    ROW(GetATCVMinor, FZFontDictGetATCVMinorProc, KIVUndescribedErr, (void))                                 \
    ROW(GetNumATCVComponents, FZFontDictGetNumATCVComponentsProc, KIVUndescribedErr, (void))                 \
    ROW(GetNthATCVType, FZFontDictGetNthATCVTypeProc, KIVUndescribedErr, (void))                             \
    ROW(GetNthATCVName, FZFontDictGetNthATCVNameProc, KIVUndescribedErr, (void))                             \
    ROW(GetNthATCVVersionString, FZFontDictGetNthATCVVersionStringProc, KIVUndescribedErr, (void))           \
    ROW(GetUnicodeCMapNameAsATCComponent, FZFontDictGetUnicodeCMapNameAsATCComponentProc, KIVUndescribedErr, \
        (void))                                                                                              \
    ROW(GetNumDesignAxes, FZFontDictGetNumDesignAxesProc, KIVUndescribedErr, (void))                         \
    ROW(GetNthDesignAxesName, FZFontDictGetNthDesignAxesNameProc, KIVUndescribedErr, (void))                 \
    ROW(GetNumInstalledMMInstances, FZFontDictGetNumInstalledMMInstancesProc, KIVUndescribedErr, (void))     \
    ROW(GetInstalledMMInstanceDVs, FZFontDictGetInstalledMMInstanceDVsProc, KIVUndescribedErr, (void))       \
    ROW(GetNthInstalledMMInstanceName, FZFontDictGetNthInstalledMMInstanceNameProc, KIVUndescribedErr,       \
        (void))                                                                                              \
    ROW(GetDesignAxesLimits, FZFontDictGetDesignAxesLimitsProc, KIVUndescribedErr, (void))                   \
    ROW(GetDefaultDesignVector, FZFontDictGetDefaultDesignVectorProc, KIVUndescribedErr, (void))             \
    ROW(IsOSFont, FZFontDictIsOSFontProc, KIVUndescribedErr, (void))                                         \
    ROW(GetWinLOGFONT, FZFontDictGetWinLOGFONTProc, KIVUndescribedErr, (void))                               \
    ROW(GetNumPaths, FZFontDictGetNumPathsProc, KIVUndescribedErr, (void))                                   \
    ROW(GetNthPath, FZFontDictGetNthPathProc, KIVUndescribedErr, (void))                                     \
    ROW(GetNumAvailableBitmapSizes, FZFontDictGetNumAvailableBitmapSizesProc, KIVUndescribedErr, (void))     \
    ROW(GetAvailableBitmapSizes, FZFontDictGetAvailableBitmapSizesProc, KIVUndescribedErr, (void))           \
    ROW(FZGlyphIDIsCFFGlyphID, FZFontDictFZGlyphIDIsCFFGlyphIDProc, KIVUndescribedErr, (void))               \
    ROW(FZGlyphIDToCFFGlyphID, FZFontDictFZGlyphIDToCFFGlyphIDProc, KIVUndescribedErr, (void))               \
    ROW(CFFGlyphIDToFZGlyphID, FZFontDictCFFGlyphIDToFZGlyphIDProc, KIVUndescribedErr, (void))               \
    ROW(GetComponentIndexAndGlyphID, FZFontDictGetComponentIndexAndGlyphIDProc, KIVErr,                      \
        (KIVContainer font, KIVUInt32 glyph, KIVInt32 * component, KIVUInt32 * componentGlyph))              \
    ROW(GetATCGlyphID, FZFontDictGetATCGlyphIDProc, KIVUndescribedErr, (void))                               \
    ROW(GetNumLanguageSystems, FZFontDictGetNumLanguageSystemsProc, KIVUndescribedErr, (void))               \
    ROW(GetNthLanguageSystem, FZFontDictGetNthLanguageSystemProc, KIVUndescribedErr, (void))                 \
    ROW(HasFeature, FZFontDictHasFeatureProc, KIVUndescribedErr, (void))                                     \
    ROW(GetNumFeatures, FZFontDictGetNumFeaturesProc, KIVUndescribedErr, (void))                             \
    ROW(GetNthFeature, FZFontDictGetNthFeatureProc, KIVUndescribedErr, (void))                               \
    ROW(GetNumAlternates, FZFontDictGetNumAlternatesProc, KIVUndescribedErr, (void))                         \
    ROW(GetGlyphClassValues, FZFontDictGetGlyphClassValuesProc, KIVUndescribedErr, (void))                   \
    ROW(GetNumFeatureResults, FZFontDictGetNumFeatureResultsProc, KIVUndescribedErr, (void))                 \
    ROW(GetNthFeatureResult, FZFontDictGetNthFeatureResultProc, KIVUndescribedErr, (void))                   \
    ROW(IsScriptPresent, FZFontDictIsScriptPresentProc, KIVUndescribedErr, (void))                           \
    ROW(IsFeaturePresent, FZFontDictIsFeaturePresentProc, KIVUndescribedErr, (void))                         \
    ROW(EnumerateUVS, FZFontDictEnumerateUVSProc, KIVUndescribedErr, (void))                                 \
    ROW(StreamForPDF, FZFontDictStreamForPDFProc, KIVUndescribedErr, (void))                                 \
    ROW(StreamOTForPDF, FZFontDictStreamOTForPDFProc, KIVUndescribedErr, (void))                             \
    ROW(StreamOptimizedTTForPDF, FZFontDictStreamOptimizedTTForPDFProc, KIVUndescribedErr, (void))           \
    ROW(StreamForSWF, FZFontDictStreamForSWFProc, KIVUndescribedErr, (void))                                 \
    ROW(FontValuesSetFamilyName, FZFontValuesSetFamilyNameProc, KIVUndescribedErr, (void))                   \
    ROW(FontValuesSetStyleName, FZFontValuesSetStyleNameProc, KIVUndescribedErr, (void))                     \
    ROW(FontValuesSetFullName, FZFontValuesSetFullNameProc, KIVUndescribedErr, (void))
// The rows are checked as C only here, where the list is expanded, so an unknown type or a
// misspelt parameter is reported at this line and not at the row. A row with (void) yields a type
// that accepts no arguments; to describe one, replace its result and its parameters together, and
// callers still using the old form then fail to compile. The box[4] of GetIdeoEmBBox becomes a
// plain float pointer in the type, so the compiler does not enforce the length: the caller must
// supply room for four floats.
KIV_PROC_TYPEDEFS(KIV_FZ_FONT_DICT_PROCS)

// "FZCMapInterface": GetName answers a new atom reference.
#define KIV_FZ_CMAP_PROCS(ROW)                                                                               \
    ROW(NewCMap, FZCMapNewCMapProc, KIVUndescribedErr, (void))                                               \
    ROW(NewCMapWithParent, FZCMapNewCMapWithParentProc, KIVUndescribedErr, (void))                           \
    ROW(StreamCMap, FZCMapStreamCMapProc, KIVUndescribedErr, (void))                                         \
    ROW(GetWritingDirection, FZCMapGetWritingDirectionProc, KIVUndescribedErr, (void))                       \
    ROW(GetName, FZCMapGetNameProc, KIVErr, (KIVContainer cmap, KIVAtom * name))                             \
    ROW(GetROS, FZCMapGetROSProc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_FZ_CMAP_PROCS)

// "FZEncodingInterface": 13 is Unicode, UTF-16 big-endian; its character map
// is named "UniKIV-UTF16-H". GetCMap answers the map borrowed.
enum { kFZEncodingUnicode = 13 };
// Argument order differs between rows: NewFromPreDefEncoding takes its out pointer first, while
// GetWhichPreDefined and GetCMap take the encoding first and the out pointer last. Encoding 13
// means big-endian bytes whatever the host's order: U+0041 is 00 41, and U+1F600 is the surrogate
// pair D8 3D DE 00, so one character may need four bytes when passed through a translator. This is
// separate from NewText's byteOrder, where 2 means the host's order for the UTF-16 buffer. GetCMap
// adds no reference for the caller, but the name then read from that map with FZCMapGetNameProc is
// a new atom reference the caller owns.
#define KIV_FZ_ENCODING_PROCS(ROW)                                                                           \
    ROW(NewFromPreDefEncoding, FZEncodingNewFromPreDefEncodingProc, KIVErr,                                  \
        (KIVContainer * out, KIVInt32 encoding))                                                             \
    ROW(NewFromFZCMap, FZEncodingNewFromFZCMapProc, KIVUndescribedErr, (void))                               \
    ROW(NewFromGlyphNames, FZEncodingNewFromGlyphNamesProc, KIVUndescribedErr, (void))                       \
    ROW(NewFromCodePage, FZEncodingNewFromCodePageProc, KIVUndescribedErr, (void))                           \
    ROW(NewFromcmap, FZEncodingNewFromcmapProc, KIVUndescribedErr, (void))                                   \
    ROW(NewEncodingInstance, FZEncodingNewEncodingInstanceProc, KIVUndescribedErr, (void))                   \
    ROW(GetWhichPreDefined, FZEncodingGetWhichPreDefinedProc, KIVErr,                                        \
        (KIVContainer encoding, KIVInt32 * which))                                                           \
    ROW(GetNthName, FZEncodingGetNthNameProc, KIVUndescribedErr, (void))                                     \
    ROW(UseGlyphNamesWithTrueType, FZEncodingUseGlyphNamesWithTrueTypeProc, KIVUndescribedErr, (void))       \
    ROW(GetSFNTEncoding, FZEncodingGetSFNTEncodingProc, KIVUndescribedErr, (void))                           \
    ROW(GetCMap, FZEncodingGetCMapProc, KIVErr, (KIVContainer encoding, KIVContainer * cmap))                \
    ROW(UseCMapWithTrueType, FZEncodingUseCMapWithTrueTypeProc, KIVUndescribedErr, (void))                   \
    ROW(GetCodePage, FZEncodingGetCodePageProc, KIVUndescribedErr, (void))                                   \
    ROW(GetCharacterBoundaries, FZEncodingGetCharacterBoundariesProc, KIVUndescribedErr, (void))             \
    ROW(ResolveGlyphNamesWithPostTable, FZEncodingResolveGlyphNamesWithPostTableProc, KIVUndescribedErr,     \
        (void))
// Names that differ only slightly become separate types here: FZEncodingNewFromFZCMapProc and
// FZEncodingNewFromcmapProc come from two rows, and C's case-sensitive names keep CMap and cmap
// apart. Three rows carry a real signature, NewFromPreDefEncoding, GetWhichPreDefined and GetCMap;
// the others yield types without parameters, so passing them an argument is a compile error. In
// FZEncodingGetCMapProc the encoding and the map share the type KIVContainer and differ only in
// the pointer level, so the compiler catches swapped arguments but not a font passed where the
// encoding belongs.
KIV_PROC_TYPEDEFS(KIV_FZ_ENCODING_PROCS)

// "FZFontInstanceInterface": a font at a matrix (null at creation: the
// identity). GetWidth answers the glyph's advance at unit size through the
// matrix; GetFont answers the font borrowed.
#define KIV_FZ_FONT_INSTANCE_PROCS(ROW)                                                                      \
    ROW(NewFontInstance, FZFontInstanceNewFontInstanceProcV3, KIVErr,                                        \
        (KIVContainer * out, KIVContainer font, const KIVMatrix* matrix))                                    \
    ROW(GetFont, FZFontInstanceGetFontProc, KIVErr, (KIVContainer instance, KIVContainer * font))            \
    ROW(GetMatrix, FZFontInstanceGetMatrixProc, KIVErr, (KIVContainer instance, KIVMatrix * matrix))         \
    ROW(GetWritingDirection, FZFontInstanceGetWritingDirectionProc, KIVUndescribedErr, (void))               \
    ROW(GetEncoding, FZFontInstanceGetEncodingProc, KIVUndescribedErr, (void))                               \
    ROW(GetDesignVector, FZFontInstanceGetDesignVectorProc, KIVUndescribedErr, (void))                       \
    ROW(GetGlyphID, FZFontInstanceGetGlyphIDProcV2, KIVUndescribedErr, (void))                               \
    ROW(GetNumGlyphIDs, FZFontInstanceGetNumGlyphIDsProcV2, KIVUndescribedErr, (void))                       \
    ROW(GetGlyphIDs, FZFontInstanceGetGlyphIDsProcV2, KIVUndescribedErr, (void))                             \
    ROW(GetWidth, FZFontInstanceGetWidthProc, KIVErr,                                                        \
        (KIVContainer instance, KIVUInt32 glyph, float* ax, float* ay))                                      \
    ROW(GetWidths, FZFontInstanceGetWidthsProc, KIVUndescribedErr, (void))                                   \
    ROW(GetBBox, FZFontInstanceGetBBoxProc, KIVUndescribedErr, (void))                                       \
    ROW(GetBaselineDeltas, FZFontInstanceGetBaselineDeltasProc, KIVUndescribedErr, (void))                   \
    ROW(ApplyFeatures, FZFontInstanceApplyFeaturesProcV2, KIVUndescribedErr, (void))                         \
    ROW(ProcessFeatures, FZFontInstanceProcessFeaturesProc, KIVUndescribedErr, (void))                       \
    ROW(GetRasterWarningInfo, FZFontInstanceGetRasterWarningInfoProc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_FZ_FONT_INSTANCE_PROCS)

// "FZTranslatorInterface": between an encoding and a font's glyphs. The
// translator holds both. TranslateEncoding answers the glyph of the first
// character of the bytes and how many bytes it took (0 with glyph 0 when
// nothing maps). TranslateGlyphID answers the code units (UTF-16 big-endian
// for encoding 13) of the smallest code point whose cmap entry is the glyph:
// at most capacity bytes, *length the bytes written, 0 when no code point maps
// to it.
#define KIV_FZ_TRANSLATOR_PROCS(ROW)                                                                         \
    ROW(NewTranslator, FZTranslatorNewTranslatorProc, KIVErr,                                                \
        (KIVContainer * out, KIVContainer encoding, KIVContainer font))                                      \
    ROW(GetEncoding, FZTranslatorGetEncodingProc, KIVErr,                                                    \
        (KIVContainer translator, KIVContainer * encoding))                                                  \
    ROW(GetFont, FZTranslatorGetFontProc, KIVErr, (KIVContainer translator, KIVContainer * font))            \
    ROW(TranslateEncoding, FZTranslatorTranslateEncodingProc, KIVErr,                                        \
        (KIVContainer translator, const KIVUInt8* bytes, KIVInt32 count, KIVUInt32* glyph, KIVInt32* used))  \
    ROW(TranslateGlyphID, FZTranslatorTranslateGlyphIDProc, KIVErr,                                          \
        (KIVContainer translator, KIVUInt32 glyph, KIVUInt8 * bytes, KIVInt32 capacity, KIVInt32 * length))
KIV_PROC_TYPEDEFS(KIV_FZ_TRANSLATOR_PROCS)

// "FZNewTextInterface": NewText takes fifteen arguments, the out pointer last.
// Glyph records are 12 bytes {u32 id, float x, float y}; byteOrder 2 is the
// host's order.
#define KIV_FZ_NEW_TEXT_PROCS(ROW)                                                                           \
    ROW(NewText, FZNewTextProcV3, KIVErr,                                                                    \
        (KIVContainer font, const KIVMatrix* charMatrix, KIVSharedBuff glyphs, KIVContainer encoding,        \
         KIVUInt8 vertical, const float* designVector, KIVInt32 writingDirection,                            \
         KIVInt32 designVectorCount, KIVInt32 ninth, KIVInt32 tenth, KIVInt32 byteOrder,                     \
         KIVSharedBuff utf16, KIVSharedBuff boundaries, KIVInt32 fourteenth, KIVContainer* out))             \
    ROW(NewCPText, FZNewTextCPProcV2, KIVUndescribedErr, (void))                                             \
    ROW(NewFontInstText, FZNewTextFontInstanceProcV3, KIVUndescribedErr, (void))                             \
    ROW(NewFontInstCPText, FZNewTextFontInstanceCPProcV2, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_FZ_NEW_TEXT_PROCS)

// "FZTextInterface", a text's method table; everything answered is borrowed.
// GetGlyphs answers the glyph records, the UTF-16 with its byte order (2: the
// host's, little-endian here; anything else: big-endian) and the boundary
// buffer: 32-bit integers in the host's order, for every glyph in turn its
// count n, then n byte offsets into the UTF-16 of the code units that produced
// it. Both buffers may be null.
// GetDesignVector: the design vector the text was made with (null and 0
// without one).
// GetBoundingBox: ink bounds under the matrix (null: identity), rounded
// outwards: {left, top, right, bottom}.
// GetOutlines appends request x every glyph's outline in user space to a
// shared Bezier path: the unit-em outline (y up) through the character
// matrix's linear part, plus the glyph's (x, y). The clip and flags are the
// host's.
#define KIV_FZ_TEXT_PROCS(ROW)                                                                               \
    ROW(GetFont, FZTextGetFont, KIVErr, (KIVContainer text, KIVContainer * font))                            \
    ROW(GetCharMatrix, FZTextGetCharMatrix, KIVErr, (KIVContainer text, KIVMatrix * matrix))                 \
    ROW(GetGlyphs, FZTextGetGlyphsV2, KIVErr,                                                                \
        (KIVContainer text, KIVSharedBuff * glyphs, KIVSharedBuff * utf16, KIVInt32 * byteOrder,             \
         KIVSharedBuff * boundaries))                                                                        \
    ROW(GetEncoding, FZTextGetEncoding, KIVErr, (KIVContainer text, KIVContainer * encoding))                \
    ROW(GetDesignVector, FZTextGetDesignVector, KIVErr,                                                      \
        (KIVContainer text, const float** vector, KIVInt32* count))                                          \
    ROW(GetWritingDirection, FZTextGetWritingDirection, KIVErr, (KIVContainer text, KIVInt32 * direction))   \
    ROW(HasVertGlyphs, FZTextHasVertGlyphs, KIVErr, (KIVContainer text, KIVInt32 * vertical))                \
    ROW(GetFlags, FZTextGetFlags, KIVUndescribedErr, (void))                                                 \
    ROW(GetBoundingBox, FZTextGetBoundingBox, KIVErr,                                                        \
        (KIVContainer text, const KIVMatrix* matrix, KIVInt32 box[4]))                                       \
    ROW(GetQuickBoundingBox, FZTextGetQuickBoundingBox, KIVUndescribedErr, (void))                           \
    ROW(GetOrientedBBox, FZTextGetOrientedBBox, KIVUndescribedErr, (void))                                   \
    ROW(HasSyntheticBold, FZTextHasSyntheticBold, KIVUndescribedErr, (void))                                 \
    ROW(GetOutlines, FZTextGetOutlines, KIVErr,                                                              \
        (KIVContainer text, const KIVMatrix* request, const KIVInt32 clip[4], KIVInt32 flags,                \
         KIVContainer sharedPath))                                                                           \
    ROW(DoPlatformShow, FZTextDoPlatformShow, KIVUndescribedErr, (void))                                     \
    ROW(GetRasterWarningInfo, FZTextGetRasterWarningInfo, KIVUndescribedErr, (void))                         \
    ROW(GetNumGlyphs, FZTextGetNumGlyphs, KIVUndescribedErr, (void))                                         \
    ROW(GetTextGlyphs, FZTextGetTextGlyphs, KIVUndescribedErr, (void))                                       \
    ROW(ReleaseGlyphPointers, FZTextReleaseGlyphPointers, KIVUndescribedErr, (void))                         \
    ROW(GetROVSetupInfo, FZTextGetROVSetupInfo, KIVUndescribedErr, (void))                                   \
    ROW(GetNumType3GlyphDescs, FZTextGetNumType3GlyphDescs, KIVUndescribedErr, (void))                       \
    ROW(GetNthType3GlyphDesc, FZTextGetNthType3GlyphDesc, KIVUndescribedErr, (void))                         \
    ROW(GetNthType3GlyphDescV2, FZTextGetNthType3GlyphDescV2, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_FZ_TEXT_PROCS)

// "FZNewTextListInterface"
#define KIV_FZ_NEW_TEXT_LIST_PROCS(ROW)                                                                      \
    ROW(NewTextList, FZNewTextListProc, KIVErr, (KIVContainer text, KIVContainer * out))                     \
    ROW(NewEmptyTextList, FZNewTextListEmptyProc, KIVErr, (KIVContainer * out))
KIV_PROC_TYPEDEFS(KIV_FZ_NEW_TEXT_LIST_PROCS)

// "FZTextListInterface", a text list's method table; GetNthText answers a
// borrowed text.
#define KIV_FZ_TEXT_LIST_PROCS(ROW)                                                                          \
    ROW(AddText, FZTextListAddTextProc, KIVErr, (KIVContainer list, KIVContainer text))                      \
    ROW(GetNumText, FZTextListGetNumTextProc, KIVErr, (KIVContainer list, KIVInt32 * count))                 \
    ROW(GetNthText, FZTextListGetNthTextProc, KIVErr,                                                        \
        (KIVContainer list, KIVInt32 index, KIVContainer * text))                                            \
    ROW(HasSyntheticBold, FZTextListHasSyntheticBold, KIVUndescribedErr, (void))                             \
    ROW(GetTextImage, FZTextListGetTextImageV2, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_FZ_TEXT_LIST_PROCS)

// "FZTextWithCTMListInterface", a method table.
#define KIV_FZ_TEXT_WITH_CTM_LIST_PROCS(ROW)                                                                 \
    ROW(AddText, FZTextWithCTMListAddTextProcV2, KIVUndescribedErr, (void))                                  \
    ROW(GetNumText, FZTextWithCTMListGetNumTextProc, KIVUndescribedErr, (void))                              \
    ROW(GetNthText, FZTextWithCTMListGetNthTextProc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_FZ_TEXT_WITH_CTM_LIST_PROCS)

// "FZPSEmitterInterface", a method table.
#define KIV_FZ_PS_EMITTER_PROCS(ROW)                                                                         \
    ROW(DownloadPSDicts, FZPSEmitterDownloadPSDictsProc, KIVUndescribedErr, (void))                          \
    ROW(GetPDC, FZPSEmitterGetPDCProc, KIVUndescribedErr, (void))                                            \
    ROW(DocSetup, FZPSEmitterDocSetupProc, KIVUndescribedErr, (void))                                        \
    ROW(DocTrailer, FZPSEmitterDocTrailerProc, KIVUndescribedErr, (void))                                    \
    ROW(PageSetup, FZPSEmitterPageSetupProc, KIVUndescribedErr, (void))                                      \
    ROW(PageTrailer, FZPSEmitterPageTrailerProc, KIVUndescribedErr, (void))                                  \
    ROW(DoCharPath, FZPSEmitterDoCharPathProcV2, KIVUndescribedErr, (void))                                  \
    ROW(EmitPS, FZPSEmitterEmitPSProcV2, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_FZ_PS_EMITTER_PROCS)

#ifdef __cplusplus
}
#endif
