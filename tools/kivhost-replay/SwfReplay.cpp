/*
 * Loads the library at the given path, starts it with the host's acquire procedure, and turns one
 * document page into a one-frame movie through procedures looked up by name. The page is drawn
 * through a port into a clip, the clip is placed as an object in the movie's frame, and the movie
 * is exported to the output file. The clip's definition must be open while its port draws and
 * closed before an object is made from it. Containers handed to Held are released before the
 * library is stopped and unloaded.
 */
#include "SwfReplay.h"

#include "ReplayDraw.h"
#include "kiv/kiv_streams.h"
#include "kiv/kiv_vantry.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace replay {
namespace {

constexpr KIVInt32 kSwfVersion = 9;
constexpr KIVInt32 kCreateFile = 2;

// The library's start and stop, by ordinal as its clients bind them.
class Library {
public:
    // Failure leaves started_ false instead of throwing. The start procedure runs only when both
    // ordinals, 3 and 4, resolve, and only a return of exactly 1 counts as started.
    explicit Library(const std::wstring& path) : module_(LoadLibraryW(path.c_str())) {
        if (module_ == nullptr) return;
        start_ = reinterpret_cast<KIVInt32(KIV_CALL*)(KIVAcquireProc)>(
            reinterpret_cast<void*>(GetProcAddress(module_, MAKEINTRESOURCEA(3))));
        stop_ = reinterpret_cast<void(KIV_CALL*)()>(
            reinterpret_cast<void*>(GetProcAddress(module_, MAKEINTRESOURCEA(4))));
        started_ = start_ && stop_ && start_(KIVHost_GetAcquireProc()) == 1;
    }
    // The stop procedure lives in the module, so it has to run before FreeLibrary. A module that
    // loaded but did not start is still freed.
    ~Library() {
        if (started_) stop_();
        if (module_) FreeLibrary(module_);
    }
    // A copy would stop the library and free the module a second time.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool started() const { return started_; }

private:
    HMODULE module_;
    KIVInt32(KIV_CALL* start_)(KIVAcquireProc) = nullptr;
    void(KIV_CALL* stop_)() = nullptr;
    bool started_ = false;
};

// Every container the replay made, dropped newest first before the library stops.
class Held {
public:
    // After a full run the order is object, clip frame, clip, movie frame, movie, so each goes
    // before the container it was made from.
    ~Held() {
        for (auto container = held_.rbegin(); container != held_.rend(); ++container) release(*container);
    }
    // Hands back what it was given, so it can wrap the call that makes a container. Null is not
    // stored but still returned, which lets the caller test for it.
    KIVContainer operator()(KIVContainer container) {
        if (container) held_.push_back(container);
        return container;
    }

private:
    std::vector<KIVContainer> held_;
};

// model("Animation", "NewFrame") looks up VantryAnimationNewFrame in VantryAnimationInterface. The
// names are plain strings, so the compiler cannot tell whether Procedure is the type that belongs
// to them.
template <typename Procedure>
Procedure model(const char* kind, const char* shortName) {
    const std::string interfaceName = std::string("Vantry") + kind + "Interface";
    const std::string fullName = std::string("Vantry") + kind + shortName;
    return hostRow<Procedure>(interfaceName.c_str(), fullName.c_str());
}

// A clip holding the page, shown in the frame; 0 when drawn.
int drawPageClip(Held& held, KIVContainer movie, KIVContainer frame, const hostdoc::Document& document, int page,
                 KIVInt32 width, KIVInt32 height) {
    KIVContainer clip = held(model<VantryAnimationNewMovieClip>("Animation", "NewMovieClip")(movie));
    model<VantryMovieClipBeginDefinition>("MovieClip", "BeginDefinition")(clip);
    KIVContainer clipFrame = held(model<VantryMovieClipNewFrame>("MovieClip", "NewFrame")(clip));
    auto newPort = hostRow<ROVVantryNewPortProc>("ROVSWFNewPortInterface", "ROVVantryNewPortProc");
    // The clip's frame cannot define characters; the movie defines them.
    KIVContainer port = newPort(width, KIVUInt32(height), kSwfVersion, clipFrame, nullptr, movie, 1);
    if (port == nullptr) {
        std::fputs("kivhost-replay: the SWF library made no port\n", stderr);
        return 1;
    }
    const hostdoc::Rect& box = document.pages[size_t(page)].bounds;
    // The port flips the page itself: a page point (x, y) lands at (x, y) from the top left.
    const int drawn = draw(port, document, page, {1, 0, 0, -1, float(-box.left), float(box.bottom)});
    // Not given to Held, because the port has to be gone before EndDefinition, whether or not the
    // drawing succeeded.
    release(port);
    if (drawn != 0) return drawn;
    if (!model<VantryMovieClipEndDefinition>("MovieClip", "EndDefinition")(clip)) {
        std::fputs("kivhost-replay: the page's clip could not be closed\n", stderr);
        return 1;
    }
    KIVContainer object = held(model<VantryMovieClipNewObject>("MovieClip", "NewObject")(clip));
    model<VantryObjectSetDepth>("Object", "SetDepth")(object, 1);
    // This is the movie's own frame; clipFrame belongs to the clip and only takes the drawing.
    model<VantryFrameShow>("Frame", "Show")(frame, object);
    return 0;
}

bool exportInto(KIVContainer movie, const std::wstring& out, bool compress) {
    KIVContainer stream = nullptr;
    KIVErr refused = hostRow<KIVNewPositionableFileStreamProc>("KIVStreamFactoryInterface",
                                                               "KIVNewPositionableFileStreamProc")(
        &stream, out.c_str(), kCreateFile);
    // A non-null KIVErr means failure and is the caller's to release.
    if (refused) {
        KIVHost_ErrorRelease(refused);
        std::fputs("kivhost-replay: the movie file cannot be created\n", stderr);
        return false;
    }
    const bool written =
        model<VantryAnimationExport2>("Animation", "Export2")(movie, stream, compress ? 1 : 0) != 0;
    // Released before the delete below, since DeleteFileW fails on a file that is still open
    // without delete sharing.
    release(stream);
    if (!written) {
        DeleteFileW(out.c_str());
        std::fputs("kivhost-replay: the movie could not be written\n", stderr);
    }
    return written;
}

}  // namespace

// The page must be a valid index into document.pages; wmain checks it before calling.
int replaySwf(const hostdoc::Document& document, int page, const std::wstring& out, const std::wstring& vantry,
              bool compress) {
    const Library library(vantry);
    if (!library.started()) {
        std::fputs("kivhost-replay: the SWF library cannot be loaded or started\n", stderr);
        return 2;
    }
    const hostdoc::Rect& box = document.pages[size_t(page)].bounds;
    // Rounded up so a fractional edge still fits: a width of 612.5 gives 613. The movie and the
    // clip's port get the same size.
    const auto width = KIVInt32(std::ceil(box.right - box.left));
    const auto height = KIVInt32(std::ceil(box.bottom - box.top));
    int result = 1;
    {
        // Declared after the library and in an inner block, so the early return below also
        // releases the movie before the library stops.
        Held held;
        KIVContainer movie =
            held(hostRow<VantryNewSWFAnimation>("VantryAnimationInterface", "VantryNewSWFAnimation")());
        if (movie == nullptr) {
            std::fputs("kivhost-replay: the SWF library made no movie\n", stderr);
            return 1;
        }
        model<VantryAnimationSetSwfVersion>("Animation", "SetSwfVersion")(movie, kSwfVersion);
        model<VantryAnimationSetFrameDimensions>("Animation", "SetFrameDimensions")(movie, width, height);
        KIVContainer frame = held(model<VantryAnimationNewFrame>("Animation", "NewFrame")(movie));
        result = drawPageClip(held, movie, frame, document, page, width, height);
        // A drawing error keeps its own code and skips the export, so no file is created for it.
        if (result == 0 && !exportInto(movie, out, compress)) result = 1;
    }
    return result;
}

}  // namespace replay
