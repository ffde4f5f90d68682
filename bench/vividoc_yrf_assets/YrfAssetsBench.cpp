// Packaged YRF assets through the asset manager against the package library
// alone: the same ready-encoded bytes, the same entries, the same run, at 200
// and 2,000 assets (20,000 too with --long).
// usage: vividoc_yrf_assets_bench [--quick | --long]   (--quick: 5 assets, one round, for the test run)
#include "benchsupport/BenchReport.h"
#include "harness/HostSession.h"
#include "kiv/inspect/kivhost.h"
#include "lintel/inspect/KIVSeamControl.h"
#include "pkg/Package.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "vividoc_yrf/AssetManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Encoded image data does not compress; random bytes behave the same. Each
// entry is compressed on its own, so a larger export reuses these images.
constexpr int kDistinctImages = 200;

// The generator has a fixed seed, so each run writes the same bytes. Sizes run from 8008 to 48007
// bytes: the 8-byte signature, 8000 more, and a remainder of 0 to 39999.
std::vector<std::string> encodedImages() {
    std::mt19937 random(200);
    std::vector<std::string> images;
    for (int at = 0; at < kDistinctImages; ++at) {
        // The length is given outright so that exactly the eight signature bytes are taken from
        // the literal.
        std::string bytes("\x89PNG\r\n\x1a\n", 8);
        bytes.resize(8 + 8000 + random() % 40000);
        // Filling starts at index 8 to keep the signature in front of the random bytes.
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

// Returns the seconds from creating the manager to the end of Finish, or -1 as soon as a step
// fails. Callers must test for the negative value before using the result as a time.
double throughManager(const std::filesystem::path& path, const std::vector<std::string>& images, int assets) {
    const auto start = Clock::now();
    const auto manager = vividoc::NewUCFAssetManager(fileAt(path), TSString(L"DOMDocument.xml"),
                                                     TSString(L"LIBRARY"), {});
    if (!manager) return -1;
    // 14 is the length of the text without its terminator; it must change together with the text.
    manager->GetDocumentStream()->Write("<DOMDocument/>", 14);
    for (int at = 0; at < assets; ++at) {
        // The index wraps, so with 200 images asset 200 takes image 0 again.
        const std::string& image = images[at % images.size()];
        TSString name, escaped;
        // The stream pointer lives for one pass of the loop, so this reference is dropped before
        // the next asset is opened and before Finish runs. The two names are filled in for the
        // caller and not needed here.
        InterfacePtr<ITSStream> stream(manager->OpenAsset(TSString(L"image"), TSString(L"png"), name, escaped));
        if (!stream) return -1;
        stream->Write(image.data(), static_cast<std::uint32_t>(image.size()));
    }
    // Finish belongs inside the measured time: the clock is read only after it has reported
    // success with 0.
    if (manager->Finish() != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The baseline: it writes the same document text and images with no manager in between. The time
// covers opening, the update and closing, to match what throughManager measures.
double direct(const std::filesystem::path& path, const std::vector<std::string>& images, int assets) {
    const auto start = Clock::now();
    // Opened for writing with truncation, so a package left by the round before does not add to
    // this one.
    pkg::IPackagePtr package = pkg::zip::ZipPackageFactory::Instance().OpenPackage(
        testing_support::utf8(path), pkg::kOpenOut | pkg::kOpenTrunc);
    package->BeginUpdate();
    package->SetMimetype("application/vnd.brivane.yrf+zip");
    // Writes one whole entry and closes its stream before the next entry is begun.
    const auto put = [&](const std::string& name, const std::string& bytes) {
        pkg::IPkgStreamPtr stream = package->GetFile(name, false)->GetStream(pkg::kStreamWrite);
        stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        stream->Close();
    };
    put("DOMDocument.xml", "<DOMDocument/>");
    // The first image has no number and the second has 2: image.png, image2.png, image3.png and so
    // on.
    for (int at = 0; at < assets; ++at)
        put("LIBRARY/image" + (at ? std::to_string(at + 1) : std::string()) + ".png", images[at % images.size()]);
    package->CommitUpdate();
    package->Close();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes a copy because sorting reorders it. The list must not be empty. Nine times give the
// element at index 4, three the one at index 1; an even count would give the upper of the middle
// two.
double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Figures {
    double managed, direct;  // seconds, medians
};

// Both ways at one size, alternating, the median of each; the manager's time
// is negative when it failed to write the package.
Figures measure(const std::filesystem::path& folder, const std::vector<std::string>& images, int assets,
                int rounds) {
    // Each round runs both ways one after the other, so a slow spell of the machine tends to touch
    // both lists and not just one.
    std::vector<double> managed, straight;
    for (int round = 0; round < rounds; ++round) {
        managed.push_back(throughManager(folder / L"managed.yrf", images, assets));
        straight.push_back(direct(folder / L"direct.yrf", images, assets));
        // Leaves at the first failure, before a -1 could be sorted in among real times.
        if (managed.back() < 0) return {-1, 0};
    }
    // The packages are removed after the last round, so the next size starts without them.
    std::filesystem::remove(folder / L"managed.yrf");
    std::filesystem::remove(folder / L"direct.yrf");
    return {median(managed), median(straight)};
}

}  // namespace

// Only the first argument is looked at. The exit code is 1 when a package could not be written or
// the host has something to report on stopping; the ratios are handed to the report and do not
// change it here.
int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool long_ = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    struct Size {
        int assets, rounds;
    };
    // Larger sizes get fewer rounds to keep the whole run short. The sizes must stay in rising
    // order, because the last loop compares each with the one before it.
    std::vector<Size> sizes{{200, 9}, {2000, 3}};
    if (long_) sizes.push_back({20000, 1});
    if (quick) sizes = {{5, 1}};

    KIVHost_Test_Reset();
    KIVHost_Test_BumpUnregisterCount();
    LintelUseBindingHostAcquireProc();
    harness::HostSession session({harness::HostSession::plugin(L"Vividoc.dll")});
    const testing_support::TempDir folder;
    const std::vector<std::string> images = encodedImages();
    double averageBytes = 0;
    // The mean size of the distinct images. Multiplied by the asset count it gives the exact total
    // when the count is a multiple of 200, and an estimate for the 5 assets of a quick run.
    for (const auto& image : images) averageBytes += double(image.size()) / images.size();

    std::vector<double> perAsset;  // the manager's seconds per asset, by size
    for (const Size& size : sizes) {
        const Figures figures = measure(folder.path(), images, size.assets, size.rounds);
        // Tested before any division, since a failed measurement carries 0 as the direct time.
        if (figures.managed < 0) {
            std::printf("the asset manager failed to write the package\n");
            return 1;
        }
        std::printf("%d assets, %.1f MB, median of %d rounds: asset manager %.3f s, package library alone %.3f s\n",
                    size.assets, size.assets * averageBytes / 1e6, size.rounds, figures.managed, figures.direct);
        perAsset.push_back(figures.managed / size.assets);
        // A quick run prints its times but judges nothing: one round of 5 assets is too little to
        // compare.
        if (quick) continue;
        const std::string figure = "asset manager against the package library, " + std::to_string(size.assets) +
                                   " assets";
        // The manager may take at most twice the time of the library alone.
        bench::reportRatio("vividoc_yrf_assets", figure.c_str(), figures.managed / figures.direct, bench::atMost(2));
    }
    // Flat: an asset costs the manager no more in a larger export.
    for (std::size_t at = 1; !quick && at < sizes.size(); ++at) {
        // For example, 0.4 s for 200 assets is 2 ms each and 5 s for 2000 is 2.5 ms each: a ratio
        // of 1.25, within the limit of 1.5.
        const std::string figure = "time per asset through the manager, " + std::to_string(sizes[at].assets) +
                                   " against " + std::to_string(sizes[at - 1].assets);
        bench::reportRatio("vividoc_yrf_assets", figure.c_str(), perAsset[at] / perAsset[at - 1], bench::atMost(1.5));
    }
    // Stopped by hand and not left to the destructor, so that its message can be printed and
    // turned into the exit code.
    const std::string stopped = session.Stop();
    if (!stopped.empty()) {
        std::printf("host: %s\n", stopped.c_str());
        return 1;
    }
    return 0;
}
