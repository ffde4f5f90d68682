/*
 * Makes compound files through structured storage, wraps their paths in file specifications and
 * reads files back through olefile in a Python process, so that what one library writes is judged
 * by another. Writing and reading share the Entries map, whose slashes nest storages. A ComScope
 * has to stand before a specification is used, because it installs the procedures that a
 * specification of the compound type is served by.
 */
#include "testing/CompoundTestFiles.h"

#include "support/Python.h"
#include "tscompound/CompoundFile.h"

#include <brkvm/BRKVM32CJK.h>
#include <gtest/gtest.h>
#include <string.h>

#include <sstream>
#include <utility>
#include <vector>

namespace compound_testing {

using testing_support::hostPath;
using testing_support::runPython;

ComScope::ComScope() {
    CoInitialize(nullptr);
    install_cd_file_system();
}

// Ends COM only. The procedures stay installed for the process, and the install call of the next
// scope is then a no-op that succeeds.
ComScope::~ComScope() { CoUninitialize(); }

_FILESPEC compoundSpec(const std::filesystem::path& path) {
    _FILESPEC spec;
    memset(&spec, 0, sizeof(spec));
    // The narrow form of the path is what FMCreateSpec takes. A failure is reported with that
    // path, but the record is still returned, so the caller's test runs on.
    const std::string ansi = path.string();
    EXPECT_EQ(FMCreateSpec(&spec, FS_TYPE_COMPOUND, 0x54534444, ansi.c_str()), 0) << ansi;
    return spec;
}

namespace {

struct Releaser {
    IUnknown* object;
    ~Releaser() {
        if (object) object->Release();
    }
};

// The storage at a path of names ("a/b"), each made once; `made` keeps them
// in the order they were made.
IStorage* storageAt(IStorage* root, const std::string& path,
                    std::vector<std::pair<std::string, IStorage*>>& made) {
    // The empty path ends the recursion: "a/b" asks for "a", which asks for "" and gets the root.
    if (path.empty()) return root;
    for (const auto& [name, storage] : made)
        if (name == path) return storage;
    const size_t slash = path.rfind('/');
    IStorage* parent =
        storageAt(root, slash == std::string::npos ? std::string() : path.substr(0, slash), made);
    if (!parent) return nullptr;
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    IStorage* storage = nullptr;
    EXPECT_HRESULT_SUCCEEDED(parent->CreateStorage(std::wstring(leaf.begin(), leaf.end()).c_str(),
                                                   STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0,
                                                   &storage));
    // A parent is always added before its children, which lets the writer release in reverse
    // order. A storage that could not be made is kept as null, so later names below it find the
    // null instead of trying again.
    made.emplace_back(path, storage);
    return storage;
}

}  // namespace

void writeCompoundFile(const std::filesystem::path& path, const Entries& entries, uint32_t sectorSize) {
    IStorage* root = nullptr;
    STGOPTIONS options{};
    // Version 1 of the options structure is the one that carries the sector size.
    options.usVersion = 1;
    options.ulSectorSize = sectorSize;
    ASSERT_HRESULT_SUCCEEDED(StgCreateStorageEx(path.wstring().c_str(),
                                                STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, STGFMT_DOCFILE,
                                                0, &options, nullptr, IID_IStorage, reinterpret_cast<void**>(&root)));
    std::vector<std::pair<std::string, IStorage*>> storages;
    for (const auto& [name, bytes] : entries) {
        const size_t slash = name.rfind('/');
        IStorage* parent =
            storageAt(root, slash == std::string::npos ? std::string() : name.substr(0, slash), storages);
        const std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
        // "a/b/" splits into the parent "a/b" and an empty leaf: storageAt has already made the
        // storage and no stream is wanted. A null parent has already been reported there.
        if (leaf.empty() || !parent) continue;
        IStream* stream = nullptr;
        const std::wstring wideLeaf(leaf.begin(), leaf.end());
        ASSERT_HRESULT_SUCCEEDED(parent->CreateStream(
            wideLeaf.c_str(), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &stream));
        ULONG written = 0;
        stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
        stream->Release();
    }
    // Inner storages go before the ones that hold them.
    for (auto it = storages.rbegin(); it != storages.rend(); ++it)
        if (it->second) it->second->Release();
    root->Release();
}

Entries oleEntries(const std::filesystem::path& path) {
    const auto result = runPython(R"(
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
for entry in ole.listdir(streams=True, storages=True):
    name = "/".join(entry)
    if ole.get_type(entry) == olefile.STGTY_STORAGE:
        print(name + "/", "-")
    else:
        print(name, ole.openstream(entry).read().hex() or "-")
)",
                                  {hostPath(path)});
    Entries entries;
    // A failed script gives a map with this one key, so a comparison with the expected entries
    // fails and prints the script's output.
    if (result.exitCode != 0) {
        entries["<failure>"] = result.output;
        return entries;
    }
    std::istringstream lines(result.output);
    std::string name, hex;
    // Each line is two tokens split at white space, so names must hold none. The "-" keeps the
    // second token present for storages and empty streams; "0aff" becomes the two bytes 0x0A and
    // 0xFF.
    while (lines >> name >> hex) {
        std::string bytes;
        for (size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        entries[name] = bytes;
    }
    return entries;
}

}  // namespace compound_testing
