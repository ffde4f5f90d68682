// Packaged YRF assets through the asset manager against the package library
// alone: the same ready-encoded bytes, the same entries, the same run.
#include "harness/HostSession.h"
#include "kiv/inspect/kivhost.h"
#include "lintel/inspect/KIVSeamControl.h"
#include "pkg/Package.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "lintel/CreateObject.h"
#include "vividoc/AssetManager.h"
#include "vividoc/IVividocTempStreamData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Encoded image data does not compress; random bytes behave the same.
std::vector<std::string> encodedImages(int count) {
    std::mt19937 random(200);
    std::vector<std::string> images;
    for (int at = 0; at < count; ++at) {
        std::string bytes("\x89PNG\r\n\x1a\n", 8);
        bytes.resize(8 + 8000 + random() % 40000);
        for (std::size_t i = 8; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
        images.push_back(std::move(bytes));
    }
    return images;
}

BVFile fileAt(const std::filesystem::path& path) {
    BVFile file;
    file.SetTString(path.c_str());
    return file;
}

double throughManager(const std::filesystem::path& path, const std::vector<std::string>& images) {
    const auto start = Clock::now();
    const auto manager = vividoc::NewUCFAssetManager(fileAt(path), TSString(L"DOMDocument.xml"),
                                                     TSString(L"LIBRARY"), {});
    if (!manager) return -1;
    manager->GetDocumentStream()->Write("<DOMDocument/>", 14);
    for (const std::string& image : images) {
        TSString name, escaped;
        InterfacePtr<ITSStream> stream(manager->OpenAsset(TSString(L"image"), TSString(L"png"), name, escaped));
        if (!stream) return -1;
        stream->Write(image.data(), static_cast<std::uint32_t>(image.size()));
    }
    if (manager->Finish() != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double direct(const std::filesystem::path& path, const std::vector<std::string>& images) {
    const auto start = Clock::now();
    pkg::IPackagePtr package = pkg::zip::ZipPackageFactory::Instance().OpenPackage(
        testing_support::utf8(path), pkg::kOpenOut | pkg::kOpenTrunc);
    package->BeginUpdate();
    package->SetMimetype("application/vnd.brivane.yrf+zip");
    const auto put = [&](const std::string& name, const std::string& bytes) {
        pkg::IPkgStreamPtr stream = package->GetFile(name, false)->GetStream(pkg::kStreamWrite);
        stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        stream->Close();
    };
    put("DOMDocument.xml", "<DOMDocument/>");
    for (std::size_t at = 0; at < images.size(); ++at)
        put("LIBRARY/image" + (at ? std::to_string(at + 1) : std::string()) + ".png", images[at]);
    package->CommitUpdate();
    package->Close();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The temporary streams alone, without a package: where the manager's extra time goes.
double temporaryStreamsAlone(const std::vector<std::string>& images) {
    const auto start = Clock::now();
    for (const std::string& image : images) {
        InterfacePtr<ITSStream> stream(static_cast<ITSStream*>(CreateObject(kVividocTempStreamBoss, kStreamIID)));
        if (!stream || !static_cast<VividocTempStreamBase*>(stream.get())->Open()) return -1;
        stream->Write(image.data(), static_cast<std::uint32_t>(image.size()));
        stream->Close();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const int assets = quick ? 5 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 200);
    const int rounds = quick ? 1 : (argc > 2 ? std::max(1, std::atoi(argv[2])) : 5);

    KIVHost_Test_Reset();
    KIVHost_Test_BumpUnregisterCount();
    LintelUseBindingHostAcquireProc();
    harness::HostSession session({harness::HostSession::plugin(L"Vividoc.dll")});
    const testing_support::TempDir folder;
    const std::vector<std::string> images = encodedImages(assets);
    std::size_t bytes = 0;
    for (const auto& image : images) bytes += image.size();

    std::vector<double> managed, straight, temporary;
    for (int round = 0; round < rounds; ++round) {
        managed.push_back(throughManager(folder / L"managed.yrf", images));
        straight.push_back(direct(folder / L"direct.yrf", images));
        temporary.push_back(temporaryStreamsAlone(images));
        if (managed.back() < 0) {
            std::printf("the asset manager failed to write the package\n");
            return 1;
        }
    }
    const double through = median(managed), alone = median(straight);
    std::printf("%d assets, %.1f MB, median of %d rounds\n", assets, bytes / 1e6, rounds);
    std::printf("  asset manager (temporary stream, callback, entry): %.3f s\n", through);
    std::printf("  package library alone:                             %.3f s\n", alone);
    std::printf("  of which the temporary files alone:                 %.3f s\n", median(temporary));
    std::printf("  ratio %.2f (goal: at most 2)\n", alone > 0 ? through / alone : 0.0);
    const std::string stopped = session.Stop();
    if (!stopped.empty()) {
        std::printf("host: %s\n", stopped.c_str());
        return 1;
    }
    return 0;
}
