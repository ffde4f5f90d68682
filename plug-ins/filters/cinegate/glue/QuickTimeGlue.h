/*
 * Gives the plug-in typed methods for a library it does not import at link time. Both glue classes
 * have the same shape: a GlueModule that owns the loaded library, a Procs table of function
 * pointers that start as null, and one flag reported by available(). Making a glue loads the
 * module, fills the table by name and settles that flag, so callers make one, ask available() and
 * then call. The pointers are good only while the module is loaded, so a glue has to outlive
 * whatever was obtained through it.
 */
#pragma once

// QuickTime's client calls, resolved by name from the client library when the
// glue is made, and QuickTime VR's from the VR module when a VR glue is made.
// Without the module, or without one of its calls, every call of that glue
// answers kNotInitializedErr (a null, false or 0 where the call answers no
// error) and the calls without an answer do nothing.
#include "quicktime/QuickTimeClient.h"

#include <windows.h>

#include <cstdint>

namespace cinegate {

// A module loaded by name for the glue's lifetime, with every call resolved.
class GlueModule {
public:
    // Pairs an export's name with the slot its address goes to. The slot's real type is lost in
    // FARPROC, so a name set against the wrong slot still compiles and goes wrong only when
    // called.
    struct Entry {
        const char* name;
        FARPROC* proc;
    };

    // A constructor answers nothing, so a module that cannot be loaded shows only when resolve()
    // fails.
    explicit GlueModule(const wchar_t* module);
    ~GlueModule();
    // One object owns the load; a copy would free the same module a second time. This also makes
    // both glue classes neither copyable nor movable.
    GlueModule(const GlueModule&) = delete;
    GlueModule& operator=(const GlueModule&) = delete;

    // True when every entry was found; one missing is not taken for a success.
    template <std::size_t N>
    bool resolve(const Entry (&entries)[N]) const {
        // The length comes from the array's type, so the count cannot drift from the table when an
        // entry is added.
        return resolve(entries, N);
    }

private:
    // Can be const because it writes through the entries' pointers and leaves the object itself
    // alone.
    bool resolve(const Entry* entries, std::size_t count) const;

    HMODULE module_ = nullptr;
};

class QuickTimeGlue {
public:
    // Tests pass another name here to reach the state where no library was found.
    explicit QuickTimeGlue(const wchar_t* module = quicktime::kClientModule);

    // The library is loaded and every call resolved.
    bool available() const { return available_; }

    // Comes before EnterMovies; on the way out ExitMovies goes first and TerminateQTML last.
    quicktime::OSErr InitializeQTML(long flags) const;
    void TerminateQTML() const;
    quicktime::OSErr EnterMovies() const;
    void ExitMovies() const;
    // Without the library the response keeps its old value, so check the error before reading it.
    quicktime::OSErr Gestalt(quicktime::OSType selector, long* response) const;
    // The answer points to a master pointer, not to the bytes. Test it for null before
    // dereferencing, and give it back with DisposeHandle.
    quicktime::Handle NewHandle(long size) const;
    // Needed before holding on to *handle across other calls, since an unlocked block may move.
    void HLock(quicktime::Handle handle) const;
    void DisposeHandle(quicktime::Handle handle) const;
    // Source comes first and destination second, the reverse of memcpy.
    void BlockMoveData(const void* source, void* destination, long size) const;
    // Destination comes first here. The result is a Pascal string with its length in byte 0:
    // "three.mov" becomes 9 and then nine characters, so at most 255 fit.
    void c2pstrcpy(unsigned char* destination, const char* source) const;
    // fileName is a Pascal string, such as c2pstrcpy makes, not a C string.
    quicktime::OSErr FSMakeFSSpec(std::int16_t vRefNum, long dirID, quicktime::ConstStringPtr fileName,
                                  quicktime::FSSpec* spec) const;
    // The number put in resRefNum is what NewMovieFromFile reads from, and it has to be closed
    // with CloseMovieFile.
    quicktime::OSErr OpenMovieFile(const quicktime::FSSpec* file, std::int16_t* resRefNum,
                                   std::int8_t permission) const;
    quicktime::OSErr CloseMovieFile(std::int16_t resRefNum) const;
    quicktime::OSErr NewMovieFromFile(quicktime::Movie* movie, std::int16_t resRefNum, std::int16_t* resId,
                                      quicktime::StringPtr resName, std::int16_t newMovieFlags,
                                      quicktime::Boolean* dataRefWasChanged) const;
    quicktime::OSErr NewMovieFromDataRef(quicktime::Movie* movie, std::int16_t flags, std::int16_t* id,
                                         quicktime::Handle dataRef, quicktime::OSType dataRefType) const;
    void DisposeMovie(quicktime::Movie movie) const;
    // Explains a null from calls that answer no error themselves, such as GetMoviePict. A missing
    // library gives an error here too, so it cannot pass for success.
    quicktime::OSErr GetMoviesError() const;
    void GetMovieNaturalBoundsRect(quicktime::Movie movie, quicktime::Rect* bounds) const;
    void GetMovieBox(quicktime::Movie movie, quicktime::Rect* box) const;
    void SetMovieBox(quicktime::Movie movie, const quicktime::Rect* box) const;
    void GetPosterBox(quicktime::Movie movie, quicktime::Rect* box) const;
    // Volume is 8.8 fixed point: 256 is full and 128 is half.
    void SetMovieVolume(quicktime::Movie movie, std::int16_t volume) const;
    void SetMovieGWorld(quicktime::Movie movie, quicktime::CGrafPtr port, quicktime::GDHandle device) const;
    quicktime::OSErr UpdateMovie(quicktime::Movie movie) const;
    // Playback moves on only inside this call, so it has to be repeated while a movie runs;
    // StartMovie alone does not keep it going.
    void MoviesTask(quicktime::Movie movie, long maxMilliSecToUse) const;
    void StartMovie(quicktime::Movie movie) const;
    void StopMovie(quicktime::Movie movie) const;
    quicktime::PicHandle GetMoviePosterPict(quicktime::Movie movie) const;
    // time counts in the movie's own units: with frames of 60 units, 60 is the start of the second
    // frame and 120 of the third. The caller lets the picture go with KillPicture.
    quicktime::PicHandle GetMoviePict(quicktime::Movie movie, quicktime::TimeValue time) const;
    quicktime::QDErr NewGWorld(quicktime::GWorldPtr* world, std::int16_t pixelDepth,
                               const quicktime::Rect* bounds, quicktime::CTabHandle table,
                               quicktime::GDHandle device, quicktime::GWorldFlags flags) const;
    void DisposeGWorld(quicktime::GWorldPtr world) const;
    // The current port is shared drawing state: save it here before SetGWorld and put it back
    // afterwards.
    void GetGWorld(quicktime::CGrafPtr* port, quicktime::GDHandle* device) const;
    void SetGWorld(quicktime::CGrafPtr port, quicktime::GDHandle device) const;
    quicktime::PixMapHandle GetGWorldPixMap(quicktime::GWorldPtr world) const;
    // Lock before GetPixBaseAddr, and use that address only until UnlockPixels. False means there
    // are no pixels to read.
    quicktime::Boolean LockPixels(quicktime::PixMapHandle pixels) const;
    void UnlockPixels(quicktime::PixMapHandle pixels) const;
    quicktime::GWorldFlags GetPixelsState(quicktime::PixMapHandle pixels) const;
    quicktime::Ptr GetPixBaseAddr(quicktime::PixMapHandle pixels) const;
    quicktime::RgnHandle NewRgn() const;
    void DisposeRgn(quicktime::RgnHandle region) const;
    // Copies into a region that must already exist, so NewRgn comes first. Clipping, erasing and
    // drawing act on the port last chosen with SetGWorld.
    void GetClip(quicktime::RgnHandle region) const;
    void SetClip(quicktime::RgnHandle region) const;
    void ClipRect(const quicktime::Rect* rect) const;
    void EraseRect(const quicktime::Rect* rect) const;
    void DrawPicture(quicktime::PicHandle picture, const quicktime::Rect* destination) const;
    void KillPicture(quicktime::PicHandle picture) const;
    // Ties a window to a port; GetNativeWindowPort finds that port afterwards. The matching
    // destroy call takes the port, not the window.
    quicktime::GrafPtr CreatePortAssociation(void* window, quicktime::Ptr storage, long flags) const;
    void DestroyPortAssociation(quicktime::CGrafPtr port) const;
    quicktime::GrafPtr GetNativeWindowPort(const void* window) const;
    // Translates a Windows message into the event record that MCIsPlayerEvent takes.
    long WinEventToMacEvent(void* winMsg, quicktime::EventRecord* event) const;
    // The controller works on the movie without owning it: dispose of the controller first, then
    // the movie.
    quicktime::MovieController NewMovieController(quicktime::Movie movie, const quicktime::Rect* bounds,
                                                  long flags) const;
    void DisposeMovieController(quicktime::MovieController controller) const;
    quicktime::ComponentResult MCEnableEditing(quicktime::MovieController controller,
                                               quicktime::Boolean enabled) const;
    // What params has to hold depends on the action, and the compiler cannot check it.
    quicktime::ComponentResult MCDoAction(quicktime::MovieController controller, std::int16_t action,
                                          void* params) const;
    quicktime::ComponentResult MCActivate(quicktime::MovieController controller, quicktime::WindowPtr window,
                                          quicktime::Boolean activate) const;
    quicktime::ComponentResult MCDraw(quicktime::MovieController controller,
                                      quicktime::WindowPtr window) const;
    quicktime::ComponentResult MCIsPlayerEvent(quicktime::MovieController controller,
                                               const quicktime::EventRecord* event) const;
    // The value means something only together with scale: 120 at a scale of 60 is two seconds.
    // Without the library it is 0, the same as the start of a movie, so only available() tells
    // them apart.
    quicktime::TimeValue MCGetCurrentTime(quicktime::MovieController controller,
                                          quicktime::TimeScale* scale) const;

private:
    // Each slot has its call's own type, which gives the right signature and calling convention. A
    // new call needs a slot here, a public method and an entry in the table given to resolve().
    struct Procs {
        quicktime::InitializeQTMLProc InitializeQTML = nullptr;
        quicktime::TerminateQTMLProc TerminateQTML = nullptr;
        quicktime::EnterMoviesProc EnterMovies = nullptr;
        quicktime::ExitMoviesProc ExitMovies = nullptr;
        quicktime::GestaltProc Gestalt = nullptr;
        quicktime::NewHandleProc NewHandle = nullptr;
        quicktime::HLockProc HLock = nullptr;
        quicktime::DisposeHandleProc DisposeHandle = nullptr;
        quicktime::BlockMoveDataProc BlockMoveData = nullptr;
        quicktime::c2pstrcpyProc c2pstrcpy = nullptr;
        quicktime::FSMakeFSSpecProc FSMakeFSSpec = nullptr;
        quicktime::OpenMovieFileProc OpenMovieFile = nullptr;
        quicktime::CloseMovieFileProc CloseMovieFile = nullptr;
        quicktime::NewMovieFromFileProc NewMovieFromFile = nullptr;
        quicktime::NewMovieFromDataRefProc NewMovieFromDataRef = nullptr;
        quicktime::DisposeMovieProc DisposeMovie = nullptr;
        quicktime::GetMoviesErrorProc GetMoviesError = nullptr;
        quicktime::GetMovieNaturalBoundsRectProc GetMovieNaturalBoundsRect = nullptr;
        quicktime::GetMovieBoxProc GetMovieBox = nullptr;
        quicktime::SetMovieBoxProc SetMovieBox = nullptr;
        quicktime::GetPosterBoxProc GetPosterBox = nullptr;
        quicktime::SetMovieVolumeProc SetMovieVolume = nullptr;
        quicktime::SetMovieGWorldProc SetMovieGWorld = nullptr;
        quicktime::UpdateMovieProc UpdateMovie = nullptr;
        quicktime::MoviesTaskProc MoviesTask = nullptr;
        quicktime::StartMovieProc StartMovie = nullptr;
        quicktime::StopMovieProc StopMovie = nullptr;
        quicktime::GetMoviePosterPictProc GetMoviePosterPict = nullptr;
        quicktime::GetMoviePictProc GetMoviePict = nullptr;
        quicktime::NewGWorldProc NewGWorld = nullptr;
        quicktime::DisposeGWorldProc DisposeGWorld = nullptr;
        quicktime::GetGWorldProc GetGWorld = nullptr;
        quicktime::SetGWorldProc SetGWorld = nullptr;
        quicktime::GetGWorldPixMapProc GetGWorldPixMap = nullptr;
        quicktime::LockPixelsProc LockPixels = nullptr;
        quicktime::UnlockPixelsProc UnlockPixels = nullptr;
        quicktime::GetPixelsStateProc GetPixelsState = nullptr;
        quicktime::GetPixBaseAddrProc GetPixBaseAddr = nullptr;
        quicktime::NewRgnProc NewRgn = nullptr;
        quicktime::DisposeRgnProc DisposeRgn = nullptr;
        quicktime::GetClipProc GetClip = nullptr;
        quicktime::SetClipProc SetClip = nullptr;
        quicktime::ClipRectProc ClipRect = nullptr;
        quicktime::EraseRectProc EraseRect = nullptr;
        quicktime::DrawPictureProc DrawPicture = nullptr;
        quicktime::KillPictureProc KillPicture = nullptr;
        quicktime::CreatePortAssociationProc CreatePortAssociation = nullptr;
        quicktime::DestroyPortAssociationProc DestroyPortAssociation = nullptr;
        quicktime::GetNativeWindowPortProc GetNativeWindowPort = nullptr;
        quicktime::WinEventToMacEventProc WinEventToMacEvent = nullptr;
        quicktime::NewMovieControllerProc NewMovieController = nullptr;
        quicktime::DisposeMovieControllerProc DisposeMovieController = nullptr;
        quicktime::MCEnableEditingProc MCEnableEditing = nullptr;
        quicktime::MCDoActionProc MCDoAction = nullptr;
        quicktime::MCActivateProc MCActivate = nullptr;
        quicktime::MCDrawProc MCDraw = nullptr;
        quicktime::MCIsPlayerEventProc MCIsPlayerEvent = nullptr;
        quicktime::MCGetCurrentTimeProc MCGetCurrentTime = nullptr;
    };

    // Declared before procs_, so the module is loaded before the table is filled and freed only
    // after the table is gone.
    GlueModule module_;
    Procs procs_;
    // One flag stands for the whole table; a single non-null slot does not mean the glue can be
    // used.
    bool available_ = false;
};

// QuickTime VR, loaded when made and let go when destroyed.
class QuickTimeVRGlue {
public:
    // A glue of its own, so a missing VR module leaves QuickTimeGlue available.
    explicit QuickTimeVRGlue(const wchar_t* module = quicktime::kVRModule);

    bool available() const { return available_; }

    // Null when the movie has no such track, but also when the module is missing. The track leads
    // to QTVRGetQTVRInstance, and that instance to QTVRGetViewCurrentTime.
    quicktime::Track QTVRGetQTVRTrack(quicktime::Movie movie, long index) const;
    quicktime::OSErr QTVRGetQTVRInstance(quicktime::QTVRInstance* instance, quicktime::Track qtvrTrack,
                                         quicktime::MovieController controller) const;
    quicktime::TimeValue QTVRGetViewCurrentTime(quicktime::QTVRInstance instance) const;

private:
    struct Procs {
        quicktime::QTVRGetQTVRTrackProc QTVRGetQTVRTrack = nullptr;
        quicktime::QTVRGetQTVRInstanceProc QTVRGetQTVRInstance = nullptr;
        quicktime::QTVRGetViewCurrentTimeProc QTVRGetViewCurrentTime = nullptr;
    };

    GlueModule module_;
    Procs procs_;
    bool available_ = false;
};

}  // namespace cinegate
