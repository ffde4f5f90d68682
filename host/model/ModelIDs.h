#pragma once

#include "lintel/ids.h"

namespace model {

// The model's implementations; no plug-in names them.
inline constexpr ImplementationID kDocumentImpl{0xFF0300};
inline constexpr ImplementationID kTransparencyPreferencesImpl{0xFF0301};
inline constexpr ImplementationID kPageListImpl{0xFF0302};
inline constexpr ImplementationID kLinkManagerImpl{0xFF0303};
inline constexpr ImplementationID kHierarchyImpl{0xFF0304};
inline constexpr ImplementationID kSpreadImpl{0xFF0305};
inline constexpr ImplementationID kGeometryImpl{0xFF0306};
inline constexpr ImplementationID kTransformImpl{0xFF0307};
inline constexpr ImplementationID kHyperlinkSourceRefImpl{0xFF0308};
// The outline an item shows highlighted on screen.
inline constexpr ImplementationID kItemHighlighterImpl{0xFF0360};
// The icon of a button's field kind.
inline constexpr ImplementationID kFieldKindIconImpl{0xFF0361};
// A graphic frame's outline told to a sink; a spread's place on the pasteboard.
inline constexpr ImplementationID kPathGeometryImpl{0xFF0362};
inline constexpr ImplementationID kSpreadPositionImpl{0xFF0363};
// Layers: the list, a layer, the utilities, the commands and their data.
inline constexpr ImplementationID kLayerListImpl{0xFF0380};
inline constexpr ImplementationID kDocumentLayerImpl{0xFF0381};
inline constexpr ImplementationID kLayerUtilsImpl{0xFF0382};
inline constexpr ImplementationID kLayerCommandImpl{0xFF0383};
inline constexpr ImplementationID kNewLayerDataImpl{0xFF0384};
inline constexpr ImplementationID kLayerPreferencesImpl{0xFF0385};
inline constexpr ImplementationID kPasteRemembersLayersCmdImpl{0xFF0386};
inline constexpr ImplementationID kSpreadLayerImpl{0xFF0387};
inline constexpr ImplementationID kLayerListChangesImpl{0xFF0388};
inline constexpr ImplementationID kUIColorUtilsImpl{0xFF0389};
inline constexpr ImplementationID kPlaceCursorImpl{0xFF038A};
inline constexpr ImplementationID kCopyCmdDataImpl{0xFF038B};
inline constexpr ImplementationID kLayerCommandStateImpl{0xFF038C};
inline constexpr ImplementationID kLinkObjectImpl{0xFF0309};
inline constexpr ImplementationID kTextModelImpl{0xFF030A};
inline constexpr ImplementationID kParagraphsImpl{0xFF030B};
inline constexpr ImplementationID kCharacterRunsImpl{0xFF030C};
inline constexpr ImplementationID kParagraphRunsImpl{0xFF030D};
inline constexpr ImplementationID kAttributeCompareImpl{0xFF030E};
inline constexpr ImplementationID kTextFrameImpl{0xFF030F};
inline constexpr ImplementationID kFrameLinesImpl{0xFF0310};
inline constexpr ImplementationID kFrameRunsImpl{0xFF0311};
inline constexpr ImplementationID kTextFrameCheckImpl{0xFF0312};
inline constexpr ImplementationID kHyperlinkImpl{0xFF0313};
inline constexpr ImplementationID kHyperlinkAppearanceImpl{0xFF0314};
inline constexpr ImplementationID kHyperlinkSourceImpl{0xFF0315};
inline constexpr ImplementationID kHyperlinkDestinationImpl{0xFF0316};
inline constexpr ImplementationID kPageDestinationImpl{0xFF0317};
inline constexpr ImplementationID kTextAnchorImpl{0xFF0318};
inline constexpr ImplementationID kAnchorStoryImpl{0xFF0319};
inline constexpr ImplementationID kColorDataImpl{0xFF031A};
inline constexpr ImplementationID kLinkImpl{0xFF031B};
inline constexpr ImplementationID kButtonImpl{0xFF031C};
inline constexpr ImplementationID kStateListImpl{0xFF031D};
inline constexpr ImplementationID kBehaviorModelImpl{0xFF031E};
inline constexpr ImplementationID kBehaviorDataImpl{0xFF031F};
// The document's sounds: the list on the document, each sound an object
// that tells its name.
inline constexpr ClassID kSoundBoss{0xFF0170};
inline constexpr ImplementationID kSoundListImpl{0xFF03A0};
inline constexpr ImplementationID kSoundNameImpl{0xFF03A1};
// The document's movies, as its sounds are.
inline constexpr ClassID kMovieBoss{0xFF0171};
inline constexpr ImplementationID kMovieListImpl{0xFF03E0};
inline constexpr ImplementationID kMovieNameImpl{0xFF03E1};
// The document's buttons, listed on the document.
inline constexpr ImplementationID kButtonListImpl{0xFF03A2};
// A document's destination table and its bookmarks; the document list, the
// document utilities, the session's document operation and their commands.
inline constexpr ImplementationID kDestinationTableImpl{0xFF03D0};
inline constexpr ImplementationID kBookmarkImpl{0xFF03D1};
inline constexpr ImplementationID kDocumentListImpl{0xFF03D2};
inline constexpr ImplementationID kDocumentUtilsImpl{0xFF03D3};
inline constexpr ImplementationID kSessionDocumentsImpl{0xFF03D4};
inline constexpr ImplementationID kOpenDocumentCmdImpl{0xFF03D5};
inline constexpr ImplementationID kShowDocumentCmdImpl{0xFF03D6};
// The script objects of spreads and flattener styles, and the spread check of scripts.
inline constexpr ImplementationID kSpreadScriptImpl{0xFF03C0};
inline constexpr ImplementationID kFlattenerStyleScriptImpl{0xFF03C1};
inline constexpr ImplementationID kScriptSpreadUtilsImpl{0xFF03C2};
inline constexpr ImplementationID kBoundsUtilsImpl{0xFF0320};
inline constexpr ImplementationID kSpreadUtilsImpl{0xFF0321};
inline constexpr ImplementationID kTextObjectUtilsImpl{0xFF0322};
inline constexpr ImplementationID kButtonNameUtilsImpl{0xFF0323};
inline constexpr ImplementationID kHyperlinkTargetUtilsImpl{0xFF0324};
inline constexpr ImplementationID kLinkUtilsImpl{0xFF0325};
inline constexpr ImplementationID kBuildCommandImpl{0xFF0326};
// How graphic frames show their pictures.
inline constexpr ImplementationID kFrameImageAttributesImpl{0xFF0350};
inline constexpr ImplementationID kImageDisplaySettingsImpl{0xFF0351};
inline constexpr ImplementationID kLayerVisibilityImpl{0xFF0352};
inline constexpr ImplementationID kPlacedImageUtilsImpl{0xFF0353};
inline constexpr ImplementationID kLayerVisibilityUtilsImpl{0xFF0354};
// The front view's selection and the form-field plug-in the model plays.
inline constexpr ImplementationID kActiveSelectionImpl{0xFF0330};
inline constexpr ImplementationID kSelectionUtilsImpl{0xFF0331};
inline constexpr ImplementationID kAttributeTargetImpl{0xFF0332};
inline constexpr ImplementationID kTargetUtilsImpl{0xFF0333};
inline constexpr ImplementationID kLayoutUtilsImpl{0xFF0334};
inline constexpr ImplementationID kFormFieldSuiteImpl{0xFF0335};
inline constexpr ImplementationID kButtonStateSuiteImpl{0xFF0336};
inline constexpr ImplementationID kFormFieldUtilsImpl{0xFF0337};
inline constexpr ImplementationID kFieldKindImpl{0xFF0339};
inline constexpr ImplementationID kFormFieldCommandImpl{0xFF033A};
inline constexpr ImplementationID kFormFieldEditDataImpl{0xFF033B};
inline constexpr ImplementationID kFieldDataHolderImpl{0xFF033C};
// Each field kind is a provider of the form-field service, which is how other
// plug-ins find the kinds. The check-box kind is one no other plug-in extends.
inline constexpr ImplementationID kFieldKindProviderImpl{0xFF034A};
inline constexpr ServiceID kFormFieldKindService{0x14501};
inline constexpr ClassID kCheckBoxFieldBoss{0x14516};
// The abstract selection's integrator target, the text and table selections.
inline constexpr ImplementationID kIntegratorTargetImpl{0xFF033D};
inline constexpr ImplementationID kTextSelectionImpl{0xFF033E};
inline constexpr ImplementationID kTableSelectionImpl{0xFF033F};
// Whether the selection works on guides, on each of the selection's bosses.
inline constexpr ImplementationID kGuideSelectionImpl{0xFF0338};
inline constexpr TSIID kFormFieldEditDataIID{0xFF0143};
inline constexpr ClassID kFormFieldCmdBoss{0xFF0210};
// What the document's subject hears when a form field changes; the protocol is
// the suite whose answers changed.
inline constexpr MessageID kFieldChangedMessage{0xFF0300};

}  // namespace model
