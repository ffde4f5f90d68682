// Knobwell's resources damaged: the host's readers read or refuse each copy with
// a message naming the type, the ID and the byte offset, and a host given a
// damaged plug-in file refuses that plug-in and runs on.
#include "harness/HostSession.h"
#include "resources/HostResources.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using harness::HostSession;

struct Blob {
    std::uint16_t type;
    std::uint32_t id;
    std::vector<std::uint8_t> bytes;
};

// The resources the host reads of the plug-in file.
std::vector<Blob> hostResourcesOf(const std::filesystem::path& file) {
    std::vector<Blob> blobs;
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return blobs;
    for (const auto& [type, id] : {std::pair{119, 1}, {521, 1}, {518, 128}, {529, 1}, {107, 5600}}) {
        HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
        if (!found) continue;
        const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
        blobs.push_back({static_cast<std::uint16_t>(type), static_cast<std::uint32_t>(id),
                         std::vector<std::uint8_t>(data, data + SizeofResource(module, found))});
    }
    FreeLibrary(module);
    return blobs;
}

// One random damage: a byte changed, the end cut off, a byte put in, or a byte
// of a count or length made huge.
std::vector<std::uint8_t> damaged(const std::vector<std::uint8_t>& bytes, std::mt19937& random) {
    std::vector<std::uint8_t> copy = bytes;
    switch (random() % 4) {
    case 0:
        copy[random() % copy.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        break;
    case 1:
        copy.resize(random() % copy.size());
        break;
    case 2:
        copy.insert(copy.begin() + random() % copy.size(), static_cast<std::uint8_t>(random()));
        break;
    default:
        copy[random() % copy.size()] = 0xFF;
        break;
    }
    return copy;
}

std::string placeOf(const Blob& blob) {
    return "resource type " + std::to_string(blob.type) + " ID " + std::to_string(blob.id) + ", byte ";
}

TEST(DamagedResources, TheReadersReadOrRefuseEachCopyNamingWhere) {
    const auto blobs = hostResourcesOf(HostSession::plugin(L"Knobwell.dll"));
    ASSERT_EQ(blobs.size(), 5u);
    for (const Blob& blob : blobs) EXPECT_FALSE(lintel::checkHostResource(blob.type, blob.bytes, blob.id));
    std::mt19937 random(99);
    int refused = 0;
    const int kRounds = testing_support::testDepth(4000, 40000);
    for (int round = 0; round < kRounds; ++round) {
        const Blob& blob = blobs[random() % blobs.size()];
        const auto error = lintel::checkHostResource(blob.type, damaged(blob.bytes, random), blob.id);
        if (!error) continue;
        ++refused;
        ASSERT_NE(error->find(placeOf(blob)), std::string::npos) << *error;
    }
    EXPECT_GT(refused, 1000);
}

std::string failed(const char* call) {
    return std::string(call) + " failed, Windows error " + std::to_string(GetLastError());
}

// Writes a copy of the plug-in file with one resource replaced; answers what
// failed, or nothing.
std::string writeWithResource(const std::filesystem::path& copy, const Blob& blob,
                              const std::vector<std::uint8_t>& bytes) {
    if (!CopyFileW(HostSession::plugin(L"Knobwell.dll").c_str(), copy.c_str(), FALSE))
        return failed("CopyFileW");
    HANDLE update = BeginUpdateResourceW(copy.c_str(), FALSE);
    if (!update) return failed("BeginUpdateResourceW");
    if (!UpdateResourceW(update, MAKEINTRESOURCEW(blob.type), MAKEINTRESOURCEW(blob.id), 0,
                         const_cast<std::uint8_t*>(bytes.data()), static_cast<DWORD>(bytes.size()))) {
        const std::string why = failed("UpdateResourceW");
        EndUpdateResourceW(update, TRUE);
        return why;
    }
    return EndUpdateResourceW(update, FALSE) ? "" : failed("EndUpdateResourceW");
}

TEST(DamagedResources, TheHostRefusesADamagedPlugInAndRunsOn) {
    const auto blobs = hostResourcesOf(HostSession::plugin(L"Knobwell.dll"));
    ASSERT_EQ(blobs.size(), 5u);
    const testing_support::TempDir folder(L"knobwell-damaged");
    std::mt19937 random(146);
    int refused = 0;
    const int kRounds = testing_support::testDepth(40, 400);
    for (int round = 0; round < kRounds; ++round) {
        const Blob& blob = blobs[round % blobs.size()];
        const auto bytes = damaged(blob.bytes, random);
        if (lintel::checkHostResource(blob.type, bytes, blob.id) == std::nullopt) continue;
        // A resource cut to nothing cannot be put in a file: the platform's
        // updater takes zero bytes with no data as "delete the resource" and
        // refuses them with data. The readers' storm above refuses empty
        // resources; a file without the resource is another case.
        if (bytes.empty()) continue;
        const auto copy = folder / (L"Knobwell" + std::to_wstring(round) + L".dll");
        ASSERT_EQ(writeWithResource(copy, blob, bytes), "") << "round " << round;
        {
            HostSession session({copy, HostSession::plugin(L"SampleShell.dll")});
            const auto plugin = session.Plugin(copy.filename().string());
            EXPECT_EQ(plugin.state, kLintelPluginRefused);
            EXPECT_NE(plugin.error.find(placeOf(blob)), std::string::npos) << plugin.error;
            EXPECT_EQ(session.Plugin("SampleShell.dll").state, kLintelPluginStarted) << "the host ran on";
            EXPECT_EQ(session.Stop(), "");
        }
        // A refused plug-in is let go whole: not left loaded, its file not held,
        // so a long storm keeps neither images nor copies.
        EXPECT_EQ(GetModuleHandleW(copy.c_str()), nullptr) << "round " << round;
        EXPECT_TRUE(DeleteFileW(copy.c_str())) << "round " << round << ", Windows error " << GetLastError();
        ++refused;
    }
    EXPECT_GT(refused, 10);
}

}  // namespace
