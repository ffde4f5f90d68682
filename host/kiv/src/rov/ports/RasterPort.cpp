/*
 * Draws fills and images straight into the pixels of a 24- or 32-bit RGB image. Each drawing call
 * first builds a Source for its colour, and for its mask if it has one, then has GDI+ rasterize
 * the path and the clips into one coverage byte per pixel. paint() joins the two: for each covered
 * pixel it samples the source at the pixel's centre and blends the result into the canvas. A
 * source that cannot be built leaves its error on the port and nothing is drawn. The procedures at
 * the end reach these methods through a container and check that a raster port is behind it.
 */
#include "RasterPort.h"

#include "core/Containers.h"
#include "core/Errors.h"
#include "core/ListedRows.h"
#include "core/ROVPortLists.h"
#include "core/Registry.h"
#include "rov/GdiPlusPaths.h"

#include <algorithm>
#include <cmath>

namespace kivhost {

// What a paint or an image gives each device point: straight R, G, B, A in 0..1.
struct RasterPort::Source {
    // Decides which of the fields below sample() reads; sourceOf() and imageSource() fill in those
    // that the type needs.
    KIVInt32 type = -1;
    float rgba[4] = {};
    DecodedImage pixels;
    // Takes a device point back to the source's own space, so it is the inverse of the matrix the
    // source is placed with.
    KIVMatrix fromDevice{1, 0, 0, 1, 0, 0};
    // Start x and y, end x and y, then the start and end radius; an axial shading reads the first
    // four.
    float geometry[6] = {};
    // The start colour's R, G, B, A, then the end colour's.
    float ends[8] = {};
    float step[2] = {};  // patterns: how far their cell repeats

    bool sample(float x, float y, float out[4]) const;
    // How much the source lets through as a soft mask: its luminosity times its alpha.
    float level(float x, float y) const {
        float c[4];
        // Where the source paints nothing the mask lets nothing through.
        if (!sample(x, y, c)) return 0;
        // Equal channels are taken as they are, since the weighted sum could differ from them by a
        // rounding error.
        const float gray = c[0] == c[1] && c[1] == c[2] ? c[0] : 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2];
        return std::clamp(gray * c[3], 0.0f, 1.0f);
    }
};

namespace {

using namespace Gdiplus;

void map(const KIVMatrix& m, float& x, float& y) {
    // The new x waits in u because the next line still needs the old one.
    const float u = m.a * x + m.c * y + m.tx;
    y = m.b * x + m.d * y + m.ty;
    x = u;
}

// The position of (x, y) along a radial shading, or false where it paints nothing.
bool radialPosition(const float g[6], float x, float y, float& t) {
    // Finds t for which the point lies on the circle with centre start + t * (cx, cy) and radius
    // g[4] + t * dr. Squaring both sides gives a*t*t - 2*b*t + c = 0, which the rest of the
    // function solves.
    const double cx = g[2] - g[0], cy = g[3] - g[1], dr = g[5] - g[4];
    const double px = x - g[0], py = y - g[1];
    const double a = cx * cx + cy * cy - dr * dr;
    const double b = px * cx + py * cy + g[4] * dr;
    const double c = px * px + py * py - double(g[4]) * g[4];
    // With a near zero the equation is linear, and dividing by a would blow up; t is then c /
    // (2b).
    if (std::fabs(a) < 1e-9) {
        if (b == 0) return false;
        t = float(c / (2 * b));
        return g[4] + t * dr >= 0;
    }
    const double discriminant = b * b - a * c;
    if (discriminant < 0) return false;
    const double root = std::sqrt(discriminant);
    // Squaring also lets in circles of negative radius, so each root is tested. With both centres
    // at 0,0, radii 0 and 10 and the point 5,0: a is -100, b is 0, c is 25 and root is 50. The
    // first try is -0.5 with radius -5 and is refused; the second is 0.5 with radius 5 and is
    // taken.
    double found = (b + root) / a;
    if (g[4] + found * dr < 0) found = (b - root) / a;
    if (g[4] + found * dr < 0) return false;
    t = float(found);
    return true;
}

// A paint's source, or false (with the error held) when the port cannot render it.
bool sourceOf(const PortPaint& slot, RasterPort::Source& source, HostPort& port);

}  // namespace

bool RasterPort::Source::sample(float x, float y, float out[4]) const {
    if (type == kROVPaintConstant) {
        std::copy_n(rgba, 4, out);
        return true;
    }
    map(fromDevice, x, y);
    if (type == kROVPaintPattern) {
        // The point moves into the first repeat of the cell.
        const KIVInt32* b = pixels.bounds;
        // With the cell starting at 0 and a step of 10, x = 23 becomes 3 and x = -3 becomes 7. If
        // the cell is just 8 wide, x = 29 becomes 9, which is past its edge, so the bounds test
        // below leaves the gap between repeats unpainted.
        if (step[0] > 0) x -= step[0] * std::floor((x - b[0]) / step[0]);
        if (step[1] > 0) y -= step[1] * std::floor((y - b[1]) / step[1]);
    }
    if (type == kROVPaintImage || type == kROVPaintSoftMask || type == kROVPaintPattern) {
        const KIVInt32* b = pixels.bounds;
        const float fx = std::floor(x), fy = std::floor(y);
        // Written as a negated "inside" test so that a NaN coordinate is refused too, before it
        // becomes an index.
        if (!(fx >= b[0] && fx < b[2] && fy >= b[1] && fy < b[3])) return false;
        // Rows are packed without padding, and both coordinates count from the bounds' corner,
        // which need not be 0,0.
        const std::uint32_t p = pixels.argb[size_t(fy - b[1]) * size_t(b[2] - b[0]) + size_t(fx - b[0])];
        out[0] = float((p >> 16) & 255) / 255;
        out[1] = float((p >> 8) & 255) / 255;
        out[2] = float(p & 255) / 255;
        out[3] = float(p >> 24) / 255;
        return true;
    }
    float t = 0;
    if (type == kROVPaintAxial) {
        const float dx = geometry[2] - geometry[0], dy = geometry[3] - geometry[1];
        const float length = dx * dx + dy * dy;
        // The point is projected onto the axis: from 0,0 to 10,0 a point at x = 2.5 gives 25 / 100
        // = 0.25. An axis without length takes the start colour throughout.
        t = length > 0 ? ((x - geometry[0]) * dx + (y - geometry[1]) * dy) / length : 0;
    } else if (!radialPosition(geometry, x, y, t)) {
        return false;
    }
    // Clamping carries the end colours on beyond both ends of the shading.
    t = std::clamp(t, 0.0f, 1.0f);
    for (int c = 0; c < 4; ++c) out[c] = ends[c] + (ends[4 + c] - ends[c]) * t;
    return true;
}

namespace {

bool imageSource(KIVContainer image, const KIVMatrix& toDevice, RasterPort::Source& source, HostPort& port,
                 KIVInt32 type) {
    // Pixels are decoded in full here, so sample() can read them without going back to the image.
    source.type = type;
    if (!decodeImage(image, source.pixels, "ROVPortImageProcV2")) {
        port.fail(hostError(HostErrorCode::InvalidArgument, "an image whose pixels do not fit its buffer"));
        return false;
    }
    inverted(toDevice, source.fromDevice);
    return true;
}

bool sourceOf(const PortPaint& slot, RasterPort::Source& source, HostPort& port) {
    PaintView view;
    if (!describePaint(slot.paint.get(), view, "ROVPortFillProcV2")) {
        port.fail(hostError(HostErrorCode::InvalidContainer, "ROVPortFillProcV2"));
        return false;
    }
    switch (view.type) {
    case kROVPaintConstant:
        source.type = view.type;
        std::copy_n(view.rgba, 4, source.rgba);
        return true;
    case kROVPaintImage:
    case kROVPaintSoftMask:
        // Image paints have a matrix of their own, applied before the slot's; the pattern case
        // below uses the slot's alone.
        return imageSource(view.image, concatenated(view.matrix, slot.toDevice), source, port, view.type);
    case kROVPaintPattern:
        // A pattern without a cell image leaves the switch and is refused as unsupported.
        if (view.image == nullptr) break;
        std::copy_n(view.step, 2, source.step);
        return imageSource(view.image, slot.toDevice, source, port, view.type);
    case kROVPaintAxial:
    case kROVPaintRadial:
        source.type = view.type;
        std::copy_n(view.geometry, 6, source.geometry);
        std::copy_n(view.ends, 8, source.ends);
        inverted(slot.toDevice, source.fromDevice);
        return true;
    default:
        break;
    }
    port.fail(hostError(HostErrorCode::Unsupported,
                        "a raster port cannot render paints of type " + std::to_string(view.type)));
    return false;
}

}  // namespace

// The size is fixed here from the bounds, ordered left, top, right, bottom: bounds of 10, 20, 110,
// 70 make a port of 100 by 50 pixels.
RasterPort::RasterPort(KIVContainer image, const ImageCanvas& canvas)
    : image_(image),
      canvas_(canvas),
      width_(canvas.bounds[2] - canvas.bounds[0]),
      height_(canvas.bounds[3] - canvas.bounds[1]) {}

// Null means imageCanvas() found no pixels to draw into; newImagePort() turns that into an error.
// Otherwise the caller owns the new port until it is wrapped.
RasterPort* RasterPort::over(KIVContainer image) {
    const ImageCanvas canvas = imageCanvas(image, "ROVRasterPortNewImagePortV3Proc");
    if (canvas.data == nullptr) return nullptr;
    return new RasterPort(image, canvas);
}

KIVErr RasterPort::erase() {
    if (width_ <= 0 || height_ <= 0)
        return hostError(HostErrorCode::InvalidArgument, "ROVRasterPortEraseProc: an image of " +
                                                             std::to_string(width_) + " by " +
                                                             std::to_string(height_) + " pixels");
    // With an alpha channel the image becomes fully transparent, without one it becomes white.
    const bool alpha = canvas_.bitsPerPixel == 32;
    const size_t rowBytes = size_t(width_) * (alpha ? 4 : 3);
    // Rows are byteWidth apart but just their pixels are written: a 24-bit image 10 pixels wide
    // gets 30 bytes set per row and any padding stays as it was.
    for (KIVInt32 y = 0; y < height_; ++y)
        std::fill_n(canvas_.data + size_t(y) * canvas_.byteWidth, rowBytes, alpha ? 0 : 255);
    return nullptr;
}

// Returns one byte per pixel, row after row from the top left of the bounds, 0 for outside and 255
// for fully inside. An empty path, or a bitmap GDI+ cannot make or lock, gives all zeros, and
// paint() then changes nothing.
std::vector<std::uint8_t> RasterPort::coverage(const PathData& path, bool evenOdd) {
    std::vector<std::uint8_t> covered(size_t(width_) * height_, 0);
    if (path.ops.empty()) return covered;
    startGdiPlus();
    Bitmap mask(width_, height_, PixelFormat32bppARGB);
    if (mask.GetLastStatus() != Ok) return covered;
    {
        Graphics g(&mask);
        g.Clear(Color(0, 0, 0, 0));
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        // Makes pixel x cover x to x + 1, in step with paint(), which samples at x + 0.5.
        g.SetPixelOffsetMode(PixelOffsetModeHalf);
        // The bitmap starts at 0,0 while paths are in device coordinates, so the corner of the
        // bounds is moved there.
        g.TranslateTransform(float(-canvas_.bounds[0]), float(-canvas_.bounds[1]));
        // The clip starts out unbounded, and each intersection narrows it; with no clips the whole
        // bitmap can be painted. Each clip keeps its own fill rule.
        for (const PathData& clip : state().clips) {
            GraphicsPath area(clip.flags & kROVPathEvenOdd ? FillModeAlternate : FillModeWinding);
            addFigures(area, clip, 1);
            g.SetClip(&area, CombineModeIntersect);
        }
        GraphicsPath figures(evenOdd ? FillModeAlternate : FillModeWinding);
        addFigures(figures, path, 1);
        SolidBrush white(Color(255, 255, 255, 255));
        g.FillPath(&white, &figures);
    }
    BitmapData data;
    Rect all(0, 0, width_, height_);
    if (mask.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok) return covered;
    for (KIVInt32 y = 0; y < height_; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(data.Scan0) + size_t(y) * data.Stride;
        // A pixel of this format is stored as B, G, R, A, and white drawn on transparent leaves
        // the coverage in the alpha byte.
        for (KIVInt32 x = 0; x < width_; ++x) covered[size_t(y) * width_ + x] = row[4 * x + 3];
    }
    mask.UnlockBits(&data);
    return covered;
}

void RasterPort::paint(const std::vector<std::uint8_t>& covered, const Source& colour, const Source* mask,
                       bool invertMask) {
    const float constantAlpha = std::clamp(state().constantAlpha, 0.0f, 1.0f);
    const bool withAlpha = canvas_.bitsPerPixel == 32;
    for (KIVInt32 y = 0; y < height_; ++y) {
        std::uint8_t* row = canvas_.data + size_t(y) * canvas_.byteWidth;
        for (KIVInt32 x = 0; x < width_; ++x) {
            const std::uint8_t cover = covered[size_t(y) * width_ + x];
            if (cover == 0) continue;
            // Sources are sampled at the pixel's centre, in device coordinates.
            const float dx = canvas_.bounds[0] + x + 0.5f, dy = canvas_.bounds[1] + y + 0.5f;
            float s[4];
            if (!colour.sample(dx, dy, s)) continue;
            float opacity = std::clamp(s[3], 0.0f, 1.0f) * cover / 255 * constantAlpha;
            if (mask) opacity *= invertMask ? 1 - mask->level(dx, dy) : mask->level(dx, dy);
            // Less than half a step of alpha changes nothing a byte can hold.
            if (opacity < 0.5f / 255) continue;
            std::uint8_t* p = row + size_t(x) * (withAlpha ? 4 : 3);
            // Alpha is the first or the last byte of a 32-bit pixel, so the colour starts at byte
            // 1 or byte 0.
            std::uint8_t* rgb = withAlpha && !canvas_.alphaLast ? p + 1 : p;
            std::uint8_t* a = withAlpha ? (canvas_.alphaLast ? p + 3 : p) : nullptr;
            // A 24-bit image counts as opaque underneath, which makes out equal to 1 and the
            // formula a plain mix.
            const float below = a ? *a / 255.0f : 1.0f;
            const float out = opacity + below * (1 - opacity);
            // The canvas holds straight colour, so each part is weighted by its alpha and the sum
            // divided by the new alpha. Red at opacity 0.5 over a transparent pixel keeps red at
            // 255 and stores alpha 128; over opaque black it stores red 128. The opacity test
            // above keeps out from being zero.
            for (int c = 0; c < 3; ++c) {
                const float mixed =
                    (std::clamp(s[c], 0.0f, 1.0f) * opacity + rgb[c] / 255.0f * below * (1 - opacity)) / out;
                rgb[c] = static_cast<std::uint8_t>(mixed * 255 + 0.5f);
            }
            if (a) *a = static_cast<std::uint8_t>(out * 255 + 0.5f);
        }
    }
}

void RasterPort::fill(bool evenOdd) {
    // The path is copied before newPath(), and a fill uses its path up even when it then draws
    // nothing because of a held error or a missing colour.
    const PathData path = state().path;
    newPath();
    if (holdsError() || state().color.paint.get() == nullptr) return;
    if (playsEPSClient(path, evenOdd)) return;
    Source colour, mask;
    if (!sourceOf(state().color, colour, *this)) return;
    const bool masked = state().alpha.paint.get() != nullptr;
    if (masked && !sourceOf(state().alpha, mask, *this)) return;
    // Both sources exist by now, so a paint the port cannot render leaves the canvas untouched.
    paint(coverage(path, evenOdd), colour, masked ? &mask : nullptr, false);
}

void RasterPort::image(KIVContainer image, const KIVMatrix* matrix, KIVInt32 flags) {
    constexpr KIVInt32 kImageMask = 1, kAsAlpha = 16;
    if (holdsError()) return;
    // A null matrix counts as the identity, leaving the current matrix alone to place the image.
    const KIVMatrix toDevice = concatenated(matrix ? *matrix : KIVMatrix{1, 0, 0, 1, 0, 0}, state().matrix);
    Source pixels;
    if (!imageSource(image, toDevice, pixels, *this, kROVPaintImage)) return;
    // The image covers its bounds under the matrix.
    const KIVInt32* b = pixels.pixels.bounds;
    const float corners[4][2] = {{float(b[0]), float(b[1])},
                                 {float(b[2]), float(b[1])},
                                 {float(b[2]), float(b[3])},
                                 {float(b[0]), float(b[3])}};
    PathData area;
    for (int i = 0; i < 4; ++i) {
        float x = corners[i][0], y = corners[i][1];
        // Corners are mapped one by one, so a rotated or skewed image gets its true outline and
        // not the box around it.
        map(toDevice, x, y);
        area.points.insert(area.points.end(), {x, y});
        area.ops.push_back(i == 0 ? kROVPathMove : kROVPathLine);
    }
    // The closing op takes a point pair as well, here the first corner again, which makes five
    // pairs for five ops.
    area.points.insert(area.points.end(), {area.points[0], area.points[1]});
    area.ops.push_back(kROVPathClose);
    const std::vector<std::uint8_t> covered = coverage(area, false);
    if (flags & (kImageMask | kAsAlpha)) {
        // A mask paints the colour where its samples say so: 0 samples unless
        // its decode array turns it over; an alpha image lets its gray through.
        Source colour;
        if (state().color.paint.get() == nullptr || !sourceOf(state().color, colour, *this)) return;
        // The decoded image is the mask here and the fill colour is the paint. For an image mask a
        // black sample has level 0 and paints at 1 - 0, full strength; for an alpha image a gray
        // of 0.25 paints at a quarter.
        paint(covered, colour, &pixels, (flags & kImageMask) != 0);
        return;
    }
    Source mask;
    const bool masked = state().alpha.paint.get() != nullptr;
    if (masked && !sourceOf(state().alpha, mask, *this)) return;
    paint(covered, pixels, masked ? &mask : nullptr, false);
}

namespace {

KIVContainer KIV_CALL newImagePort(KIVContainer image, KIVErr* error) {
    static const char* procedure = "ROVRasterPortNewImagePortV3Proc";
    if (error) *error = nullptr;
    RasterPort* port = RasterPort::over(image);
    if (port == nullptr) {
        KIVErr refused = hostError(HostErrorCode::Unsupported, std::string(procedure) +
                                                                   ": a raster port draws into 24- or 32-bit "
                                                                   "RGB images only");
        // The caller owns the error if it gave a place for it; otherwise it is released here so
        // that it does not leak.
        if (error)
            *error = refused;
        else
            errorRelease(refused);
        return nullptr;
    }
    return wrapHostPort(port);
}

RasterPort* rasterPortOf(KIVContainer container, const char* procedure) {
    // A host port of another kind fails the cast and gives null, just as a container with no host
    // port does.
    return dynamic_cast<RasterPort*>(hostPortOf(container, procedure));
}

KIVInt32 KIV_CALL isRasterPort(KIVContainer port) {
    return rasterPortOf(port, "ROVRasterPortIsRasterPortProc") ? 1 : 0;
}

// Runs the operation on the raster port behind the container.
template <typename Operation>
KIVErr onRasterPort(KIVContainer port, const char* procedure, Operation operation) {
    RasterPort* raster = rasterPortOf(port, procedure);
    if (raster == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    operation(*raster);
    return nullptr;
}

KIVErr KIV_CALL erase(KIVContainer port) {
    // Does not go through onRasterPort(), which would drop the error erase() answers for an image
    // without pixels.
    RasterPort* raster = rasterPortOf(port, "ROVRasterPortEraseProc");
    if (raster == nullptr) return hostError(HostErrorCode::InvalidContainer, "ROVRasterPortEraseProc");
    return raster->erase();
}

KIVErr KIV_CALL initClip(KIVContainer port) {
    return onRasterPort(port, "ROVRasterPortInitClipProc", [](RasterPort& raster) { raster.initClip(); });
}

// The port draws straight into its image, so the image is the answer; it has no mask.
KIVErr KIV_CALL getImage(KIVContainer port, const KIVInt32* bounds, KIVContainer* image, KIVContainer* mask) {
    static const char* procedure = "ROVRasterPortGetImageProcV4";
    if (image) *image = nullptr;
    if (mask) *mask = nullptr;
    RasterPort* raster = rasterPortOf(port, procedure);
    if (raster == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (image == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    // Null bounds ask for the whole image; given bounds must match all four of the canvas's
    // values, so half of an image is refused as unsupported.
    if (bounds) {
        const ImageCanvas canvas = imageCanvas(raster->target(), procedure);
        if (!std::equal(bounds, bounds + 4, canvas.bounds))
            return hostError(HostErrorCode::Unsupported, std::string(procedure) + ": only the whole image");
    }
    *image = retainContainer(raster->target());
    return nullptr;
}

}  // namespace

// Making a port has its own interface, since that row takes an image; the rows of the second one
// take a port that already exists.
void registerRasterPortInterfaces() {
    registerHostInterface<ROVNewRasterPortList>(
        "ROVNewRasterPortInterface", {{"NewImagePort", "ROVRasterPortNewImagePortV3Proc", &newImagePort}});
    registerHostInterface<ROVRasterPortList>(
        "ROVRasterPortInterface", {
                                      {"IsRasterPort", "ROVRasterPortIsRasterPortProc", &isRasterPort},
                                      {"Erase", "ROVRasterPortEraseProc", &erase},
                                      {"InitClip", "ROVRasterPortInitClipProc", &initClip},
                                      {"GetImage", "ROVRasterPortGetImageProcV4", &getImage},
                                  });
}

}  // namespace kivhost
