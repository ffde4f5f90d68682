/*
 * Draws PostScript-style paths, text and images with GDI+. Path points go through the current
 * matrix as they are added, so the path, the current point and the clip are held in device
 * coordinates and a later matrix change leaves them where they are. Filling, stroking and clipping
 * use the path up and start a new one. Drawing calls open a Surface for their own duration, which
 * applies the clip, while colour, opacity and line settings come from the state that gsave and
 * grestore stack.
 */
#include "GdiPlusPort.h"

#include "Utf8Text.h"
#include "lintel/InterfaceColors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace lintel {
namespace {

using Gdiplus::PointF;

// How much the matrix scales lengths, on average over directions.
double lengthScale(const TSMatrix& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

bool finite(double value) { return std::isfinite(value); }

// Out-of-range values are clamped before scaling, so the cast to a byte cannot wrap: 0.5 gives
// 127.5, rounded to 128, and 1.7 gives 255.
BYTE channel(double value) { return static_cast<BYTE>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

}  // namespace

bool startGdiPlus() {
    // The static's initializer runs once, even with several threads calling, and later calls get
    // the stored result, a failure included. The token is not kept, so GDI+ stays up until the
    // process ends.
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

// Drawing goes through a Graphics made per operation, so a window port draws
// into whatever the window shows at that moment.
struct GdiPlusPort::Surface {
    explicit Surface(GdiPlusPort& port) : window(port.window_) {
        if (port.bitmap_) {
            graphics = std::make_unique<Gdiplus::Graphics>(port.bitmap_.get());
        } else {
            dc = GetDC(window);
            graphics = std::make_unique<Gdiplus::Graphics>(dc);
        }
        graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        // The clip is already in device space and the new Graphics has no transform, so it applies
        // as it is.
        if (port.state_.clip) graphics->SetClip(port.state_.clip.get());
    }
    ~Surface() {
        // The Graphics draws through the device context, so it has to go before the context is
        // released.
        graphics.reset();
        if (dc) ReleaseDC(window, dc);
    }
    HWND window;
    HDC dc = nullptr;
    std::unique_ptr<Gdiplus::Graphics> graphics;
};

// The bitmap starts opaque white. The white is written straight into its
// pixels: a clear through a Graphics is a fill, which GDI+ may blend into a
// bitmap one pixel at a time, and a panel's paint starts with a port a time.
GdiPlusPort::GdiPlusPort(std::int32_t width, std::int32_t height)
    : bitmap_(std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB)) {
    constexpr Gdiplus::ARGB kOpaqueWhite = 0xFFFFFFFF;
    const Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData pixels{};
    if (bitmap_->GetLastStatus() == Gdiplus::Ok &&
        bitmap_->LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &pixels) == Gdiplus::Ok) {
        // Rows are stepped by the stride, which may differ from width times 4; the signed offset
        // also copes with a negative one.
        for (UINT y = 0; y < pixels.Height; ++y)
            std::fill_n(reinterpret_cast<Gdiplus::ARGB*>(static_cast<BYTE*>(pixels.Scan0) +
                                                static_cast<std::ptrdiff_t>(y) * pixels.Stride),
                        pixels.Width, kOpaqueWhite);
        bitmap_->UnlockBits(&pixels);
    } else {
        // Without a lock on the pixels, a clear is the remaining way to get the white background.
        Gdiplus::Graphics(bitmap_.get()).Clear(Gdiplus::Color(kOpaqueWhite));
    }
    // Gives the port a usable font from the start: the state's initial size of 0 would make show
    // draw nothing.
    selectfont(kInterfaceFontFamily, kInterfaceFontSize);
}

GdiPlusPort::GdiPlusPort(HWND window) : window_(window) {
    selectfont(kInterfaceFontFamily, kInterfaceFontSize);
}

GdiPlusPort::~GdiPlusPort() = default;

// Answers one interface ID and null for others. The pointer carries a new reference that the
// caller gives back with Release.
ITSUnknown* GdiPlusPort::QueryInterface(TSIID iid) {
    if (iid != kGraphicsPortIID) return nullptr;
    AddRef();
    return this;
}

void GdiPlusPort::Release() {
    if (--references_ == 0) delete this;
}

// Takes a point from user to device space. With a scale of 2 and an offset of (10, 5), the point
// (3, 4) becomes (16, 13).
PointF GdiPlusPort::device(double x, double y) const {
    const TSMatrix& m = state_.matrix;
    return PointF(static_cast<Gdiplus::REAL>(m.a * x + m.c * y + m.tx),
                  static_cast<Gdiplus::REAL>(m.b * x + m.d * y + m.ty));
}

// GDI+ takes alpha first, so opacity leads the three colour channels.
Gdiplus::Color GdiPlusPort::color() const {
    return Gdiplus::Color(channel(state_.opacity), channel(state_.red), channel(state_.green),
                          channel(state_.blue));
}

// Reverses device() with the matrix as it is now, which may not be the one the point was added
// under. With a scale of 2 and an offset of (10, 5), device point (16, 13) gives dx 6, dy 8 and
// determinant 4, hence (3, 4). Without a current point, or with a matrix that has no inverse, the
// answer is (0, 0).
void GdiPlusPort::currentpoint(double& x, double& y) {
    x = y = 0;
    if (!hasPoint_) return;
    const TSMatrix& m = state_.matrix;
    const double determinant = m.a * m.d - m.b * m.c;
    if (determinant == 0) return;
    const double dx = point_.X - m.tx, dy = point_.Y - m.ty;
    x = (m.d * dx - m.c * dy) / determinant;
    y = (m.a * dy - m.b * dx) / determinant;
}

void GdiPlusPort::newpath() {
    // Reset also puts the fill mode back to its default, which is why clipWith and paint set the
    // mode just before using the path.
    path_.Reset();
    hasPoint_ = false;
}

void GdiPlusPort::moveto(double x, double y) {
    if (!finite(x) || !finite(y)) return;
    // Begins a new figure without closing the one before, so separate outlines can share a path.
    path_.StartFigure();
    // The start is remembered because closepath moves the current point back to it.
    point_ = figureStart_ = device(x, y);
    hasPoint_ = true;
}

// The offset is added in user space, so the current matrix scales and turns it. With no current
// point it counts from (0, 0).
void GdiPlusPort::rmoveto(double dx, double dy) {
    double x = 0, y = 0;
    currentpoint(x, y);
    moveto(x + dx, y + dy);
}

// A line without a current point starts there, as a move would.
void GdiPlusPort::lineto(double x, double y) {
    if (!finite(x) || !finite(y)) return;
    if (!hasPoint_) return moveto(x, y);
    const PointF to = device(x, y);
    path_.AddLine(point_, to);
    point_ = to;
}

// With no current point, lineto turns this into a move to (dx, dy).
void GdiPlusPort::rlineto(double dx, double dy) {
    double x = 0, y = 0;
    currentpoint(x, y);
    lineto(x + dx, y + dy);
}

void GdiPlusPort::curveto(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2) || !finite(x3) || !finite(y3)) return;
    // Without a current point the curve begins at its first control point.
    if (!hasPoint_) moveto(x1, y1);
    const PointF end = device(x3, y3);
    path_.AddBezier(point_, device(x1, y1), device(x2, y2), end);
    point_ = end;
}

void GdiPlusPort::closepath() {
    if (!hasPoint_) return;
    path_.CloseFigure();
    // Drawing that goes on without a move starts a new figure from this corner.
    point_ = figureStart_;
}

// The copy shares its clip region with the live state; that works because clipWith builds a new
// region instead of changing the old one.
void GdiPlusPort::gsave() { saved_.push_back(state_); }

// A restore with nothing saved keeps the state: the port's owner set it up.
void GdiPlusPort::grestore() {
    if (saved_.empty()) return;
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

void GdiPlusPort::translate(double tx, double ty) { concat({1, 0, 0, 1, tx, ty}); }

void GdiPlusPort::scale(double sx, double sy) { concat({sx, 0, 0, sy, 0, 0}); }

// A turn of 90 degrees gives a = 0, b = 1, c = -1 and d = 0, so from an identity matrix (1, 0)
// lands on (0, 1): clockwise where y runs down.
void GdiPlusPort::rotate(double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    concat({std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0});
}

void GdiPlusPort::concat(const TSMatrix& m) {
    // One infinite or NaN entry would spoil the coordinates that follow, so such a matrix is
    // dropped whole.
    if (!finite(m.a) || !finite(m.b) || !finite(m.c) || !finite(m.d) || !finite(m.tx) || !finite(m.ty))
        return;
    state_.matrix = Concatenated(m, state_.matrix);
}

// Starts from the default matrix, so a matrix that concat refuses leaves the default in place and
// not the former one.
void GdiPlusPort::setmatrix(const TSMatrix& m) {
    state_.matrix = {};
    concat(m);
}

void GdiPlusPort::setlinewidth(double width) {
    if (finite(width) && width >= 0) state_.lineWidth = width;
}

void GdiPlusPort::setmiterlimit(double limit) {
    if (finite(limit) && limit >= 1) state_.miterLimit = limit;
}

void GdiPlusPort::setlinecap(std::int32_t cap) {
    // Values outside 0 to 2 are ignored because stroke uses the number as an array index;
    // setlinejoin keeps the same rule.
    if (cap >= 0 && cap <= 2) state_.cap = cap;
}

void GdiPlusPort::setlinejoin(std::int32_t join) {
    if (join >= 0 && join <= 2) state_.join = join;
}

// The knockout argument has no effect here.
void GdiPlusPort::setopacity(double opacity, bool16) {
    if (finite(opacity)) state_.opacity = std::clamp(opacity, 0.0, 1.0);
}

void GdiPlusPort::setrgbcolor(double red, double green, double blue) {
    // One bad component rejects the whole colour, so the state cannot end up with a mix of old and
    // new.
    if (!finite(red) || !finite(green) || !finite(blue)) return;
    state_.red = std::clamp(red, 0.0, 1.0);
    state_.green = std::clamp(green, 0.0, 1.0);
    state_.blue = std::clamp(blue, 0.0, 1.0);
}

void GdiPlusPort::currentrgbcolor(double& red, double& green, double& blue) {
    red = state_.red;
    green = state_.green;
    blue = state_.blue;
}

// Adds to the path under construction. The four corners pass through the matrix one by one, so a
// rotated rectangle stays rotated, and the current point ends at (x, y).
void GdiPlusPort::rectpath(double x, double y, double width, double height) {
    moveto(x, y);
    lineto(x + width, y);
    lineto(x + width, y + height);
    lineto(x, y + height);
    closepath();
}

// Narrows the clip to its overlap with the path, so it can shrink but not grow; initclip or
// grestore widens it again. The new region leaves those held by saved states untouched.
void GdiPlusPort::clipWith(Gdiplus::FillMode mode) {
    path_.SetFillMode(mode);
    auto region = std::make_shared<Gdiplus::Region>(&path_);
    if (state_.clip) region->Intersect(state_.clip.get());
    state_.clip = std::move(region);
    newpath();
}

void GdiPlusPort::clip() { clipWith(Gdiplus::FillModeWinding); }

void GdiPlusPort::eoclip() { clipWith(Gdiplus::FillModeAlternate); }

// A path under construction is dropped first, so the rectangle alone makes the clip; rectfill and
// rectstroke do likewise.
void GdiPlusPort::rectclip(double x, double y, double width, double height) {
    newpath();
    rectpath(x, y, width, height);
    clip();
}

void GdiPlusPort::initclip() { state_.clip.reset(); }

// Shared by fill and eofill, which differ in how overlapping outlines count: the winding rule or
// the alternate one, which leaves holes.
void GdiPlusPort::paint(Gdiplus::FillMode mode) {
    path_.SetFillMode(mode);
    Surface surface(*this);
    Gdiplus::SolidBrush brush(color());
    surface.graphics->FillPath(&brush, &path_);
    newpath();
}

void GdiPlusPort::fill() { paint(Gdiplus::FillModeWinding); }

void GdiPlusPort::eofill() { paint(Gdiplus::FillModeAlternate); }

void GdiPlusPort::stroke() {
    Surface surface(*this);
    // The path is already in device space, so the pen width must be scaled by hand. A width of 2
    // under scale(3, 3) gives 2 * sqrt(9) = 6 pixels; under scale(1, 4) it gives 4 in both
    // directions.
    Gdiplus::Pen pen(color(), static_cast<Gdiplus::REAL>(state_.lineWidth * lengthScale(state_.matrix)));
    constexpr Gdiplus::LineCap caps[] = {Gdiplus::LineCapFlat, Gdiplus::LineCapRound, Gdiplus::LineCapSquare};
    constexpr Gdiplus::LineJoin joins[] = {Gdiplus::LineJoinMiter, Gdiplus::LineJoinRound,
                                           Gdiplus::LineJoinBevel};
    pen.SetLineCap(caps[state_.cap], caps[state_.cap], Gdiplus::DashCapFlat);
    pen.SetLineJoin(joins[state_.join]);
    pen.SetMiterLimit(static_cast<Gdiplus::REAL>(state_.miterLimit));
    surface.graphics->DrawPath(&pen, &path_);
    newpath();
}

void GdiPlusPort::rectfill(double x, double y, double width, double height) {
    newpath();
    rectpath(x, y, width, height);
    fill();
}

void GdiPlusPort::rectstroke(double x, double y, double width, double height) {
    newpath();
    rectpath(x, y, width, height);
    stroke();
}

void GdiPlusPort::selectfont(const char* family, double size) {
    // A missing name or an unusable size keeps the font chosen before.
    if (!family || !*family || !finite(size) || size <= 0) return;
    state_.fontFamily = decodeUtf8(family);
    state_.fontSize = size;
}

// The text is laid out in device space at the font size the matrix gives it;
// the current point moves on by its advance.
void GdiPlusPort::show(const char* text) {
    if (!text || !hasPoint_) return;
    const std::wstring wide = decodeUtf8(text);
    Gdiplus::FontFamily named(state_.fontFamily.c_str());
    // A family GDI+ cannot outline (the bitmap "System" font, say) gives way to
    // the generic sans serif, so the text still shows.
    const Gdiplus::FontFamily& family =
        named.GetLastStatus() == Gdiplus::Ok ? named : *Gdiplus::FontFamily::GenericSansSerif();
    if (family.GetLastStatus() != Gdiplus::Ok) return;
    // Points to pixels at the interface's 96 dots per inch.
    const double pixels = state_.fontSize * 96 / 72 * lengthScale(state_.matrix);
    // A matrix that flattens the plane has a length scale of 0 and leaves nothing to draw.
    if (pixels <= 0) return;
    Gdiplus::Font font(&family, static_cast<Gdiplus::REAL>(pixels), Gdiplus::FontStyleRegular,
                       Gdiplus::UnitPixel);
    // DrawString places the top of the text, while the current point lies on the baseline, so the
    // origin is raised by the ascent. Font metrics are in design units: an ascent of 1800 in an em
    // of 2000 at 16 pixels is 14.4 pixels.
    const double ascent = pixels * family.GetCellAscent(Gdiplus::FontStyleRegular) /
                          family.GetEmHeight(Gdiplus::FontStyleRegular);
    Surface surface(*this);
    Gdiplus::SolidBrush brush(color());
    const Gdiplus::StringFormat* format = Gdiplus::StringFormat::GenericTypographic();
    const PointF origin(point_.X, static_cast<Gdiplus::REAL>(point_.Y - ascent));
    surface.graphics->DrawString(wide.c_str(), static_cast<INT>(wide.size()), &font, origin, format, &brush);
    Gdiplus::RectF box;
    surface.graphics->MeasureString(wide.c_str(), static_cast<INT>(wide.size()), &font, origin, format, &box);
    // The text runs along the device's x axis, so the advance is added there without going through
    // the matrix.
    point_.X += box.Width;
}

void GdiPlusPort::image(const std::uint8_t* pixels, std::int32_t width, std::int32_t height,
                        std::int32_t stride, double x, double y, double drawWidth, double drawHeight) {
    // The size limits are tested before width * 4 is computed, which keeps the product far from
    // overflow. The stride is in bytes: 100 pixels need at least 400.
    if (!pixels || width <= 0 || height <= 0 || width > 16384 || height > 16384 || stride < width * 4) return;
    if (!finite(x) || !finite(y) || !finite(drawWidth) || !finite(drawHeight)) return;
    // The bitmap refers to the caller's pixels without copying them, so they must stay valid until
    // DrawImage returns. The image is just read, which permits the const_cast.
    Gdiplus::Bitmap source(width, height, stride, PixelFormat32bppARGB, const_cast<BYTE*>(pixels));
    // Top left, top right and bottom left: GDI+ works out the fourth corner, so the image follows
    // rotation and skew.
    const PointF corners[] = {device(x, y), device(x + drawWidth, y), device(x, y + drawHeight)};
    Surface surface(*this);
    // Multiplies the pixels' own alpha by the opacity and leaves colours alone: alpha 200 at
    // opacity 0.5 becomes 100.
    Gdiplus::ColorMatrix fade = {{{1, 0, 0, 0, 0},
                                  {0, 1, 0, 0, 0},
                                  {0, 0, 1, 0, 0},
                                  {0, 0, 0, static_cast<Gdiplus::REAL>(state_.opacity), 0},
                                  {0, 0, 0, 0, 1}}};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&fade);
    // Enlarged pixels stay hard-edged blocks. The half-pixel offset goes with it, since sampling
    // at pixel centres would otherwise cut into the first row and column.
    surface.graphics->SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    surface.graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    surface.graphics->DrawImage(&source, corners, 3, 0, 0, static_cast<Gdiplus::REAL>(width),
                                static_cast<Gdiplus::REAL>(height), Gdiplus::UnitPixel, &attributes);
}

}  // namespace lintel
