/*
 * Draws on windows, bitmaps and layers through one GDI+ graphics, graphics_, which a surface owns
 * or, for an empty layer, borrows from its parent. The make functions set up the graphics and then
 * record its initial transform. Each drawing method opens a DrawingScope that saves the state,
 * adds the layer offset and marks the surface dirty; Flush later copies a dirty layer into its
 * parent and goes on up the chain. A layer also saves its parent's state when made and restores it
 * in the destructor, so it must end before older saves on the parent are restored.
 */
#include "OSSurfaceInterface.h"

#include "DrawbotErrorReport.h"
#include "DriverStringRuns.h"
#include "FontLink.h"
#include "GdiPlusConversions.h"
#include "MemoryPressureRetry.h"
#include "OSBrushInterface.h"
#include "OSFontInterface.h"
#include "OSPathInterface.h"
#include "OSPenInterface.h"
#include "StrokeRange.h"
#include "TextRendering.h"
#include "TextScratch.h"
#include "VisibleText.h"
#include "canvas_core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace zelui::drawbot {
namespace {

using zelcore::geom::Matrix3x3;

using gdip::MatrixPtr;

struct AttributesDisposer {
    void operator()(Gdiplus::GpImageAttributes* attributes) const {
        gdip::GdipDisposeImageAttributes(attributes);
    }
};

struct RegionDeleter {
    void operator()(Gdiplus::GpRegion* region) const { gdip::GdipDeleteRegion(region); }
};

// GDI+ gives six elements, the translation last; here they become rows of three, so the
// translation lands in m[6] and m[7]. e starts as the identity, which is the answer when the
// elements cannot be read.
Matrix3x3 readWorldTransform(Gdiplus::GpGraphics* graphics) {
    Gdiplus::GpMatrix* raw = nullptr;
    gdip::GdipCreateMatrix(&raw);
    MatrixPtr matrix(raw);
    float e[6] = {1, 0, 0, 1, 0, 0};
    gdip::GdipGetWorldTransform(graphics, matrix.get());
    gdip::GdipGetMatrixElements(matrix.get(), e);
    return {{e[0], e[1], 0, e[2], e[3], 0, e[4], e[5], 1}};
}

// Four bytes for each pixel, so 100 by 50 gives 20000. Negative sizes count as 0, the product of
// two 32-bit sizes times 4 fits in 64 bits, and a result too big for size_t is capped instead of
// wrapping.
std::size_t bitmapBytes(long width, long height) {
    const std::uint64_t bytes = std::uint64_t(std::max(width, 0L)) * std::uint64_t(std::max(height, 0L)) * 4;
    return static_cast<std::size_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::size_t>::max()));
}

// The graphics draws into the bitmap, so it is declared second and thereby destroyed first.
struct BitmapAndGraphics {
    gdip::BitmapPtr bitmap;
    gdip::GraphicsPtr graphics;
};

// Over `pixels` when given, else a new bitmap of the format.
BitmapAndGraphics makeBitmapAndGraphics(long width, long height, long stride, Gdiplus::PixelFormat format,
                                        void* pixels) {
    return retryUnderMemoryPressure(bitmapBytes(width, height), [&] {
        BitmapAndGraphics made;
        Gdiplus::GpBitmap* bitmap = nullptr;
        // With no pixels given, a stride of 0 leaves GDI+ to work out the row length and allocate
        // the memory; otherwise it draws into the caller's memory.
        checkStatus(gdip::GdipCreateBitmapFromScan0(width, height, pixels ? stride : 0, format,
                                                    static_cast<BYTE*>(pixels), &bitmap),
                    DrawbotError::UnableToCreateImageBuffer);
        made.bitmap.reset(bitmap);
        Gdiplus::GpGraphics* graphics = nullptr;
        checkStatus(gdip::GdipGetImageGraphicsContext(made.bitmap.get(), &graphics),
                    DrawbotError::UnableToCreateImageBuffer);
        made.graphics.reset(graphics);
        return made;
    });
}

}  // namespace

// Every drawing operation runs inside one: the surface's own saved state, the layer
// offset and, where the alignment rules ask for it, the half-pixel shift; all of it
// is undone when the operation ends, also by an exception.
class OSSurfaceInterface::DrawingScope {
public:
    // guard_ is built before the body runs, so the state is already saved when a step below
    // throws. With no transform set, a layer at (30, 40) puts a point (35, 50) at (5, 10) of its
    // bitmap, or at (4.5, 9.5) with the shift. Pass false for draws when only measuring, so that
    // Flush has nothing new to copy.
    DrawingScope(OSSurfaceInterface& surface, bool halfPixelShift, bool draws = true) : guard_(surface) {
        surface.applyLayerOffset(-1);
        if (halfPixelShift)
            checkStatus(gdip::GdipTranslateWorldTransform(surface.graphics_, -0.5f, -0.5f,
                                                          Gdiplus::MatrixOrderAppend));
        if (draws) surface.dirty_ = true;
    }

private:
    SurfaceStateGuard guard_;
};

// The graphics comes from the device context and has no bitmap behind it. Until release the
// unique_ptr owns the surface, so an exception on the way frees it.
OSSurfaceInterface* OSSurfaceInterface::makeWindowSurface(HDC deviceContext, HRGN updateRegion) {
    std::unique_ptr<OSSurfaceInterface> surface(new OSSurfaceInterface);
    Gdiplus::GpGraphics* graphics = nullptr;
    const auto status = gdip::GdipCreateFromHDC(deviceContext, &graphics);
    if (status == Gdiplus::GdiplusNotInitialized) checkStatus(status, DrawbotError::NotInitialized);
    checkStatus(status, DrawbotError::UnableToCreateSurface);
    surface->adoptGraphics(graphics);
    surface->setDefaultQuality();

    RECT clipBox{};
    // An infinite GDI+ clip is replaced by the context's clip box when that is a plain rectangle.
    // A RECT holds edges, so left 10 and right 110 become x 10 and width 100.
    if (GetClipBox(deviceContext, &clipBox) == SIMPLEREGION) {
        Gdiplus::GpRegion* raw = nullptr;
        gdip::GdipCreateRegion(&raw);
        std::unique_ptr<Gdiplus::GpRegion, RegionDeleter> clip(raw);
        BOOL infinite = FALSE;
        gdip::GdipGetClip(graphics, clip.get());
        gdip::GdipIsInfiniteRegion(clip.get(), graphics, &infinite);
        if (infinite)
            checkStatus(gdip::GdipSetClipRectI(graphics, clipBox.left, clipBox.top,
                                               clipBox.right - clipBox.left, clipBox.bottom - clipBox.top,
                                               Gdiplus::CombineModeReplace));
    }
    if (updateRegion) {
        RECT box{};
        const bool simple = GetRgnBox(updateRegion, &box) == SIMPLEREGION;
        const RectT<long> clip = surface->GetClipBounds();
        const RectT<long> regionBox{box.left, box.top, box.right - box.left, box.bottom - box.top};
        // A rectangular update region equal to the clip adds nothing, and is then neither set nor
        // kept. Otherwise IsRectVisible uses the stored handle later, so the region must exist for
        // as long as the surface is asked.
        if (!simple || !(regionBox == clip)) {
            checkStatus(gdip::GdipSetClipHrgn(graphics, updateRegion, Gdiplus::CombineModeIntersect));
            surface->updateRegion_ = updateRegion;
        }
    }
    surface->rememberInitialTransform();
    return surface.release();
}

OSSurfaceInterface* OSSurfaceInterface::makeBitmapSurface(long width, long height) {
    return makeBufferSurface(width, height, 0, PixelFormat::PremultipliedARGB32, nullptr);
}

// image_ and graphics_ share one bitmap, so what is drawn shows up in the image from GetImage.
// Pixels passed in are used in place and must outlive the surface.
OSSurfaceInterface* OSSurfaceInterface::makeBufferSurface(long width, long height, long stride,
                                                          PixelFormat format, void* pixels) {
    const Gdiplus::PixelFormat gdipFormat = toPixelFormat(format);
    std::unique_ptr<OSSurfaceInterface> surface(new OSSurfaceInterface);
    auto made = makeBitmapAndGraphics(width, height, stride, gdipFormat, pixels);
    surface->ownedGraphics_ = std::move(made.graphics);
    surface->graphics_ = surface->ownedGraphics_.get();
    surface->image_.Reset(new OSImageInterface(std::move(made.bitmap)));
    surface->hasImage_ = true;
    surface->setDefaultQuality();
    surface->rememberInitialTransform();
    return surface.release();
}

// Makes a surface for the part of the parent's clip that lies in area, or for the whole clip when
// area is null. Clip {0, 0, 100, 100} and area {80, 10, 50, 20} give a bitmap of 20 by 20 placed
// at (80, 10).
OSSurfaceInterface* OSSurfaceInterface::makeLayerSurface(OSSurfaceInterface& parent,
                                                         const RectT<long>* area) {
    std::unique_ptr<OSSurfaceInterface> surface(new OSSurfaceInterface);
    surface->parentHold_.Reset(&parent);
    parent.SaveState();
    // Set after the save, so a surface given up because SaveState threw does not restore a state
    // that was never saved.
    surface->savedParent_ = &parent;
    RectT<long> rect = parent.GetClipBounds();
    if (area) rect.Intersect(*area);
    // An empty layer gets no bitmap: it borrows the parent's graphics, leaves ownedGraphics_ empty
    // so that nothing is freed twice, and leaves parent_ unset so that no offset or copy applies.
    if (rect.width < 1 || rect.height < 1) {
        surface->graphics_ = parent.graphics_;
        surface->rememberInitialTransform();
        return surface.release();
    }
    surface->parent_ = &parent;
    surface->layer_ = rect;
    auto made = makeBitmapAndGraphics(rect.width, rect.height, 0, PixelFormat32bppPARGB, nullptr);
    surface->ownedGraphics_ = std::move(made.graphics);
    surface->graphics_ = surface->ownedGraphics_.get();
    surface->image_.Reset(new OSImageInterface(std::move(made.bitmap)));
    // The parent's quality and transform carry over only where it owns its graphics; a parent that
    // borrows its graphics gives the defaults.
    if (!parent.ownedGraphics_) {
        surface->setDefaultQuality();
    } else {
        Gdiplus::GpGraphics* from = parent.ownedGraphics_.get();
        Gdiplus::GpGraphics* to = surface->graphics_;
        Gdiplus::SmoothingMode smoothing{};
        Gdiplus::InterpolationMode interpolation{};
        Gdiplus::TextRenderingHint hint{};
        gdip::GdipGetSmoothingMode(from, &smoothing);
        gdip::GdipGetInterpolationMode(from, &interpolation);
        gdip::GdipGetTextRenderingHint(from, &hint);
        checkStatus(gdip::GdipSetSmoothingMode(to, smoothing));
        checkStatus(gdip::GdipSetInterpolationMode(to, interpolation));
        checkStatus(gdip::GdipSetTextRenderingHint(to, hint));
        Gdiplus::GpMatrix* raw = nullptr;
        gdip::GdipCreateMatrix(&raw);
        MatrixPtr transform(raw);
        gdip::GdipGetWorldTransform(from, transform.get());
        checkStatus(gdip::GdipSetWorldTransform(to, transform.get()));
    }
    surface->rememberInitialTransform();
    return surface.release();
}

// Pending drawing still reaches a layer's parent; a failure this late has nobody to
// go to and is dropped.
OSSurfaceInterface::~OSSurfaceInterface() {
    // The copy comes first, under the state the parent has had while the layer lived. The two
    // steps have separate try blocks, so a failed flush still gives the parent its state back.
    try {
        Flush();
    } catch (...) {}
    if (!savedParent_) return;
    try {
        savedParent_->RestoreState();
    } catch (...) {}
}

void OSSurfaceInterface::adoptGraphics(Gdiplus::GpGraphics* graphics) {
    ownedGraphics_.reset(graphics);
    graphics_ = graphics;
}

void OSSurfaceInterface::setDefaultQuality() {
    checkStatus(gdip::GdipSetSmoothingMode(graphics_, Gdiplus::SmoothingModeNone));
    checkStatus(gdip::GdipSetInterpolationMode(graphics_, Gdiplus::InterpolationModeNearestNeighbor));
    checkStatus(gdip::GdipSetTextRenderingHint(graphics_, Gdiplus::TextRenderingHintSystemDefault));
}

// Call it last, once graphics_ has its starting transform, since IsRectVisible uses the inverse
// taken here to take that start out again. The last lines force the third column to 0, 0, 1, the
// form of an affine matrix whose translation is in m[6] and m[7].
void OSSurfaceInterface::rememberInitialTransform() {
    const Matrix3x3 initial = readWorldTransform(graphics_);
    zelcore::AffineMatrix affine;
    for (int i = 0; i < 9; ++i) affine.m[i / 3][i % 3] = initial.m[i];
    zelcore::invert_affine_matrix(affine);
    for (int i = 0; i < 9; ++i) inverseInitialTransform_.m[i] = affine.m[i / 3][i % 3];
    inverseInitialTransform_.m[2] = inverseInitialTransform_.m[5] = 0;
    inverseInitialTransform_.m[8] = 1;
}

// `sign` -1 moves drawing into the layer's bitmap, +1 takes that back.
void OSSurfaceInterface::applyLayerOffset(float sign) {
    // Appended after the caller's transform, so the offset is in pixels: with layer_ at (30, 40),
    // sign -1 translates by (-30, -40). A surface without parent_ is left as it is.
    if (!parent_) return;
    checkStatus(gdip::GdipTranslateWorldTransform(graphics_, sign * static_cast<float>(layer_.x),
                                                  sign * static_cast<float>(layer_.y),
                                                  Gdiplus::MatrixOrderAppend));
}

// Layers store no region of their own and answer with that of their direct parent; null means
// there is nothing to test against.
HRGN OSSurfaceInterface::updateRegion() const {
    if (updateRegion_) return updateRegion_;
    return parent_ ? parent_->updateRegion_ : nullptr;
}

void OSSurfaceInterface::SaveState() {
    // GDI+ hands out a token for each save; they are kept as a stack, so the latest save is the
    // first undone.
    Gdiplus::GraphicsState state = 0;
    checkStatus(gdip::GdipSaveGraphics(graphics_, &state));
    savedStates_.push_back(state);
}

// A restore without a matching save is refused rather than popping nothing.
void OSSurfaceInterface::RestoreState() {
    if (savedStates_.empty()) {
        reportDrawbotError(DrawbotError::Unspecified);
        return;
    }
    const Gdiplus::GraphicsState state = savedStates_.back();
    savedStates_.pop_back();
    checkStatus(gdip::GdipRestoreGraphics(graphics_, state));
}

void OSSurfaceInterface::FillRect(const ColorRGBA& color, const RectT<float>& rect) {
    if (rect.IsEmpty()) return;
    // A rectangle is whole when rounding it inward changes nothing: {1, 2, 3, 4} is, {1.5, 2, 3,
    // 4} is not. Whole ones without anti-aliasing go unshifted, the rest are moved by half a
    // pixel.
    const bool whole = zelcore::geom::ToFloatRect(
                           zelcore::geom::ToLongRect(rect, zelcore::geom::RectRounding::Inward)) == rect;
    DrawingScope scope(*this, GetAntiAliasPolicy() != AntiAliasPolicy::None || !whole);
    Gdiplus::GpSolidFill* raw = nullptr;
    checkStatus(gdip::GdipCreateSolidFill(toARGB(color), &raw));
    gdip::BrushPtr brush(raw);
    checkStatus(gdip::GdipFillRectangle(graphics_, brush.get(), rect.x, rect.y, rect.width, rect.height));
}

// Shared by plain and shader fills. The fill mode is written into the path object and stays there
// after the call. The scope opens before the range check, so that the graphics checked already has
// the offset and shift used for the fill.
void OSSurfaceInterface::fillPath(Gdiplus::GpBrush* brush, PathInterface& path, Gdiplus::FillMode mode,
                                  bool alwaysShift, bool ignoreOverflow) {
    auto& osPath = checkedCast<OSPathInterface>(path);
    checkStatus(gdip::GdipSetPathFillMode(osPath.path(), mode));
    const bool shift = alwaysShift || GetAntiAliasPolicy() != AntiAliasPolicy::None || !osPath.isIntegral();
    DrawingScope scope(*this, shift);
    // Past the rasteriser's range the fill is GDI+'s overflow, whichever of the two finds it.
    const auto status = fillWithinRange(graphics_, osPath.path())
                            ? gdip::GdipFillPath(graphics_, brush, osPath.path())
                            : Gdiplus::ValueOverflow;
    // Shader fills drop an overflow and draw nothing; plain fills report it.
    if (ignoreOverflow && status == Gdiplus::ValueOverflow) return;
    checkStatus(status);
}

void OSSurfaceInterface::FillPath(BrushInterface& brush, PathInterface& path, FillType fillType) {
    fillPath(checkedCast<OSBrushInterface>(brush).brush(), path, toFillMode(fillType), false, false);
}

// The fill type is not used: shaders always fill the winding way.
void OSSurfaceInterface::FillPathWithShader(ShaderInterface& shader, PathInterface& path, FillType) {
    fillPath(checkedCast<OSBrushInterface>(shader).brush(), path, Gdiplus::FillModeWinding, true, true);
}

// A figure too large for GDI+ to widen draws nothing rather than failing the caller,
// whether GDI+ finds that out itself or the range check finds it first.
void OSSurfaceInterface::StrokePath(PenInterface& pen, PathInterface& path) {
    auto& osPen = checkedCast<OSPenInterface>(pen);
    auto& osPath = checkedCast<OSPathInterface>(path);
    DrawingScope scope(*this, GetAntiAliasPolicy() != AntiAliasPolicy::None || !osPath.isIntegral());
    if (!strokeWithinRange(graphics_, osPen.pen(), osPath.path())) return;
    const auto status = gdip::GdipDrawPath(graphics_, osPen.pen(), osPath.path());
    if (status == Gdiplus::ValueOverflow) return;
    checkStatus(status);
}

// No DrawingScope here: restoring the state on exit would also take back the new clip. The clip
// can only get smaller, until RestoreState brings back an earlier one.
void OSSurfaceInterface::ClipToPath(PathInterface& path, FillType fillType) {
    auto& osPath = checkedCast<OSPathInterface>(path);
    checkStatus(gdip::GdipSetPathFillMode(osPath.path(), toFillMode(fillType)));
    // Checked before the layer offset, which a refusal would leave applied; the
    // offset moves the figure by no more than the layer's place on its parent.
    if (!fillWithinRange(graphics_, osPath.path())) return checkStatus(Gdiplus::ValueOverflow);
    applyLayerOffset(-1);
    struct OffsetUndo {
        OSSurfaceInterface& surface;
        // May throw, as applyLayerOffset reports failures; while another exception is under way it
        // does nothing, because a second one would end the program.
        ~OffsetUndo() noexcept(false) {
            if (std::uncaught_exceptions() == 0) surface.applyLayerOffset(+1);
        }
    } undo{*this};
    checkStatus(gdip::GdipSetClipPath(graphics_, osPath.path(), Gdiplus::CombineModeIntersect));
}

// The bounds are in the caller's coordinates, so the layer offset is applied for the query and
// then taken back. With no transform or clip set, a layer of 100 by 50 at (30, 40) answers {30,
// 40, 100, 50}; a failed query answers an empty rectangle.
RectT<long> OSSurfaceInterface::GetClipBounds() {
    applyLayerOffset(-1);
    Gdiplus::GpRect bounds{};
    gdip::GdipGetVisibleClipBoundsI(graphics_, &bounds);
    applyLayerOffset(+1);
    return {bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

bool OSSurfaceInterface::IsRectVisible(const RectT<long>& rect) {
    RectT<long> visible = rect;
    visible.Intersect(GetClipBounds());
    if (visible.width < 1 || visible.height < 1) return false;
    const HRGN region = updateRegion();
    if (!region) return true;
    // The region knows nothing of the caller's transform, so the rectangle is mapped to it, with
    // the transform the surface started with taken out.
    Matrix3x3 toDevice = GetTransform();
    toDevice.Concat(inverseInitialTransform_);
    const RectT<float> r = zelcore::geom::ToFloatRect(rect);
    const PointT<float> corners[] = {toDevice.Map({r.x, r.y}), toDevice.Map({r.right(), r.y}),
                                     toDevice.Map({r.x, r.bottom()}), toDevice.Map(r.BottomRight())};
    float left = corners[0].x, top = corners[0].y, right = left, bottom = top;
    for (const auto& corner : corners) {
        left = std::min(left, corner.x), top = std::min(top, corner.y);
        right = std::max(right, corner.x), bottom = std::max(bottom, corner.y);
    }
    // Rounded inward, so edges from 1.5 to 4.5 become 2 to 4 and partly covered pixels at the rim
    // do not count.
    const RECT box{static_cast<LONG>(std::ceil(left)), static_cast<LONG>(std::ceil(top)),
                   static_cast<LONG>(std::floor(right)), static_cast<LONG>(std::floor(bottom))};
    return RectInRegion(region, &box) != FALSE;
}

// Prepended, so the new matrix acts before the transform already set: with a move of 10 in place,
// adding a scale of 2 takes x 5 to 10 and then to 20. The third column of matrix is not passed on.
void OSSurfaceInterface::ConcatTransform(const Matrix3x3& matrix) {
    const auto& m = matrix.m;
    Gdiplus::GpMatrix* raw = nullptr;
    checkStatus(gdip::GdipCreateMatrix2(m[0], m[1], m[3], m[4], m[6], m[7], &raw));
    MatrixPtr gdipMatrix(raw);
    checkStatus(gdip::GdipMultiplyWorldTransform(graphics_, gdipMatrix.get(), Gdiplus::MatrixOrderPrepend));
}

Matrix3x3 OSSurfaceInterface::GetTransform() {
    Matrix3x3 transform = readWorldTransform(graphics_);
    // graphics_ holds the layer offset only during an operation, so it is added to the answer
    // here.
    if (parent_) transform.Translate(-static_cast<float>(layer_.x), -static_cast<float>(layer_.y));
    return transform;
}

void OSSurfaceInterface::DrawImage(ImageInterface& image, const RectT<float>& rect, float opacity) {
    // Written this way round so that NaN is turned away too; values above 1 draw nothing rather
    // than counting as opaque.
    if (!(opacity > 0 && opacity <= 1)) return;
    auto& osImage = checkedCast<OSImageInterface>(image);
    DrawingScope scope(*this, false);
    // An opaque draw needs no attributes; GDI+ then copies the pixels without
    // running each through a colour matrix.
    std::unique_ptr<Gdiplus::GpImageAttributes, AttributesDisposer> attributes;
    if (opacity < 1) {
        Gdiplus::GpImageAttributes* raw = nullptr;
        checkStatus(gdip::GdipCreateImageAttributes(&raw));
        attributes.reset(raw);
        Gdiplus::ColorMatrix fade{};
        for (int i = 0; i < 5; ++i) fade.m[i][i] = 1;
        // The identity matrix keeps the colours, and this entry scales alpha: opacity 0.5 turns
        // alpha 200 into 100.
        fade.m[3][3] = opacity;
        checkStatus(gdip::GdipSetImageAttributesColorMatrix(attributes.get(), Gdiplus::ColorAdjustTypeDefault,
                                                            TRUE, &fade, nullptr,
                                                            Gdiplus::ColorMatrixFlagsDefault));
    }
    // The source part has the size of rect, so the image is cropped and not scaled to fit: a 40 by
    // 30 rect shows its top left 40 by 30 pixels.
    checkStatus(gdip::GdipDrawImageRectRect(graphics_, osImage.bitmap(), rect.x, rect.y, rect.width,
                                            rect.height, 0, 0, rect.width, rect.height, Gdiplus::UnitPixel,
                                            attributes.get(), nullptr, nullptr));
}

ImageP OSSurfaceInterface::GetImage() {
    // makeBufferSurface sets hasImage_; a layer keeps image_ just for Flush and so takes the error
    // path, as a window surface does.
    if (!hasImage_) {
        reportDrawbotError(DrawbotError::InvalidSurfaceImage);
        return {};
    }
    return image_;
}

void OSSurfaceInterface::SetInterpolationPolicy(InterpolationPolicy policy) {
    checkStatus(gdip::GdipSetInterpolationMode(graphics_, toInterpolationMode(policy)));
    // The parent follows the layer's setting until the layer's destructor restores its saved
    // state.
    if (parent_) parent_->SetInterpolationPolicy(policy);
}

InterpolationPolicy OSSurfaceInterface::GetInterpolationPolicy() {
    Gdiplus::InterpolationMode mode = Gdiplus::InterpolationModeDefault;
    gdip::GdipGetInterpolationMode(graphics_, &mode);
    return fromInterpolationMode(mode);
}

void OSSurfaceInterface::SetAntiAliasPolicy(AntiAliasPolicy policy) {
    checkStatus(gdip::GdipSetSmoothingMode(graphics_, toSmoothingMode(policy)));
    // Text follows the policy: no anti-aliasing gives one-bit glyphs, any other policy gives
    // smoothed ones, both fitted to the grid.
    const auto hint = policy == AntiAliasPolicy::None ? Gdiplus::TextRenderingHintSingleBitPerPixelGridFit
                                                      : Gdiplus::TextRenderingHintAntiAliasGridFit;
    checkStatus(gdip::GdipSetTextRenderingHint(graphics_, hint));
    if (parent_) parent_->SetAntiAliasPolicy(policy);
}

AntiAliasPolicy OSSurfaceInterface::GetAntiAliasPolicy() {
    Gdiplus::SmoothingMode mode = Gdiplus::SmoothingModeDefault;
    gdip::GdipGetSmoothingMode(graphics_, &mode);
    return fromSmoothingMode(mode);
}

// A layer is copied into its parent as a pixel-exact block, without blending.
void OSSurfaceInterface::Flush() {
    if (!dirty_) return;
    checkStatus(gdip::GdipFlush(graphics_, Gdiplus::FlushIntentionFlush));
    if (parent_) {
        SurfaceStateGuard parentState(*parent_);
        if (image_) {
            Gdiplus::GpGraphics* target = parent_->graphics_;
            // With the transform reset, layer_.x and layer_.y count as pixels of the target, and
            // source copy replaces what is there, alpha included.
            checkStatus(gdip::GdipResetWorldTransform(target));
            checkStatus(gdip::GdipSetInterpolationMode(target, Gdiplus::InterpolationModeNearestNeighbor));
            checkStatus(gdip::GdipSetCompositingMode(target, Gdiplus::CompositingModeSourceCopy));
            checkStatus(gdip::GdipSetCompositingQuality(target, Gdiplus::CompositingQualityHighSpeed));
            checkStatus(gdip::GdipSetPixelOffsetMode(target, Gdiplus::PixelOffsetModeHighSpeed));
            auto& layerImage = checkedCast<OSImageInterface>(*image_);
            checkStatus(gdip::GdipDrawImageI(target, layerImage.bitmap(), layer_.x, layer_.y));
        }
        // Marked first, or the parent's Flush would return at once and the copy would get no
        // further up.
        parent_->dirty_ = true;
        parent_->Flush();
    }
    // Cleared last, so that after an exception the next Flush, such as the destructor's, tries
    // again.
    dirty_ = false;
}

// The surface does not start the font-link service; until some font has measured,
// its text takes GDI+'s own layout.
float OSSurfaceInterface::MeasureTextWidth(FontInterface& font, const wchar_t* text, std::int32_t length) {
    auto& osFont = checkedCast<OSFontInterface>(font);
    length = textLength(text, length);
    if (length <= 0) return 0;
    // Measured with the same half-pixel shift that drawing text uses, but without marking the
    // surface dirty.
    DrawingScope scope(*this, true, false);
    float width = 0;
    checkStatus(measureLineWidth(graphics_, osFont.font(), text, length, width));
    return width;
}

// Sets up the rendering of text for `draw` and undoes it afterwards: ClearType
// with gamma-corrected compositing where it applies, otherwise no text contrast.
void OSSurfaceInterface::renderText(const std::function<void()>& draw) {
    // Both text drawing methods call this inside a DrawingScope, so if draw throws, the scope's
    // saved state brings the settings back.
    if (useClearType(GetTransform(), GetAntiAliasPolicy())) {
        checkStatus(gdip::GdipSetTextRenderingHint(graphics_, Gdiplus::TextRenderingHintClearTypeGridFit));
        Gdiplus::CompositingQuality quality{};
        checkStatus(gdip::GdipGetCompositingQuality(graphics_, &quality));
        checkStatus(gdip::GdipSetCompositingQuality(graphics_, Gdiplus::CompositingQualityGammaCorrected));
        draw();
        checkStatus(gdip::GdipSetCompositingQuality(graphics_, quality));
        // Set to a fixed hint, not the earlier one, which returns when the caller's scope ends.
        checkStatus(gdip::GdipSetTextRenderingHint(graphics_, Gdiplus::TextRenderingHintAntiAlias));
        return;
    }
    UINT contrast = 0;
    Gdiplus::CompositingQuality quality{};
    checkStatus(gdip::GdipGetTextContrast(graphics_, &contrast));
    checkStatus(gdip::GdipSetTextContrast(graphics_, 0));
    checkStatus(gdip::GdipGetCompositingQuality(graphics_, &quality));
    checkStatus(gdip::GdipSetCompositingQuality(graphics_, Gdiplus::CompositingQualityGammaCorrected));
    draw();
    checkStatus(gdip::GdipSetTextContrast(graphics_, contrast));
    checkStatus(gdip::GdipSetCompositingQuality(graphics_, quality));
}

namespace {

struct StringFormatDeleter {
    void operator()(Gdiplus::GpStringFormat* format) const { gdip::GdipDeleteStringFormat(format); }
};
using StringFormatPtr = std::unique_ptr<Gdiplus::GpStringFormat, StringFormatDeleter>;

float fontSize(const OSFontInterface& font) {
    float size = 0;
    checkStatus(gdip::GdipGetFontSize(font.font(), &size));
    return size;
}

// Centre and right alignment of the format; anything else stays near.
void align(Gdiplus::GpStringFormat* format, TextAlignment alignment) {
    const auto value = static_cast<int>(alignment);
    const auto gdipAlignment = value == 1   ? Gdiplus::StringAlignmentCenter
                               : value == 2 ? Gdiplus::StringAlignmentFar
                                            : Gdiplus::StringAlignmentNear;
    checkStatus(gdip::GdipSetStringFormatAlign(format, gdipAlignment));
}

// The part of a plain left-to-right line laid out at a point that can show
// (VisibleText.h): aligned near, its start and what follows up to past the
// clip's right; aligned far, its end and what precedes it back to past the
// clip's left. Each part lies where it lies in the whole line. A centred line
// is drawn whole.
struct LinePart {
    std::int32_t start = 0;
    std::int32_t length = 0;
};
LinePart markingLinePart(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, const wchar_t* text,
                         std::int32_t length, const Gdiplus::RectF& layout, Gdiplus::GpStringFormat* format) {
    const LinePart whole{0, length};
    INT flags = 0;
    Gdiplus::StringAlignment alignment = Gdiplus::StringAlignmentNear;
    if (gdip::GdipGetStringFormatFlags(format, &flags) != Gdiplus::Ok ||
        gdip::GdipGetStringFormatAlign(format, &alignment) != Gdiplus::Ok ||
        alignment == Gdiplus::StringAlignmentCenter ||
        (flags &
         (Gdiplus::StringFormatFlagsDirectionRightToLeft | Gdiplus::StringFormatFlagsDirectionVertical)) ||
        !plainLeftToRight(text, length))
        return whole;
    const std::optional<MarkRange> range = markRange(graphics, font);
    if (!range) return whole;
    const bool fromStart = alignment == Gdiplus::StringAlignmentNear;
    // The test answers whether a part of n characters, counted from the aligned end, reaches past
    // the clip edge, or nullopt when it cannot be measured.
    const std::int32_t kept = markingLength(length, [&](std::int32_t n) -> std::optional<bool> {
        Gdiplus::RectF box{};
        const wchar_t* part = fromStart ? text : text + length - n;
        if (gdip::GdipMeasureString(graphics, part, n, font, &layout, format, &box, nullptr, nullptr) !=
            Gdiplus::Ok)
            return std::nullopt;
        return fromStart ? box.X + box.Width > range->right : box.X < range->left;
    });
    // If 200 of 1000 characters are kept, near gives {0, 200} and far gives {800, 200}.
    return {fromStart ? 0 : length - kept, kept};
}

// Near and far alignment trade places in right-to-left text.
float alignmentShare(Gdiplus::GpStringFormat* format, TextAlignment alignment) {
    INT flags = 0;
    gdip::GdipGetStringFormatFlags(format, &flags);
    const bool rightToLeft = (flags & Gdiplus::StringFormatFlagsDirectionRightToLeft) != 0;
    switch (static_cast<int>(alignment)) {
    case 1:
        return -0.5f;
    case 2:
        return rightToLeft ? 0.0f : -1.0f;
    default:
        return rightToLeft ? -1.0f : 0.0f;
    }
}

}  // namespace

// The origin's y is the baseline; the alignment is taken about its x. Latin text
// is drawn from the font's glyphs and aligned by moving the origin by its extent;
// other text is laid out by GDI+ from the top of its ascent.
void OSSurfaceInterface::DrawText(BrushInterface& brush, FontInterface& font, const wchar_t* text,
                                  const PointT<float>& origin, TextAlignment alignment) {
    auto& osBrush = checkedCast<OSBrushInterface>(brush);
    auto& osFont = checkedCast<OSFontInterface>(font);
    DrawingScope scope(*this, true);
    Gdiplus::GpStringFormat* typographic = nullptr;
    checkStatus(gdip::GdipStringFormatGetGenericTypographic(&typographic));
    Gdiplus::GpStringFormat* raw = nullptr;
    // GDI+ shares its generic format, so a copy is made before the alignment is changed.
    checkStatus(gdip::GdipCloneStringFormat(typographic, &raw));
    const StringFormatPtr format(raw);
    align(format.get(), alignment);
    renderText([&] {
        const std::int32_t length = textLength(text, -1);
        if (length <= 0) return;
        // GDI+ lays out from the top, so a baseline at 100 with an ascent of 12 gives y 88. Width
        // and height 0 set no limit, so the line is not wrapped.
        const Gdiplus::RectF layout{origin.x, origin.y - osFont.GetAscent(), 0, 0};
        if (!textWithinRange(graphics_, fontSize(osFont), length, layout)) return;
        INT options = 0;
        if (!latinCheck(graphics_, osFont.font(), text, length, format.get(), options)) {
            const LinePart part =
                markingLinePart(graphics_, osFont.font(), text, length, layout, format.get());
            checkStatus(gdip::GdipDrawString(graphics_, text + part.start, part.length, osFont.font(),
                                             &layout, format.get(), osBrush.brush()));
            return;
        }
        Gdiplus::PointF start{origin.x, origin.y};
        // A share of 0 needs no measuring. Otherwise the origin moves back along the line, which
        // runs down y for vertical text.
        if (const float share = alignmentShare(format.get(), alignment); share != 0) {
            Gdiplus::RectF extent{};
            checkStatus(measureDriverRuns(graphics_, osFont.font(), text, length, options, start, extent));
            if (options & Gdiplus::DriverStringOptionsVertical)
                start.Y += share * extent.Height;
            else
                start.X += share * extent.Width;
        }
        checkStatus(drawDriverRuns(graphics_, osFont.font(), osBrush.brush(), text, length, options, start));
    });
}

// The text is laid out in the box itself, from its top, wrapped at its width and
// aligned within it.
void OSSurfaceInterface::DrawTextInBoxImpl(BrushInterface& brush, FontInterface& font, const wchar_t* text,
                                           const RectT<float>& box, TextAlignment alignment) {
    auto& osBrush = checkedCast<OSBrushInterface>(brush);
    auto& osFont = checkedCast<OSFontInterface>(font);
    DrawingScope scope(*this, true);
    Gdiplus::GpStringFormat* raw = nullptr;
    checkStatus(gdip::GdipCreateStringFormat(0, LANG_NEUTRAL, &raw));
    const StringFormatPtr format(raw);
    align(format.get(), alignment);
    renderText([&] {
        const std::int32_t length = textLength(text, -1);
        if (length <= 0) return;
        // The box's height is not used, so lines that do not fit run on below it.
        const Gdiplus::RectF layout{box.x, box.y, box.width, 100000};
        if (!textWithinRange(graphics_, fontSize(osFont), length, layout)) return;
        // length serves the checks alone; -1 makes GDI+ read up to the terminating null.
        checkStatus(
            gdip::GdipDrawString(graphics_, text, -1, osFont.font(), &layout, format.get(), osBrush.brush()));
    });
}

}  // namespace zelui::drawbot
