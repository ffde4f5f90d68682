/*
 * Builds the expected list of interface, short name and full name for the procedures on offer.
 * makeRows appends to one vector, so the order of its calls, and of the names inside each call, is
 * the order of the result. Names that follow a pattern are composed by addPortProtocol and
 * addModel, while irregular ones are spelled out through add. offeredRows builds the list once and
 * hands out the same vector afterwards. Short names repeat between interfaces, as StrokePath and
 * NewButton do, so a row is identified by its interface together with its short name.
 */
#include "OfferedRows.h"

#include <initializer_list>
#include <utility>

namespace vantry_testing {
namespace {

using Rows = std::vector<OfferedRow>;

// The strings are copied into each row, so the rows do not depend on the braced list, which is
// gone once the call ends.
void add(Rows& rows, const std::string& interfaceName, std::initializer_list<std::pair<const char*, const char*>> named) {
    for (const auto& [shortName, fullName] : named) rows.push_back({interfaceName, shortName, fullName});
}

// "ROVPort" + short name + "Proc" + suffix, but for the named exceptions.
void addPortProtocol(Rows& rows) {
    // The second member goes after "Proc" and carries the version: {"Show", "V5"} becomes
    // "ROVPortShowProcV5" and {"Clip", "V2"} becomes "ROVPortClipProcV2". The sequence matters, as
    // rows are appended in the order written here.
    const std::pair<const char*, const char*> names[] = {
        {"GetPortType", ""}, {"GetKIVError", ""}, {"SetKIVError", ""}, {"PortOptions", "V3"},
        {"SetLinearizationFunction", ""}, {"IsSpotColorPlate", ""}, {"IsSpotColorCs", ""},
        {"SetTextGridSize", ""}, {"SetTransfer", ""}, {"SetFlat", ""}, {"SetSmoothness", ""},
        {"SetHalftone", ""}, {"SetColorConvertOptions", ""}, {"GetColorConvertOptions", ""},
        {"SetRenderIntent", ""}, {"SetOverPrintMode", ""}, {"SetUnderColorRemoval", ""},
        {"SetBlackGeneration", ""}, {"NewPath", ""}, {"MoveTo", ""}, {"RMoveTo", ""}, {"LineTo", ""},
        {"CurveTo", ""}, {"CurveToV", ""}, {"ClosePath", ""}, {"Rect", ""}, {"Clip", "V2"}, {"EOClip", "V2"},
        {"ClipPath", ""}, {"SetAlpha", ""}, {"SetAlphaServer", "V4"}, {"RemoveAlphaServer", ""},
        {"StartTransparencyGroup", "V2"}, {"EndTransparencyGroup", "V2"}, {"SetOverPrint", ""},
        {"SetBlendingMode", ""}, {"GSave", ""}, {"GRestore", ""}, {"Translate", ""}, {"Scale", ""},
        {"Concat", ""}, {"Rotate", ""}, {"SetLineWidth", ""}, {"SetLineDash", ""}, {"SetLineCap", ""},
        {"SetLineJoin", ""}, {"SetMiterLimit", ""}, {"SetStrokeAdjust", ""}, {"SetColorServer", "V4"},
        {"Fill", "V2"}, {"EOFill", "V2"}, {"FillPath", ""}, {"Stroke", "V2"}, {"StrokePath", ""},
        {"Image", "V2"}, {"Show", "V5"}, {"ShowNoList", "V5"}, {"TextClip", ""}, {"TextClipNoList", ""},
        {"ShadingFill", "V2"}, {"Clone", ""}, {"CopyEntries", ""}, {"Get", ""}, {"Set", ""},
        {"BeginGroup", ""}, {"EndGroup", ""},
    };
    // Full names the pattern would get wrong, keyed by short name. PortOptions would come out as
    // "ROVPortPortOptionsProcV3" with the word doubled, and Clone as "ROVPortCloneProc" where the
    // row needs "OXMDictionaryCloneProc". The keys are std::string, so the comparison below is by
    // content; two const char* would compare addresses.
    const std::pair<std::string, std::string> exceptions[] = {
        {"PortOptions", "ROVPortOptionsProcV3"}, {"TextClip", "ROVPortTextListClipProc"},
        {"TextClipNoList", "ROVPortTextNoListClipProc"}, {"Clone", "OXMDictionaryCloneProc"},
        {"CopyEntries", "OXMDictionaryCopyEntriesProc"}, {"Get", "OXMDictionaryGetProc"},
        {"Set", "OXMDictionarySetProc"},
    };
    for (const auto& [shortName, suffix] : names) {
        // The first piece is made a std::string because two character pointers cannot be joined
        // with +.
        std::string fullName = std::string("ROVPort") + shortName + "Proc" + suffix;
        // A match replaces the whole composed name, version suffix included, so an exception must
        // spell its own: PortOptions carries "V3" in both tables. A short name without a match
        // keeps the composed one.
        for (const auto& [name, full] : exceptions)
            if (name == shortName) fullName = full;
        rows.push_back({"ROVVantryInterface", shortName, fullName});
    }
}

// "Vantry" + kind + short name.
void addModel(Rows& rows, const std::string& kind, std::initializer_list<const char*> shortNames) {
    // kind goes into both names: "Frame" with "Show" gives interface "VantryFrameInterface" and
    // full name "VantryFrameShow".
    for (const char* shortName : shortNames)
        rows.push_back({"Vantry" + kind + "Interface", shortName, "Vantry" + kind + shortName});
}

// Inserting a row or moving a call shifts the position of what follows, so a new row belongs at
// its place in the registration order.
Rows makeRows() {
    Rows rows;
    add(rows, "ROVSWFNewPortInterface",
        {{"NewPort", "ROVVantryNewPortProc"},
         {"GetCurrentDepth", "ROVVantryGetCurrentDepth"},
         {"SetCurrentDepth", "ROVVantrySetCurrentDepth"}});
    addPortProtocol(rows);
    // Spelled out because no single pattern fits: some names end in a version, such as
    // "ROVGStatePortGetColorServerProcV3", and the last five begin with "ROVPort" instead of
    // "ROVGStatePort".
    add(rows, "ROVSWFGStatePortInterface",
        {{"IsGStatePort", "ROVGStatePortIsGStatePortProc"},
         {"GetMatrix", "ROVGStatePortGetMatrixProc"},
         {"GetKSMMatrix", "ROVGStatePortGetKSMMatrixProc"},
         {"GetStrokeParams", "ROVGStatePortGetStrokeParamsProc"},
         {"CurrentGStateLevel", "ROVGStatePortCurrentGStateLevelProc"},
         {"GetTransparencyGroupInfo", "ROVGStatePortGetTransparencyGroupInfoProc"},
         {"GetAlpha", "ROVGStatePortGetAlphaProc"},
         {"GetBlendingMode", "ROVGStatePortGetBlendingModeProc"},
         {"GetOverPrint", "ROVGStatePortGetOverPrintProc"},
         {"StrokePath", "ROVGStatePortStrokePathProc"},
         {"SimplifyPath", "ROVGStatePortSimplifyPathProc"},
         {"IteratePathSegs", "ROVGStatePortIteratePathSegsProc"},
         {"SetMatrix", "ROVGStatePortSetMatrixProc"},
         {"GetColorServer", "ROVGStatePortGetColorServerProcV3"},
         {"GetAlphaServer", "ROVGStatePortGetAlphaServerProcV3"},
         {"PSPassThrough", "ROVGStatePortPSPassThroughProcV2"},
         {"AddComment", "ROVGStatePortAddCommentProc"},
         {"GetRenderIntent", "ROVPortGetRenderIntentProc"},
         {"GetOverPrintMode", "ROVPortGetOverPrintModeProc"},
         {"GetUnderColorRemoval", "ROVPortGetUnderColorRemovalProc"},
         {"GetBlackGeneration", "ROVPortGetBlackGenerationProc"},
         {"GetGStateColorOptions", "ROVPortGetGStateColorOptionsProc"}});
    // Pushed by hand because addModel would compose "VantryAnimationNewSWFAnimation". It shares
    // its interface with the Animation rows that follow and comes ahead of them.
    rows.push_back({"VantryAnimationInterface", "NewSWFAnimation", "VantryNewSWFAnimation"});
    addModel(rows, "Animation",
             {"SetBackgroundColor", "SetCubicCurveTolerance", "SetExportFlags", "SetFrameRate",
              "SetFrameDimensions", "SetNetworkAccess", "GetSwfVersion", "SetSwfVersion",
              "SetRasterCompression", "SetJPEGQuality", "EnableAS3Support", "Export", "Export2", "ExportToYRF",
              "Import", "NewFrame", "NewMovieClip", "NewVideoStream", "GetFrameCount", "GetFrame",
              "NewEventSound", "NewButton"});
    addModel(rows, "Frame",
             {"Show", "Update", "Remove", "NewButton", "PlayMovie", "StartSound", "StopSound", "AddABC",
              "AddSymbol", "AddBinaryData"});
    addModel(rows, "MovieClip", {"NewFrame", "NewObject", "BeginDefinition", "EndDefinition", "GetID"});
    addModel(rows, "VideoStream", {"NewObject", "BeginDefinition", "EndDefinition", "SetDimensions"});
    addModel(rows, "Object", {"Rotate", "Skew", "Scale", "SetDepth", "Translate", "SetMatrix", "SetName"});
    addModel(rows, "Button",
             {"NewObject", "BeginDefinition", "EndDefinition", "SetDownMovie", "SetOverMovie", "SetUpMovie",
              "SetHitArea"});
    addModel(rows, "EventSound",
             {"NewSoundObject", "BeginDefinition", "EndDefinition", "SetSoundData", "SetSampleCount",
              "SetSoundFormat", "SetSoundRate", "SetSoundSize", "SetSoundType"});
    addModel(rows, "SoundObject", {"SetSoundId"});
    add(rows, "ROVVantryErrorStrategistInterface",
        {{"NewROVVantryErrorStrategist", "ROVVantryErrorStrategistNewProc"},
         {"AddWarningConditions", "ROVVantryErrorStrategistAddWarningConditions"},
         {"AddErrorConditions", "ROVVantryErrorStrategistAddErrorConditions"},
         {"GetWarningConditions", "ROVVantryErrorStrategistGetWarningConditions"},
         {"GetErrorConditions", "ROVVantryErrorStrategistGetErrorConditions"},
         {"AttachObserver", "ROVVantryErrorStrategistAttachObserver"},
         {"RemoveObserver", "ROVVantryErrorStrategistRemoveObserver"},
         {"Error", "ROVVantryErrorStrategistError"}});
    // The observer and the resolver each take two interfaces: a single-row one whose name starts
    // with "New", then one for the remaining procedures.
    add(rows, "NewROVVantryErrorObserverInterface",
        {{"NewExternalROVVantryErrorObserver", "NewExternalROVVantryErrorObserverProc"}});
    add(rows, "ROVVantryErrorObserverInterface",
        {{"Warning", "ROVVantryErrorObserverWarning"}, {"FatalError", "ROVVantryErrorObserverFatalError"}});
    add(rows, "NewROVVantryErrorResolverInterface",
        {{"NewExternalROVVantryErrorResolver", "NewExternalROVVantryErrorResolverProc"}});
    add(rows, "ROVVantryErrorResolverInterface",
        {{"ResolveUnknownErrorType", "ROVVantryErrorResolverResolveUnknownErrorType"}});
    return rows;
}

}  // namespace

// The local static is built on the first call, which C++ guarantees happens once even with several
// threads. Later calls return the same vector, so callers may keep the reference while the program
// runs.
const std::vector<OfferedRow>& offeredRows() {
    static const Rows rows = makeRows();
    return rows;
}

}  // namespace vantry_testing
