#pragma once

// The QuickTime stand-in as tests drive it: its module loaded by name, any of
// its calls or controls resolved by name, movies written by the stand-in's
// python tool, and QuickTime started for the test's duration.
#include "quicktime/inspect/StandInControls.h"

#include <windows.h>

#include <filesystem>
#include <string>

namespace quicktime::testing {

class StandIn {
public:
    // Loads the client module and resets it; QuickTime is started when asked.
    explicit StandIn(bool start = true);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // The named export of the client module; null (and a test failure) when it has none.
    template <typename Proc>
    Proc call(const char* name) const {
        return reinterpret_cast<Proc>(resolve(name));
    }
    void reset() const;
    int live(LiveKind kind) const;

    // Opens a movie file through the file calls; null with *error when it fails.
    Movie openFile(const std::filesystem::path& path, OSErr* error = nullptr) const;
    void dispose(Movie movie) const;

private:
    FARPROC resolve(const char* name) const;

    HMODULE module_ = nullptr;
};

// Writes a movie with tools/write_movie.py; `options` are its shell words after the
// output path, such as "--size 8 4 --frame FF0000". False when the tool failed.
bool writeMovie(const std::filesystem::path& path, const std::string& options);

}  // namespace quicktime::testing
