// The host's drawing manager for an export. The page painter draws the live
// document's page into the port the exporting plug-in's view holds; at each
// item the plug-in's view hears of the document's structure through its
// document context, and buttons and placed graphics are drawn inside groups
// carrying the host's records of them.
#include "BindingRows.h"
#include "ExportTextStructure.h"
#include "ExportViewPort.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/Geometry.h"
#include "hostdoc/PagePainter.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_plugin.h"
#include "kiv/kiv_rov.h"
#include "lintel/ExportDrawingManager.h"
#include "lintel/GRUser.h"
#include "lintel/IButtons.h"
#include "lintel/IHierarchy.h"
#include "lintel/IPortHolder.h"
#include "lintel/IViewGraphicsPort.h"
#include "lintel/IVividocContext.h"
#include "lintel/KIVClientObjects.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SnapshotUtilsEx.h"
#include "lintel/TSString.h"
#include "lintel/VividocGroupNames.h"
#include "lintel/inspect/ExportDrawing.h"
#include "lintel/inspect/ModelControl.h"

#include <windows.h>

#include <cctype>
#include <cmath>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lintel {
namespace {

// The document last read from a description, kept while the same text is
// asked for again: an export draws every page of one document, and reading
// the whole description for each page made a long export quadratic.
std::shared_ptr<const hostdoc::Document> readDescription(const char* text, const char* fileName) {
    static std::mutex guard;
    static std::string lastText, lastFile;
    static std::shared_ptr<const hostdoc::Document> last;
    const std::lock_guard<std::mutex> lock(guard);
    if (last && lastText == text && lastFile == fileName) return last;
    auto document = std::make_shared<hostdoc::Document>();
    hostdoc::DocumentError error;
    if (!hostdoc::readDocument(text, fileName, *document, error)) return nullptr;
    lastText = text;
    lastFile = fileName;
    last = std::move(document);
    return last;
}

// The model's description of a live document and the live UIDs of what it describes.
class LiveDescription {
public:
    explicit LiveDescription(IDataBase* database) : database_(database) {
        HMODULE model = GetModuleHandleW(L"BrivaneModel.dll");
        if (!model || !database) return;
        const auto text = reinterpret_cast<BrivaneModelDescriptionTextProc>(
            GetProcAddress(model, kBrivaneModelDescriptionTextName));
        built_ = reinterpret_cast<BrivaneModelBuiltUIDProc>(GetProcAddress(model, kBrivaneModelBuiltUIDName));
        if (!text || !built_) return;
        const char* fileName = "";
        const char* described = text(database, &fileName);
        if (described && *described) document_ = readDescription(described, fileName ? fileName : "");
    }

    bool read() const { return document_ != nullptr; }
    const hostdoc::Document& document() const { return *document_; }
    UIDRef live(std::uint32_t described) const { return {database_, UID(built_(database_, described))}; }

private:
    IDataBase* database_;
    BrivaneModelBuiltUIDProc built_ = nullptr;
    std::shared_ptr<const hostdoc::Document> document_;
};

TSRect rectOf(const hostdoc::Rect& box) { return {box.left, box.top, box.right, box.bottom}; }
TSMatrix matrixOf(const hostdoc::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

void releaseContainer(KIVContainer container) {
    if (!container) return;
    if (auto release = bindingProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc"))
        release(container);
}

class ExportHooks final : public hostdoc::PainterHooks {
public:
    ExportHooks(const LiveDescription& description, IVividocContext* context, IViewGraphicsPort* port,
                IGraphicsData* data)
        : description_(description), context_(context), port_(port), data_(data) {}

    void beginItem(const hostdoc::Item& item) override {
        const UIDRef ref = description_.live(item.uid);
        const TSRect bounds = rectOf(item.box);
        switch (item.kind) {
            case hostdoc::ItemKind::TextFrame: return beginTextFrame(ref);
            case hostdoc::ItemKind::Inline:
                if (context_) context_->BeginInline(&ref);
                return;
            case hostdoc::ItemKind::TableFrame:
                if (!context_) return;
                context_->BeginTableFrame(&ref, nullptr, &bounds, &kNo, &kNo);
                return AnnounceTableCells(context_, bounds, item.rows, item.columns);
            case hostdoc::ItemKind::Button: return beginRecordGroup(vividoc::kButtonGroup, ref);
            case hostdoc::ItemKind::GraphicFrame:
                if (item.image.empty()) return;
                if (isRasterPicture(item)) return beginRasterImageGroup(item, ref);
                return beginRecordGroup(vividoc::kPlacedGraphicGroup, ref);
            default: return;
        }
    }

    void endItem(const hostdoc::Item& item) override {
        endStructure(item);
        // Once the item is drawn, so that what marks its link lies above it
        // (a link's button hidden under its source could not show its
        // pressed look).
        if (context_)
            context_->ProcessHyperlink(data_, 0, description_.live(item.uid), rectOf(item.box), matrixOf(item.matrix));
    }

private:
    void endStructure(const hostdoc::Item& item) {
        switch (item.kind) {
            case hostdoc::ItemKind::TextFrame: {
                const bool opened = frames_.back();
                frames_.pop_back();
                if (context_) context_->EndTextFrame(nullptr, &opened);
                return;
            }
            case hostdoc::ItemKind::Inline:
                if (context_) context_->EndInline();
                return;
            case hostdoc::ItemKind::TableFrame:
                if (context_) context_->EndTableFrame(nullptr, nullptr, nullptr);
                return;
            case hostdoc::ItemKind::Button: return endGroup(vividoc::kButtonGroup);
            case hostdoc::ItemKind::GraphicFrame:
                if (item.image.empty()) return;
                return endGroup(!isRasterPicture(item)     ? vividoc::kPlacedGraphicGroup
                                : pixelFamily(item.image) != kNoFamily ? vividoc::kRasterImageWithColorSpaceGroup
                                                          : vividoc::kRasterImageGroup);
            default: return;
        }
    }

    static constexpr bool kNo = false;

    // The frame is announced once per story.
    void beginTextFrame(const UIDRef& ref) {
        bool opened = false;
        if (context_) context_->BeginTextFrame(liveObject(ref).get(), &opened);
        frames_.push_back(opened);
    }

    // The frame's characters are shown span by span inside its lines and runs.
    void drawFrameText(const hostdoc::Item& item, hostdoc::FrameText& text) override {
        const InterfacePtr<ITSUnknown> frame(liveObject(description_.live(item.uid)));
        const auto show = [&](std::int32_t start, std::int32_t length) { text.draw(start, length); };
        if (!AnnounceTextLines(context_, frame.get(), item.footnotes, show)) text.drawAll();
    }

    static InterfacePtr<ITSUnknown> liveObject(const UIDRef& ref) {
        return InterfacePtr<ITSUnknown>(ref.database ? ref.database->Instantiate(ref.uid, kBossIID) : nullptr);
    }

    void beginRecordGroup(const char* name, const UIDRef& ref) {
        openGroup(name, KIVHost_NewItemRecordDictionary(ref.database, ref.uid.Get()));
    }

    // The group takes over the dictionary's reference.
    void openGroup(const char* name, KIVContainer dictionary) {
        releaseBindingError(port_->BeginGroup(TSString::FromUTF8(name), dictionary));
        releaseContainer(dictionary);
    }

    // A picture the host decodes itself is drawn as a raster image; anything
    // else placed (an EPS or PDF file, or art without a file) through its
    // placed-graphic client.
    static bool isRasterPicture(const hostdoc::Item& item) {
        std::string extension = std::filesystem::path(item.link).extension().string();
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char* raster : {".png", ".jpg", ".jpeg", ".gif", ".bmp", ".tif", ".tiff"})
            if (extension == raster) return true;
        return false;
    }

    // The family of an image the document gives pixel by pixel; none when the
    // host learns it only by decoding a file (or generating the image).
    static constexpr KIVInt32 kNoFamily = -1;
    KIVInt32 pixelFamily(const std::string& image) const {
        const auto& images = description_.document().resources.images;
        const auto found = images.find(image);
        if (found == images.end() || found->second.members.empty()) return kNoFamily;
        const std::string& kind = found->second.members.front().first;
        return kind == "gray" ? kROVFamilyGray : kind == "rgb" ? kROVFamilyRGB : kNoFamily;
    }

    void beginRasterImageGroup(const hostdoc::Item& item, const UIDRef& ref) {
        const KIVInt32 family = pixelFamily(item.image);
        if (family == kNoFamily)
            return openGroup(vividoc::kRasterImageGroup,
                             KIVHost_NewRasterImageRecordDictionary(ref.database, ref.uid.Get(), nullptr));
        KIVContainer space = nullptr;
        if (auto make = bindingProc<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface",
                                                              "ROVNewColorSpaceBaseProcV5"))
            releaseBindingError(make(&space, family, 0));
        // The record keeps its own reference to the space.
        openGroup(vividoc::kRasterImageWithColorSpaceGroup,
                  KIVHost_NewRasterImageRecordDictionary(ref.database, ref.uid.Get(), space));
        releaseContainer(space);
    }

    // The model's active state of the live button; the drawn document's own
    // when the model has no state list for it.
    std::int32_t buttonState(const hostdoc::Item& button) override {
        const UIDRef ref = description_.live(button.uid);
        const InterfacePtr<IStateList> states(
            static_cast<IStateList*>(InstantiateFromUIDRef(ref, IStateList::kDefaultIID)));
        return states ? states->GetActiveState() : button.button.active;
    }
    void endGroup(const char* name) { releaseBindingError(port_->EndGroup(TSString::FromUTF8(name))); }

    const LiveDescription& description_;
    IVividocContext* context_;
    IViewGraphicsPort* port_;
    IGraphicsData* data_;
    std::vector<bool> frames_;
};

// The described item whose live UID is the one asked for, at any depth.
const hostdoc::Item* findLive(const std::vector<hostdoc::Item>& items, const LiveDescription& description,
                              UID uid) {
    for (const hostdoc::Item& item : items) {
        if (description.live(item.uid).uid == uid) return &item;
        if (const hostdoc::Item* inner = findLive(item.children, description, uid)) return inner;
    }
    return nullptr;
}

// Draws what the callback picks of the description through the view's port
// with the view's context hooked in; 0 when the view, its port or the
// document is missing or the callback picks nothing.
template <class Draw>
std::int16_t drawForExport(ITSUnknown* view, IDataBase* database, const TSMatrix* initial, KIVErr* error,
                           Draw draw) {
    if (error) *error = nullptr;
    const InterfacePtr<IPortHolder> holder(view ? static_cast<IPortHolder*>(view->QueryInterface(kPortHolderIID))
                                                : nullptr);
    const InterfacePtr<IViewGraphicsPort> port(
        view ? static_cast<IViewGraphicsPort*>(view->QueryInterface(kViewGraphicsPortIID)) : nullptr);
    KIVAcquireProc acquire = GRUser::Instance()->GetAcquireProc();
    if (!holder || !port || !holder->GetPort() || !acquire) return 0;
    const LiveDescription description(database);
    if (!description.read()) return 0;

    const InterfacePtr<IVividocContext> context(
        static_cast<IVividocContext*>(view->QueryInterface(IVividocContext::kDefaultIID)));
    ExportDrawingData data(view);
    ExportHooks hooks(description, context.get(), port.get(), &data);
    hostdoc::PainterOptions options;
    if (initial) options.initial = {initial->a, initial->b, initial->c, initial->d, initial->tx, initial->ty};
    options.hooks = &hooks;
    KIVErr drawn = nullptr;
    try {
        if (!draw(acquire, holder->GetPort(), description, options, drawn)) return 0;
    } catch (const std::exception&) {
        // The painter gives up on a port whose rows it cannot bind or an item
        // it cannot make; nothing of that may unwind into the caller, which
        // may be a plug-in.
        releaseBindingError(drawn);
        return 0;
    }
    if (error)
        *error = drawn;
    else
        releaseBindingError(drawn);
    return 1;
}

}  // namespace
}  // namespace lintel

std::int16_t LintelDrawItemForExport(ITSUnknown* view, IDataBase* database, std::uint32_t uid,
                                     const TSMatrix* initial, KIVErr* error) {
    using namespace lintel;
    return drawForExport(view, database, initial, error,
                         [&](KIVAcquireProc acquire, KIVContainer port, const LiveDescription& description,
                             const hostdoc::PainterOptions& options, KIVErr& drawn) {
                             const hostdoc::Item* item = nullptr;
                             for (const hostdoc::Page& page : description.document().pages)
                                 if (!item && uid != 0) item = findLive(page.items, description, UID(uid));
                             if (!item) return false;
                             drawn = hostdoc::DrawItem(acquire, port, description.document(), *item, options);
                             return true;
                         });
}

std::int16_t LintelDrawPageForExport(ITSUnknown* view, IDataBase* database, std::int32_t pageIndex,
                                     const TSMatrix* initial, KIVErr* error) {
    using namespace lintel;
    return drawForExport(view, database, initial, error,
                         [&](KIVAcquireProc acquire, KIVContainer port, const LiveDescription& description,
                             const hostdoc::PainterOptions& options, KIVErr& drawn) {
                             const auto& pages = description.document().pages;
                             if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages.size())
                                 return false;
                             drawn = hostdoc::DrawPage(acquire, port, description.document(), pageIndex, options);
                             return true;
                         });
}

namespace lintel {
namespace {

// Draws the target page, or every page of the target spread side by side, into
// the port; false when the document has no such page or spread.
bool drawTargetPages(KIVAcquireProc acquire, KIVContainer into, const LiveDescription& description,
                     const hostdoc::PainterOptions& options, const UIDRef& target, KIVErr& answered) {
    const hostdoc::Document& document = description.document();
    std::vector<std::size_t> pages;
    const auto indexOf = [&](std::uint32_t described) {
        for (std::size_t i = 0; i < document.pages.size(); ++i)
            if (document.pages[i].uid == described) return i;
        return document.pages.size();
    };
    for (std::size_t i = 0; i < document.pages.size(); ++i)
        if (description.live(document.pages[i].uid).uid == target.uid) pages.push_back(i);
    for (const hostdoc::Spread& spread : document.spreads)
        if (pages.empty() && description.live(spread.uid).uid == target.uid)
            for (const std::uint32_t page : spread.pages)
                if (indexOf(page) < document.pages.size()) pages.push_back(indexOf(page));
    // A document that names no spreads has one a page: the page's parent.
    for (std::size_t i = 0; pages.empty() && i < document.pages.size(); ++i) {
        const UIDRef page = description.live(document.pages[i].uid);
        const InterfacePtr<IHierarchy> hierarchy(
            page.database ? static_cast<IHierarchy*>(page.database->Instantiate(page.uid, kHierarchyIID))
                          : nullptr);
        if (hierarchy && hierarchy->GetParentUID() == target.uid) pages.push_back(i);
    }
    if (pages.empty()) return false;
    // The pages of a spread lie side by side.
    hostdoc::PainterOptions placed = options;
    double left = 0;
    for (const std::size_t index : pages) {
        const hostdoc::Matrix& m = options.initial;
        placed.initial = {m.a, m.b, m.c, m.d, m.a * left + m.tx, m.b * left + m.ty};
        releaseBindingError(answered);
        answered = hostdoc::DrawPage(acquire, into, document, std::int32_t(index), placed);
        left += document.pages[index].bounds.right - document.pages[index].bounds.left;
    }
    return true;
}

}  // namespace
}  // namespace lintel

KIVContainer ExportDrawingManager::NewFlatteningPort() {
    using namespace lintel;
    const auto make =
        bindingProc<ROVFlatteningPortNewPortProc>("ROVFlatteningPortInterface", "ROVFlatteningPortNewPortProc");
    if (!make) return nullptr;
    KIVContainer port = nullptr;
    releaseBindingError(make(&port));
    return port;
}

KIVErr ExportDrawingManager::DrawItem(ITSUnknown* view, const UIDRef& item, std::int32_t, bool16* drawn) {
    using namespace lintel;
    const InterfacePtr<IViewGraphicsPort> port(
        view ? static_cast<IViewGraphicsPort*>(view->QueryInterface(kViewGraphicsPortIID)) : nullptr);
    const TSMatrix viewMatrix = port ? port->GetMatrix() : TSMatrix{};
    // The painter places the item in its parent; the parent lies on the pasteboard.
    TSMatrix parentToPasteboard{};
    const InterfacePtr<IHierarchy> hierarchy(
        item.database ? static_cast<IHierarchy*>(item.database->Instantiate(item.uid, kHierarchyIID)) : nullptr);
    if (hierarchy) {
        const InterfacePtr<ITransform> parent(static_cast<ITransform*>(
            item.database->Instantiate(hierarchy->GetParentUID(), ITransform::kDefaultIID)));
        if (parent) parentToPasteboard = parent->InnerToPasteboardMatrix();
    }
    const hostdoc::Matrix placed = hostdoc::concat(
        {parentToPasteboard.a, parentToPasteboard.b, parentToPasteboard.c, parentToPasteboard.d,
         parentToPasteboard.tx, parentToPasteboard.ty},
        {viewMatrix.a, viewMatrix.b, viewMatrix.c, viewMatrix.d, viewMatrix.tx, viewMatrix.ty});
    const TSMatrix initial = matrixOf(placed);
    KIVErr error = nullptr;
    const std::int16_t done =
        LintelDrawItemForExport(view, item.database, hierarchy ? item.uid.Get() : 0, &initial, &error);
    if (drawn) *drawn = done ? kTrue : kFalse;
    return error;
}

KIVErr ExportDrawingManager::DrawPageOrSpread(ITSUnknown* view, const UIDRef& target, bool16* drawn) {
    using namespace lintel;
    const InterfacePtr<IViewGraphicsPort> port(
        view ? static_cast<IViewGraphicsPort*>(view->QueryInterface(kViewGraphicsPortIID)) : nullptr);
    const TSMatrix viewMatrix = port ? port->GetMatrix() : TSMatrix{};
    KIVErr error = nullptr;
    const std::int16_t done = drawForExport(
        view, target.database, &viewMatrix, &error,
        [&](KIVAcquireProc acquire, KIVContainer into, const LiveDescription& description,
            const hostdoc::PainterOptions& options, KIVErr& answered) {
            return drawTargetPages(acquire, into, description, options, target, answered);
        });
    if (drawn) *drawn = done ? kTrue : kFalse;
    return error;
}

SnapshotUtilsEx::SnapshotUtilsEx(const TSRect& rect, const UIDRef& target, double scaleX, double scaleY, double,
                                 double, double, std::int32_t, std::uint8_t, std::uint8_t)
    : rect_(rect), target_(target), scaleX_(scaleX), scaleY_(scaleY) {}

SnapshotUtilsEx::~SnapshotUtilsEx() { lintel::releaseContainer(image_); }

std::int32_t SnapshotUtilsEx::Draw(std::int32_t, std::int32_t, double, std::int32_t, std::int32_t, void*,
                                   const std::map<std::int32_t, double>&, std::int32_t) {
    using namespace lintel;
    constexpr std::int32_t kFailed = 1;
    releaseContainer(image_);
    image_ = nullptr;
    // Sized in doubles first: a rectangle or scale that is not finite, holds no
    // pixel or passes what an image's bounds hold makes no image.
    const double width = std::ceil((rect_.right - rect_.left) * scaleX_);
    const double height = std::ceil((rect_.bottom - rect_.top) * scaleY_);
    if (!(width >= 1 && height >= 1 && width <= 1 << 15 && height <= 1 << 15)) return kFailed;
    const auto newSpace = bindingProc<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface",
                                                                  "ROVNewColorSpaceBaseProcV5");
    const auto newImage = bindingProc<ROVNewImageAllocProcV5>("ROVNewImageInterface", "ROVNewImageAllocProcV5");
    const auto newPort =
        bindingProc<ROVRasterPortNewImagePortV3Proc>("ROVNewRasterPortInterface", "ROVRasterPortNewImagePortV3Proc");
    const auto erase = bindingProc<ROVRasterPortEraseProc>("ROVRasterPortInterface", "ROVRasterPortEraseProc");
    KIVAcquireProc acquire = GRUser::Instance()->GetAcquireProc();
    const LiveDescription description(target_.database);
    if (!newSpace || !newImage || !newPort || !erase || !acquire || !description.read()) return kFailed;
    KIVContainer space = nullptr;
    releaseBindingError(newSpace(&space, kROVFamilyRGB, 0));
    if (!space) return kFailed;
    KIVContainer image = nullptr;
    const KIVInt32 bounds[4] = {0, 0, KIVInt32(width), KIVInt32(height)};
    const KIVErr made = newImage(&image, space, bounds, 24, 0, 0, 0, 0, 0, 0);
    releaseContainer(space);
    if (made || !image) {
        releaseBindingError(made);
        releaseContainer(image);
        return kFailed;
    }
    KIVErr error = nullptr;
    const KIVContainer port = newPort(image, &error);
    bool drawn = port && !error;
    if (drawn) {
        // White paper under the page, then the page's rectangle onto the image.
        KIVErr answered = erase(port);
        hostdoc::PainterOptions options;
        options.initial = {scaleX_, 0, 0, scaleY_, -rect_.left * scaleX_, -rect_.top * scaleY_};
        try {
            drawn = !answered && drawTargetPages(acquire, port, description, options, target_, answered);
        } catch (const std::exception&) {
            drawn = false;
        }
        drawn = drawn && !answered;
        releaseBindingError(answered);
    }
    releaseBindingError(error);
    releaseContainer(port);
    if (!drawn) {
        releaseContainer(image);
        return kFailed;
    }
    image_ = image;
    return 0;
}
