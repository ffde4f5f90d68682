/*
 * Takes the host's callbacks for documents, pages, groups, fills, text spans and raster images.
 * BeginPage pushes a page symbol, drawing goes into current_, the symbol on top of the stack,
 * EndPage pops what is still open, and EndDocument writes the main document from the shared model.
 * Errors stay pending in the port: the page and drawing methods test errorPending before they
 * work, drop the handles that nested calls return, and answer with GetError. The text and image
 * pairs only set and reset state.
 */
#include "vividoc_yrfwriter/YRFPort.h"

#include "vividoc/MatrixInfo.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_helpers/PageNames.h"
#include "vividoc_settings/IYRFExportPreferences.h"

#include <cmath>
#include <cstring>
#include <new>

namespace vividoc {
namespace {

PathDataOptions DrawingPathOptions() {
    PathDataOptions options;
    options.precision = 3;
    options.commaSeparator = false;
    options.closeWithLine = true;
    options.curvesAsQuadratics = true;
    options.adaptiveCurveSplitting = true;
    options.tolerance = 0.05;
    return options;
}

// Starts from the drawing options, so a change there carries over; small text differs only in its
// lower precision and in not having its curves turned into quadratics.
PathDataOptions SmallTextPathOptions() {
    PathDataOptions options = DrawingPathOptions();
    options.precision = 2;
    options.curvesAsQuadratics = false;
    return options;
}

IYRFExportPreferences* Preferences(ITSUnknown* options) { return static_cast<IYRFExportPreferences*>(options); }

// Outlined text no larger on the device than the threshold, by the larger
// scale of the group's matrix; a group without one is not small.
bool IsSmallVectorTextGroup(KIVContainer dictionary, float threshold) {
    if (dictionary == nullptr) return false;
    // Takes a reference of its own for InfoDictionary to adopt, so the caller's reference to the
    // dictionary is not used up.
    KIVContainerRef held(dictionary);
    const InfoDictionary info = InfoDictionary::adopt(held.release());
    if (info.empty()) return false;
    const GraphicsSmartPtr<GraphicsRefCountedObject> entry = GetInfoEntry(info, kMatrixEntryName);
    const auto* matrix = dynamic_cast<const MatrixInfo*>(entry.get());
    if (!matrix) return false;
    const auto& m = matrix->matrix();
    const double x = std::hypot(double(m[0]), double(m[1]));
    const double y = std::hypot(double(m[2]), double(m[3]));
    // The lengths of the matrix's two rows are the scales: 0.5, 0, 0, 2 gives x 0.5 and y 2, so
    // the group is small only if the threshold is at least 2.
    const double scale = y - x > 1e-8 ? y : x;
    return float(scale) <= threshold;
}

}  // namespace

YRFPort::YRFPort(XMLContext* mainContext, IYRFExportPreferences* settings, AssetManager* assetManager)
    : BaseVividocPort(settings, assetManager),
      pathOptions_(DrawingPathOptions()),
      smallTextPathOptions_(SmallTextPathOptions()) {
    model_.mainContext = GraphicsSmartPtr<XMLContext>::shared(mainContext);
    model_.assetManager = GraphicsSmartPtr<AssetManager>::shared(assetManager);
    if (IYRFExportPreferences* preferences = Preferences(exportOptions()))
        textExportPolicy_ = preferences->GetTextExportPolicy();
}

// Symbols close before the main document's context lets go of its writer.
YRFPort::~YRFPort() { discardContexts(); }

// current_ lets go first so that it does not keep the innermost symbol alive; then the stack
// empties from the back, inner symbols before outer ones.
void YRFPort::discardContexts() {
    current_ = {};
    while (!stack_.empty()) stack_.pop_back();
}

GraphicsSmartPtr<YRFPort> NewYRFPort(XMLContext* mainContext, IYRFExportPreferences* settings,
                                     AssetManager* assetManager) {
    return GraphicsSmartPtr<YRFPort>(new (std::nothrow) YRFPort(mainContext, settings, assetManager));
}

// The holder owns the returned handle and ends with this call. Callers check the port's pending
// error afterwards instead of the returned value.
void YRFPort::drop(KIVErr error) { const CKIVError released(error); }

bool YRFPort::errorPending() {
    const CKIVError held(GetError());
    return held.handle() != nullptr;
}

void YRFPort::BeginDocument(const UIDRef* document, KIVInt32 width, KIVInt32 height, KIVInt32) {
    if (document) document_ = *document;
    width_ = width;
    height_ = height;
}

KIVErr YRFPort::EndDocument() {
    if (errorPending()) return GetError();
    WriteMainDocument(model_, width_, height_);
    return GetError();
}

KIVErr YRFPort::BeginPage(void* page, const KIVInt32 (*bounds)[4], GState*, KIVInt32 layer) {
    if (errorPending()) return GetError();
    if (bounds) std::memcpy(pageBounds_, *bounds, sizeof pageBounds_);
    // Counted before the symbol is made, so a page whose symbol fails still uses up its frame
    // index.
    const std::int32_t frameIndex = pageCounter_++;
    IYRFExportPreferences* preferences = Preferences(exportOptions());
    const bool spreads = preferences && preferences->GetReaderSpreads() != kFalse;
    TSString baseName(spreads ? L"Spread_" : L"Page_");
    if (page) baseName.Append(GetPageOrSpreadName(*static_cast<const UIDRef*>(page), spreads));
    GraphicsSmartPtr<Symbol> symbol = NewPageSymbol(model_, baseName, frameIndex, layer != 0);
    if (!symbol) return ReportHostError(kVividoc_ExportFailureError);
    return PushSymbolContext(GraphicsSmartPtr<SymbolContext>(
        new (std::nothrow) SymbolContext(std::move(symbol), kPageSymbol, nullptr, {}, 0, false)));
}

// Popping with instances on places each leftover blend or group symbol in the one below it; the
// page symbol, at the bottom, gets none.
KIVErr YRFPort::EndPage(GState*) {
    while (!stack_.empty() && !errorPending()) drop(PopSymbolContext(true));
    // A failed page's symbols go unfinished, and no instance of them is written.
    if (errorPending()) discardContexts();
    return GetError();
}

KIVErr YRFPort::Fill(GState* gs) {
    if (errorPending()) return GetError();
    if (!gs) return ReportHostError(kVividoc_ExportFailureError);
    const CROVPath path = gs->GetPath();
    // May close or open symbols and so change current_, which is why current_ is read only
    // afterwards.
    drop(EnsureBlendContext(gs, path, nullptr));
    if (!errorPending() && current_) drop(WriteFillShape(*current_, path, gs));
    return GetError();
}

void YRFPort::GetDocumentSize(KIVInt32* width, KIVInt32* height) {
    if (width) *width = width_;
    if (height) *height = height_;
}

void YRFPort::BeginGroup(const char* name, KIVContainer dictionary, GState* gs) {
    if (name && std::strcmp(name, kVectorTextGroup) == 0) {
        // Handled here without the base port, as in EndGroup; while the flag is set, PathDataText
        // uses the small-text options.
        smallVectorText_ = IsSmallVectorTextGroup(dictionary, smallVectorTextThreshold_);
        return;
    }
    BaseVividocPort::BeginGroup(name, dictionary, gs);
}

void YRFPort::EndGroup(const char* name, GState* gs) {
    if (name && std::strcmp(name, kVectorTextGroup) == 0) {
        smallVectorText_ = false;
        return;
    }
    BaseVividocPort::EndGroup(name, gs);
}

void YRFPort::BeginTextFrame(IDataBase*, UID frame, GState*) { textFrame_ = frame; }
void YRFPort::EndTextFrame(GState*) { textFrame_ = kInvalidUID; }

void YRFPort::BeginTextSpan(bool first, bool second) {
    spanFirst_ = first;
    spanSecond_ = second;
}

// The resting state is false and true, not false and false; a set spanFirst_ makes live text go
// out as outlines.
void YRFPort::EndTextSpan() {
    spanFirst_ = false;
    spanSecond_ = true;
}

void YRFPort::BeginRasterImage(const UIDRef* item, const CROVColorSpace* colorSpace, GState*) {
    rasterItem_ = item ? *item : UIDRef{nullptr, kInvalidUID};
    rasterColorSpace_ = colorSpace ? *colorSpace : CROVColorSpace();
}

void YRFPort::EndRasterImage(GState*) {
    rasterItem_ = UIDRef{nullptr, kInvalidUID};
    rasterColorSpace_ = CROVColorSpace();
}

}  // namespace vividoc
