/*
 * Gives reader tests their documents and lets them look at the results. Documents are written
 * through tsfixture, either from a description or around raw main-stream bytes, and the stream can
 * be read back through the system's compound-file calls or walked by a Python script.
 * TempFolderScope changes variables of the whole process, so scopes must end in the reverse order
 * of their creation.
 */
#include "testing/ReaderTestFiles.h"

#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <windows.h>
#include <objbase.h>

namespace reader_testing {

std::filesystem::path writeDocument(const testing_support::TempDir& folder, const std::wstring& name,
                                    const std::string& description) {
    const std::filesystem::path path = folder / name;
    tsfixture::writeFixture(tsfixture::parseFixture(description), path);
    return path;
}

std::string ansiPath(const std::filesystem::path& path) { return path.string(); }

namespace {

std::wstring variable(const wchar_t* name) {
    wchar_t value[MAX_PATH + 1] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH + 1);
    // A value that does not fit makes the call return the size it needs, which is above MAX_PATH;
    // it counts as unset, as does an empty one.
    return length > 0 && length <= MAX_PATH ? std::wstring(value, length) : std::wstring();
}

void restore(const wchar_t* name, const std::wstring& value) {
    // A null value removes the variable, so one that was unset does not come back as an empty
    // string.
    SetEnvironmentVariableW(name, value.empty() ? nullptr : value.c_str());
}

}  // namespace

// The old values are saved in the initialisers, before the body overwrites them.
TempFolderScope::TempFolderScope(const std::filesystem::path& folder)
    : folder_(folder), tmp_(variable(L"TMP")), temp_(variable(L"TEMP")) {
    std::filesystem::create_directories(folder_);
    SetEnvironmentVariableW(L"TMP", folder_.wstring().c_str());
    SetEnvironmentVariableW(L"TEMP", folder_.wstring().c_str());
}

TempFolderScope::~TempFolderScope() {
    restore(L"TMP", tmp_);
    restore(L"TEMP", temp_);
}

size_t TempFolderScope::fileCount() const {
    size_t count = 0;
    // Counts the direct entries, subfolders included, without descending into them.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++count;
    return count;
}

std::string mainStreamOf(const std::filesystem::path& path) {
    IStorage* root = nullptr;
    // An unopenable file gives the same empty result as a missing stream.
    if (FAILED(StgOpenStorage(path.wstring().c_str(), nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, nullptr, 0,
                              &root)))
        return {};
    std::string bytes;
    IStream* stream = nullptr;
    // Compound files require streams inside a storage to be opened with exclusive sharing.
    if (SUCCEEDED(root->OpenStream(L"Tessarine", nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, 0, &stream))) {
        char buffer[4096];
        // The end of the stream is a successful read of zero bytes, so the loop tests the count as
        // well as the result.
        ULONG read = 0;
        while (SUCCEEDED(stream->Read(buffer, sizeof(buffer), &read)) && read > 0) bytes.append(buffer, read);
        stream->Release();
    }
    root->Release();
    return bytes;
}

void writeMainStream(const std::filesystem::path& path, const std::string& bytes) {
    tsfixture::FixtureDocument document;
    document.rawMainStream = bytes;
    tsfixture::writeFixture(document, path);
}

// The script flushes its temporary copy before the walker opens it by name, and passes the
// walker's exit code on.
testing_support::HostToolResult walkMainStream(const std::filesystem::path& document) {
    return testing_support::runPython(
        R"(
import subprocess, sys, tempfile, olefile
data = olefile.OleFileIO(sys.argv[1]).openstream("Tessarine").read()
with tempfile.NamedTemporaryFile(suffix=".tsf") as stream:
    stream.write(data)
    stream.flush()
    sys.exit(subprocess.run([sys.executable, sys.argv[2], stream.name]).returncode)
)",
        {testing_support::hostPath(document),
         testing_support::shellQuoted(testing_support::projectSourceDir() + "/tools/storage-walk/storage_walk.py")});
}

}  // namespace reader_testing
