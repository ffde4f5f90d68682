/*
 * Gives a test the client module for as long as one object lives: the constructor loads it, clears
 * its controls and optionally starts QuickTime, and the destructor clears them again and unloads
 * it. Calls into the module go through call(), which looks the export up by name at each use, so
 * no function pointer outlives the module here.
 */
#include "quicktime/testing/StandIn.h"

#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

namespace quicktime::testing {

StandIn::StandIn(bool start) : module_(LoadLibraryW(kClientModule)) {
    EXPECT_NE(module_, nullptr);
    reset();
    if (!start) return;
    EXPECT_EQ(call<InitializeQTMLProc>("InitializeQTML")(0), kNoErr);
    EXPECT_EQ(call<EnterMoviesProc>("EnterMovies")(), kNoErr);
}

StandIn::~StandIn() {
    // Has to come before FreeLibrary, because the reset is itself an export of the module.
    reset();
    if (module_) FreeLibrary(module_);
}

FARPROC StandIn::resolve(const char* name) const {
    const FARPROC proc = module_ ? GetProcAddress(module_, name) : nullptr;
    EXPECT_NE(proc, nullptr) << name;
    return proc;
}

void StandIn::reset() const { call<ResetStandInProc>("QTStandInReset")(); }

int StandIn::live(LiveKind kind) const { return call<LiveCountProc>("QTStandInLiveCount")(kind); }

Movie StandIn::openFile(const std::filesystem::path& path, OSErr* error) const {
    OSErr ignored = kNoErr;
    // Bound to the caller's variable or to the local one, so the steps below store their code
    // without testing for null.
    OSErr& result = error ? *error : ignored;
    Str255 name = {};
    call<c2pstrcpyProc>("c2pstrcpy")(name, path.string().c_str());
    FSSpec spec;
    if ((result = call<FSMakeFSSpecProc>("FSMakeFSSpec")(0, 0, name, &spec)) != kNoErr) return nullptr;
    std::int16_t file = 0;
    if ((result = call<OpenMovieFileProc>("OpenMovieFile")(&spec, &file, kFsRdPerm)) != kNoErr)
        return nullptr;
    Movie movie = nullptr;
    result = call<NewMovieFromFileProc>("NewMovieFromFile")(&movie, file, nullptr, nullptr, kNewMovieActive,
                                                            nullptr);
    // The file is closed whether or not a movie came of it. The returned movie stays open and is
    // the caller's to dispose.
    call<CloseMovieFileProc>("CloseMovieFile")(file);
    return result == kNoErr ? movie : nullptr;
}

void StandIn::dispose(Movie movie) const { call<DisposeMovieProc>("DisposeMovie")(movie); }

bool writeMovie(const std::filesystem::path& path, const std::string& options) {
    using namespace testing_support;
    const std::string tool = projectSourceDir() + "/host/quicktime/tools/write_movie.py";
    const HostToolResult result =
        runHostTool("python3 " + shellQuoted(tool) + " " + hostPath(path) + " " + options);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.exitCode == 0;
}

}  // namespace quicktime::testing
