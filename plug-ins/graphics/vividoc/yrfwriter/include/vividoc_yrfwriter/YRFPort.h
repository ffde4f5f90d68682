// The capture port that writes a YRF authoring document: one symbol file per
// page and per group symbol the drawing needs, and the main document, which
// lists them, written whole at the end of the document.
#pragma once

#include "vividoc_capture/BaseVividocPort.h"
#include "vividoc_textruns/TextRunAttributes.h"
#include "vividoc_yrf/PathConverter.h"
#include "vividoc_yrf/TextFlowNode.h"
#include "vividoc_yrfwriter/SymbolContext.h"
#include "vividoc_yrfwriter/YRFDocumentModel.h"

#include <cstdint>
#include <vector>

class IYRFExportPreferences;

namespace vividoc {

// The host code for an image the asset manager could not write.
inline constexpr ErrorCode kVividoc_ImageConvertError{0x20507};

class YRFPort : public BaseVividocPort {
public:
    YRFPort(XMLContext* mainContext, IYRFExportPreferences* settings, AssetManager* assetManager);
    ~YRFPort() override;

    void BeginDocument(const UIDRef* document, KIVInt32 width, KIVInt32 height, KIVInt32 pages) override;
    KIVErr EndDocument() override;
    // page: the page's or spread's UIDRef, or null.
    KIVErr BeginPage(void* page, const KIVInt32 (*bounds)[4], GState* gs, KIVInt32 layer) override;
    KIVErr EndPage(GState* gs) override;
    KIVErr Fill(GState* gs) override;
    KIVErr Stroke(GState* gs) override;
    KIVErr Show(KIVContainer textList, const float (*matrix)[6], KIVInt32 kind, GState* gs) override;
    KIVErr StartTransparencyGroup(const float (*bounds)[4], CROVColorSpace* colorSpace, bool isolated, bool second,
                                  GState* gs) override;
    KIVErr EndTransparencyGroup(GState* gs) override;
    void GetDocumentSize(KIVInt32* width, KIVInt32* height) override;
    void BeginGroup(const char* name, KIVContainer dictionary, GState* gs) override;
    void EndGroup(const char* name, GState* gs) override;
    void BeginTextFrame(IDataBase* database, UID frame, GState* gs) override;
    void EndTextFrame(GState* gs) override;
    void BeginTextSpan(bool first, bool second) override;
    void EndTextSpan() override;
    void BeginRasterImage(const UIDRef* item, const CROVColorSpace* colorSpace, GState* gs) override;
    void EndRasterImage(GState* gs) override;

    // Symbol contexts, innermost last; the current XML context is the top's symbol.
    KIVErr PushSymbolContext(GraphicsSmartPtr<SymbolContext> context);
    KIVErr PopSymbolContext(bool writeInstance);
    KIVErr PopSymbolContextsTo(SymbolContext* context, bool writeInstance);
    // The innermost blend symbol inside the current page or group; null when none.
    SymbolContext* FindBlendContext() const;
    GraphicsSmartPtr<SymbolContext> NewGroupSymbolContext(SymbolKind kind, GState* gs, const CROVPath& bounds);
    KIVErr PushGroupSymbol(SymbolKind kind, GState* gs, const CROVPath& bounds);
    // Opens the blend symbol the state's mode and alpha ask for, closing one that no longer fits.
    KIVErr EnsureBlendContext(GState* gs, const CROVPath& path, bool* opened);
    KIVErr WriteAlphaServerInstance(GState* gs, const CROVPath& bounds);

    // The clipped path in device space as a shape with the state's paint.
    KIVErr WriteFillShape(XMLContext& context, const CROVPath& path, GState* gs);
    // The stroke natively, or as its outline filled when the format's stroke would draw other ink.
    KIVErr WriteStrokeShape(XMLContext& context, const CROVPath& path, GState* gs);
    // An image placed whole where it covers exactly the filled area (the clipped path A, user space):
    // a rendered paint or an image paint's image. False writes nothing.
    bool TryWriteFillAsBitmapInstance(XMLContext& context, const CROVPath& area, GState* gs);
    // "BitmapFill" of the image, clipped to the shape; matrix maps the image's pixels from its bounds' origin.
    KIVErr WriteBitmapFill(XMLContext& context, const CROVImage& image, const KIVMatrix& matrix);
    // "DOMBitmapInstance" of the image under the matrix as given.
    KIVErr WriteBitmapInstance(XMLContext& context, const CROVImage& image, const KIVMatrix& matrix);
    // The library's "DOMBitmapItem" for a newly written image.
    void AddBitmapMedia(const TSString& name, const TSString& href, std::int32_t rasterFormat);
    // 0 the stroke's ink lies outside the clip, 1 inside it (or no clip), 2 partly.
    KIVInt32 ClassifyStrokeClip(const CROVPath& path, GState* gs);
    // A miter join whose sharpest corner passes the miter limit, which the format's stroke would not bevel alike.
    bool StrokeNeedsOutlineForMiter(GState* gs, const CROVPath& path);
    // The state's colour, its alpha not repeated when a blend symbol carries it.
    void WriteSolidColor(XMLContext& context, GState* gs) const;
    // Paints and masks the format cannot fill with natively.
    bool NeedsRasterFill(GState* gs);
    TSString PathDataText(const CROVPath& path, bool closed) const;
    // The innermost blend symbol already applies the state's alpha.
    bool BlendSymbolCarriesAlpha(GState* gs) const;

    // A shown text by the export's text policy and the paint: live static
    // text, its outlines, or the paint rendered as a placed bitmap.
    KIVErr WriteShowText(XMLContext& context, KIVContainer textList, const float (*matrix)[6], KIVInt32 kind,
                         GState* gs);
    // The text as static-text runs; false when it cannot be live text, and
    // nothing is written. Glyphs the runs leave out are added to remainder.
    bool WriteStaticText(XMLContext& context, KIVContainer textList, const float (*matrix)[6], KIVInt32 kind,
                         GState* gs, const CFZTextList& remainder);
    void WriteStaticTextRuns(XMLContext& context, const std::vector<TextRunAttributes>& runs, bool vertical,
                             const float (*matrix)[6], GState* gs);
    // 0 nothing of the text is visible, 1 it lies inside the clip (or no clip), 2 the clip cuts it.
    KIVInt32 ClassifyTextClip(KIVContainer textList, const float (*matrix)[6], GState* gs);
    // The text's size on the device: the larger of the y and the x scale.
    float TextScale(GState* gs, const float (*matrix)[6], KIVContainer textList);
    bool IsSmallVectorText() const { return smallVectorText_; }

    std::size_t GetContextCount() const { return stack_.size(); }
    XMLContext* GetCurrentContext() const { return current_.get(); }
    YRFDocumentModel& GetDocumentModel() { return model_; }
    const PathDataOptions& GetPathOptions() const { return pathOptions_; }
    const PathDataOptions& GetSmallTextPathOptions() const { return smallTextPathOptions_; }

private:
    // An answer not passed on: the port keeps its error, the caller's reference goes.
    static void drop(KIVErr error);
    bool errorPending();
    // Lets go of every symbol context, innermost first.
    void discardContexts();
    void writeInstance(const SymbolContext& context);
    // The image as an asset, its "DOMBitmapItem" added when it is new; false
    // when it was not written (an error reported unless the host asked for none).
    bool writeImageAsset(const CROVImage& image, TSString& name);
    // The state's paint rendered over the path's device bounds, as a bitmap fill.
    KIVErr writeRasterFill(XMLContext& context, const CROVPath& path, GState* gs);
    // The image paint's image as a bitmap fill in device space.
    KIVErr writeImagePaintFill(XMLContext& context, GState* gs);
    // The text's outlines as a filled or stroked shape, with the path data
    // of small text when the text is small.
    void writeTextOutline(XMLContext& context, KIVContainer textList, const float (*matrix)[6], KIVInt32 kind,
                          GState* gs);
    // The text rendered with its paint and placed as a bitmap, cut by the clip.
    void writeTextBitmap(XMLContext& context, KIVContainer textList, const float (*matrix)[6], KIVInt32 kind,
                         GState* gs);

    YRFDocumentModel model_;
    UIDRef document_{nullptr, kInvalidUID};
    KIVInt32 width_ = 0;
    KIVInt32 height_ = 0;
    std::int32_t pageCounter_ = 0;
    PathDataOptions pathOptions_;
    PathDataOptions smallTextPathOptions_;
    UIDRef rasterItem_{nullptr, kInvalidUID};
    CROVColorSpace rasterColorSpace_;
    bool spanFirst_ = false;
    bool spanSecond_ = true;
    UID textFrame_ = kInvalidUID;
    std::vector<GraphicsSmartPtr<ITextFlowNode>> pendingTextNodes_;
    std::int32_t textTreatment_ = 0;
    GraphicsSmartPtr<XMLContext> current_;
    std::vector<GraphicsSmartPtr<SymbolContext>> stack_;
    bool smallVectorText_ = false;
    float smallVectorTextThreshold_ = 18.0f;
    KIVInt32 pageBounds_[4] = {0, 0, 0, 0};
    std::int32_t textExportPolicy_ = 0;
};

// The port over the export's main document, settings and asset manager (each
// kept with a reference of its own); null when it cannot be made.
GraphicsSmartPtr<YRFPort> NewYRFPort(XMLContext* mainContext, IYRFExportPreferences* settings,
                                     AssetManager* assetManager);

}  // namespace vividoc
