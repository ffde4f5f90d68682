// Opening movies: file specifications, movie files, and movies from files or URLs.
#include "CallFailures.h"
#include "Export.h"
#include "HandleStore.h"
#include "MovieSources.h"
#include "Movies.h"

#include <float.h>

#include <cstring>

using namespace quicktime;

namespace {

// As the mask of _controlfp, it has all the low 20 bits replaced rather than some of them kept.
constexpr unsigned kWholeControlWord = 0xFFFFF;

OSErr toolboxReady() {
    // The order decides the answer: without any start the error is kNotInitializedErr, even though
    // the toolbox is not entered either.
    if (toolbox().starts == 0) return kNotInitializedErr;
    return toolbox().entered ? kNoErr : kMovieToolboxUninitialized;
}

// Shared end of both ways to open a movie. Parsing comes first, so bytes that are refused add no
// movie, leave the recorded flags alone and do not touch the control word. The callers have
// already set the movie to null, which is what a failure leaves behind.
OSErr makeMovie(const std::vector<std::uint8_t>& bytes, std::int16_t flags, Movie* movie) {
    MovieContents contents;
    if (const OSErr error = readMovieFile(bytes, contents)) return error;
    *movie = addMovie(std::move(contents));
    toolbox().lastNewMovieFlags = flags;
    // What the real library does to the FPU on some opens, when a test asks for it.
    if (toolbox().openControlWord) _controlfp(toolbox().openControlWord, kWholeControlWord);
    return kNoErr;
}

}  // namespace

// Errors are only returned, not stored for GetMoviesError, and the toolbox need not be entered.
// The volume and directory are kept in the specification, but the path comes from the name alone.
QT_EXPORT OSErr FSMakeFSSpec(std::int16_t vRefNum, long dirID, ConstStringPtr fileName, FSSpec* spec) {
    if (const OSErr error = failureOf("FSMakeFSSpec")) return error;
    if (!spec) return kParamErr;
    if (!fileName || fileName[0] == 0) return kBadNameErr;
    *spec = FSSpec{};
    spec->vRefNum = vRefNum;
    spec->parID = static_cast<std::int32_t>(dirID);
    // The length byte is copied along with the characters, since OpenMovieFile hands the name to
    // pathOfName as a Pascal string. For "a.mov" that is 6 bytes.
    std::memcpy(spec->name, fileName, std::size_t(fileName[0]) + 1);
    std::wstring path;
    if (!pathOfName(fileName, path)) return kBadNameErr;
    // As on the Mac, a specification of a file yet to be made is filled in and answered fnfErr.
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? kFileNotFoundErr : kNoErr;
}

QT_EXPORT OSErr OpenMovieFile(const FSSpec* file, std::int16_t* resRefNum, std::int8_t /*permission*/) {
    if (const OSErr error = failureOf("OpenMovieFile")) return moviesResult(error);
    if (const OSErr error = toolboxReady()) return moviesResult(error);
    if (!file || !resRefNum) return moviesResult(kParamErr);
    std::wstring path;
    if (!pathOfName(file->name, path)) return moviesResult(kBadNameErr);
    std::vector<std::uint8_t> bytes;
    // The whole file is read now and kept under the reference number. Its format is not looked at
    // until NewMovieFromFile, so a file that is no movie still opens here.
    if (const OSErr error = readWholeFile(path, bytes)) return moviesResult(error);
    *resRefNum = openMovieFile(std::move(bytes));
    return moviesResult(kNoErr);
}

QT_EXPORT OSErr CloseMovieFile(std::int16_t resRefNum) {
    const OSErr failure = failureOf("CloseMovieFile");
    // Closing happens before the failure is looked at, so a call made to fail still releases the
    // file.
    const bool closed = closeMovieFile(resRefNum);
    if (failure) return moviesResult(failure);
    return moviesResult(closed ? kNoErr : kParamErr);
}

QT_EXPORT OSErr NewMovieFromFile(Movie* movie, std::int16_t resRefNum, std::int16_t* resId,
                                 StringPtr /*resName*/, std::int16_t newMovieFlags,
                                 Boolean* dataRefWasChanged) {
    if (const OSErr error = failureOf("NewMovieFromFile")) return moviesResult(error);
    if (const OSErr error = toolboxReady()) return moviesResult(error);
    if (!movie) return moviesResult(kParamErr);
    *movie = nullptr;
    // The pointer leads into the table of open files and is good only while the file stays open.
    // The movie gets its own pixels from it, so the file can be closed afterwards.
    const std::vector<std::uint8_t>* bytes = movieFileBytes(resRefNum);
    if (!bytes) return moviesResult(kParamErr);
    if (resId) *resId = 0;
    if (dataRefWasChanged) *dataRefWasChanged = false;
    return moviesResult(makeMovie(*bytes, newMovieFlags, movie));
}

QT_EXPORT OSErr NewMovieFromDataRef(Movie* movie, std::int16_t flags, std::int16_t* id, Handle dataRef,
                                    OSType dataRefType) {
    if (const OSErr error = failureOf("NewMovieFromDataRef")) return moviesResult(error);
    if (const OSErr error = toolboxReady()) return moviesResult(error);
    if (!movie) return moviesResult(kParamErr);
    *movie = nullptr;
    // The type is checked before the handle, so an unsupported type answers kCantFindHandler
    // whatever the handle is.
    if (dataRefType != kURLDataHandlerSubType) return moviesResult(kCantFindHandler);
    if (!isHandle(dataRef)) return moviesResult(kNilHandleErr);
    // The URL must end inside the block.
    const char* text = *dataRef;
    const std::size_t size = std::size_t(handleSize(dataRef));
    // strnlen gives the full size when it meets no terminator: "abc" in a block of 3 bytes gives 3
    // and is refused, while a block of 4 with the terminator passes.
    const std::size_t length = strnlen(text, size);
    if (length == size || length == 0) return moviesResult(kParamErr);
    const URLTarget target = resolveURL(std::string(text, length));
    // An empty path stands for a URL without a file, either set to an error or not in the table.
    if (target.path.empty()) return moviesResult(target.error);
    std::vector<std::uint8_t> bytes;
    // The reason for a failed read is dropped: a missing file behind a URL counts as a reference
    // that does not resolve.
    if (readWholeFile(target.path, bytes)) return moviesResult(kCouldNotResolveDataRef);
    if (id) *id = 0;
    return moviesResult(makeMovie(bytes, flags, movie));
}
