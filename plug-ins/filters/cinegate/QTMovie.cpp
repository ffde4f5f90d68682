/*
 * Opens a QuickTime movie from a URL, a prepared file specification or a path, and draws its
 * poster or current frame into an offscreen. MakePicture needs the movie that Open makes; Open
 * itself measures the movie, tries a picture, reads the boxes and mutes the sound. At most one
 * offscreen exists: MakePicture leaves it in offscreen_ with its pixels locked for the caller, and
 * releaseOffscreen frees it before the next picture or in Reset. The port, device and movie box in
 * use before a picture are put back after it.
 */
#include "QTMovie.h"

#include "CinegateCodes.h"
#include "MapQuickTimeError.h"
#include "QuickTimeAccess.h"

#include <cstring>

namespace cinegate {
namespace {

using quicktime::Rect;

// Bottom and right are worked out first because they need the old top and left: top 10, left 20,
// bottom 250, right 340 becomes 0, 0, 240, 320.
Rect movedToOrigin(Rect rect) {
    rect.bottom = static_cast<std::int16_t>(rect.bottom - rect.top);
    rect.right = static_cast<std::int16_t>(rect.right - rect.left);
    rect.top = rect.left = 0;
    return rect;
}

// Longer names would be cut short by the length byte and could name another file.
constexpr std::size_t kLongestFileName = 255;
// Kept as QuickTime keeps them: use temporary memory, keep local (12).
constexpr quicktime::GWorldFlags kOffscreenFlags = quicktime::kUseTempMem | quicktime::kKeepLocal;
constexpr std::int16_t kOffscreenDepth = 32;
// QuickTime plays no sound at a negative volume.
constexpr std::int16_t kMutedVolume = -1;

}  // namespace

QTMovie::QTMovie(std::string location, bool isURL) : location_(std::move(location)), isURL_(isURL) {}

QTMovie::QTMovie(const quicktime::FSSpec& prepared) : prepared_(prepared) {}

QTMovie::~QTMovie() { Reset(); }

void QTMovie::releaseOffscreen() {
    const QuickTimeGlue& qt = quickTime();
    // The pixel map belongs to the offscreen, so it is unlocked before the offscreen is disposed;
    // both pointers are cleared so that a second call does nothing.
    if (pixels_ && (qt.GetPixelsState(pixels_) & quicktime::kPixelsLocked)) qt.UnlockPixels(pixels_);
    pixels_ = nullptr;
    if (offscreen_) qt.DisposeGWorld(offscreen_);
    offscreen_ = nullptr;
}

void QTMovie::Reset() {
    // Runs even with QuickTime off, so nothing the movie made is left behind.
    releaseOffscreen();
    if (movie_) quickTime().DisposeMovie(movie_);
    movie_ = nullptr;
    opened_ = false;
}

std::int32_t QTMovie::Mute() {
    if (!quickTimeOn() || muted_) return kSuccess;
    if (movie_) quickTime().SetMovieVolume(movie_, kMutedVolume);
    muted_ = true;
    return kSuccess;
}

std::int32_t QTMovie::Unmute() {
    if (!quickTimeOn() || !muted_) return kSuccess;
    if (movie_) quickTime().SetMovieVolume(movie_, quicktime::kFullVolume);
    muted_ = false;
    return kSuccess;
}

std::int32_t QTMovie::Open(std::int32_t flags) {
    if (!quickTimeOn()) return kQuickTimeOff;
    Reset();
    std::int32_t result = isURL_      ? openFromURL()
                          : prepared_ ? openFromSpec(*prepared_, flags)
                                      : openFromPath(flags);
    if (result == kSuccess) {
        // MakePicture sizes the movie to naturalBounds_, so they must be known before the first
        // picture.
        naturalBounds_ = Rect{};
        quickTime().GetMovieNaturalBoundsRect(movie_, &naturalBounds_);
        naturalBounds_ = movedToOrigin(naturalBounds_);
        PictureInfo probe{};
        poster_ = MakePicture(&probe, kPosterFrame) == kSuccess;
        if (poster_) {
            frameCapture_ = true;
            probe = PictureInfo{};
            frameCapture_ = MakePicture(&probe, kPosterFrame) == kSuccess;
        }
        readBoxes();
        Mute();
        opened_ = true;
    } else if (movie_) {
        // openFromSpec can fail after the movie was made, when GetMoviesError reports an error.
        quickTime().DisposeMovie(movie_);
        movie_ = nullptr;
    }
    return result;
}

void QTMovie::readBoxes() {
    Rect box;
    quickTime().GetMovieBox(movie_, &box);
    movieBox_ = movedToOrigin(box);
    box = Rect{};
    quickTime().GetPosterBox(movie_, &box);
    posterBox_ = movedToOrigin(box);
}

std::int32_t QTMovie::openFromURL() {
    const QuickTimeGlue& qt = quickTime();
    // Counts the closing zero, which the URL data handler expects: a 10-character URL takes 11
    // bytes.
    const long size = static_cast<long>(location_.size() + 1);
    quicktime::Handle url = qt.NewHandle(size);
    if (!url) return quicktime::kMemFullErr;
    // Locked so that the block cannot move while its bytes are copied in.
    qt.HLock(url);
    qt.BlockMoveData(location_.c_str(), *url, size);
    const std::int32_t result = qt.NewMovieFromDataRef(&movie_, quicktime::kNewMovieActive, nullptr, url,
                                                       quicktime::kURLDataHandlerSubType);
    if (result == kSuccess) Mute();
    // Ours to free whether or not the movie opened.
    qt.DisposeHandle(url);
    return result;
}

std::int32_t QTMovie::openFromPath(std::int32_t flags) {
    if (location_.empty() || location_.size() > kLongestFileName) return quicktime::kBadNameErr;
    quicktime::Str255 name = {};
    quickTime().c2pstrcpy(name, location_.c_str());
    quicktime::FSSpec spec;
    // Any error stops here, a missing file included, before an attempt to open it.
    const std::int32_t result = quickTime().FSMakeFSSpec(0, 0, name, &spec);
    return result != kSuccess ? result : openFromSpec(spec, flags);
}

std::int32_t QTMovie::openFromSpec(const quicktime::FSSpec& spec, std::int32_t flags) {
    const QuickTimeGlue& qt = quickTime();
    std::int16_t file = 0;
    std::int32_t result = qt.OpenMovieFile(&spec, &file, quicktime::kFsRdPerm);
    if (result != kSuccess) return result;
    result = qt.NewMovieFromFile(&movie_, file, nullptr, nullptr,
                                 static_cast<std::int16_t>(quicktime::kNewMovieActive | flags), nullptr);
    if (result == kSuccess) {
        result = qt.GetMoviesError();
        if (result == kSuccess) Mute();
    }
    qt.CloseMovieFile(file);
    return result;
}

std::int32_t QTMovie::MakePicture(PictureInfo* picture, std::int32_t frame) {
    if (!quickTimeOn()) return kQuickTimeOff;
    if (!movie_) return kNoMovie;
    if (frame == kCurrentFrame && !frameCapture_) return kFrameCaptureOff;
    const QuickTimeGlue& qt = quickTime();
    // A call refused above leaves the previous picture valid; from here on its pixels are gone,
    // even if this call fails.
    releaseOffscreen();

    quicktime::CGrafPtr savedPort = nullptr;
    quicktime::GDHandle savedDevice = nullptr;
    qt.GetGWorld(&savedPort, &savedDevice);
    Rect savedBox;
    qt.GetMovieBox(movie_, &savedBox);
    // Drawn at natural size, whatever box the movie has on screen.
    qt.SetMovieBox(movie_, &naturalBounds_);

    Rect box;
    qt.GetMovieBox(movie_, &box);
    box = movedToOrigin(box);
    const std::int32_t made =
        qt.NewGWorld(&offscreen_, kOffscreenDepth, &box, nullptr, nullptr, kOffscreenFlags);
    // The port has not been switched yet, so only the movie box needs putting back.
    if (made != kSuccess) {
        offscreen_ = nullptr;
        qt.SetMovieBox(movie_, &savedBox);
        return made;
    }
    qt.SetGWorld(offscreen_, nullptr);
    qt.SetMovieGWorld(movie_, offscreen_, nullptr);
    pixels_ = qt.GetGWorldPixMap(offscreen_);
    // A failed lock is marked by a null pixels_ and answered only after the port and box are
    // restored.
    if (pixels_ && !qt.LockPixels(pixels_)) pixels_ = nullptr;

    if (frame == kCurrentFrame) {
        quicktime::RgnHandle savedClip = qt.NewRgn();
        qt.GetClip(savedClip);
        qt.ClipRect(&box);
        // UpdateMovie only marks the movie for redrawing; MoviesTask does the drawing.
        qt.UpdateMovie(movie_);
        qt.MoviesTask(movie_, 0);
        qt.SetClip(savedClip);
        qt.DisposeRgn(savedClip);
    } else {
        drawPoster(box);
    }
    qt.SetGWorld(savedPort, savedDevice);
    qt.SetMovieBox(movie_, &savedBox);

    if (!pixels_) {
        qt.DisposeGWorld(offscreen_);
        offscreen_ = nullptr;
        return kNoPixels;
    }
    const quicktime::PixMap& map = **pixels_;
    picture->componentCount = map.cmpCount;
    picture->bitsPerComponent = map.cmpSize;
    picture->rowBytes = map.rowBytes;
    picture->bitsPerPixel = map.pixelSize;
    picture->verticalResolution = map.vRes;
    picture->horizontalResolution = map.hRes;
    picture->height = map.bounds.bottom - map.bounds.top;
    picture->width = map.bounds.right - map.bounds.left;
    picture->colorTable = map.pmTable;
    // Points into the offscreen, which is why the pixels stay locked on return.
    picture->baseAddress = qt.GetPixBaseAddr(pixels_);
    return kSuccess;
}

void QTMovie::drawPoster(const Rect& box) {
    const QuickTimeGlue& qt = quickTime();
    qt.EraseRect(&box);
    quicktime::PicHandle poster = qt.GetMoviePosterPict(movie_);
    if (poster && *poster) {
        const Rect& frame = (*poster)->picFrame;
        // A poster of no size gives way to the movie's picture at time 0. Both extents must be
        // zero; frame refers into the picture freed here and must not be read after KillPicture.
        if (frame.right - frame.left == 0 && frame.bottom - frame.top == 0) {
            qt.KillPicture(poster);
            poster = qt.GetMoviePict(movie_, 0);
        }
    }
    if (!poster) return;
    qt.DrawPicture(poster, &box);
    qt.KillPicture(poster);
}

}  // namespace cinegate
