// yrfsample FOLDER: writes a sample movie from built-in content into the folder as sample.swf,
// as the compressed sample-compressed.swf and as the YRF package sample.yrf, for checks by hand.
#include "SampleMovie.h"
#include "pkg/PackageException.h"
#include "swf/FileStream.h"
#include "swf/MemoryStream.h"
#include "swf/OSWFByteStream.h"
#include "swf/SwfException.h"
#include "swf/WriteXMLFactory.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Builds one sample movie in memory and writes it three times into an existing folder: plain,
// compressed and as a package. The two movie files go through a partial file and a rename, while
// the package is written through a factory straight to its final path. Failures travel as
// exceptions to wmain, which turns them into a line on stderr and an exit code.
constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr const char kMainDocument[] = "DOMDocument.xml";

// A movie file is written beside its place and takes it only once complete.
void writeMovie(swf::SwfAnimation& movie, const std::filesystem::path& path, bool compress) {
    std::filesystem::path partial = path;
    // Appends to the name without a separator, so sample.swf becomes sample.swf.partial in the
    // same folder and the rename stays on one volume.
    partial += L".partial";
    {
        // The sink lives in an inner block so that it is destroyed before the rename, which
        // Windows can refuse while the file is open.
        swf::OSWFByteStream sink(swf::MemoryStream::Maker());
        sink.AttachStream(std::make_shared<swf::FileStream>(partial));
        movie.WriteSwf(sink, static_cast<uint8_t>(movie.swfVersion));
        if (!sink.Finish(compress)) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error("the movie could not be written completely");
        }
    }
    // Replaces a file left at this path by an earlier run.
    std::filesystem::rename(partial, path);
}

// The package library takes paths as UTF-8.
std::string utf8Path(const std::filesystem::path& path) {
    // In C++20 this yields char8_t text, hence the cast below.
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

void writePackage(const swf::SwfAnimation& movie, const std::filesystem::path& path) {
    swf::WriteXMLFactory factory(kMainDocument, utf8Path(path));
    auto main = factory.CreateStream(kMainDocument);
    movie.WriteYRF(*main);
    // The document stream is closed before the factory finishes the package.
    main->Close();
    factory.Finish();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // argv[0] counts too, so one folder gives 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: yrfsample FOLDER\n");
        return kUsage;
    }
    const std::filesystem::path folder(argv[1]);
    try {
        if (!std::filesystem::is_directory(folder)) throw std::runtime_error("the folder does not exist");
        auto movie = yrfsample::MakeSampleMovie();
        // A throw here skips the later outputs, but files already finished stay in the folder.
        writeMovie(*movie, folder / L"sample.swf", false);
        writeMovie(*movie, folder / L"sample-compressed.swf", true);
        writePackage(*movie, folder / L"sample.yrf");
    } catch (const pkg::PackageException& error) {
        std::fprintf(stderr, "yrfsample: the package failed: %s\n", error.what());
        return kFailed;
    } catch (const swf::SwfException& error) {
        std::fprintf(stderr, "yrfsample: the movie failed: %s\n",
                     error.message() ? error.message() : "no message");
        return kFailed;
    } catch (const std::exception& error) {
        // Also receives the runtime_error thrown by writeMovie and by the folder check.
        std::fprintf(stderr, "yrfsample: %s\n", error.what());
        return kFailed;
    }
    std::printf("wrote sample.swf, sample-compressed.swf and sample.yrf\n");
    return kWritten;
}
