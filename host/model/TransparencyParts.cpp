// The host's transparency services: the utility that tells which items need
// flattening, the document's flattener settings, and the workspace's flattener
// styles.
#include "ModelKIV.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/ExportDrawingManager.h"
#include "lintel/ITSStream.h"
#include "lintel/ITransparency.h"
#include "lintel/inspect/DrawingOptionsLog.h"

#include <string>
#include <vector>

namespace model {
namespace {

// registerPart and defineClass below must use the same ID for a part, or its boss would name
// another implementation.
inline constexpr ImplementationID kTransparencyUtilsImpl{0xFF0327};
inline constexpr ImplementationID kItemTesterImpl{0xFF0328};
inline constexpr ImplementationID kFlattenerSettingsImpl{0xFF0329};
inline constexpr ImplementationID kFlattenerStyleListImpl{0xFF032A};
inline constexpr ImplementationID kFlattenerStyleImpl{0xFF032B};

// Null for a database that has no document store, which the callers take as nothing to flatten.
const ModelState* stateOf(IDataBase* database) {
    DocumentStore* store = storeOf(database);
    return store ? &store->state() : nullptr;
}

// The item itself, under checks of these bits.
bool itemNeedsFlattening(const hostdoc::Item& item, std::uint32_t checks) {
    // Each bit the item lists must be among the checks. Bits 0x3 pass under checks 0x7 but not
    // under 0x1, and an item that lists no bits passes under any checks.
    return item.needsFlattening && (checks & item.flatteningChecks) == item.flatteningChecks;
}

bool treeNeedsFlattening(const ModelState& state, UID uid, std::uint32_t checks, int depth = 0) {
    const ItemRecord* record = state.item(uid);
    // Items nest no deeper than a document can describe; the bound only keeps
    // a damaged state from recursing without end.
    if (!record || depth > 256) return false;
    if (itemNeedsFlattening(record->item, checks)) return true;
    // The item comes before its children, and the first hit ends the search, so a group counts as
    // soon as one item inside it does.
    for (const UID child : record->children) {
        if (treeNeedsFlattening(state, child, checks, depth + 1)) return true;
    }
    return false;
}

// A page holds its items; a spread, its pages' items.
bool objectNeedsFlattening(const ModelState& state, UID uid, std::uint32_t checks) {
    std::vector<UID> pages;
    // A page or spread has no item record of its own, so both are sorted out before the UID is
    // taken as an item.
    if (state.page(uid)) {
        pages.push_back(uid);
    } else if (const SpreadRecord* spread = findRecord(state.spreads, uid)) {
        pages = spread->pages;
    } else {
        return treeNeedsFlattening(state, uid, checks);
    }
    for (const UID page : pages)
        if (const PageRecord* record = state.page(page))
            for (const UID item : record->items)
                if (treeNeedsFlattening(state, item, checks)) return true;
    // A page the state does not hold is passed over, and an empty spread needs no flattening.
    return false;
}

class ItemTester final : public CTSUnknown<IItemTester> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 TestItem(const UIDRef& item, std::int32_t test) const override {
        const ModelState* state = stateOf(item.database);
        const ItemRecord* record = state ? state->item(item.uid) : nullptr;
        if (!record || test != kItemTestNeedsFlattening) return kFalse;
        // Reads the item's own flag only, without its children or check bits, so it can differ
        // from CheckItemForFlattening.
        return record->item.needsFlattening ? kTrue : kFalse;
    }
};

class TransparencyUtils final : public CTSUnknown<ITransparencyUtils> {
public:
    using CTSUnknown::CTSUnknown;
    IItemTester* QueryItemTester() const override {
        // The tester sits on the same boss as this utility. The query adds a reference that the
        // caller must release.
        return static_cast<IItemTester*>(Boss()->QueryInterface(kItemTesterIID));
    }
    std::uint32_t CheckItemForFlattening(IDataBase* document, UID object, const TSRect& bounds,
                                         std::uint32_t checks) const override {
        const ModelState* state = stateOf(document);
        // Without the transparency bit the answer is 0, whatever the other checks ask for.
        if (!state || !(checks & kFlattenCheckTransparency)) return 0;
        // Refuses empty and reversed bounds; written as a negated test, it refuses bounds that are
        // not numbers too.
        if (!(bounds.right > bounds.left && bounds.bottom > bounds.top)) return 0;
        // A hit answers the checks exactly as they were passed, not the bits that matched.
        return objectNeedsFlattening(*state, object, checks) ? checks : 0;
    }
    IFlattenerSettings* QueryFlattenerSettings(IDataBase* document) const override {
        if (!storeOf(document)) return nullptr;
        // The settings are an interface of the document's root object.
        return static_cast<IFlattenerSettings*>(document->Instantiate(kRootUID, kFlattenerSettingsIID));
    }
    // The host's flattener is not played: the port shows what was drawn into
    // it as it was drawn, whatever the style and kind.
    KIVContainer NewFlatteningPort(IDataBase* document, UID object, UID, std::int32_t, std::int32_t,
                                   const TSRect& bounds, std::int32_t, std::int32_t, KIVContainer) const override {
        const ModelState* state = stateOf(document);
        if (!state || !(bounds.right > bounds.left && bounds.bottom > bounds.top)) return nullptr;
        // A port is given only for a whole page or spread; a single item gets null.
        if (!state->page(object) && !findRecord(state->spreads, object)) return nullptr;
        return ExportDrawingManager::NewFlatteningPort();
    }
    void ConfigureForFlattening(IDataBase*, UID style, bool16 option, const UIDRef&,
                                ITSUnknown* attributes) const override {
        // The request is only noted as text: style 12 with the option on and no attributes gives
        // "configure 12 1 0".
        const std::string line = "configure " + std::to_string(style.Get()) + " " +
                                 std::to_string(option ? 1 : 0) + " " + (attributes ? "1" : "0");
        LintelNoteDrawingOptions(line.c_str());
    }
};

class FlattenerSettings final : public ModelPart<IFlattenerSettings> {
public:
    using ModelPart::ModelPart;
    KIVContainer NewROVSettings(std::int32_t kind) const override {
        // Only kind 0 has settings, and only while the document's content can be reached.
        return kind == 0 && content() ? newROVDictionary() : nullptr;
    }
};

class FlattenerStyle final : public CTSUnknown<IFlattenerStyle> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetName() const override { return name_; }
    std::int32_t GetRasterVectorBalance() const override { return balance_; }
    double GetLineArtResolution() const override { return resolution_; }

    void Define(const TSString& name, std::int32_t balance, double resolution) {
        // Called before the fields change, so the host knows of the change before it happens.
        PreDirty();
        name_ = name;
        balance_ = balance;
        resolution_ = resolution;
    }
    // One routine serves reading and writing, with the stream deciding the direction. The order of
    // the calls is the stored layout, so a change in order would misread styles already saved.
    void ReadWrite(ITSStream* stream, ImplementationID) {
        stream->XferString(name_);
        stream->XferInt32(balance_);
        stream->XferReal64(resolution_);
    }

private:
    TSString name_;
    std::int32_t balance_ = 100;
    double resolution_ = 300;
};

struct DefaultStyle {
    const char* key;
    std::int32_t balance;
    double resolution;
};
// The names are translation keys, stored as they are and translated only when a style is looked
// up.
constexpr DefaultStyle kDefaultStyles[] = {
    {"kFlSt_LowDefaultName", 0, 288},
    {"kFlSt_MediumDefaultName", 75, 300},
    {"kFlSt_HighDefaultName", 100, 1200},
};

// The list keeps each style's name beside its UID, so a style whose object is
// gone is still found by name and then seen to be gone.
class FlattenerStyleList final : public CTSUnknown<IFlattenerStyleList> {
public:
    using CTSUnknown::CTSUnknown;
    // Goes through entries(), so even asking for the count can create the default styles.
    std::int32_t GetStyleCount() const override { return static_cast<std::int32_t>(entries().size()); }
    UIDRef GetNthStyle(std::int32_t index) const override {
        const auto& list = entries();
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return UIDRef{};
        return UIDRef{database(), list[static_cast<std::size_t>(index)].uid};
    }
    UIDRef FindStyleByName(const TSString& name) const override {
        for (const Entry& entry : entries()) {
            TSString translated = entry.name;
            // Works on a copy, so the stored key survives. The caller's name must match the
            // translated text, which follows the language in use.
            translated.Translate();
            if (translated == name) return UIDRef{database(), entry.uid};
        }
        return UIDRef{};
    }

    void ReadWrite(ITSStream* stream, ImplementationID) {
        // Stored with the list, so a workspace whose styles were all removed does not get the
        // defaults again.
        stream->XferBool16(seeded_);
        // Uses entries_ directly, because entries() would create the defaults in the middle of a
        // transfer. When reading, the count from the stream replaces this one.
        std::int32_t count = static_cast<std::int32_t>(entries_.size());
        stream->XferInt32(count);
        // Stops a damaged count before it can size the list. The stream is marked bad and the
        // entries stay as they were.
        if (count < 0 || count > 4096) {
            stream->SetState(kStreamBad);
            return;
        }
        // Makes room when reading; when writing, the size is already right and nothing changes.
        entries_.resize(static_cast<std::size_t>(count));
        for (Entry& entry : entries_) {
            stream->XferString(entry.name);
            // Passed as a reference and not as a plain number, so the stream knows that it names
            // another object.
            stream->XferReference(entry.uid);
        }
    }

private:
    struct Entry {
        TSString name;
        UID uid;
    };

    IDataBase* database() const { return GetDataBase(Boss()); }

    // The host's defaults are made the first time the list is read in a
    // workspace that never had them, after the workspace file was read.
    const std::vector<Entry>& entries() const {
        // The getters are const, but the first read may have to fill the list, hence the cast.
        if (!seeded_) const_cast<FlattenerStyleList*>(this)->seedDefaults();
        return entries_;
    }

    void seedDefaults() {
        IDataBase* workspace = database();
        // Returns with seeded_ still unset, so a later read tries again once there is a workspace.
        if (!workspace) return;
        PreDirty();
        // Set before any style is made, so a read of the list during the loop does not start the
        // seeding again. A style that cannot be made is skipped and not tried later.
        seeded_ = kTrue;
        for (const DefaultStyle& style : kDefaultStyles) {
            InterfacePtr<IFlattenerStyle> made(static_cast<IFlattenerStyle*>(
                CreateObject(workspace, kFlattenerStyleBoss, kFlattenerStyleIID)));
            if (!made) continue;
            const TSString name = TSString::FromUTF8(style.key);
            // Define is not part of the interface. The cast relies on kFlattenerStyleBoss getting
            // this interface from FlattenerStyle, as registered below.
            static_cast<FlattenerStyle*>(made.get())->Define(name, style.balance, style.resolution);
            // Only the name and UID are kept; the reference to the style ends with this turn of
            // the loop.
            entries_.push_back({name, workspace->GetUID(made.get())});
        }
    }

    bool16 seeded_ = kFalse;
    std::vector<Entry> entries_;
};

}  // namespace

// The utility and its tester on the utilities boss, the settings on every
// document, the style list on the workspace, and the styles' own class.
bool registerTransparencyParts() {
    // All parts are registered before the classes that name them, and the first failure leaves the
    // rest undone.
    return registerPart<ItemTester>(kItemTesterImpl) &&
           registerPart<TransparencyUtils>(kTransparencyUtilsImpl) &&
           registerPart<FlattenerSettings>(kFlattenerSettingsImpl) &&
           registerPart<FlattenerStyle>(kFlattenerStyleImpl) &&
           registerPart<FlattenerStyleList>(kFlattenerStyleListImpl) &&
           defineClass(kUtilsBoss, {{kTransparencyUtilsIID, kTransparencyUtilsImpl},
                                    {kItemTesterIID, kItemTesterImpl}}) &&
           defineClass(kDocumentBoss, {{kFlattenerSettingsIID, kFlattenerSettingsImpl}}) &&
           defineClass(kSessionWorkspaceBoss, {{kFlattenerStyleListIID, kFlattenerStyleListImpl}}) &&
           defineClass(kFlattenerStyleBoss, {{kFlattenerStyleIID, kFlattenerStyleImpl}});
}

}  // namespace model
