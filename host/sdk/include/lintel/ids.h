#pragma once

// Every numeric host ID our plug-ins use, named by role, and the stand-in's own
// choices. Each kind of ID is a number space of its own: 0x20509 can be an
// interface and an error code at once, and no wrapper turns one into another.
#include <cstddef>
#include <cstdint>
#include <functional>

// The host's 16-bit yes/no value: 1 yes, 0 no.
using bool16 = std::int16_t;
inline constexpr bool16 kTrue = 1;
inline constexpr bool16 kFalse = 0;

// A 32-bit ID of one number space. It passes through calls exactly like the
// 32-bit value it holds.
template <class Space>
class IDType {
public:
    constexpr IDType() = default;
    constexpr explicit IDType(std::uint32_t value) : value_(value) {}
    constexpr std::uint32_t Get() const { return value_; }
    friend constexpr bool operator==(IDType, IDType) = default;
    friend constexpr auto operator<=>(IDType, IDType) = default;

private:
    std::uint32_t value_ = 0;
};

// IDs key hashed maps by their value: the host hands them out in sequence, so
// the value itself spreads them over the buckets.
namespace std {
template <class Space>
struct hash<IDType<Space>> {
    size_t operator()(IDType<Space> id) const { return id.Get(); }
};
}  // namespace std

struct ClassIDSpace;
struct InterfaceIDSpace;
struct ImplementationIDSpace;
struct PluginIDSpace;
struct ServiceIDSpace;
struct MessageIDSpace;
struct ErrorCodeSpace;
struct ScriptIDSpace;
struct UIDSpace;

using ClassID = IDType<ClassIDSpace>;
using TSIID = IDType<InterfaceIDSpace>;
using ImplementationID = IDType<ImplementationIDSpace>;
using PluginID = IDType<PluginIDSpace>;
using ServiceID = IDType<ServiceIDSpace>;
using MessageID = IDType<MessageIDSpace>;
using ErrorCode = IDType<ErrorCodeSpace>;
using ScriptID = IDType<ScriptIDSpace>;
using UID = IDType<UIDSpace>;  // an object in its database

// Sentinels.
inline constexpr PluginID kInvalidPlugin{0};
inline constexpr ClassID kInvalidClass{0};
inline constexpr ImplementationID kInvalidImpl{0};
inline constexpr ScriptID kInvalidScriptID{0};
inline constexpr UID kInvalidUID{0};

// Host classes.
inline constexpr ClassID kSessionBoss{0x101};
inline constexpr ClassID kUtilsBoss{0x1C9};
inline constexpr ClassID kSpreadBoss{0x501};
inline constexpr ClassID kSessionWorkspaceBoss{0x2201};

// Host interfaces.
inline constexpr TSIID kImplementationRegistryIID{0x104};
inline constexpr TSIID kBossIID{0x132};  // any implementation answers its boss
inline constexpr TSIID kFileStreamIID{0x13D};
inline constexpr TSIID kStreamIID{0x141};
inline constexpr TSIID kErrorStringServiceIID{0x14B};
inline constexpr TSIID kSubjectIID{0x119};
inline constexpr TSIID kServiceRegistryIID{0x120};
inline constexpr TSIID kServiceProviderIID{0x124};
inline constexpr TSIID kStartupShutdownIID{0x149};
inline constexpr TSIID kCommandIID{0x1001};

// The host's own error codes; 0 is success.
inline constexpr ErrorCode kSuccess{0};
inline constexpr ErrorCode kFailure{1};
inline constexpr ErrorCode kInvalidPageRangeError{30481};

// The stand-in's own choices, in a range no plug-in prefix reaches.
inline constexpr PluginID kHostPlugin{0xFF0001};
inline constexpr TSIID kSessionIID{0xFF0001};
inline constexpr TSIID kIntDataIID{0xFF0010};
inline constexpr ImplementationID kSessionImpl{0xFF0001};
inline constexpr ImplementationID kImplementationRegistryImpl{0xFF0002};
inline constexpr ImplementationID kIntDataImpl{0xFF0010};
// The host's other command data, each interface served by the implementation of the same number.
inline constexpr TSIID kBoolDataIID{0xFF0011};
inline constexpr TSIID kUIDDataIID{0xFF0012};
inline constexpr TSIID kUIDListDataIID{0xFF0013};
inline constexpr TSIID kStringDataIID{0xFF0014};
inline constexpr TSIID kFileDataIID{0xFF0015};
inline constexpr TSIID kUIFlagDataIID{0xFF0016};
inline constexpr ImplementationID kBoolDataImpl{0xFF0011};
inline constexpr ImplementationID kUIDDataImpl{0xFF0012};
inline constexpr ImplementationID kUIDListDataImpl{0xFF0013};
// A list widget's objects, one per entry, as the layout utilities list them
// (a combo box's 0x13604, read as IUIDListData).
inline constexpr TSIID kWidgetUIDListIID{0x13604};
inline constexpr ImplementationID kWidgetUIDListDataImpl{0x1361F};
inline constexpr ImplementationID kStringDataImpl{0xFF0014};
inline constexpr ImplementationID kFileDataImpl{0xFF0015};
inline constexpr ImplementationID kUIFlagDataImpl{0xFF0016};
inline constexpr TSIID kClassIDDataIID{0xFF0017};
inline constexpr ImplementationID kClassIDDataImpl{0xFF0017};
// The session's plug-in list and plug-in file service, and the stand-in's implementations of them.
inline constexpr TSIID kPlugInListIID{0x10E};
inline constexpr TSIID kPlugInFileServiceIID{0x172};
inline constexpr ImplementationID kPlugInListImpl{0xFF0060};
inline constexpr ImplementationID kPlugInFileServiceImpl{0xFF0061};
// The application's own identifier among plug-ins: what it depends on is required.
inline constexpr PluginID kApplicationPlugin{0x101};

// Services: what a provider boss offers, and the host's providers that say so.
inline constexpr ServiceID kErrorStringService{0x14B};
inline constexpr ServiceID kStartupShutdownService{0x149};
inline constexpr ImplementationID kErrorStringProviderImpl{0x189};
inline constexpr ImplementationID kStartupShutdownProviderImpl{0xFF0040};
inline constexpr ImplementationID kServiceRegistryImpl{0xFF0041};
// The host's own block in the workspace file: the alerts the user silenced.
inline constexpr ImplementationID kAlertChoicesImpl{0xFF0050};
inline constexpr UID kRootUID{1};
inline constexpr ClassID kFileStreamBoss{0xFF0020};
inline constexpr ClassID kMemoryStreamBoss{0xFF0021};
inline constexpr ImplementationID kStreamImpl{0xFF0020};
inline constexpr ImplementationID kFileStreamImpl{0xFF0021};
inline constexpr TSIID kObserverIID{0x11A};
inline constexpr ImplementationID kSubjectImpl{0xFF0030};
// What observers hear when undo, redo or a rollback restores an object's data;
// the protocol is the interface of the restored implementation.
inline constexpr MessageID kRestoreMessage{0xFF0001};

// The document model (BrivaneModel.dll).
inline constexpr ClassID kDocumentBoss{0xE02};
inline constexpr ClassID kTextAnchorBoss{0x13504};
inline constexpr ClassID kPageDestinationBoss{0x13505};
inline constexpr ClassID kURLDestinationBoss{0x13506};
inline constexpr TSIID kDocumentIID{0xE02};
// The host's fonts: the host font behind a font-engine font and its instances
// (session), and the verdict on glyphs as live text (the session's, and a
// document's own on its root).
inline constexpr TSIID kHostFontServiceIID{0x3E01};
inline constexpr TSIID kLiveTextFontsIID{0x3E13};
inline constexpr TSIID kDocumentLiveTextFontsIID{0x3E15};
inline constexpr ImplementationID kHostFontServiceImpl{0xFF0080};
inline constexpr ImplementationID kLiveTextFontsImpl{0xFF0081};
// The session's interface-font service (0x154).
inline constexpr ImplementationID kInterfaceFontsImpl{0xFF0082};
inline constexpr TSIID kTextModelIID{0x202};
inline constexpr TSIID kParagraphsIID{0x233};
inline constexpr TSIID kCharacterRunsIID{0x235};
inline constexpr TSIID kParagraphRunsIID{0x236};
inline constexpr TSIID kFrameLinesIID{585};
inline constexpr TSIID kFrameRunsIID{589};
inline constexpr TSIID kItemOwnersIID{0x24F};
inline constexpr TSIID kTextParcelIID{0x210};
inline constexpr TSIID kOwnedItemIID{0xB302};
inline constexpr TSIID kStoryUtilsIID{0x16108};
inline constexpr TSIID kAttributeCompareIID{527};
inline constexpr TSIID kHyperlinkTargetUtilsIID{0x28A};
inline constexpr TSIID kHyperlinkUtilsIID{0x13533};
inline constexpr TSIID kSpreadIID{0x502};
inline constexpr TSIID kPageListIID{0x52C};
inline constexpr TSIID kGeometryIID{0x16C8};
inline constexpr TSIID kTransformIID{0x16CA};
inline constexpr TSIID kPasteboardTransformIID{0x2C07};
inline constexpr TSIID kHierarchyIID{0x2C04};
inline constexpr TSIID kSpreadUtilsIID{0x2C45};
inline constexpr TSIID kBoundsUtilsIID{0x2C5A};
inline constexpr TSIID kLinkIID{0x8C3C};
inline constexpr TSIID kLinkManagerIID{0x8C41};
inline constexpr TSIID kLinkObjectIID{0x8C42};
inline constexpr TSIID kLinkUtilsIID{0x8C4D};
inline constexpr TSIID kPlacedImageUtilsIID{0x1747};
inline constexpr TSIID kImageDisplaySettingsIID{0x2503};
inline constexpr TSIID kLayerVisibilityIID{0x1773};
inline constexpr TSIID kLayerVisibilityUtilsIID{0x1784};
inline constexpr TSIID kTextFrameCheckIID{0xCA12};
inline constexpr TSIID kTransparencyPreferencesIID{0x1080C};
inline constexpr TSIID kPortHolderIID{0x1628};
inline constexpr TSIID kDrawingOptionsIID{0x7C1E};
inline constexpr ImplementationID kPortHolderImpl{0x1634};
inline constexpr ImplementationID kDrawingOptionsImpl{0x7C41};
inline constexpr TSIID kDrawingStateUtilsIID{0x7C17};
// The stand-in's choice.
inline constexpr ImplementationID kDrawingStateUtilsImpl{0xFF0790};
inline constexpr TSIID kViewGraphicsPortIID{0x1605};
inline constexpr TSIID kViewPortAttributesIID{0x1603};
inline constexpr ImplementationID kViewGraphicsPortImpl{0x1615};
inline constexpr TSIID kHyperlinkIID{0x13502};
inline constexpr TSIID kHyperlinkDestinationIID{0x13503};
inline constexpr TSIID kHyperlinkSourceIID{0x13504};
inline constexpr TSIID kHyperlinkSourceRefIID{0x1350B};
inline constexpr TSIID kTextAnchorIID{0x1350D};
inline constexpr TSIID kPageDestinationIID{0x1350E};
inline constexpr TSIID kHyperlinkAppearanceIID{0x13512};
inline constexpr TSIID kAnchorStoryIID{0x13528};
inline constexpr TSIID kStateListIID{0x1450F};
inline constexpr TSIID kButtonIID{28162};
inline constexpr TSIID kTextObjectUtilsIID{79135};
inline constexpr TSIID kButtonNameUtilsIID{83252};
inline constexpr TSIID kBehaviorModelIID{87553};
inline constexpr TSIID kBehaviorDataIID{87559};
// Selection: the host's selection, target and layout utilities, and the
// form-field plug-in's suites, utilities and field kinds.
inline constexpr TSIID kSelectionUtilsIID{0x16103};
inline constexpr TSIID kTargetUtilsIID{0x16DA};
inline constexpr TSIID kLayoutUtilsIID{0x1D03E};
// The selection's bosses: the abstract selection, whose suites integrate those
// of the concrete selections through its integrator target, and the concrete
// selections of nothing, of page items, of table cells and of text.
inline constexpr ClassID kAbstractSelectionBoss{0x1A4};
inline constexpr ClassID kNoConcreteSelectionBoss{0x198};
inline constexpr ClassID kLayoutSelectionBoss{0x2C61};
inline constexpr ClassID kTableSelectionBoss{0xB616};
inline constexpr ClassID kTextSelectionBoss{0x2C0};
inline constexpr TSIID kIntegratorTargetIID{0x19E};
inline constexpr TSIID kTextSelectionIID{0x290};
inline constexpr TSIID kTableSelectionIID{0xB619};
inline constexpr TSIID kFormFieldSuiteIID{0x14501};
inline constexpr TSIID kButtonStateSuiteIID{0x14502};
inline constexpr TSIID kStateDataIID{0x14515};
inline constexpr TSIID kFormFieldUtilsIID{0x14532};
// The form-field utilities that name a button also read and apply its attributes.
inline constexpr TSIID kFormFieldAttributeUtilsIID = kButtonNameUtilsIID;
inline constexpr ClassID kButtonFieldKind{0x1450C};
inline constexpr ClassID kGenericFieldBoss{0x14513};
inline constexpr ClassID kPushButtonFieldBoss{0x14514};
// The form-field attribute of a field's name.
inline constexpr std::int32_t kFieldNameAttribute = 0x14534;
// The stand-in's choices: the front layout view that holds the active
// selection, the target of a selection, a field kind's defaults, and what the
// view's subject tells under kActiveSelectionIID.
inline constexpr ClassID kLayoutViewBoss{0xFF0140};
inline constexpr ClassID kSelectionTargetBoss{0xFF0141};
inline constexpr TSIID kActiveSelectionIID{0xFF0140};
inline constexpr TSIID kAttributeTargetIID{0xFF0141};
inline constexpr TSIID kFieldKindIID{0xFF0142};
inline constexpr MessageID kSelectionChangedMessage{0xFF0140};
inline constexpr MessageID kSelectionAttributeChangedMessage{0xFF0141};
// The host's own plug-ins the model plays, which plug-ins may depend on.
inline constexpr PluginID kImageFilterPlugin{0x2A01};
inline constexpr PluginID kTransparencyPlugin{0x10801};
// The stand-in's choices for the model: classes of pages, items and the rest,
// interfaces no plug-in names, and the document-building commands.
inline constexpr ClassID kPageBoss{0xFF0100};
inline constexpr ClassID kRectangleBoss{0xFF0101};
inline constexpr ClassID kPathBoss{0xFF0102};
inline constexpr ClassID kGroupBoss{0xFF0103};
inline constexpr ClassID kTextFrameBoss{0xFF0104};
inline constexpr ClassID kGraphicFrameBoss{0xFF0105};
inline constexpr ClassID kInlineBoss{0xFF0106};
inline constexpr ClassID kTableFrameBoss{0xFF0107};
inline constexpr ClassID kButtonBoss{0xFF0108};
inline constexpr ClassID kStoryBoss{0xFF0109};
inline constexpr ClassID kHyperlinkBoss{0xFF010A};
inline constexpr ClassID kHyperlinkSourceBoss{0xFF010B};
inline constexpr ClassID kColorBoss{0xFF010C};
inline constexpr ClassID kLinkBoss{0xFF010D};
inline constexpr TSIID kTextFrameIID{0xFF0110};
inline constexpr TSIID kColorDataIID{0xFF0111};
inline constexpr TSIID kBuildDataIID{0xFF0112};
inline constexpr ImplementationID kBuildDataImpl{0xFF0112};
inline constexpr ClassID kNewDocumentCmdBoss{0xFF0200};
inline constexpr ClassID kNewSpreadCmdBoss{0xFF0201};
inline constexpr ClassID kNewPageCmdBoss{0xFF0202};
inline constexpr ClassID kNewRectangleCmdBoss{0xFF0203};
inline constexpr ClassID kNewPathCmdBoss{0xFF0204};
inline constexpr ClassID kNewGroupCmdBoss{0xFF0205};
inline constexpr ClassID kNewTextFrameCmdBoss{0xFF0206};
inline constexpr ClassID kNewGraphicFrameCmdBoss{0xFF0207};
inline constexpr ClassID kNewInlineCmdBoss{0xFF0208};
inline constexpr ClassID kNewTableFrameCmdBoss{0xFF0209};
inline constexpr ClassID kNewButtonCmdBoss{0xFF020A};
inline constexpr ClassID kNewStoryCmdBoss{0xFF020B};
inline constexpr ClassID kNewHyperlinkCmdBoss{0xFF020C};
inline constexpr ClassID kBuildLayerCmdBoss{0xFF020D};
// Layers: the document's layer list, a layer, the layer utilities, the
// layer commands (their classes are the host's; the layer class is ours).
inline constexpr TSIID kLayerListIID{0x301};
inline constexpr TSIID kDocumentLayerIID{0x302};
inline constexpr TSIID kLayerUtilsIID{0x30C};
inline constexpr TSIID kNewLayerDataIID{0x304};
inline constexpr TSIID kActiveLayerIID{0x305};  // the protocol of active-layer changes
// A spread's part of one layer (for its page items or for its guides).
inline constexpr TSIID kSpreadLayerIID{0x303};
// On the layer commands: their change of the layer list, split by kind.
inline constexpr TSIID kLayerListChangesIID{0xFF0114};
inline constexpr ClassID kLayerBoss{0xFF010E};
inline constexpr ClassID kSpreadLayerBoss{0xFF010F};
inline constexpr ClassID kNewLayerCmdBoss{0x304};
inline constexpr ClassID kMoveLayerCmdBoss{0x305};
inline constexpr ClassID kLockLayerCmdBoss{0x307};
inline constexpr ClassID kShowLayerCmdBoss{0x308};
inline constexpr ClassID kDeleteLayerCmdBoss{0x30B};
inline constexpr ClassID kMergeLayersCmdBoss{0x313};
inline constexpr ClassID kSetActiveLayerCmdBoss{0x322};
// What the document's subject hears under kLayerListIID when layers change.
inline constexpr MessageID kLayersChangedMessage{0xFF0102};
// What the document's subject hears when an object joins it; the protocol
// is the interface of the object's kind (kHierarchyIID for pages and items).
inline constexpr MessageID kObjectCreatedMessage{0xFF0100};
inline constexpr TSIID kDocumentStoreIID{0xFF0113};
inline constexpr ImplementationID kDocumentStoreImpl{0xFF0113};
// The host's drawing port, a host object of its own rather than a boss part.
inline constexpr TSIID kGraphicsPortIID{0xFF0120};
// Go To Anchor: the destination table on a document's root and its bookmarks,
// the document utilities that open a file, the session's document operation,
// the application's document list (on the session; its ID is the stand-in's)
// and the stand-in's classes behind them.
inline constexpr TSIID kDestinationTableIID{0x13501};
inline constexpr TSIID kBookmarkIID{0x13511};
inline constexpr TSIID kDocumentUtilsIID{0x16309};
inline constexpr TSIID kSessionDocumentsIID{0xE0C};
inline constexpr TSIID kDocumentListIID{0xFF0118};
inline constexpr ClassID kBookmarkBoss{0xFF0118};
inline constexpr ClassID kNewAnchorCmdBoss{0xFF0218};
inline constexpr ClassID kNewBookmarkCmdBoss{0xFF0219};
inline constexpr ClassID kOpenDocumentCmdBoss{0xFF021A};
inline constexpr ClassID kShowDocumentCmdBoss{0xFF021B};
