/*
 * Writes a compound file through the storage API and checks it twice, once by reading it back
 * through the same API and once with a Python reader outside it. createDocument builds the
 * document for both tests: a stream at the root and a storage holding a second stream. The first
 * test lists and reads the original, copies the whole tree into a second file and reads the nested
 * stream from the copy. The helpers use gtest's fatal assertions, so the tests wrap createDocument
 * to stop when it fails.
 */
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <set>
#include <string>

namespace {

using testing_support::hostPath;
using testing_support::runPython;
using testing_support::TempDir;

// Owns one COM reference and drops it at scope end. out() does not release what is already held,
// so use it once per object. A copy would release the same reference twice.
template <typename T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
    T** out() { return &p; }
    T* operator->() const { return p; }
};

// Declare this before any Com object in a scope: destruction runs in reverse, so the interfaces
// are released before COM shuts down.
struct ComApartment {
    ComApartment() { CoInitialize(nullptr); }
    ~ComApartment() { CoUninitialize(); }
};

// Streams and storages inside a compound file must be opened with exclusive sharing, so both modes
// carry that flag.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
const std::string kMainBytes = "main stream of a compound file\x01\x02\x03";

void writeStream(IStorage* storage, const wchar_t* name, const std::string& bytes) {
    Com<IStream> stream;
    ASSERT_EQ(storage->CreateStream(name, kCreate, 0, 0, stream.out()), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    ASSERT_EQ(written, bytes.size());
}

// Returns at most 256 bytes, cut to the count actually read; kMainBytes needs 33. A stream that
// cannot be opened gives a marker text, which then shows up in the failed comparison.
std::string readStream(IStorage* storage, const wchar_t* name) {
    Com<IStream> stream;
    if (storage->OpenStream(name, nullptr, kRead, 0, stream.out()) != S_OK) return "<missing>";
    std::string bytes(256, '\0');
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(read);
    return bytes;
}

std::set<std::wstring> elementNames(IStorage* storage) {
    std::set<std::wstring> names;
    Com<IEnumSTATSTG> elements;
    if (storage->EnumElements(0, nullptr, 0, elements.out()) != S_OK) return names;
    STATSTG stat{};
    while (elements->Next(1, &stat, nullptr) == S_OK) {
        names.insert(stat.pwcsName);
        // The enumerator allocates each name for the caller, who must free it once the set has its
        // own copy.
        CoTaskMemFree(stat.pwcsName);
    }
    return names;
}

void createDocument(const std::wstring& path) {
    Com<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(path.c_str(), kCreate, 0, root.out()), S_OK);
    writeStream(root.p, L"Main", kMainBytes);
    Com<IStorage> pool;
    ASSERT_EQ(root->CreateStorage(L"ObjectPool", kCreate, 0, 0, pool.out()), S_OK);
    writeStream(pool.p, L"Object1", "embedded");
    ASSERT_EQ(pool->Commit(STGC_DEFAULT), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

TEST(CompoundFile, WrittenReopenedEnumeratedAndCopied) {
    ComApartment com;
    TempDir dir(L"docfile");
    const auto original = (dir / L"doc.stg").wstring();
    const auto copy = (dir / L"copy.stg").wstring();
    ASSERT_NO_FATAL_FAILURE(createDocument(original));
    EXPECT_EQ(StgIsStorageFile(original.c_str()), S_OK);

    Com<IStorage> root;
    ASSERT_EQ(StgOpenStorage(original.c_str(), nullptr, kRead, nullptr, 0, root.out()), S_OK);
    EXPECT_EQ(elementNames(root.p), (std::set<std::wstring>{L"Main", L"ObjectPool"}));
    EXPECT_EQ(readStream(root.p, L"Main"), kMainBytes);

    Com<IStorage> target;
    ASSERT_EQ(StgCreateDocfile(copy.c_str(), kCreate, 0, target.out()), S_OK);
    // With nothing excluded, CopyTo also takes nested storages, which is why Object1 can be read
    // from the copy below.
    ASSERT_EQ(root->CopyTo(0, nullptr, nullptr, target.p), S_OK);
    ASSERT_EQ(target->Commit(STGC_DEFAULT), S_OK);
    Com<IStorage> pool;
    ASSERT_EQ(target->OpenStorage(L"ObjectPool", nullptr, kRead, nullptr, 0, pool.out()), S_OK);
    EXPECT_EQ(readStream(pool.p, L"Object1"), "embedded");
}

TEST(CompoundFile, OutsideReaderFindsTheStreams) {
    ComApartment com;
    TempDir dir(L"docfile");
    const auto path = dir / L"doc.stg";
    ASSERT_NO_FATAL_FAILURE(createDocument(path.wstring()));
    const auto check = runPython("import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                                 "print(sorted(\"/\".join(e) for e in f.listdir())); "
                                 "sys.stdout.buffer.write(f.openstream(\"Main\").read())",
                                 {hostPath(path)});
    ASSERT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("['Main', 'ObjectPool/Object1']"), std::string::npos) << check.output;
    // The names and the raw bytes go through different layers of Python's output and may arrive in
    // either order, so each is searched for separately.
    EXPECT_NE(check.output.find(kMainBytes), std::string::npos) << check.output;
}

}  // namespace
