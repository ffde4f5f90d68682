// BrivaneModel.dll's entry: the host calls it at start to register the
// model's implementations and classes, from the tables below.
#include "ModelRegistration.h"

#include "ActionClasses.h"
#include "BridgeModelIDs.h"
#include "ModelIDs.h"
#include "URLDestinations.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IFormFieldLabels.h"
#include "lintel/ILayers.h"
#include "lintel/IPathGeometry.h"
#include "lintel/IPlacedImages.h"
#include "lintel/IUIColorUtils.h"
#include "lintel/IWorkflow.h"
#include "lintel/inspect/HostControl.h"

#include <vector>

namespace model {

// Turns the pairs into one flat run of numbers, which is the form the host call takes. True only
// when the host answers exactly 1. Classes built here or added to elsewhere through this function
// differ only in id and pairs, since the second argument is kInvalidClass for all of them.
bool defineClass(ClassID id, const PairList& pairs) {
    std::vector<std::uint32_t> flat;
    for (const auto& [iid, implementation] : pairs) {
        // The order within a pair matters: interface ID first, then the implementation that
        // answers it, so two pairs become iid, impl, iid, impl.
        flat.push_back(iid.Get());
        flat.push_back(implementation.Get());
    }
    // The count is of pairs, not of numbers in flat: the document class below has 11 pairs, so
    // flat holds 22 numbers and the host is told 11. Passing flat.size() would have it read past
    // the end.
    return LintelDefineModelClass(id.Get(), kInvalidClass.Get(), flat.data(),
                                  static_cast<std::int32_t>(pairs.size())) == 1;
}

namespace {

// What every spread, page and item answers: where it stands and how it lies.
constexpr std::pair<TSIID, ImplementationID> kPlaced[] = {
    {kHierarchyIID, kHierarchyImpl},
    {kGeometryIID, kGeometryImpl},
    {kTransformIID, kTransformImpl},
    {kPasteboardTransformIID, kTransformImpl},
};

// Page items add hyperlink sources and their highlighted outline; each kind adds its own.
constexpr std::pair<TSIID, ImplementationID> kItem[] = {
    {kHyperlinkSourceRefIID, kHyperlinkSourceRefImpl}, {IItemHighlighter::kDefaultIID, kItemHighlighterImpl}};
// Joined after kPlaced and kItem for kTextFrameBoss alone, so a text frame answers 4 + 2 + 4 = 10
// interfaces.
constexpr std::pair<TSIID, ImplementationID> kTextFrameParts[] = {
    {kTextFrameIID, kTextFrameImpl},
    {kFrameLinesIID, kFrameLinesImpl},
    {kFrameRunsIID, kFrameRunsImpl},
    {kTextFrameCheckIID, kTextFrameCheckImpl},
};
// What kGraphicFrameClass has beyond the other page items: its link, image settings, layer
// visibility and path. An implementation named here must also be registered under the same ID by
// one of the register functions called in BrivaneModelRegister.
constexpr std::pair<TSIID, ImplementationID> kGraphicFrameParts[] = {
    {kLinkObjectIID, kLinkObjectImpl},
    {kImageAttributesIID, kFrameImageAttributesImpl},
    {kImageDisplaySettingsIID, kImageDisplaySettingsImpl},
    {kLayerVisibilityIID, kLayerVisibilityImpl},
    {kPathGeometryIID, kPathGeometryImpl},
};
// Buttons alone take these; their name, states and behaviours are reached through them.
constexpr std::pair<TSIID, ImplementationID> kButtonParts[] = {
    {kButtonIID, kButtonImpl},
    {kStateListIID, kStateListImpl},
    {kBehaviorModelIID, kBehaviorModelImpl},
    {IFieldKindIcon::kDefaultIID, kFieldKindIconImpl},
};

// Strings pair lists together in argument order. std::begin and std::end accept both the constexpr
// arrays and a PairList, so the two can be mixed in one call. Repeated interface IDs are kept as
// they are, so lists joined for one class should not overlap.
template <class... Lists>
PairList joined(const Lists&... lists) {
    PairList all;
    (all.insert(all.end(), std::begin(lists), std::end(lists)), ...);
    return all;
}

// Lets the calls below pass either a braced list of pairs or the result of joined, as both become
// a PairList.
bool define(ClassID id, const PairList& pairs) { return defineClass(id, pairs); }

// Defines the model's classes in one chain that stops at the first failure; classes defined before
// it are not taken back.
bool defineModelClasses() {
    // A named array because joined deduces its argument types, which it cannot do from a bare
    // braced list. With it a spread gets 4 + 1 + 2 = 7 pairs.
    const std::pair<TSIID, ImplementationID> subject[] = {{kSubjectIID, kSubjectImpl}};
    // Pages take kPlaced only, while rectangles, paths, groups, inlines and table frames take
    // kPlaced and kItem, 6 pairs each. An interface added to either shared list therefore reaches
    // all the classes joined from it.
    bool defined =
        define(kDocumentBoss, {{kDocumentStoreIID, kDocumentStoreImpl},
                               {kDocumentIID, kDocumentImpl},
                               {kTransparencyPreferencesIID, kTransparencyPreferencesImpl},
                               {kPageListIID, kPageListImpl},
                               {kLinkManagerIID, kLinkManagerImpl},
                               {kLayerListIID, kLayerListImpl},
                               {kSoundListIID, kSoundListImpl},
                               {kMovieListIID, kMovieListImpl},
                               {kButtonListIID, kButtonListImpl},
                               {kDocumentLiveTextFontsIID, kLiveTextFontsImpl},
                               {kSubjectIID, kSubjectImpl}}) &&
        define(kSoundBoss, {{kStringAttributesIID, kSoundNameImpl}}) &&
        define(kMovieBoss, {{kStringAttributesIID, kMovieNameImpl}}) &&
        define(kLayerBoss, {{kDocumentLayerIID, kDocumentLayerImpl}}) &&
        define(kSpreadLayerBoss, {{kSpreadLayerIID, kSpreadLayerImpl}}) &&
        define(kSpreadBoss, joined(kPlaced, subject,
                                   PairList{{kSpreadIID, kSpreadImpl}, {kSpreadPositionIID, kSpreadPositionImpl}})) &&
        define(kPageBoss, joined(kPlaced)) && define(kRectangleBoss, joined(kPlaced, kItem)) &&
        define(kPathBoss, joined(kPlaced, kItem)) && define(kGroupBoss, joined(kPlaced, kItem)) &&
        define(kTextFrameBoss, joined(kPlaced, kItem, kTextFrameParts)) &&
        define(kGraphicFrameClass, joined(kPlaced, kItem, kGraphicFrameParts)) &&
        define(kInlineBoss, joined(kPlaced, kItem)) && define(kTableFrameBoss, joined(kPlaced, kItem)) &&
        define(kButtonBoss, joined(kPlaced, kItem, kButtonParts)) &&
        define(kStoryBoss, {{kTextModelIID, kTextModelImpl},
                            {kParagraphsIID, kParagraphsImpl},
                            {kCharacterRunsIID, kCharacterRunsImpl},
                            {kParagraphRunsIID, kParagraphRunsImpl},
                            {kAttributeCompareIID, kAttributeCompareImpl}}) &&
        define(kHyperlinkBoss,
               {{kHyperlinkIID, kHyperlinkImpl}, {kHyperlinkAppearanceIID, kHyperlinkAppearanceImpl}}) &&
        define(kHyperlinkSourceBoss, {{kHyperlinkSourceIID, kHyperlinkSourceImpl}}) &&
        define(kURLDestinationBoss, {{kHyperlinkDestinationIID, kHyperlinkDestinationImpl}}) &&
        define(kPageDestinationBoss, {{kHyperlinkDestinationIID, kHyperlinkDestinationImpl},
                                      {kPageDestinationIID, kPageDestinationImpl}}) &&
        define(kTextAnchorBoss, {{kHyperlinkDestinationIID, kHyperlinkDestinationImpl},
                                 {kTextAnchorIID, kTextAnchorImpl},
                                 {kAnchorStoryIID, kAnchorStoryImpl}}) &&
        define(kColorBoss, {{kColorDataIID, kColorDataImpl}}) && define(kLinkBoss, {{kLinkIID, kLinkImpl}}) &&
        define(kUtilsBoss, {{kBoundsUtilsIID, kBoundsUtilsImpl},
                            {kSpreadUtilsIID, kSpreadUtilsImpl},
                            {kTextObjectUtilsIID, kTextObjectUtilsImpl},
                            {kButtonNameUtilsIID, kButtonNameUtilsImpl},
                            {kHyperlinkTargetUtilsIID, kHyperlinkTargetUtilsImpl},
                            {kLinkUtilsIID, kLinkUtilsImpl},
                            {kPlacedImageUtilsIID, kPlacedImageUtilsImpl},
                            {kLayerVisibilityUtilsIID, kLayerVisibilityUtilsImpl},
                            {kLayerUtilsIID, kLayerUtilsImpl},
                            {kUIColorUtilsIID, kUIColorUtilsImpl}});
    // Actions: one class per kind of behaviour.
    for (std::uint32_t kind = kFirstActionKind; defined && kind <= kLastActionKind; ++kind)
        defined = define(ActionClassOf(ClassID(kind)), {{kBehaviorDataIID, kBehaviorDataImpl}});
    // The loop tests defined before each kind, so a failure in the chain skips the action classes
    // and a failing kind ends the loop. kLastActionKind itself is included.
    return defined;
}

}  // namespace
}  // namespace model

// C linkage keeps the exported name unmangled, so it can be looked up by that name. The result is
// 0 for success and 1 for failure, the reverse of the bool helpers it calls.
extern "C" __declspec(dllexport) std::int32_t BrivaneModelRegister() {
    using namespace model;
    // Order counts, and the first false skips the rest of the chain. The frame classes' parents
    // come before any class is defined; the transparency, destination table, document opening and
    // adornment parts come after defineModelClasses, because they add to classes that must exist
    // by then.
    const bool registered = registerFrameClassHierarchy() &&
                            registerDocumentParts() && registerItemParts() && registerTextParts() &&
                            registerHyperlinkParts() && registerButtonParts() && registerButtonListPart() &&
                            registerLinkParts() && registerWorkflowFrameParts() &&
                            registerPlacedImageParts() && registerUtilityParts() && registerLayerParts() &&
                            registerSpreadLayerParts() && registerUIColorParts() && defineModelClasses() &&
                            registerBuildCommands() && registerLayerCommands() && registerPlaceCursorPart() &&
                            registerDrawingBlockedPart() && registerSessionContextPart() &&
                            registerSelectionParts() && registerFormFieldParts() &&
                            registerOutsidePlugInClasses() && registerTransparencyParts() &&
                            registerColorObjectParts() && registerSpanParts() && registerScriptParts() &&
                            registerDestinationTableParts() && registerDocumentOpening() &&
                            registerURLDestinationParts() && registerAdornmentParts() &&
                            registerLayoutViewPainting() && registerLayoutViewTips();
    // The host's own plug-ins our plug-ins depend on, which the model plays.
    LintelDeclareHostPlugin(kImageFilterPlugin.Get());
    // These declarations stand outside the chain, so they are made even when registered is false.
    LintelDeclareHostPlugin(kTransparencyPlugin.Get());
    // The editorial bridge and the user names, which the workflow model plays.
    LintelDeclareHostPlugin(kScrivletBridgePlugin.Get());
    // Declared before the workflow and bridge parts are registered below.
    LintelDeclareHostPlugin(kUsernamePlugin.Get());
    // After the classes it adds to.
    const bool workflow = registerWorkflowParts() && registerBridgeParts() && registerBridgeModelParts();
    // Both stages must succeed: the workflow stage runs even after a failed first one, but
    // registered false with workflow true still gives 1.
    return registered && workflow ? 0 : 1;
}
