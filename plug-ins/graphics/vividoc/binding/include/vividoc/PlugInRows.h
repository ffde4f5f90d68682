// The host interfaces only the plug-in binds, in binding order. A row the
// host lacks leaves the whole table absent. Each list ends with an empty row
// that the binding loop does not read.
#pragma once

#include "kivclient/ProcRows.h"

#include <iterator>

namespace vividoc {

using kivclient::KIVProcRow;

struct KIVProgressRows {
    static constexpr const char* kName = "KIVProgressInterface";
    enum Slot : int { NewNullProgress, NewClientProgress, AddRef, Release, Update };
    static constexpr KIVProcRow kRows[] = {
        {"NewNullProgress", "KIVProgressNewNullProgressProc"},
        {"NewClientProgress", "KIVProgressNewClientProgressProc"},
        {"AddRef", "KIVProgressAddRefProc"},
        {"Release", "KIVProgressReleaseProc"},
        {"Update", "KIVProgressUpdateProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 5);
};

struct ROVNewColorProfileRows {
    static constexpr const char* kName = "ROVNewColorProfileInterface";
    enum Slot : int {
        NewRGBProfile,
        NewGrayProfile,
        NewCMYKProfile,
        NewLabProfile,
        NewICCProfileFromData,
        NewICCProfileV2,
        NewProfileSequence,
        NewProfileSequenceTransform
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewRGBProfile", "ROVNewColorProfileRGBProcV7"},
        {"NewGrayProfile", "ROVNewColorProfileGrayProcV7"},
        {"NewCMYKProfile", "ROVNewColorProfileCMYKProcV7"},
        {"NewLabProfile", "ROVNewColorProfileLabProcV7"},
        {"NewICCProfileFromData", "ROVNewColorProfileICCProfileFromDataProcV7"},
        {"NewICCProfileV2", "ROVNewColorProfileICCProfileProcV7"},
        {"NewProfileSequence", "ROVNewColorProfileProfileSequenceProcV2"},
        {"NewProfileSequenceTransform", "ROVNewColorProfileProfileSequenceTransformProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 8);
};

struct ROVColorProfileRows {
    static constexpr const char* kName = "ROVColorProfileInterface";
    enum Slot : int {
        GetColorSpaceFamily,
        GetNumComponents,
        GetIntent,
        GetCalData,
        GetICCProfileData,
        GetWURRange,
        GetBPC,
        GetSequenceLength,
        GetNextProfile,
        GetLastProfile,
        GetFirstProfileFamily,
        GetFirstProfileNumComps,
        GetICCProfile,
        GetUniqueID,
        AppendTransformBundle,
        GetNumTransformBundles,
        GetTransformBundle
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetColorSpaceFamily", "ROVColorProfileGetFamilyProc"},
        {"GetNumComponents", "ROVColorProfileGetNumComponentsProc"},
        {"GetIntent", "ROVColorProfileGetIntentProcV2"},
        {"GetCalData", "ROVColorProfileGetCalDataProc"},
        {"GetICCProfileData", "ROVColorProfileGetICCProfileDataProc"},
        {"GetWURRange", "ROVColorProfileGetWURRangeProc"},
        {"GetBPC", "ROVColorProfileGetBPCProc"},
        {"GetSequenceLength", "ROVColorProfileGetSequenceLengthProc"},
        {"GetNextProfile", "ROVColorProfileGetNextProfileProc"},
        {"GetLastProfile", "ROVColorProfileGetLastProfileProc"},
        {"GetFirstProfileFamily", "ROVColorProfileGetFirstProfileFamilyProc"},
        {"GetFirstProfileNumComps", "ROVColorProfileGetFirstProfileNumCompsProc"},
        {"GetICCProfile", "ROVColorProfileGetICCProfileProcV2"},
        {"GetUniqueID", "ROVColorProfileGetUniqueID"},
        {"AppendTransformBundle", "ROVColorProfileAppendTransformBundle"},
        {"GetNumTransformBundles", "ROVColorProfileGetNumTransformBundles"},
        {"GetTransformBundle", "ROVColorProfileGetTransformBundle"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 17);
};

struct ROVFlatteningPortRows {
    static constexpr const char* kName = "ROVFlatteningPortInterface";
    enum Slot : int {
        NewFlatPort,
        GetCompositeColorSpace,
        IsFlatteningPort,
        ShowPageB,
        DefineSpotColorPlate,
        GetSettings
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewFlatPort", "ROVFlatteningPortNewPortProc"},
        {"GetCompositeColorSpace", "ROVFlatteningPortGetCompositeColorSpaceProc"},
        {"IsFlatteningPort", "ROVFlatteningPortIsFlatteningPortProc"},
        {"ShowPageB", "ROVFlatteningPortShowPageBProcV2"},
        {"DefineSpotColorPlate", "ROVFlatteningPortDefineSpotColorPlateProc"},
        {"GetSettings", "ROVFlatteningPortGetSettingsProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 6);
};

struct ROVNewGStatePortRows {
    static constexpr const char* kName = "ROVNewGStatePortInterface";
    enum Slot : int { NewPort };
    static constexpr KIVProcRow kRows[] = {
        {"NewPort", "ROVNewGStatePortProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 1);
};

struct ROVNewEPSClientRows {
    static constexpr const char* kName = "ROVNewEPSClientInterface";
    enum Slot : int { NewEPSClient };
    static constexpr KIVProcRow kRows[] = {
        {"NewEPSClient", "ROVNewEPSClientProcV4"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 1);
};

struct ROVEPSContainerRows {
    static constexpr const char* kName = "ROVEPSContainerInterface";
    enum Slot : int {
        GetType,
        PlayArtwork,
        GetInjectionType,
        GetEPSResourceServer,
        GetOPI,
        GetFontPSStream,
        InjectEPSContent,
        PlayEPS
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetType", "ROVEPSContainerGetType"},
        {"PlayArtwork", "ROVEPSContainerPlayArtworkV2"},
        {"GetInjectionType", "ROVEPSContainerGetInjectionType"},
        {"GetEPSResourceServer", "ROVEPSContainerGetEPSResourceServer"},
        {"GetOPI", "ROVEPSContainerGetOPI"},
        {"GetFontPSStream", "ROVEPSContainerGetFontPSStream"},
        {"InjectEPSContent", "ROVEPSContainerInjectEPSContent"},
        {"PlayEPS", "ROVEPSContainerPlayEPSV2"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 8);
};

struct GPLineUtilsRows {
    static constexpr const char* kName = "GPLineUtilsInterface";
    enum Slot : int {
        GetPipelineMgr,
        ResampleImage,
        CreateProfileSwapPipe,
        CreateGrayToKSegment,
        CreateProcessConvSegment,
        CreateTagUntagSegment,
        CreateDPOESegment,
        CreateSimOPSegment,
        CreateAlphaStripSegment,
        CreateStripOverprintSegment,
        CreateColorConvCacheMUXSegment,
        CreateMUXTerminatorSegment,
        CreateEPSOnlyProcessingSegment,
        CreateSpotNormalizeSegment,
        CreateEPSDecoderSegment,
        CreatePatternDecoderSegment,
        CreatePatternDecoderSegment2,
        CreatePatternCollectorSegment,
        CreateMTSegment,
        CreateInkManageSegment,
        CreateImageDownsampleSegment,
        CreateDecodeNormalizeSegment,
        CreateForceOPMToZeroForCalCMYKSegment,
        CreateType3FontUnrollSegment
    };
    static constexpr KIVProcRow kRows[] = {
        {"GetPipelineMgr", "GPLineUtilsGetPipelineMgrProc"},
        {"ResampleImage", "GPLineUtilsResampleImageProc"},
        {"CreateProfileSwapPipe", "GPLineUtilsCreateProfileSwapPipeProc"},
        {"CreateGrayToKSegment", "GPLineUtilsCreateGrayToKSegmentProc"},
        {"CreateProcessConvSegment", "GPLineUtilsCreateProcessConvSegmentProc"},
        {"CreateTagUntagSegment", "GPLineUtilsCreateTagUntagSegmentProc"},
        {"CreateDPOESegment", "GPLineUtilsCreateDPOESegmentProc"},
        {"CreateSimOPSegment", "GPLineUtilsCreateSimOPSegmentProc"},
        {"CreateAlphaStripSegment", "GPLineUtilsCreateAlphaStripSegmentProc"},
        {"CreateStripOverprintSegment", "GPLineUtilsCreateStripOverprintSegmentProc"},
        {"CreateColorConvCacheMUXSegment", "GPLineUtilsCreateColorConvCacheMUXSegmentProc"},
        {"CreateMUXTerminatorSegment", "GPLineUtilsCreateMUXTerminatorSegmentProc"},
        {"CreateEPSOnlyProcessingSegment", "GPLineUtilsCreateEPSOnlyProcessingSegmentProc"},
        {"CreateSpotNormalizeSegment", "GPLineUtilsCreateSpotNormalizeSegmentProc"},
        {"CreateEPSDecoderSegment", "GPLineUtilsCreateEPSDecoderSegmentProc"},
        {"CreatePatternDecoderSegment", "GPLineUtilsCreatePatternDecoderSegmentProc"},
        {"CreatePatternDecoderSegment2", "GPLineUtilsCreatePatternDecoderSegmentProc2"},
        {"CreatePatternCollectorSegment", "GPLineUtilsCreatePatternCollectorSegmentProc"},
        {"CreateMTSegment", "GPLineUtilsCreateMTSegmentProc"},
        {"CreateInkManageSegment", "GPLineUtilsCreateInkManageSegmentProc"},
        {"CreateImageDownsampleSegment", "GPLineUtilsCreateImageDownsampleSegmentProc"},
        {"CreateDecodeNormalizeSegment", "GPLineUtilsCreateDecodeNormalizeSegmentProc"},
        {"CreateForceOPMToZeroForCalCMYKSegment", "GPLineUtilsCreateForceOPMToZeroForCalCMYKSegmentProc"},
        {"CreateType3FontUnrollSegment", "GPLineUtilsCreateType3FontUnrollSegmentProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 24);
};

struct GPLineSegmentRows {
    static constexpr const char* kName = "GPLineSegmentInterface";
    enum Slot : int {
        Clone,
        SetNextSegment,
        OverridesMethod,
        GetNextSegmentForMethod,
        Initialize,
        GetOverPrint,
        GetColorServer,
        GetAlphaServer
    };
    static constexpr KIVProcRow kRows[] = {
        {"Clone", "GPLineSegmentClone"},
        {"SetNextSegment", "GPLineSegmentSetNextSegment"},
        {"OverridesMethod", "GPLineSegmentOverridesMethod"},
        {"GetNextSegmentForMethod", "GPLineSegmentGetNextSegmentForMethod"},
        {"Initialize", "GPLineSegmentInitialize"},
        {"GetOverPrint", "GPLineSegmentGetOverPrint"},
        {"GetColorServer", "GPLineSegmentGetColorServer"},
        {"GetAlphaServer", "GPLineSegmentGetAlphaServer"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 8);
};

struct WURRows {
    static constexpr const char* kName = "WURInterface2";
    enum Slot : int {
        DefaultCallbacks,
        Initialize,
        Terminate,
        GetOption,
        SetOption,
        PurgeCaches,
        BuildDatabase,
        MakeProfileList,
        ReferenceProfileList,
        UnReferenceProfileList,
        ProfileListCount,
        ProfileListItemDescription,
        ProfileListItemCode,
        ProfileFromDescription,
        ProfileFromCode,
        OutputToInputCode,
        EngineCount,
        EngineInfo,
        SetEngine,
        ProfilesMatch,
        QueryProfile,
        MonitorProfile,
        MainMonitorProfile,
        MakeBufferProfile,
        MakeRAMProfile,
        MakeROMProfile,
        ReferenceProfile,
        UnReferenceProfile,
        ProfileSize,
        ProfileData,
        ProfileInputCapable,
        ProfileOutputCapable,
        ProfileColorSpace,
        ProfileIntent,
        SetProfileIntent,
        ProfileDescription,
        ProfilesEqual,
        ProfileFileName,
        ProfileCopyright,
        ProfileHeader,
        ProfileTagInfo,
        ProfileCopyData,
        SetProfileTag,
        MakeString,
        ReferenceString,
        UnReferenceString,
        StringASCII,
        StringUnicode,
        MakeColorTransform,
        MakeGamutTest,
        ReferenceTransform,
        UnReferenceTransform,
        LoadTransform,
        UnloadTransform,
        TransformColorSpaces,
        TransformComponents,
        ApplyTransform,
        ApplyGeneral,
        ConcatTransforms,
        MergeTransforms,
        OptimizeTransform,
        MakeCompressXYZ,
        MakeExtractChannel,
        MakeSubsetChannels,
        MakeSpotMixerXYZ,
        MakeAlphaMixerXYZ,
        MakeCheckerMixerXYZ,
        MakeNOPTransform,
        MakeTableTransform,
        MakeHDRTransform,
        MakeCalRGB,
        ExtractCalRGB,
        MakeSimpleRGB,
        ExtractSimpleRGB,
        MakeCalGray,
        ExtractCalGray,
        MakeCalBlack,
        ExtractCalBlack,
        MakeCalLab,
        ExtractCalLab,
        MakeCalCMYK,
        MakeCallbackCMYK,
        MakeCalCSA,
        ExtractCSA,
        ExtractCRD,
        MakeSettings,
        ReferenceSettings,
        UnReferenceSettings,
        GetSettingsProfile,
        SetSettingsProfile,
        GetSettingsString,
        SetSettingsString,
        GetSettingsUnsigned32,
        SetSettingsUnsigned32,
        LoadSettings,
        SaveSettings,
        MakePresetList,
        ReferencePresetList,
        UnReferencePresetList,
        PresetListCount,
        PresetListItemFile,
        PresetFileToName,
        PresetDirectory,
        GetWURGlobals,
        MakeNullWhiteXYZ,
        MakeTintMixerXYZ,
        ProfilesEquivalent,
        SetProfileHeader,
        StringLocalized,
        FindDirectory,
        QueryTransform,
        ProfileID,
        ProfileFromID,
        RestrictJPEG2000,
        RestrictV2Profile,
        ProfileFromJPXLabParams,
        MakeDPX,
        ProfileColorants,
        RegisterApplication,
        UnRegisterApplication,
        GetCentralConfigState,
        SetColorWorkflow,
        GetColorWorkflow,
        ApplicationCount,
        GetApplications,
        MakeCDMP,
        ProfileOverRange,
        MakeLinearRGB,
        MakePrinterProfileList,
        ExtractGamma
    };
    static constexpr KIVProcRow kRows[] = {
        {"DefaultCallbacks", "WUR_DefaultCallbacksProc2"},
        {"Initialize", "WUR_InitializeProc2"},
        {"Terminate", "WUR_TerminateProc2"},
        {"GetOption", "WUR_GetOptionProc2"},
        {"SetOption", "WUR_SetOptionProc2"},
        {"PurgeCaches", "WUR_PurgeCachesProc2"},
        {"BuildDatabase", "WUR_BuildDatabaseProc2"},
        {"MakeProfileList", "WUR_MakeProfileListProc2"},
        {"ReferenceProfileList", "WUR_ReferenceProfileListProc2"},
        {"UnReferenceProfileList", "WUR_UnReferenceProfileListProc2"},
        {"ProfileListCount", "WUR_ProfileListCountProc2"},
        {"ProfileListItemDescription", "WUR_ProfileListItemDescriptionProc2"},
        {"ProfileListItemCode", "WUR_ProfileListItemCodeProc2"},
        {"ProfileFromDescription", "WUR_ProfileFromDescriptionProc2"},
        {"ProfileFromCode", "WUR_ProfileFromCodeProc2"},
        {"OutputToInputCode", "WUR_OutputToInputCodeProc2"},
        {"EngineCount", "WUR_EngineCountProc2"},
        {"EngineInfo", "WUR_EngineInfoProc2"},
        {"SetEngine", "WUR_SetEngineProc2"},
        {"ProfilesMatch", "WUR_ProfilesMatchProc2"},
        {"QueryProfile", "WUR_QueryProfileProc2"},
        {"MonitorProfile", "WUR_MonitorProfileProc2"},
        {"MainMonitorProfile", "WUR_MainMonitorProfileProc2"},
        {"MakeBufferProfile", "WUR_MakeBufferProfileProc2"},
        {"MakeRAMProfile", "WUR_MakeRAMProfileProc2"},
        {"MakeROMProfile", "WUR_MakeROMProfileProc2"},
        {"ReferenceProfile", "WUR_ReferenceProfileProc2"},
        {"UnReferenceProfile", "WUR_UnReferenceProfileProc2"},
        {"ProfileSize", "WUR_ProfileSizeProc2"},
        {"ProfileData", "WUR_ProfileDataProc2"},
        {"ProfileInputCapable", "WUR_ProfileInputCapableProc2"},
        {"ProfileOutputCapable", "WUR_ProfileOutputCapableProc2"},
        {"ProfileColorSpace", "WUR_ProfileColorSpaceProc2"},
        {"ProfileIntent", "WUR_ProfileIntentProc2"},
        {"SetProfileIntent", "WUR_SetProfileIntentProc2"},
        {"ProfileDescription", "WUR_ProfileDescriptionProc2"},
        {"ProfilesEqual", "WUR_ProfilesEqualProc2"},
        {"ProfileFileName", "WUR_ProfileFileNameProc2"},
        {"ProfileCopyright", "WUR_ProfileCopyrightProc2"},
        {"ProfileHeader", "WUR_ProfileHeaderProc2"},
        {"ProfileTagInfo", "WUR_ProfileTagInfoProc2"},
        {"ProfileCopyData", "WUR_ProfileCopyDataProc2"},
        {"SetProfileTag", "WUR_SetProfileTagProc2"},
        {"MakeString", "WUR_MakeStringProc2"},
        {"ReferenceString", "WUR_ReferenceStringProc2"},
        {"UnReferenceString", "WUR_UnReferenceStringProc2"},
        {"StringASCII", "WUR_StringASCIIProc2"},
        {"StringUnicode", "WUR_StringUnicodeProc2"},
        {"MakeColorTransform", "WUR_MakeColorTransformProc2"},
        {"MakeGamutTest", "WUR_MakeGamutTestProc2"},
        {"ReferenceTransform", "WUR_ReferenceTransformProc2"},
        {"UnReferenceTransform", "WUR_UnReferenceTransformProc2"},
        {"LoadTransform", "WUR_LoadTransformProc2"},
        {"UnloadTransform", "WUR_UnloadTransformProc2"},
        {"TransformColorSpaces", "WUR_TransformColorSpacesProc2"},
        {"TransformComponents", "WUR_TransformComponentsProc2"},
        {"ApplyTransform", "WUR_ApplyTransformProc2"},
        {"ApplyGeneral", "WUR_ApplyGeneralProc2"},
        {"ConcatTransforms", "WUR_ConcatTransformsProc2"},
        {"MergeTransforms", "WUR_MergeTransformsProc2"},
        {"OptimizeTransform", "WUR_OptimizeTransformProc2"},
        {"MakeCompressXYZ", "WUR_MakeCompressXYZProc2"},
        {"MakeExtractChannel", "WUR_MakeExtractChannelProc2"},
        {"MakeSubsetChannels", "WUR_MakeSubsetChannelsProc2"},
        {"MakeSpotMixerXYZ", "WUR_MakeSpotMixerXYZProc2"},
        {"MakeAlphaMixerXYZ", "WUR_MakeAlphaMixerXYZProc2"},
        {"MakeCheckerMixerXYZ", "WUR_MakeCheckerMixerXYZProc2"},
        {"MakeNOPTransform", "WUR_MakeNOPTransformProc2"},
        {"MakeTableTransform", "WUR_MakeTableTransformProc2"},
        {"MakeHDRTransform", "WUR_MakeHDRTransformProc2"},
        {"MakeCalRGB", "WUR_MakeCalRGBProc2"},
        {"ExtractCalRGB", "WUR_ExtractCalRGBProc2"},
        {"MakeSimpleRGB", "WUR_MakeSimpleRGBProc2"},
        {"ExtractSimpleRGB", "WUR_ExtractSimpleRGBProc2"},
        {"MakeCalGray", "WUR_MakeCalGrayProc2"},
        {"ExtractCalGray", "WUR_ExtractCalGrayProc2"},
        {"MakeCalBlack", "WUR_MakeCalBlackProc2"},
        {"ExtractCalBlack", "WUR_ExtractCalBlackProc2"},
        {"MakeCalLab", "WUR_MakeCalLabProc2"},
        {"ExtractCalLab", "WUR_ExtractCalLabProc2"},
        {"MakeCalCMYK", "WUR_MakeCalCMYKProc2"},
        {"MakeCallbackCMYK", "WUR_MakeCallbackCMYKProc2"},
        {"MakeCalCSA", "WUR_MakeCalCSAProc2"},
        {"ExtractCSA", "WUR_ExtractCSAProc2"},
        {"ExtractCRD", "WUR_ExtractCRDProc2"},
        {"MakeSettings", "WUR_MakeSettingsProc2"},
        {"ReferenceSettings", "WUR_ReferenceSettingsProc2"},
        {"UnReferenceSettings", "WUR_UnReferenceSettingsProc2"},
        {"GetSettingsProfile", "WUR_GetSettingsProfileProc2"},
        {"SetSettingsProfile", "WUR_SetSettingsProfileProc2"},
        {"GetSettingsString", "WUR_GetSettingsStringProc2"},
        {"SetSettingsString", "WUR_SetSettingsStringProc2"},
        {"GetSettingsUnsigned32", "WUR_GetSettingsUnsigned32Proc2"},
        {"SetSettingsUnsigned32", "WUR_SetSettingsUnsigned32Proc2"},
        {"LoadSettings", "WUR_LoadSettingsProc2"},
        {"SaveSettings", "WUR_SaveSettingsProc2"},
        {"MakePresetList", "WUR_MakePresetListProc2"},
        {"ReferencePresetList", "WUR_ReferencePresetListProc2"},
        {"UnReferencePresetList", "WUR_UnReferencePresetListProc2"},
        {"PresetListCount", "WUR_PresetListCountProc2"},
        {"PresetListItemFile", "WUR_PresetListItemFileProc2"},
        {"PresetFileToName", "WUR_PresetFileToNameProc2"},
        {"PresetDirectory", "WUR_PresetDirectoryProc2"},
        {"GetWURGlobals", "WUR_GetWURGlobalsProc2"},
        {"MakeNullWhiteXYZ", "WUR_MakeNullWhiteXYZProc2"},
        {"MakeTintMixerXYZ", "WUR_MakeTintMixerXYZProc2"},
        {"ProfilesEquivalent", "WUR_ProfilesEquivalentProc2"},
        {"SetProfileHeader", "WUR_SetProfileHeaderProc2"},
        {"StringLocalized", "WUR_StringLocalizedProc2"},
        {"FindDirectory", "WUR_FindDirectoryProc2"},
        {"QueryTransform", "WUR_QueryTransformProc2"},
        {"ProfileID", "WUR_ProfileIDProc2"},
        {"ProfileFromID", "WUR_ProfileFromIDProc2"},
        {"RestrictJPEG2000", "WUR_RestrictJPEG2000Proc2"},
        {"RestrictV2Profile", "WUR_RestrictV2ProfileProc2"},
        {"ProfileFromJPXLabParams", "WUR_ProfileFromJPXLabParamsProc2"},
        {"MakeDPX", "WUR_MakeDPXProc2"},
        {"ProfileColorants", "WUR_ProfileColorantsProc2"},
        {"RegisterApplication", "WUR_RegisterApplicationProc"},
        {"UnRegisterApplication", "WUR_UnRegisterApplicationProc"},
        {"GetCentralConfigState", "WUR_GetCentralConfigStateProc"},
        {"SetColorWorkflow", "WUR_SetColorWorkflowProc"},
        {"GetColorWorkflow", "WUR_GetColorWorkflowProc"},
        {"ApplicationCount", "WUR_ApplicationCountProc"},
        {"GetApplications", "WUR_GetApplicationsProc"},
        {"MakeCDMP", "WUR_MakeCDMPProc2"},
        {"ProfileOverRange", "WUR_ProfileOverRangeProc2"},
        {"MakeLinearRGB", "WUR_MakeLinearRGBProc2"},
        {"MakePrinterProfileList", "WUR_MakePrinterProfileListProc"},
        {"ExtractGamma", "WUR_ExtractGammaProc2"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 130);
};

}  // namespace vividoc
