#pragma once

// The editorial bridge's suite (interface 0x18E02): what the user can do to
// the managed stories a selection names (check out, cancel a check-out,
// check in, save a version, update from the story file, export). The bridge
// gives it to the active selection; plug-ins derive their own from
// CSVBridgeSuite to name other stories (a panel's rows, say). The base class
// reaches the bridge's model by interface, through the host's utilities, so
// a plug-in links nothing of the bridge.
#include "lintel/BVFile.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/IDataBase.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"

#include <cstdint>
#include <vector>

inline constexpr TSIID kScrivletBridgeSuiteIID{0x18E02};
// The bridge's model of the workflow, on the host's utilities (the stand-in's own interface).
inline constexpr TSIID kScrivletBridgeModelIID{0xFF0470};
// The bridge's check-out utilities, on the host's utilities.
inline constexpr TSIID kScrivletCheckOutUtilsIID{0x18E0C};
// The bridge's export-file data (the bridge's implementation 0x18E24).
inline constexpr TSIID kScrivletExportFileDataIID{0x18E0A};
inline constexpr ImplementationID kScrivletExportFileDataImpl{0x18E24};

// Where the mouse was when no point was given (a menu-bar choice, a shortcut).
inline constexpr TSPoint kInvalidPoint{-2147483648.0, -2147483648.0};

// Stories of one database, owned.
struct BridgeStoryList {
    IDataBase* database = nullptr;
    std::vector<UID> stories;
};

// The formats a story exports in, by the names the story exporters know them.
namespace Scrivlet {
inline constexpr const wchar_t* kScrivletMarkupFormatName = L"Scrivlet Markup";
inline constexpr const wchar_t* kScrivletInterchangeFormatName = L"Scrivlet Interchange";
}  // namespace Scrivlet

// What the bridge does to stories. Every operation takes the stories it may
// act on and passes the others over; it answers kFailure when it could act on
// none, or when writing or reading a story file failed for one of them (the
// others are still done).
enum class BridgeOperation : std::int32_t {
    kCheckOut = 1,     // lock the story file for this user here (only an available story)
    kRevert = 2,       // the story's text read back from its file, the lock released (only a story edited here)
    kCheckIn = 3,      // the story's text written to its file, the lock released (only a story edited here)
    kSaveVersion = 4,  // the story's text written to its file, the lock kept (only a story edited here)
    kUpdate = 5,       // the story's text read from its newer file (only an out-of-date story not edited here)
};

class IScrivletBridgeModel : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScrivletBridgeModelIID;
    // Whether the operation would act on at least one of the stories.
    virtual bool16 CanApply(BridgeOperation operation, const BridgeStoryList& stories) = 0;
    virtual ErrorCode Apply(BridgeOperation operation, const BridgeStoryList& stories) = 0;
    // Whether any of the stories' files changed since the story last read it.
    virtual bool16 IsOutOfDate(const BridgeStoryList& stories) = 0;
    // Exports the stories through the story exporters (service 0x16303): to
    // the file, or, without one, to the file the user chooses in the export
    // dialog the bridge shows; `compatibility` 2 offers both formats.
    virtual ErrorCode Export(const BridgeStoryList& stories, const BVFile* file, std::int32_t compatibility) = 0;
    // The managed stories of the document (flag kTrue: only those with a frame).
    virtual void GetDocumentStories(IDataBase* document, bool16 withFramesOnly, BridgeStoryList* stories) = 0;
    // The managed stories the active selection names: selected frames' stories
    // and the story of selected text.
    virtual void GetSelectedStories(BridgeStoryList* stories) = 0;
    // The bridge keeps the view and point its suites were last given, for the
    // check-out prompt it places there.
    virtual void SetViewPoint(ITSUnknown* view, const TSPoint& point) = 0;

protected:
    ~IScrivletBridgeModel() = default;
};

class IScrivletBridgeSelectionSuite : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScrivletBridgeSuiteIID;
    virtual bool16 CanInvokeVersionsDialog() = 0;
    virtual bool16 CanInvokeAlternatesDialog() = 0;
    virtual bool16 CanSaveVersion() = 0;
    virtual bool16 CanSave() = 0;
    virtual bool16 CanExport() = 0;
    virtual bool16 CanSubmit() = 0;
    virtual bool16 CanUnEmbed() = 0;
    virtual bool16 CanRevertChanges() = 0;
    virtual bool16 CanEditInPlace() = 0;
    virtual bool16 EditInPlace() = 0;
    virtual bool16 RevertChanges() = 0;
    virtual bool16 Submit() = 0;
    virtual bool16 Export(const BVFile* file, std::int32_t compatibility) = 0;
    virtual bool16 SubmitAll() = 0;
    virtual bool16 UpdateStory() = 0;
    virtual bool16 SaveVersion() = 0;
    virtual void InvokeVersionsDialog() = 0;
    virtual void InvokeAlternatesDialog() = 0;
    virtual bool16 Unembed() = 0;
    virtual bool16 IsOutOfDate() = 0;
    virtual bool16 IsScrivletStorySelected() = 0;
    virtual bool16 IsVersioned() = 0;
    virtual void SetViewPoint(ITSUnknown* view, const TSPoint& point) = 0;
    // The panel the suite serves (a panel's widget ID); the selection's suite ignores it.
    virtual void SetClient(std::uint32_t client) = 0;
    // The stories SubmitAll acts on.
    virtual void GetAllStories(BridgeStoryList* stories, bool16 withFramesOnly) = 0;
    // The stories every other operation acts on. `allHaveFrames` starts true
    // and turns false when a story has no frame; `second` is reserved (false).
    virtual void GetSelectedStories(BridgeStoryList* stories, bool16* allHaveFrames, bool16* second) = 0;

protected:
    ~IScrivletBridgeSelectionSuite() = default;
};

// The bridge's suite as the selection has it: every operation on the stories
// GetSelectedStories names. Versions, alternates and unembedding are the
// bridge's other products' and stay off.
class CSVBridgeSuite : public CTSUnknown<IScrivletBridgeSelectionSuite> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 CanInvokeVersionsDialog() override { return kFalse; }
    bool16 CanInvokeAlternatesDialog() override { return kFalse; }
    bool16 CanSaveVersion() override { return can(BridgeOperation::kSaveVersion); }
    bool16 CanSave() override { return can(BridgeOperation::kSaveVersion); }
    bool16 CanExport() override { return IsScrivletStorySelected(); }
    bool16 CanSubmit() override { return can(BridgeOperation::kCheckIn); }
    bool16 CanUnEmbed() override { return kFalse; }
    bool16 CanRevertChanges() override { return can(BridgeOperation::kRevert); }
    bool16 CanEditInPlace() override { return can(BridgeOperation::kCheckOut); }
    bool16 EditInPlace() override { return apply(BridgeOperation::kCheckOut); }
    bool16 RevertChanges() override { return apply(BridgeOperation::kRevert); }
    bool16 Submit() override { return apply(BridgeOperation::kCheckIn); }
    bool16 Export(const BVFile* file, std::int32_t compatibility) override {
        const InterfacePtr<IScrivletBridgeModel> bridge(model());
        const BridgeStoryList stories = selected();
        return bridge && !stories.stories.empty() && bridge->Export(stories, file, compatibility) == kSuccess;
    }
    bool16 SubmitAll() override {
        const InterfacePtr<IScrivletBridgeModel> bridge(model());
        BridgeStoryList stories;
        GetAllStories(&stories, kFalse);
        return bridge && bridge->Apply(BridgeOperation::kCheckIn, stories) == kSuccess;
    }
    bool16 UpdateStory() override { return apply(BridgeOperation::kUpdate); }
    bool16 SaveVersion() override { return apply(BridgeOperation::kSaveVersion); }
    void InvokeVersionsDialog() override {}
    void InvokeAlternatesDialog() override {}
    bool16 Unembed() override { return kFalse; }
    bool16 IsOutOfDate() override {
        const InterfacePtr<IScrivletBridgeModel> bridge(model());
        return bridge && bridge->IsOutOfDate(selected());
    }
    bool16 IsScrivletStorySelected() override { return !selected().stories.empty(); }
    bool16 IsVersioned() override { return IsScrivletStorySelected(); }
    void SetViewPoint(ITSUnknown* view, const TSPoint& point) override {
        if (const InterfacePtr<IScrivletBridgeModel> bridge(model()); bridge) bridge->SetViewPoint(view, point);
    }
    void SetClient(std::uint32_t) override {}
    void GetAllStories(BridgeStoryList* stories, bool16 withFramesOnly) override {
        const BridgeStoryList chosen = selected();
        GetAllDocumentStories(chosen.database, stories, withFramesOnly);
    }
    void GetSelectedStories(BridgeStoryList* stories, bool16* allHaveFrames, bool16* second) override {
        if (allHaveFrames) *allHaveFrames = kTrue;
        if (second) *second = kFalse;
        if (const InterfacePtr<IScrivletBridgeModel> bridge(model()); bridge && stories)
            bridge->GetSelectedStories(stories);
    }

protected:
    // The managed stories of a document; none without one.
    void GetAllDocumentStories(IDataBase* document, BridgeStoryList* stories, bool16 withFramesOnly) {
        if (!stories) return;
        *stories = {};
        const InterfacePtr<IScrivletBridgeModel> bridge(model());
        if (bridge && document) bridge->GetDocumentStories(document, withFramesOnly, stories);
    }

private:
    static IScrivletBridgeModel* model() {
        return static_cast<IScrivletBridgeModel*>(UtilsBoss::QueryUtils(kScrivletBridgeModelIID));
    }
    BridgeStoryList selected() {
        BridgeStoryList stories;
        bool16 allHaveFrames = kTrue, second = kFalse;
        GetSelectedStories(&stories, &allHaveFrames, &second);
        return stories;
    }
    bool16 can(BridgeOperation operation) {
        const InterfacePtr<IScrivletBridgeModel> bridge(model());
        return bridge && bridge->CanApply(operation, selected());
    }
    bool16 apply(BridgeOperation operation) {
        const InterfacePtr<IScrivletBridgeModel> bridge(model());
        return bridge && bridge->Apply(operation, selected()) == kSuccess;
    }
};

// 0x18E0C: checks a story out as the bridge's suite does; the arguments are
// the caller's wishes (1, 0, 1, 2 from the check-out prompt). Answers 0 when
// the story was checked out, else a non-zero error.
class IScrivletCheckOutUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScrivletCheckOutUtilsIID;
    virtual std::int32_t CheckOutStory(const UIDRef& story, std::int32_t showAlerts, std::int32_t updateFirst,
                                       std::int32_t lockFile, std::int32_t uiFlags) = 0;

protected:
    ~IScrivletCheckOutUtils() = default;
};

// 0x18E0A: the file an export goes to; its name is the file's name without the folder.
class IScrivletExportFileData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScrivletExportFileDataIID;
    virtual void SetFile(const BVFile& file) = 0;
    virtual BVFile GetFile() const = 0;
    virtual TSString GetName() const = 0;

protected:
    ~IScrivletExportFileData() = default;
};

// The prompt the bridge shows when the user starts to edit a managed story
// that is not checked out here (interface 0x18F09 on the utilities, the
// workflow plug-in's).
inline constexpr TSIID kScrivletBridgeUIUtilsIID{0x18F09};

class IScrivletBridgeUIUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScrivletBridgeUIUtilsIID;
    // Offers to check out the story the item shows; kTrue when it was checked out.
    virtual bool16 OfferCheckOut(const UIDRef& item) = 0;

protected:
    ~IScrivletBridgeUIUtils() = default;
};
