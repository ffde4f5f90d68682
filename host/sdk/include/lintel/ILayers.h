#pragma once

// The document's layers as the host's model gives them: the list on the
// document (bottom first), each layer's switches, and the layer utilities on
// the utilities boss.
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

// On the document: its layers, bottom first; the last is the topmost.
class ILayerList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLayerListIID;
    virtual std::int32_t GetCount() const = 0;
    virtual UID GetLayer(std::int32_t index) const = 0;  // kInvalidUID out of range
    virtual std::int32_t GetLayerIndex(UID layer) const = 0;  // -1 for none
    // A name no layer has: the base, or the base followed by the first free number from 2.
    virtual TSString MakeUniqueName(const TSString& base) const = 0;

protected:
    ~ILayerList() = default;
};

// On a layer. User layers are the ones the Layers panel lists; the others
// are the host's own.
class IDocumentLayer : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentLayerIID;
    virtual TSString GetName() const = 0;
    virtual bool16 IsVisible() const = 0;
    virtual bool16 IsLocked() const = 0;
    virtual bool16 IsPrintable() const = 0;
    virtual bool16 IsGuideVisible() const = 0;
    virtual bool16 IsGuideLocked() const = 0;
    virtual bool16 IsUserLayer() const = 0;
    // A user layer other than the only one left.
    virtual bool16 IsDeletable() const = 0;
    virtual UID GetColorUID() const = 0;  // a colour of the document
    // Whether its items stop wrapping text around them while it is hidden.
    virtual bool16 IsWrapSuppressedWhenHidden() const = 0;

protected:
    ~IDocumentLayer() = default;
};

// A spread's part of a document layer (0x303): each spread has two per
// layer, one for its page items and one for its guides.
class ISpreadLayer : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSpreadLayerIID;
    virtual UID GetDocLayerUID() const = 0;
    virtual UID GetSpreadUID() const = 0;
    virtual bool16 IsGuideLayer() const = 0;

protected:
    ~ISpreadLayer() = default;
};

// What one layer command changed in the layer list, told with its change of
// kLayerListIID (the command is the changer). A moved layer counts as deleted
// from its old place and added at its new one.
enum LayerChangeKind : std::int32_t { kLayersAdded = 0, kLayersDeleted = 1, kLayersModified = 2 };

class ILayerListChanges : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLayerListChangesIID;
    virtual std::int32_t GetCount(std::int32_t kind) const = 0;
    virtual UID GetLayer(std::int32_t kind, std::int32_t index) const = 0;  // kInvalidUID out of range
    // The command's own: what it tells.
    virtual void Add(std::int32_t kind, UID layer) = 0;
    virtual void Clear() = 0;

protected:
    ~ILayerListChanges() = default;
};

// What a layer is used for.
enum LayerUsage : std::uint32_t {
    kLayerHoldsItems = 1,
    kLayerHoldsRulerGuides = 2,
    kLayerNeededByPlaceCursor = 4,
};

// The criteria of CountLayers, in order: locked, visible, guides shown,
// guides locked, user layer, deletable, printable. Each is kTrue, kFalse or
// kLayerAnyValue (not asked).
inline constexpr std::int32_t kLayerAnyValue = static_cast<std::int32_t>(0xFFFF8001u);
inline constexpr int kLayerCriteria = 7;

// Utility 0x30C.
class ILayerUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLayerUtilsIID;
    virtual std::int32_t CountLayers(IDataBase* document, const std::int32_t criteria[kLayerCriteria]) const = 0;
    // Whether a user layer is hidden (locked); `outside` tells whether a layer
    // that is not a user layer is.
    virtual bool16 AnyLayerHidden(IDataBase* document, bool16* outside) const = 0;
    virtual bool16 AnyLayerLocked(IDataBase* document, bool16* outside) const = 0;
    virtual std::uint32_t GetLayerUsage(const UIDRef& layer) const = 0;
    virtual UID GetActiveLayer(IDataBase* document) const = 0;
    // The layer a page item, or the page item a child belongs to, lies on.
    virtual UID GetItemLayer(const UIDRef& item) const = 0;
    // The part of that layer on the item's spread that holds page items.
    virtual UID GetItemSpreadLayer(const UIDRef& item) const = 0;

protected:
    ~ILayerUtils() = default;
};

// What a new layer starts as (data 0x304 of the new-layer command). An empty
// name gives the first free "Layer n"; without a colour the next of the
// host's layer colours is taken.
struct LayerSettings {
    TSString name;
    bool16 visible = kTrue, locked = kFalse, printable = kTrue;
    bool16 guidesShown = kTrue, guidesLocked = kFalse;
    bool16 hasColor = kFalse;
    std::uint32_t color = 0;  // 0xRRGGBB
    bool16 wrapSuppressedWhenHidden = kFalse;
};

class INewLayerData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kNewLayerDataIID;
    virtual const LayerSettings& Get() const = 0;
    virtual void Set(const LayerSettings& settings) = 0;

protected:
    ~INewLayerData() = default;
};

// The host's further layer commands. Each takes its layers as the item list:
// the name from string data, the colour from UID data naming a colour of the
// document (its value is copied into the layer's own), the four switches from
// yes/no data. Moving items takes the page items as the item list and the
// layer in UID data. Duplicating takes the source layer and the new one's
// settings (new-layer data), and copies the source's items onto it.
inline constexpr ClassID kSetLayerNameCmdBoss{0x309};
inline constexpr ClassID kMoveItemsToLayerCmdBoss{0x30A};
inline constexpr ClassID kSetLayerColorCmdBoss{0x30C};
inline constexpr ClassID kShowGuidesCmdBoss{0x30D};
inline constexpr ClassID kLockGuidesCmdBoss{0x30E};
inline constexpr ClassID kSuppressWrapWhenHiddenCmdBoss{0x31F};
inline constexpr ClassID kPrintLayerCmdBoss{0x323};
inline constexpr ClassID kDuplicateLayerCmdBoss{0x317};
// Sets the session's Paste Remembers Layers from its yes/no data; not undone.
inline constexpr ClassID kPasteRemembersLayersCmdBoss{0x311};

// On the session workspace: the layer preferences.
inline constexpr TSIID kLayerPreferencesIID{0x306};

class ILayerPreferences : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLayerPreferencesIID;
    // Whether pasted items go back onto the layers they were copied from.
    virtual bool16 GetPasteRemembersLayers() const = 0;
    virtual void SetPasteRemembersLayers(bool16 remembers) = 0;

protected:
    ~ILayerPreferences() = default;
};
