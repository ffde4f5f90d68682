#include "testing/CompoundTestFiles.h"

#include "support/Python.h"
#include "tscompound/CompoundFile.h"

#include <brkvm/BRKVM32CJK.h>
#include <gtest/gtest.h>
#include <string.h>

#include <sstream>

namespace compound_testing {

using testing_support::hostPath;
using testing_support::runPython;

ComScope::ComScope() {
    CoInitialize(nullptr);
    install_cd_file_system();
}

ComScope::~ComScope() { CoUninitialize(); }

_FILESPEC compoundSpec(const std::filesystem::path& path) {
    _FILESPEC spec;
    memset(&spec, 0, sizeof(spec));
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

IStorage* storageAt(IStorage* root, const std::wstring& name, std::map<std::wstring, IStorage*>& made) {
    auto found = made.find(name);
    if (found != made.end()) return found->second;
    IStorage* storage = nullptr;
    EXPECT_HRESULT_SUCCEEDED(root->CreateStorage(
        name.c_str(), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &storage));
    made[name] = storage;
    return storage;
}

}  // namespace

void writeCompoundFile(const std::filesystem::path& path, const Entries& entries) {
    IStorage* root = nullptr;
    ASSERT_HRESULT_SUCCEEDED(StgCreateDocfile(path.wstring().c_str(),
                                              STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, &root));
    std::map<std::wstring, IStorage*> storages;
    for (const auto& [name, bytes] : entries) {
        const size_t slash = name.find('/');
        IStorage* parent = root;
        std::string leaf = name;
        if (slash != std::string::npos) {
            parent = storageAt(root, std::wstring(name.begin(), name.begin() + slash), storages);
            leaf = name.substr(slash + 1);
        }
        if (leaf.empty() || !parent) continue;
        IStream* stream = nullptr;
        const std::wstring wideLeaf(leaf.begin(), leaf.end());
        ASSERT_HRESULT_SUCCEEDED(parent->CreateStream(
            wideLeaf.c_str(), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &stream));
        ULONG written = 0;
        stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
        stream->Release();
    }
    for (auto& [name, storage] : storages)
        if (storage) storage->Release();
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
    if (result.exitCode != 0) {
        entries["<failure>"] = result.output;
        return entries;
    }
    std::istringstream lines(result.output);
    std::string name, hex;
    while (lines >> name >> hex) {
        std::string bytes;
        for (size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        entries[name] = bytes;
    }
    return entries;
}

}  // namespace compound_testing
