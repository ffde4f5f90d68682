#include "vividoc_exporter/VividocExporter.h"

#include "ButtonGenerator.h"
#include "DrawingOptionsList.h"
#include "PageScopes.h"
#include "RasterizedPage.h"
#include "lintel/CreateObject.h"
#include "lintel/ExportDrawingManager.h"
#include "lintel/IDocument.h"
#include "lintel/IPortHolder.h"
#include "lintel/ITransparency.h"
#include "lintel/IViewGraphicsPort.h"
#include "lintel/IViewPortAttributes.h"
#include "lintel/KIVClientObjects.h"
#include "lintel/ProgressBars.h"
#include "lintel/StringUtils.h"
#include "vividoc/ClientCallbacks.h"
#include "vividoc/HostObjects.h"
#include "vividoc/ObjectPorts.h"
#include "vividoc/PlugInTables.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/CaptureViewIDs.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_exporter/ExportHelperScope.h"
#include "vividoc_helpers/FlatteningHelpers.h"
#include "vividoc_helpers/ItemBounds.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_helpers/PageNames.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace vividoc {
namespace {

constexpr std::int32_t kExportFailure = 0x20501;
constexpr std::int32_t kCancelled = 2;
constexpr std::int32_t kHostBusy = 259;
constexpr std::int32_t kBoundsUnit = 3;
constexpr std::int32_t kFlatteningFailure = 0x20502;
// The host's item state for showing a flattened page into the page's port.
constexpr std::int32_t kSecondPassItemState = 3;
// The host's flattening port kinds: with and without the flattener option.
constexpr std::int32_t kFlatteningKindWithOption = 5;
constexpr std::int32_t kFlatteningKind = 4;

constexpr std::int32_t kExportViewAttribute = 0x20501;
constexpr std::int32_t kMarkResolutionAttribute = 0x20502;
constexpr std::int32_t kResolutionAttribute = 0x20503;
constexpr std::int32_t kPageScaleAttribute = 0x20504;

using KIVErrors = kivclient::ErrorProcs<KIV_NT_NMT::Policy>;

template <class I>
InterfacePtr<I> query(ITSUnknown* object) {
    return InterfacePtr<I>(object, UseDefaultIID());
}

IDocument* documentOf(const UIDRef& item) {
    if (!item.database) return nullptr;
    return static_cast<IDocument*>(item.database->Instantiate(item.database->GetRootUID(), kDocumentIID));
}

// The spreads of the pages, each once, in the order their first pages come.
std::vector<UID> spreadsOf(const UIDList& pages) {
    std::vector<UID> spreads;
    std::unordered_set<std::uint32_t> seen;
    for (std::int32_t i = 0; i < pages.Length(); ++i) {
        const UIDRef spread = GetContainingItemRef(UIDRef{pages.database, pages.At(i)});
        const UID uid = spread.uid != kInvalidUID ? spread.uid : pages.At(i);
        if (seen.insert(uid.Get()).second) spreads.push_back(uid);
    }
    return spreads;
}

// The bars an export with a user interface shows: one step a page, and a
// fold-up bar beside it.
class ExportProgress {
public:
    ExportProgress(const UIDList& items, bool spreads, const TSString& formatName) : spreads_(spreads) {
        title_ = Translated("kVividocExportProgressBarTitle");
        TSString format = formatName;
        format.Translate();
        format.SetTranslatable(kFalse);
        StringUtils::ReplaceStringParameters(&title_, format);
        range_ = std::make_unique<RangeProgressBar>(title_, 0, items.Length(), kTrue, kTrue, nullptr, kTrue);
        if (!items.IsEmpty()) {
            range_->SetPosition(0);
            range_->SetTaskText(MakeExportPagesText(UIDRef{items.database, items.At(0)}, spreads_));
        }
        foldup_ = std::make_unique<SubTaskFoldupProgressBar>(title_, 0, 1);
    }
    ~ExportProgress() {
        foldup_.reset();
        range_.reset();
    }

    // The flattening's own 0..100 bar in place of the fold-up bar, moved by a
    // progress object for the host that stops once the bar's cancel signal is
    // raised. Null when the host cannot take the object.
    KIVContainer newFlatteningProgress() {
        foldup_.reset();
        signal_ = std::make_unique<CancelSignal>();
        foldup_ = std::make_unique<SubTaskFoldupProgressBar>(Translated("kVividocFlattening"), 0, 100);
        auto* wrapper = new KIVProgressWrapper<KIVClientProgress, SubTaskFoldupProgressBar>(
            foldup_.get(), signal_.get(), 0, 100);
        const KIVContainer made = NewKIVClientProgress(wrapper);
        if (!made) delete wrapper;
        return made;
    }

    // False when the user cancelled; otherwise the page counts as done.
    bool step(const UIDRef& item) {
        if (range_->WasCancelled()) return false;
        range_->SetTaskText(MakeExportPagesText(item, spreads_));
        range_->SetPosition(++count_);
        if (!foldup_) foldup_ = std::make_unique<SubTaskFoldupProgressBar>(title_, 0, 1);
        return true;
    }

private:
    bool spreads_;
    TSString title_;
    std::int32_t count_ = 0;
    std::unique_ptr<RangeProgressBar> range_;
    std::unique_ptr<SubTaskFoldupProgressBar> foldup_;
    std::unique_ptr<CancelSignal> signal_;
};

// The progress object the flattening reports to, the host's to count: the
// export's flattening bar when there is one, else one that never stops.
class FlatteningProgress {
public:
    explicit FlatteningProgress(ExportProgress* progress) {
        auto* table = GetKIVProgressInterface();
        if (table == nullptr) return;
        made_ =
            progress ? progress->newFlatteningProgress() : table->proc<KIVProgressRows::NewNullProgress>()();
    }
    ~FlatteningProgress() {
        auto* table = GetKIVProgressInterface();
        if (made_ && table) table->proc<KIVProgressRows::Release>()(made_);
    }
    FlatteningProgress(const FlatteningProgress&) = delete;
    FlatteningProgress& operator=(const FlatteningProgress&) = delete;

    KIVContainer get() const { return made_; }

private:
    KIVContainer made_ = nullptr;
};

// After its page a view holds a new port that keeps a graphics state and
// draws nothing: whatever still reaches the view then, during the run or after
// it, neither draws on the page nor meets no port at all. The view's holder
// keeps the port as long as the view holds it; when none can be made the view
// holds none.
CROVGStatePort newEmptyPort() {
    try {
        return NewROVGStatePort();
    } catch (const KIV_NT_NMT::CKIVError&) {
        return {};
    }
}

class VividocExporter final : public IVividocExporter {
public:
    std::int32_t RunExport(ExportContextFactory* factory, const UIDList& items, std::int32_t uiFlags,
                           const TSString& formatName) override;

private:
    std::int32_t exportItem(ExportContextFactory& factory, const VividocExportOptions& options,
                            const UIDRef& item, ExportProgress* progress);
};

// The flattened page into the page's own port: the view is pointed at that
// port under the host's second-pass item state, and the flattening port shows
// the page there inside a page scope, reporting to the flattening's own bar.
// Answers 1 without a view, and 2 when the user cancelled before it; a
// flattening error, a cancel of the flattening bar among them, is raised.
std::int32_t drawFlattenedPage(const UIDRef& item, const CROVPort& pagePort,
                               const CROVFlatteningPort& flattening, InterfacePtr<ITSUnknown>& view,
                               const VividocExportOptions& options, const TSRect& pageRect,
                               ExportProgress* progress) {
    if (DrawItemThroughViewPort(item, pagePort, view, options, kDrawModeSecondPass) != 0) return 1;
    SetButtonGeneratorBackingPort(view.get());
    const ScopedItemState state(view.get(), kSecondPassItemState);
    {
        const VividocPageProcs page{CROVGStatePort(pagePort)};
        page.BeginPage(const_cast<UIDRef*>(&item), pageRect, 0);
        const FlatteningProgress reported(progress);
        if (progress && !progress->step(item)) return kCancelled;
        const KIVErr error = flattening.proc<ROVFlatteningPortRows::ShowPageB>()(
            flattening.get(), pagePort.get(), reported.get());
        if (error) {
            KIV_NT_NMT::RaiseKIVError(error);
            return kFlatteningFailure;
        }
    }
    return GetViewPortErrorCode(view.get());
}

std::int32_t VividocExporter::RunExport(ExportContextFactory* factory, const UIDList& pages,
                                        std::int32_t uiFlags, const TSString& formatName) {
    if (factory == nullptr) return kExportFailure;
    const ExportHelperScope helperScope;
    const GraphicsSmartPtr<ExportContextFactory> held =
        GraphicsSmartPtr<ExportContextFactory>::shared(factory);
    VividocExportOptions options;
    factory->GetOptions(options);
    std::vector<UID> uids;
    if (options.spreads) {
        uids = spreadsOf(pages);
    } else {
        for (std::int32_t i = 0; i < pages.Length(); ++i) uids.push_back(pages.At(i));
    }
    const UIDList items{pages.database, uids.data(), std::int32_t(uids.size())};
    std::int32_t result = factory->BeginExport(items);
    std::unique_ptr<ExportProgress> progress;
    if (result == 0 && uiFlags != 0)
        progress = std::make_unique<ExportProgress>(items, options.spreads, formatName);
    for (std::size_t i = 0; result == 0; ++i) {
        if (i == uids.size()) {
            result = factory->FinishExport();
            break;
        }
        result = exportItem(*factory, options, UIDRef{pages.database, uids[i]}, progress.get());
    }
    return result;
}

std::int32_t VividocExporter::exportItem(ExportContextFactory& factory, const VividocExportOptions& options,
                                         const UIDRef& item, ExportProgress* progress) {
    GraphicsSmartPtr<ExportContext> context;
    std::int32_t result = factory.ExportPage(item, context);
    if (result != 0) return result;
    if (!context) return kExportFailure;
    CROVPort port = context->GetPort();
    const TSMatrix matrix = context->GetMatrix();
    const double scale = matrix.d * -1 > matrix.a + 1e-8 ? -matrix.d : matrix.a;
    bool needsFlattening = false;
    const CROVFlatteningPort flattening = PrepareFlatteningPort(item, options, needsFlattening);
    // A page to be flattened is drawn into the flattening port first, its text
    // converted on the way there.
    const CROVPort pagePort = port;
    if (!flattening.empty()) port = CROVPort(flattening.get());
    {
        const InterfacePtr<IDocument> document(documentOf(item));
        InstallTextConversionPort(port, options.textExportPolicy, document.get(), scale);
    }
    InterfacePtr<ITSUnknown> view;
    const std::int32_t mode = flattening.empty() ? kDrawModeNormal : kDrawModeFlattening;
    if (DrawItemThroughViewPort(item, port, view, options, mode) != 0) return 1;
    factory.PrepareView(view.get());

    if (const auto attributes = query<IViewPortAttributes>(view.get()))
        attributes->SetAttr(kPageScaleAttribute, scale);
    const auto graphics = query<IViewGraphicsPort>(view.get());
    if (graphics) graphics->SetMatrix(matrix);
    SetButtonGeneratorBackingPort(view.get());
    // Spreads are drawn as themselves, a page within its spread.
    const UIDRef target = options.spreads ? item : GetContainingItemRef(item);
    TSRect pageRect;
    GetItemBounds(item, pageRect, options.spreads, kBoundsUnit);
    bool16 drawn = kFalse;
    {
        const InitialMatrixGroupScope group(
            graphics.get(), InitialPageMatrix(target.uid != kInvalidUID ? target : item, pageRect));
        const VividocPageProcs page{CROVGStatePort(port)};
        page.BeginPage(const_cast<UIDRef*>(&item), pageRect, needsFlattening ? 1 : 0);
        if (options.rasterizePages) {
            result = DrawRasterizedPage(view.get(), item, target.uid != kInvalidUID ? target : item, options);
            drawn = kTrue;
        } else {
            const KIV_NT_NMT::CKIVError drawingError(
                ExportDrawingManager::DrawPageOrSpread(view.get(), item, &drawn));
        }
    }
    // Read once the page scope and the group are closed: a failure while
    // closing them is the page's failure too, not a movie missing its end.
    if (result == 0) result = GetViewPortErrorCode(view.get());
    if (result == 0 && !drawn) result = kExportFailure;

    if (result == 0 && !flattening.empty()) {
        result = drawFlattenedPage(item, pagePort, flattening, view, options, pageRect, progress);
        if (result == 0) result = context->EndContext();
    } else if (progress && !progress->step(item)) {
        // A cancel outweighs whatever the page came to; the page is not ended then.
        result = kCancelled;
    } else if (result == 0) {
        result = context->EndContext();
    }
    if (const auto holder = query<IPortHolder>(view.get())) holder->SetPort(newEmptyPort().get());
    if (graphics) graphics->Reset();
    return result;
}

}  // namespace

IVividocExporter* NewVividocExporter() { return new VividocExporter; }

std::int32_t RunExport(IVividocExporter::ExportContextFactory* factory, const UIDList& items,
                       std::int32_t uiFlags, const TSString& formatName) {
    const GraphicsSmartPtr<IVividocExporter> exporter(NewVividocExporter());
    return exporter->RunExport(factory, items, uiFlags, formatName);
}

std::int32_t DrawItemThroughViewPort(const UIDRef& item, const CROVPort& port, InterfacePtr<ITSUnknown>& view,
                                     const VividocExportOptions& options, std::int32_t mode) {
    if (port.empty()) return view ? 0 : 1;
    if (!view)
        view = InterfacePtr<ITSUnknown>(
            static_cast<ITSUnknown*>(CreateObject(kCaptureViewBoss, kViewGraphicsPortIID)));
    if (!view) return 1;
    if (const auto holder = query<IPortHolder>(view.get())) holder->SetPort(port.get());
    if (const auto graphics = query<IViewGraphicsPort>(view.get())) graphics->Reset();
    if (const auto attributes = query<IViewPortAttributes>(view.get())) {
        attributes->Reset(0, 0);
        attributes->SetAttr(kExportViewAttribute, std::int32_t(1));
        if (options.markResolution) {
            attributes->SetAttr(kMarkResolutionAttribute, std::int32_t(1));
            attributes->SetAttr(kResolutionAttribute, options.rasterResolution);
        }
        attributes->SetSampling(1, 1);
    }
    if (mode == kDrawModeFlattening) ConfigureFlattening(view.get(), item, options);
    HandDrawingOptions(view.get(), item, options, mode);
    return 0;
}

std::int32_t GetViewPortErrorCode(ITSUnknown* view) {
    const CROVPort port = GetObjectROVPort(view);
    if (port.empty()) return kExportFailure;
    return ErrorCodeOfKIVError(GetPortError(port));
}

std::int32_t ErrorCodeOfKIVError(const KIV_NT_NMT::CKIVError& error) {
    if (!error.handle()) return 0;
    const char* component = KIVErrors::component(error.handle());
    const KIVInt32 id = KIVErrors::id(error.handle());
    if (component && std::string(component) == "BvD") return id;
    if (id == 1) return kHostBusy;
    if (id == 2) return kCancelled;
    return kExportFailure;
}

CROVFlatteningPort PrepareFlatteningPort(const UIDRef& page, const VividocExportOptions& options,
                                         bool& needsFlattening) {
    needsFlattening = false;
    if (options.rasterizePages) return {};
    needsFlattening = CheckItemForFlattening(page, options.spreads, !options.interactive);
    if (!needsFlattening || options.flattenTransparency != 1) return {};
    const InterfacePtr<ITransparencyUtils> utils(
        static_cast<ITransparencyUtils*>(UtilsBoss::QueryUtils(kTransparencyUtilsIID)));
    if (!utils || !page.database) return {};
    TSRect bounds;
    GetItemBounds(page, bounds, options.spreads, kBoundsUnit);
    bounds = TSRect{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    const UID style =
        options.flattenerStyle != kInvalidUID ? options.flattenerStyle : GetHighFlattenerStyleUID();
    const KIVContainerRef made = KIVContainerRef::adopt(utils->NewFlatteningPort(
        page.database, page.uid, style, options.flattenerOption ? kFlatteningKindWithOption : kFlatteningKind,
        0, bounds, 0, 0, nullptr));
    return CROVFlatteningPort(made.get());
}

}  // namespace vividoc

extern "C" std::int32_t DrawItemThroughViewPortEx(const UIDRef* item, KIVContainer targetPort,
                                                  ITSUnknown** outGraphicsPort,
                                                  const VividocExportOptions* options, void*) {
    using namespace vividoc;
    if (outGraphicsPort) *outGraphicsPort = nullptr;
    if (!item || !options || !outGraphicsPort) return 0x20501;
    InterfacePtr<ITSUnknown> view;
    const UIDRef spread = GetContainingItemRef(*item);
    const std::int32_t result = DrawItemThroughViewPort(
        spread.uid != kInvalidUID ? spread : *item, CROVPort(targetPort), view, *options, kDrawModeButton);
    if (result != 0) return result;
    *outGraphicsPort = view.get();
    if (view) view->AddRef();
    return 0;
}
