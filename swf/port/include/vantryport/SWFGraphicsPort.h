// The port through which the host's graphics manager draws one page into a
// frame of a movie. Made by NewPort; it lives until its container's last
// reference goes, and then ends the page in the frame that defines its
// characters. The drawing state is its graphics-state stack; fills become
// shapes placed one depth above the last.
#pragma once

#include "kivhandles/FontHandles.h"
#include "kivhandles/TextHandles.h"
#include "vantryport/ErrorObserverHandles.h"
#include "vantryport/ROVVantryKIVImpl.h"
#include "vantryport/SWFGStateStack.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace swf {
class SwfAnimation;
class SwfBitmap;
class SwfFillStyle;
struct SwfLineStyle;
class SwfObject;
class SwfFrame;
class SwfShape;
class SwfFont;
class SwfGlyph;
class SwfText;
class SwfTextRun;
}  // namespace swf

namespace vantry {

struct GlyphEntry;
struct ImageSize;
struct Palette;

// What a Show re-issued by the composite dispatch draws.
struct ShowArguments {
    KIV_T_MT::CFZTextList* list = nullptr;
    KIVInt32 flags = 0;
    const KIVMatrix* matrix = nullptr;
};

class SWFGraphicsPort : public ROVVantryKIVImpl {
public:
    struct Target {
        KIVInt32 width = 0;    // page width in drawing units
        KIVUInt32 height = 0;  // page height in drawing units
        KIVInt32 swfVersion = 0;
        swf::SwfFrame* frame = nullptr;
        // Null: the frame itself defines the port's characters and ends the page.
        swf::SwfFrame* definitionFrame = nullptr;
        swf::SwfAnimation* movie = nullptr;
        // The movie's container; the port holds a reference, so the movie and
        // its frames outlive the port whatever order the host releases them in.
        KIVContainer movieContainer = nullptr;
        bool defineInMovie = false;
    };
    // The painting operations CompositeDispatch re-issues.
    enum class PaintKind { Fill, EOFill, Stroke, Show, ShadingFill };

    // A new port in host memory; failures are raised.
    static SWFGraphicsPort* NewPort(const Target& target);
    ~SWFGraphicsPort() override;

    KIVInt32 GetPortType() override { return kSWFPortType; }
    // Tells the strategist, then keeps the error.
    void SetKIVError(const CKIVError& error) override;

    void SetColorConvertOptions(KIVContainer options) override;
    KIV_T_MT::KIVContainerRef GetColorConvertOptions() override { return colorConvertOptions_; }
    void SetUnderColorRemoval(KIVContainer function) override;
    void SetBlackGeneration(KIVContainer function) override;

    void NewPath() override { gstates_->NewPath(); }
    void MoveTo(float x, float y) override { gstates_->MoveTo(x, y); }
    void LineTo(float x, float y) override { gstates_->LineTo(x, y); }
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) override {
        gstates_->CurveTo(x1, y1, x2, y2, x3, y3);
    }
    void CurveToV(float x2, float y2, float x3, float y3) override { gstates_->CurveToV(x2, y2, x3, y3); }
    void ClosePath() override { gstates_->ClosePath(); }
    // Two corners, not a corner and a size.
    void Rect(float x0, float y0, float x1, float y1) override;
    void ClipPath(KIVContainer path) override;
    void Clip() override { clip(false); }
    void EOClip() override { clip(true); }

    void SetAlpha(float alpha, KIVInt32) override;
    void SetAlphaServer(KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags) override;
    void RemoveAlphaServer() override { SetAlphaServer(nullptr, nullptr, 0); }
    void SetColorServer(KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags) override;

    void GSave() override { gstates_->GSave(); }
    void GRestore() override { gstates_->GRestore(); }
    void Translate(float tx, float ty) override { gstates_->Translate(tx, ty); }
    void Scale(float sx, float sy) override { gstates_->Scale(sx, sy); }
    void Concat(const KIVMatrix* m) override { gstates_->Concat(m ? *m : kIdentityMatrix); }
    void Rotate(float degrees) override { gstates_->Rotate(degrees); }
    void SetLineWidth(float width) override { gstates_->current().lineWidth = width; }
    void SetLineDash(float phase, KIVInt32 count, const float* lengths) override {
        gstates_->SetLineDash(phase, count, lengths);
    }
    void SetLineCap(KIVInt32 cap) override { gstates_->current().lineCap = cap; }
    void SetLineJoin(KIVInt32 join) override { gstates_->current().lineJoin = join; }
    void SetMiterLimit(float limit) override { gstates_->current().miterLimit = limit; }

    void FillPath(KIVContainer path) override;
    void Fill() override { fill(false); }
    void EOFill() override { fill(true); }
    void StrokePath(KIVContainer path) override;
    // A native SWF line when the line state, paint, path and player allow
    // it, else the host's outline of the stroke filled as a path.
    void Stroke() override;
    // Fills the image's bounds under the matrix with the image as the colour
    // paint, or as the alpha paint of a mask.
    void Image(KIVContainer image, const KIVMatrix* matrix, KIVInt32 flags) override;
    void ShadingFill(KIVContainer shading) override;
    // Texts natively as static texts of embedded fonts where the paint
    // allows, else as outlines filled, stroked or (TextClip) clipped.
    void Show(KIV_T_MT::CFZTextList* list, KIVInt32 flags, const KIVMatrix* matrix) override;
    void ShowNoList(KIV_T_MT::CFZText text, KIVInt32 flags, const KIVMatrix* matrix) override;
    void TextClip(KIV_T_MT::CFZTextList* list, KIVInt32 flags, const KIVMatrix* matrix) override;
    void TextClipNoList(KIV_T_MT::CFZText* text, KIVInt32 flags, const KIVMatrix* matrix) override;

    void* Get(KIVAtom key) override;
    void Set(KIVAtom key, void* value, OXMValueAddRefProc addRef, OXMValueReleaseProc release) override;
    void BeginGroup(KIVAtom name, KIVContainer dictionary) override;
    void EndGroup(KIVAtom name) override;

    const KIVMatrix* GetMatrix(KIVMatrix* out) override;
    void GetStrokeParams(void* const (&parameters)[7], bool& flag) override;
    KIVInt32 CurrentGStateLevel() override { return gstates_->Level() - 1; }
    bool GetAlphaFlag() override { return gstates_->current().colorFlags != 0; }
    void GStateStrokePath() override;
    void SimplifyPath() override;
    void IteratePathSegs(const PathSegmentCallbacks& callbacks, void* userData) override;
    void SetMatrix(const KIVMatrix& m) override { gstates_->SetMatrix(m); }
    KIV_T_MT::KIVContainerRef GetColorServerPaint() override;
    KIV_T_MT::KIVContainerRef GetAlphaServerPaint() override;
    void GetColorServerMatrix(KIVMatrix* out) override { *out = gstates_->current().colorPaintMatrix; }
    void GetAlphaServerMatrix(KIVMatrix* out) override { *out = gstates_->current().alphaPaintMatrix; }
    bool GetColorServerFlag() override { return gstates_->current().colorFlags != 0; }
    bool GetAlphaServerFlag() override { return gstates_->current().alphaFlags != 0; }
    KIV_T_MT::KIVContainerRef GetUnderColorRemoval(KIVInt32& flag) override;
    KIV_T_MT::KIVContainerRef GetBlackGeneration(KIVInt32& flag) override;

    // Appends the host path's segments to the current path through the
    // state's own MoveTo, LineTo, CurveTo and ClosePath; evenOddOut, when
    // given, receives the path's rule.
    void ReplayHostPath(const KIV_T_MT::CROVPath& path, bool* evenOddOut);
    // Whether the port holds an error: the painting operations then do nothing.
    bool IsPortHalted() const { return HoldsError(); }
    // Paints a composite colour, or a spot colour, by process colour or by
    // component; true when the operation has been painted.
    bool CompositeDispatch(PaintKind kind, KIVContainer shading = nullptr, const ShowArguments& show = {});
    // Stores "Vantry error" on the port.
    void ReportPortError();

    SWFGStateStack& gstates() { return *gstates_; }
    KIVInt32 width() const { return width_; }
    KIVUInt32 height() const { return height_; }
    KIVInt32 swfVersion() const { return swfVersion_; }
    swf::SwfAnimation* movie() const { return movie_; }
    swf::SwfFrame* frame() const { return frame_; }
    swf::SwfFrame* definitionTarget() const { return definitionTarget_; }
    bool defineInMovie() const { return defineInMovie_; }
    KIVInt32 blendMode() const { return blendMode_; }
    const CROVVantryErrorStrategist& strategist() const { return strategist_; }
    KIVContainer observer() const { return observerRef_.get(); }

    static constexpr KIVInt32 kSWFPortType = 4;

protected:
    // Ports are made by NewPort; a derived port, in host memory too, only by tests.
    explicit SWFGraphicsPort(const Target& target);

private:
    // Adds the Stop action that ends the page, unless ActionScript 3 code drives the movie.
    void endPage() noexcept;
    void clip(bool evenOdd);
    void fill(bool evenOdd);
    // A solid shape of the constant paint over the page path, placed at the current depth.
    void solidFill(const KIV_T_MT::CROVPath& pagePath, const float bounds[4]);
    // A shape of the page path in the style, made by the movie or by the owner,
    // and its object at the current depth, which goes up by one.
    swf::SwfObject* newFilledShape(const KIV_T_MT::CROVPath& pagePath, const float bounds[4],
                                   const swf::SwfFillStyle& style, swf::SwfFrame& owner);
    // A bitmap of the image paint, or of the stencil's mask in the constant
    // colour, filling the page path; false when nothing was drawn and the
    // path stays (the failure is then held by the port).
    bool bitmapFill(const KIV_T_MT::CROVPath& pagePath, const float bounds[4], bool evenOdd, bool stencil);
    swf::SwfBitmap* stencilBitmap(const KIV_T_MT::CROVImage& mask, const ImageSize& size);
    // Null with refilled set when the image is one colour and was filled as such.
    swf::SwfBitmap* imageBitmap(const KIV_T_MT::CROVImage& image, const ImageSize& size, bool alpha,
                                bool evenOdd, bool& refilled);
    void refillInOneColour(uint32_t colour, bool alpha, bool evenOdd);
    swf::SwfBitmap* paletteBitmap(Palette& palette, const ImageSize& size, bool alpha);
    swf::SwfBitmap* losslessBitmap(bool colourMapped, const ImageSize& size,
                                   const std::vector<uint8_t>& compressed, uint32_t paletteBytes, bool alpha);
    swf::SwfBitmap* jpegBitmap(const std::vector<uint8_t>& pixels, const ImageSize& size, bool alpha);
    // A JPEG bitmap of the stream, with the deflated alpha plane when given.
    swf::SwfBitmap* newJpegCharacter(const std::vector<uint8_t>& stream,
                                     const std::optional<std::vector<uint8_t>>& alphaData, const ImageSize& size);
    // Has the host render the paints over the page path's bounds on the page
    // and fills them with the image it made.
    void rasterFallback(const KIV_T_MT::CROVPath& pagePath, const float bounds[4]);
    void placeBitmapShape(const KIV_T_MT::CROVPath& pagePath, const float bounds[4],
                          const swf::SwfBitmap& bitmap, const KIVMatrix& toPage);
    // Tells the strategist, then holds "Vantry error".
    void reportFailure(const char* message);
    // A shape with the line style over the page path, behind a clipping
    // layer when the clip may cut it; nothing when the clip holds none of it.
    void nativeStroke(const KIV_T_MT::CROVPath& pagePath, const float bounds[4]);
    swf::SwfLineStyle lineStyle(float width) const;
    // A clipping layer at the current depth masking the depth above it.
    void placeClipLayer(const KIV_T_MT::CROVPath& clip, const KIVMatrix& base);
    ROVStrokeParams outlineParams() const;
    void outlineStroke();
    // Replaces the current path by an outline the host made of it.
    template <typename Outline>
    void replaceByOutline(Outline outline);
    void reissue(PaintKind kind, KIVContainer shading, const ShowArguments& show);

    void showTexts(KIV_T_MT::CFZTextList& list, KIVInt32 flags, const KIVMatrix* matrix);
    KIVMatrix textMatrixAt(const KIVMatrix& charMatrix, const GlyphEntry& glyph) const;
    void glyphRun(const KIV_T_MT::CFZText& text, const KIV_T_MT::CFZFontDict& font,
                  const std::vector<GlyphEntry>& glyphs, KIVInt32 flags);
    void outlineRun(const KIV_T_MT::CFZText& text, const KIV_T_MT::CFZFontDict& font,
                    const std::vector<GlyphEntry>& glyphs, KIVInt32 flags);
    void nativeRun(const KIV_T_MT::CFZText& text, const KIV_T_MT::CFZFontDict& font,
                   const std::vector<GlyphEntry>& glyphs);
    void colourRun(swf::SwfTextRun& run) const;
    void placeText(swf::SwfText& text, const KIVMatrix& textMatrix, double height, bool vertical);
    void makeGlyph(swf::SwfFont& swfFont, const KIV_T_MT::CFZFontDict& font, const GlyphEntry& entry,
                   std::uint16_t code, bool vertical);
    float glyphAdvance(const KIV_T_MT::CFZFontDict& font, std::uint32_t glyph) const;
    void placeTextClipLayer(const KIV_T_MT::CROVPath& clip);
    void compositeShow(const KIV_T_MT::CFZText& text, const KIV_T_MT::CFZFontDict& font, KIVInt32 flags);

    KIV_T_MT::KIVContainerRef movieRef_;
    KIV_T_MT::KIVContainerRef colorConvertOptions_;
    std::unique_ptr<SWFGStateStack> gstates_;
    KIV_T_MT::KIVContainerRef portDictionary_;
    CROVVantryErrorStrategist strategist_;
    CROVVantryErrorObserver observerRef_;
    KIVInt32 width_;
    KIVUInt32 height_;
    KIVInt32 swfVersion_;
    swf::SwfAnimation* movie_;
    swf::SwfFrame* frame_;
    swf::SwfFrame* definitionTarget_;
    bool defineInMovie_;
    KIVInt32 blendMode_ = 0;
};

// Copies a host path into an open shape, closing the last sub-path unless
// keepOpen is set. evenOddOut, when given, receives the path's rule.
void AddPathToShape(swf::SwfShape& shape, const KIV_T_MT::CROVPath& path, bool* evenOddOut, bool keepOpen);
void AddClosedPathToShape(swf::SwfShape& shape, const KIV_T_MT::CROVPath& path, bool* evenOddOut);
// Draws a host path into an open glyph, its last sub-path closed.
void AddGlyphOutline(swf::SwfGlyph& glyph, const KIV_T_MT::CROVPath& path);

}  // namespace vantry
