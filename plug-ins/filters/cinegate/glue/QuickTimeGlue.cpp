/*
 * Reaches QuickTime through function pointers looked up at run time, so the program still loads on
 * a machine without it. GlueModule owns the library, the two glue constructors fill their pointer
 * tables from it, and each wrapper calls through its pointer only when the whole table was
 * resolved. Otherwise a wrapper does nothing or returns an error, null, zero or false, and leaves
 * output arguments as the caller set them.
 */
#include "QuickTimeGlue.h"

namespace cinegate {

// A failed load leaves module_ null; nothing is thrown, and resolve then reports the failure.
GlueModule::GlueModule(const wchar_t* module) : module_(LoadLibraryW(module)) {}

// Pointers resolved from the module are not to be called once it is freed, so the glue must
// outlive every call made through it.
GlueModule::~GlueModule() {
    if (module_) FreeLibrary(module_);
}

// Fills each entry's slot and answers true only when the module is loaded and every name was
// found.
bool GlueModule::resolve(const Entry* entries, std::size_t count) const {
    bool all = module_ != nullptr;
    // The loop goes on after a missing name or without a module, so each slot ends up holding an
    // address or null and never an indeterminate value.
    for (std::size_t i = 0; i < count; ++i) {
        *entries[i].proc = module_ ? GetProcAddress(module_, entries[i].name) : nullptr;
        // Tests the slot just filled; once false, the result stays false for the remaining
        // entries.
        all = all && *entries[i].proc;
    }
    return all;
}

// Loads the main QuickTime library and looks up its functions once; later calls cost one flag test
// and an indirect call.
QuickTimeGlue::QuickTimeGlue(const wchar_t* module) : module_(module) {
    // The cast to FARPROC* hides each function's type, so the compiler cannot notice a name paired
    // with the wrong slot. A new function needs its slot, its row here and its wrapper to agree.
    const GlueModule::Entry entries[] = {
        {"InitializeQTML", reinterpret_cast<FARPROC*>(&procs_.InitializeQTML)},
        {"TerminateQTML", reinterpret_cast<FARPROC*>(&procs_.TerminateQTML)},
        {"EnterMovies", reinterpret_cast<FARPROC*>(&procs_.EnterMovies)},
        {"ExitMovies", reinterpret_cast<FARPROC*>(&procs_.ExitMovies)},
        {"Gestalt", reinterpret_cast<FARPROC*>(&procs_.Gestalt)},
        {"NewHandle", reinterpret_cast<FARPROC*>(&procs_.NewHandle)},
        {"HLock", reinterpret_cast<FARPROC*>(&procs_.HLock)},
        {"DisposeHandle", reinterpret_cast<FARPROC*>(&procs_.DisposeHandle)},
        {"BlockMoveData", reinterpret_cast<FARPROC*>(&procs_.BlockMoveData)},
        {"c2pstrcpy", reinterpret_cast<FARPROC*>(&procs_.c2pstrcpy)},
        {"FSMakeFSSpec", reinterpret_cast<FARPROC*>(&procs_.FSMakeFSSpec)},
        {"OpenMovieFile", reinterpret_cast<FARPROC*>(&procs_.OpenMovieFile)},
        {"CloseMovieFile", reinterpret_cast<FARPROC*>(&procs_.CloseMovieFile)},
        {"NewMovieFromFile", reinterpret_cast<FARPROC*>(&procs_.NewMovieFromFile)},
        {"NewMovieFromDataRef", reinterpret_cast<FARPROC*>(&procs_.NewMovieFromDataRef)},
        {"DisposeMovie", reinterpret_cast<FARPROC*>(&procs_.DisposeMovie)},
        {"GetMoviesError", reinterpret_cast<FARPROC*>(&procs_.GetMoviesError)},
        {"GetMovieNaturalBoundsRect", reinterpret_cast<FARPROC*>(&procs_.GetMovieNaturalBoundsRect)},
        {"GetMovieBox", reinterpret_cast<FARPROC*>(&procs_.GetMovieBox)},
        {"SetMovieBox", reinterpret_cast<FARPROC*>(&procs_.SetMovieBox)},
        {"GetPosterBox", reinterpret_cast<FARPROC*>(&procs_.GetPosterBox)},
        {"SetMovieVolume", reinterpret_cast<FARPROC*>(&procs_.SetMovieVolume)},
        {"SetMovieGWorld", reinterpret_cast<FARPROC*>(&procs_.SetMovieGWorld)},
        {"UpdateMovie", reinterpret_cast<FARPROC*>(&procs_.UpdateMovie)},
        {"MoviesTask", reinterpret_cast<FARPROC*>(&procs_.MoviesTask)},
        {"StartMovie", reinterpret_cast<FARPROC*>(&procs_.StartMovie)},
        {"StopMovie", reinterpret_cast<FARPROC*>(&procs_.StopMovie)},
        {"GetMoviePosterPict", reinterpret_cast<FARPROC*>(&procs_.GetMoviePosterPict)},
        {"GetMoviePict", reinterpret_cast<FARPROC*>(&procs_.GetMoviePict)},
        {"NewGWorld", reinterpret_cast<FARPROC*>(&procs_.NewGWorld)},
        {"DisposeGWorld", reinterpret_cast<FARPROC*>(&procs_.DisposeGWorld)},
        {"GetGWorld", reinterpret_cast<FARPROC*>(&procs_.GetGWorld)},
        {"SetGWorld", reinterpret_cast<FARPROC*>(&procs_.SetGWorld)},
        {"GetGWorldPixMap", reinterpret_cast<FARPROC*>(&procs_.GetGWorldPixMap)},
        {"LockPixels", reinterpret_cast<FARPROC*>(&procs_.LockPixels)},
        {"UnlockPixels", reinterpret_cast<FARPROC*>(&procs_.UnlockPixels)},
        {"GetPixelsState", reinterpret_cast<FARPROC*>(&procs_.GetPixelsState)},
        {"GetPixBaseAddr", reinterpret_cast<FARPROC*>(&procs_.GetPixBaseAddr)},
        {"NewRgn", reinterpret_cast<FARPROC*>(&procs_.NewRgn)},
        {"DisposeRgn", reinterpret_cast<FARPROC*>(&procs_.DisposeRgn)},
        {"GetClip", reinterpret_cast<FARPROC*>(&procs_.GetClip)},
        {"SetClip", reinterpret_cast<FARPROC*>(&procs_.SetClip)},
        {"ClipRect", reinterpret_cast<FARPROC*>(&procs_.ClipRect)},
        {"EraseRect", reinterpret_cast<FARPROC*>(&procs_.EraseRect)},
        {"DrawPicture", reinterpret_cast<FARPROC*>(&procs_.DrawPicture)},
        {"KillPicture", reinterpret_cast<FARPROC*>(&procs_.KillPicture)},
        {"CreatePortAssociation", reinterpret_cast<FARPROC*>(&procs_.CreatePortAssociation)},
        {"DestroyPortAssociation", reinterpret_cast<FARPROC*>(&procs_.DestroyPortAssociation)},
        {"GetNativeWindowPort", reinterpret_cast<FARPROC*>(&procs_.GetNativeWindowPort)},
        {"WinEventToMacEvent", reinterpret_cast<FARPROC*>(&procs_.WinEventToMacEvent)},
        {"NewMovieController", reinterpret_cast<FARPROC*>(&procs_.NewMovieController)},
        {"DisposeMovieController", reinterpret_cast<FARPROC*>(&procs_.DisposeMovieController)},
        {"MCEnableEditing", reinterpret_cast<FARPROC*>(&procs_.MCEnableEditing)},
        {"MCDoAction", reinterpret_cast<FARPROC*>(&procs_.MCDoAction)},
        {"MCActivate", reinterpret_cast<FARPROC*>(&procs_.MCActivate)},
        {"MCDraw", reinterpret_cast<FARPROC*>(&procs_.MCDraw)},
        {"MCIsPlayerEvent", reinterpret_cast<FARPROC*>(&procs_.MCIsPlayerEvent)},
        {"MCGetCurrentTime", reinterpret_cast<FARPROC*>(&procs_.MCGetCurrentTime)},
    };
    // All or nothing: a single missing export turns off every wrapper, including those whose own
    // pointer was found. Adding a name that some installed QuickTime lacks therefore disables the
    // whole glue there.
    available_ = module_.resolve(entries);
}

// VR functions have a glue of their own, so a machine without them loses the VR readings and keeps
// ordinary playback.
QuickTimeVRGlue::QuickTimeVRGlue(const wchar_t* module) : module_(module) {
    const GlueModule::Entry entries[] = {
        {"QTVRGetQTVRTrack", reinterpret_cast<FARPROC*>(&procs_.QTVRGetQTVRTrack)},
        {"QTVRGetQTVRInstance", reinterpret_cast<FARPROC*>(&procs_.QTVRGetQTVRInstance)},
        {"QTVRGetViewCurrentTime", reinterpret_cast<FARPROC*>(&procs_.QTVRGetViewCurrentTime)},
    };
    available_ = module_.resolve(entries);
}

// On Windows this has to succeed before EnterMovies and the rest of the toolbox are used. Without
// the library the caller gets kNotInitializedErr, an ordinary error code it can handle like
// QuickTime's own.
quicktime::OSErr QuickTimeGlue::InitializeQTML(long flags) const {
    return available_ ? procs_.InitializeQTML(flags) : quicktime::kNotInitializedErr;
}

// The counterpart of InitializeQTML, called last, after ExitMovies.
void QuickTimeGlue::TerminateQTML() const {
    if (available_) procs_.TerminateQTML();
}

quicktime::OSErr QuickTimeGlue::EnterMovies() const {
    return available_ ? procs_.EnterMovies() : quicktime::kNotInitializedErr;
}

void QuickTimeGlue::ExitMovies() const {
    if (available_) procs_.ExitMovies();
}

// Without QuickTime, response is not written, so it is to be read only after a zero result.
quicktime::OSErr QuickTimeGlue::Gestalt(quicktime::OSType selector, long* response) const {
    return available_ ? procs_.Gestalt(selector, response) : quicktime::kNotInitializedErr;
}

// Null means either that the glue is off or that memory ran out; callers need one check for both.
quicktime::Handle QuickTimeGlue::NewHandle(long size) const {
    return available_ ? procs_.NewHandle(size) : quicktime::Handle{};
}

// A handle's block may move when memory is allocated; locking it keeps a dereferenced pointer
// valid.
void QuickTimeGlue::HLock(quicktime::Handle handle) const {
    if (available_) procs_.HLock(handle);
}

void QuickTimeGlue::DisposeHandle(quicktime::Handle handle) const {
    if (available_) procs_.DisposeHandle(handle);
}

// The source comes first and the destination second, the reverse of memcpy.
void QuickTimeGlue::BlockMoveData(const void* source, void* destination, long size) const {
    if (available_) procs_.BlockMoveData(source, destination, size);
}

// Writes a Pascal string, a length byte followed by the characters: "clip.mov" becomes 8 and then
// eight bytes. The length byte limits the text to 255 characters, so 256 bytes hold the longest
// result. With the glue off, the destination keeps its old contents.
void QuickTimeGlue::c2pstrcpy(unsigned char* destination, const char* source) const {
    if (available_) procs_.c2pstrcpy(destination, source);
}

// A file that does not exist yields fnfErr from QuickTime although the specification is filled in,
// so that code differs in meaning from the glue's kNotInitializedErr.
quicktime::OSErr QuickTimeGlue::FSMakeFSSpec(std::int16_t vRefNum, long dirID,
                                             quicktime::ConstStringPtr fileName,
                                             quicktime::FSSpec* spec) const {
    return available_ ? procs_.FSMakeFSSpec(vRefNum, dirID, fileName, spec) : quicktime::kNotInitializedErr;
}

// The reference number is set only on success, and each one opened is to be given back through
// CloseMovieFile.
quicktime::OSErr QuickTimeGlue::OpenMovieFile(const quicktime::FSSpec* file, std::int16_t* resRefNum,
                                              std::int8_t permission) const {
    return available_ ? procs_.OpenMovieFile(file, resRefNum, permission) : quicktime::kNotInitializedErr;
}

quicktime::OSErr QuickTimeGlue::CloseMovieFile(std::int16_t resRefNum) const {
    return available_ ? procs_.CloseMovieFile(resRefNum) : quicktime::kNotInitializedErr;
}

// The file can be closed once the movie is made unless the movie still needs it open; the movie
// itself is released separately with DisposeMovie.
quicktime::OSErr QuickTimeGlue::NewMovieFromFile(quicktime::Movie* movie, std::int16_t resRefNum,
                                                 std::int16_t* resId, quicktime::StringPtr resName,
                                                 std::int16_t newMovieFlags,
                                                 quicktime::Boolean* dataRefWasChanged) const {
    return available_
               ? procs_.NewMovieFromFile(movie, resRefNum, resId, resName, newMovieFlags, dataRefWasChanged)
               : quicktime::kNotInitializedErr;
}

// The data reference remains the caller's handle to dispose of, whether or not a movie results.
quicktime::OSErr QuickTimeGlue::NewMovieFromDataRef(quicktime::Movie* movie, std::int16_t flags,
                                                    std::int16_t* id, quicktime::Handle dataRef,
                                                    quicktime::OSType dataRefType) const {
    return available_ ? procs_.NewMovieFromDataRef(movie, flags, id, dataRef, dataRefType)
                      : quicktime::kNotInitializedErr;
}

void QuickTimeGlue::DisposeMovie(quicktime::Movie movie) const {
    if (available_) procs_.DisposeMovie(movie);
}

// With the glue off this reports kNotInitializedErr rather than success. A caller that makes a
// void call and then asks here, as the player's event handling does, still learns that nothing
// happened.
quicktime::OSErr QuickTimeGlue::GetMoviesError() const {
    return available_ ? procs_.GetMoviesError() : quicktime::kNotInitializedErr;
}

// An unavailable glue leaves bounds alone, so the caller should start from a defined rectangle;
// the other box getters behave the same way.
void QuickTimeGlue::GetMovieNaturalBoundsRect(quicktime::Movie movie, quicktime::Rect* bounds) const {
    if (available_) procs_.GetMovieNaturalBoundsRect(movie, bounds);
}

void QuickTimeGlue::GetMovieBox(quicktime::Movie movie, quicktime::Rect* box) const {
    if (available_) procs_.GetMovieBox(movie, box);
}

void QuickTimeGlue::SetMovieBox(quicktime::Movie movie, const quicktime::Rect* box) const {
    if (available_) procs_.SetMovieBox(movie, box);
}

void QuickTimeGlue::GetPosterBox(quicktime::Movie movie, quicktime::Rect* box) const {
    if (available_) procs_.GetPosterBox(movie, box);
}

// The volume is 8.8 fixed point, so 0x0100 is full volume and 0x0080 half. Negative values are
// silent but keep the magnitude for later.
void QuickTimeGlue::SetMovieVolume(quicktime::Movie movie, std::int16_t volume) const {
    if (available_) procs_.SetMovieVolume(movie, volume);
}

// Sets where the movie draws, which is separate from the current port that SetGWorld selects; the
// player sets both before it makes a controller.
void QuickTimeGlue::SetMovieGWorld(quicktime::Movie movie, quicktime::CGrafPtr port,
                                   quicktime::GDHandle device) const {
    if (available_) procs_.SetMovieGWorld(movie, port, device);
}

quicktime::OSErr QuickTimeGlue::UpdateMovie(quicktime::Movie movie) const {
    return available_ ? procs_.UpdateMovie(movie) : quicktime::kNotInitializedErr;
}

// Gives the movie time to work; a movie that is not driven by a controller advances only when this
// is called regularly.
void QuickTimeGlue::MoviesTask(quicktime::Movie movie, long maxMilliSecToUse) const {
    if (available_) procs_.MoviesTask(movie, maxMilliSecToUse);
}

void QuickTimeGlue::StartMovie(quicktime::Movie movie) const {
    if (available_) procs_.StartMovie(movie);
}

void QuickTimeGlue::StopMovie(quicktime::Movie movie) const {
    if (available_) procs_.StopMovie(movie);
}

// The picture returned is a new one that the caller releases with KillPicture; null can mean an
// error as well as an absent library.
quicktime::PicHandle QuickTimeGlue::GetMoviePosterPict(quicktime::Movie movie) const {
    return available_ ? procs_.GetMoviePosterPict(movie) : quicktime::PicHandle{};
}

// time is in the movie's own time scale, not milliseconds: at a scale of 600, two seconds is 1200.
quicktime::PicHandle QuickTimeGlue::GetMoviePict(quicktime::Movie movie, quicktime::TimeValue time) const {
    return available_ ? procs_.GetMoviePict(movie, time) : quicktime::PicHandle{};
}

// On failure world must not be used. A successful one belongs to the caller until DisposeGWorld.
quicktime::QDErr QuickTimeGlue::NewGWorld(quicktime::GWorldPtr* world, std::int16_t pixelDepth,
                                          const quicktime::Rect* bounds, quicktime::CTabHandle table,
                                          quicktime::GDHandle device, quicktime::GWorldFlags flags) const {
    return available_ ? procs_.NewGWorld(world, pixelDepth, bounds, table, device, flags)
                      : quicktime::kNotInitializedErr;
}

void QuickTimeGlue::DisposeGWorld(quicktime::GWorldPtr world) const {
    if (available_) procs_.DisposeGWorld(world);
}

// Reads the current port and device so that they can be put back after drawing elsewhere; both are
// left untouched with the glue off.
void QuickTimeGlue::GetGWorld(quicktime::CGrafPtr* port, quicktime::GDHandle* device) const {
    if (available_) procs_.GetGWorld(port, device);
}

void QuickTimeGlue::SetGWorld(quicktime::CGrafPtr port, quicktime::GDHandle device) const {
    if (available_) procs_.SetGWorld(port, device);
}

quicktime::PixMapHandle QuickTimeGlue::GetGWorldPixMap(quicktime::GWorldPtr world) const {
    return available_ ? procs_.GetGWorldPixMap(world) : quicktime::PixMapHandle{};
}

// False means the pixels must not be touched, either because their memory was purged or because
// there is no library.
quicktime::Boolean QuickTimeGlue::LockPixels(quicktime::PixMapHandle pixels) const {
    return available_ ? procs_.LockPixels(pixels) : false;
}

void QuickTimeGlue::UnlockPixels(quicktime::PixMapHandle pixels) const {
    if (available_) procs_.UnlockPixels(pixels);
}

quicktime::GWorldFlags QuickTimeGlue::GetPixelsState(quicktime::PixMapHandle pixels) const {
    return available_ ? procs_.GetPixelsState(pixels) : quicktime::GWorldFlags{};
}

// The address is good only while the pixels are locked, since an unlocked buffer may move.
quicktime::Ptr QuickTimeGlue::GetPixBaseAddr(quicktime::PixMapHandle pixels) const {
    return available_ ? procs_.GetPixBaseAddr(pixels) : quicktime::Ptr{};
}

quicktime::RgnHandle QuickTimeGlue::NewRgn() const {
    return available_ ? procs_.NewRgn() : quicktime::RgnHandle{};
}

void QuickTimeGlue::DisposeRgn(quicktime::RgnHandle region) const {
    if (available_) procs_.DisposeRgn(region);
}

// Copies the current port's clip into a region that must already exist, so NewRgn comes first and
// DisposeRgn after the clip has been restored.
void QuickTimeGlue::GetClip(quicktime::RgnHandle region) const {
    if (available_) procs_.GetClip(region);
}

void QuickTimeGlue::SetClip(quicktime::RgnHandle region) const {
    if (available_) procs_.SetClip(region);
}

// Acts on the current port, so SetGWorld has to have chosen the right one; the same goes for
// EraseRect and DrawPicture.
void QuickTimeGlue::ClipRect(const quicktime::Rect* rect) const {
    if (available_) procs_.ClipRect(rect);
}

void QuickTimeGlue::EraseRect(const quicktime::Rect* rect) const {
    if (available_) procs_.EraseRect(rect);
}

void QuickTimeGlue::DrawPicture(quicktime::PicHandle picture, const quicktime::Rect* destination) const {
    if (available_) procs_.DrawPicture(picture, destination);
}

void QuickTimeGlue::KillPicture(quicktime::PicHandle picture) const {
    if (available_) procs_.KillPicture(picture);
}

// Ties a QuickDraw port to a native window. The player keeps the returned port because
// DestroyPortAssociation takes the port, not the window.
quicktime::GrafPtr QuickTimeGlue::CreatePortAssociation(void* window, quicktime::Ptr storage,
                                                        long flags) const {
    return available_ ? procs_.CreatePortAssociation(window, storage, flags) : quicktime::GrafPtr{};
}

void QuickTimeGlue::DestroyPortAssociation(quicktime::CGrafPtr port) const {
    if (available_) procs_.DestroyPortAssociation(port);
}

// Null when the glue is off, which the player's HandleEvent takes as having no port and answers
// without passing the event on.
quicktime::GrafPtr QuickTimeGlue::GetNativeWindowPort(const void* window) const {
    return available_ ? procs_.GetNativeWindowPort(window) : quicktime::GrafPtr{};
}

// With the glue off the event is not filled in; handOver zeroes it first, so what it passes on is
// still defined.
long QuickTimeGlue::WinEventToMacEvent(void* winMsg, quicktime::EventRecord* event) const {
    return available_ ? procs_.WinEventToMacEvent(winMsg, event) : long{};
}

// Null covers both a refusal by QuickTime and a missing library. Attach then asks GetMoviesError,
// which names the missing library with kNotInitializedErr.
quicktime::MovieController
QuickTimeGlue::NewMovieController(quicktime::Movie movie, const quicktime::Rect* bounds, long flags) const {
    return available_ ? procs_.NewMovieController(movie, bounds, flags) : quicktime::MovieController{};
}

void QuickTimeGlue::DisposeMovieController(quicktime::MovieController controller) const {
    if (available_) procs_.DisposeMovieController(controller);
}

quicktime::ComponentResult QuickTimeGlue::MCEnableEditing(quicktime::MovieController controller,
                                                          quicktime::Boolean enabled) const {
    return available_ ? procs_.MCEnableEditing(controller, enabled) : quicktime::kNotInitializedErr;
}

// What params means depends on the action: Attach passes the address of flags to read them, but
// the flag value itself, cast to a pointer, to set them.
quicktime::ComponentResult QuickTimeGlue::MCDoAction(quicktime::MovieController controller,
                                                     std::int16_t action, void* params) const {
    return available_ ? procs_.MCDoAction(controller, action, params) : quicktime::kNotInitializedErr;
}

quicktime::ComponentResult QuickTimeGlue::MCActivate(quicktime::MovieController controller,
                                                     quicktime::WindowPtr window,
                                                     quicktime::Boolean activate) const {
    return available_ ? procs_.MCActivate(controller, window, activate) : quicktime::kNotInitializedErr;
}

quicktime::ComponentResult QuickTimeGlue::MCDraw(quicktime::MovieController controller,
                                                 quicktime::WindowPtr window) const {
    return available_ ? procs_.MCDraw(controller, window) : quicktime::kNotInitializedErr;
}

// QuickTime's result says whether the controller used the event, but the fallback is an error code
// that is also nonzero, so nonzero alone does not prove the event was handled.
quicktime::ComponentResult QuickTimeGlue::MCIsPlayerEvent(quicktime::MovieController controller,
                                                          const quicktime::EventRecord* event) const {
    return available_ ? procs_.MCIsPlayerEvent(controller, event) : quicktime::kNotInitializedErr;
}

// The time counts units of scale, so 1200 at a scale of 600 is two seconds. The fallback is zero
// with scale unwritten. GetCurrentTime also looks for kBadComponentSelector in this result and
// turns to the VR glue when it sees it.
quicktime::TimeValue QuickTimeGlue::MCGetCurrentTime(quicktime::MovieController controller,
                                                     quicktime::TimeScale* scale) const {
    return available_ ? procs_.MCGetCurrentTime(controller, scale) : quicktime::TimeValue{};
}

// Tracks are counted from 1, as the player's kFirstVRTrack shows.
quicktime::Track QuickTimeVRGlue::QTVRGetQTVRTrack(quicktime::Movie movie, long index) const {
    return available_ ? procs_.QTVRGetQTVRTrack(movie, index) : quicktime::Track{};
}

// instance is unwritten when the glue is off; the player sets it to null first and checks both the
// error and the pointer.
quicktime::OSErr QuickTimeVRGlue::QTVRGetQTVRInstance(quicktime::QTVRInstance* instance,
                                                      quicktime::Track qtvrTrack,
                                                      quicktime::MovieController controller) const {
    return available_ ? procs_.QTVRGetQTVRInstance(instance, qtvrTrack, controller)
                      : quicktime::kNotInitializedErr;
}

// Zero is both a real starting time and the fallback, so the player checks available() before it
// relies on the reading.
quicktime::TimeValue QuickTimeVRGlue::QTVRGetViewCurrentTime(quicktime::QTVRInstance instance) const {
    return available_ ? procs_.QTVRGetViewCurrentTime(instance) : quicktime::TimeValue{};
}

}  // namespace cinegate
