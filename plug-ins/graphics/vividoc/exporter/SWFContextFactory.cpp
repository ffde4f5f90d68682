/*
 * Builds one movie page by page. BeginExport measures the frame and makes the interactivity
 * manager and the movie; ExportPage opens a frame and a clip for the page and hands them, with a
 * port and a matrix, to an export context; FinishExport lets the manager finish and then writes
 * the movie out. BeginExport has to succeed first, since the other two fail without a movie and a
 * manager. The factory and its contexts share the list of placed clips: a context's EndContext
 * adds to it, and the next ExportPage takes those clips off the new frame.
 */
#include "SWFContextFactory.h"

#include "ButtonGenerator.h"
#include "kiv/kiv_rov.h"
#include "lintel/IViewPortAttributes.h"
#include "vividoc/HostClientStream.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_interactivity/HostInteractivitySetup.h"

#include <algorithm>

namespace vividoc {
namespace {

constexpr KIVInt32 kSwfVersion = 9;
constexpr float kFrameRate = 24.0f;
// The page port defines its image characters through the movie.
constexpr KIVInt32 kImagesThroughMovie = 1;
constexpr std::int32_t kInteractiveContentAttribute = 0x20505;
constexpr float kRectFlatness = 2.0f;

using Rows = kivclient::ROVPortRows;

// The fifth point repeats the first, so that the closing operator has a coordinate pair like the
// four before it.
CROVPath rectanglePath(float width, float height) {
    const float points[] = {0, 0, width, 0, width, height, 0, height, 0, 0};
    const KIVInt32 ops[] = {kROVPathMove, kROVPathLine, kROVPathLine, kROVPathLine, kROVPathClose};
    return NewROVPath(5, points, ops, 0, false, false, false, false, kRectFlatness, 0);
}

}  // namespace

SingleFileSWFContextFactory::SingleFileSWFContextFactory(GraphicsSmartPtr<AssetManager> assets,
                                                         const VividocExportOptions& options,
                                                         const SWFSettings& settings,
                                                         const ISWFExportPreferences* preferences,
                                                         ITSStream* output)
    : BaseContextFactory(std::move(assets), options), settings_(settings), preferences_(preferences) {
    // This reference is the one output_ holds, so the caller's own stays with the caller.
    if (output) output->AddRef();
    output_ = InterfacePtr<ITSStream>(output);
}

std::int32_t SingleFileSWFContextFactory::BeginExport(const UIDList& items) {
    firstPage_ = true;
    // The measuring comes first because the manager and the movie below are both sized from width_
    // and height_.
    MeasureFrame(items);

    manager_ = GraphicsSmartPtr<VividocInteractivityManager>(
        NewVividocInteractivityManager(items, std::int32_t(width_), std::int32_t(height_),
                                       const_cast<ISWFExportPreferences*>(preferences_)));
    movie_ = VantryAnimationRef::NewSWFAnimation();
    if (!movie_) return kVividocExportError;
    movie_.SetCubicCurveTolerance(settings_.curveTolerance);
    movie_.SetFrameDimensions(KIVInt32(width_), KIVInt32(height_));
    movie_.SetSwfVersion(kSwfVersion);
    movie_.SetFrameRate(kFrameRate);
    movie_.SetNetworkAccess(settings_.useNetworkAccess ? 1 : 0);
    movie_.EnableAS3Support();
    if (const auto compression = MovieRasterCompression(settings_.rasterCompression))
        movie_.SetRasterCompression(*compression);
    return 0;
}

// The port holds a failure of these calls rather than answering it; it is
// raised here so a page that cannot be prepared is not drawn.
bool SingleFileSWFContextFactory::paintFrameWhite(const VantryPortRef& vantryPort) const {
    const CROVPort port(vantryPort.get());
    if (port.empty()) return false;
    const float w = float(width_), h = float(height_);
    const CROVPath clip = rectanglePath(w, h);
    CallPort<Rows::ClipPath>(port, clip.get());
    RaiseHeldError(port);

    // The clip set above lies outside this save and stays in force for the page's drawing, while
    // the restore takes the white colour back.
    CallPort<Rows::GSave>(port);
    const float white[] = {1, 1, 1};
    const CROVPaint paint =
        NewROVConstantPaint(NewROVBaseColorSpace(1, false, true, false, false, false), white);
    CallPort<Rows::SetColorServer>(port, paint.get(), nullptr, KIVInt32(0));
    CallPort<Rows::Rect>(port, 0.0f, 0.0f, w, h);
    CallPort<Rows::Fill>(port);
    RaiseHeldError(port);
    CallPort<Rows::GRestore>(port);
    return true;
}

// The context is handed out only at the very end, so it is empty after every failure.
std::int32_t
SingleFileSWFContextFactory::ExportPage(const UIDRef& item,
                                        GraphicsSmartPtr<IVividocExporter::ExportContext>& context) {
    context = {};
    if (!movie_ || !manager_) return kVividocExportError;
    const PagePlacement page = PlacePage(item);

    const VantryFrameRef frame = movie_.NewFrame();
    if (!frame) return kVividocExportError;
    // What a SWF frame shows stays on the following frames until it is removed, so without this
    // the previous page would remain under the new one. On the first page the list is empty.
    for (const VantryObjectRef& object : *placed_) frame.Remove(object);
    placed_->clear();

    const VantryMovieClipRef clip = movie_.NewMovieClip();
    if (!clip) return kVividocExportError;
    // The definition stays open while the page is drawn; the context's EndContext closes it.
    clip.BeginDefinition();
    const VantryFrameRef clipFrame = clip.NewFrame();
    if (!clipFrame) return kVividocExportError;
    VantryPortRef port(KIVInt32(width_), KIVInt32(height_), kSwfVersion, clipFrame, clipFrame, movie_,
                       kImagesThroughMovie);
    if (!port || !paintFrameWhite(port)) return kVividocExportError;

    // The drawing matrix turns the y axis over and the manager's does not. With a scale of 2 and a
    // page.height of 800, y 0 is drawn at 800 and y 400 at 0, while the manager puts y 400 at 800.
    const TSMatrix pageMatrix{scale_, 0, 0, -scale_, page.offset, double(page.height)};
    manager_->SetMatrix(TSMatrix{scale_, 0, 0, scale_, page.offset, 0});
    // The manager is moved on between pages, not before the first: three pages make two calls.
    // This has to precede GetFrameClassName, so that the name read belongs to this page's frame.
    if (!firstPage_) manager_->NextFrame();
    firstPage_ = false;
    KIV_NT_NMT::KIVStringAtom className;
    manager_->GetFrameClassName(className);
    // A page whose buttons cannot be made is not exported without them.
    if (interactive() && !AttachButtonGenerator(port, movie_, clip, clipFrame, page.bounds, manager_.get(),
                                                options_, scale_, assets_.get()))
        return kVividocExportError;

    context = GraphicsSmartPtr<IVividocExporter::ExportContext>(
        new SingleFileSWFExportContext(movie_, frame, clip, port, pageMatrix, placed_, std::move(className)));
    return 0;
}

// The exporter calls this after DrawItemThroughViewPort has reset the view's attributes and before
// the page is drawn; set any earlier, the mark would meet that reset.
void SingleFileSWFContextFactory::PrepareView(ITSUnknown* view) {
    const InterfacePtr<IViewPortAttributes> attributes(view, UseDefaultIID());
    if (attributes && interactive()) attributes->SetAttr(kInteractiveContentAttribute, std::int32_t(1));
}

std::vector<TSString> SingleFileSWFContextFactory::UsedURLs() const {
    return manager_ ? manager_->UsedURLs() : std::vector<TSString>();
}

std::int32_t SingleFileSWFContextFactory::FinishExport() {
    if (!movie_ || !manager_) return kVividocExportError;
    // The manager works on the movie here, so it has to be done before Export2 writes the movie;
    // its error code is passed on unchanged.
    if (const std::int32_t result = manager_->Finish(movie_)) return result;
    // Without a stream there is no movie, which is no success.
    if (!output_) return kVividocExportError;
    // The stream leaves the factory here, so it is let go when this function returns. Being
    // declared before held, it also outlives the container that writes through it.
    const InterfacePtr<ITSStream> output = std::move(output_);
    const KIVContainer stream = NewKIVClientStream(new HostClientStream(output.get()));
    if (stream == nullptr) return kVividocExportError;
    const KIV_NT_NMT::KIVContainerRef held = KIV_NT_NMT::KIVContainerRef::adopt(stream);
    return movie_.Export2(stream, true) ? 0 : kVividocExportError;
}

}  // namespace vividoc
