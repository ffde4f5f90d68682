/*
 * Sets up and ends a YRF export run: it builds the asset manager and the context factory that
 * writes through it, then commits or discards the result. A package bound for a caller's stream is
 * first built in a temporary file beside the output and copied across once the assets have
 * finished without an error. CreateContextFactory comes first and clears what an earlier run left.
 * One of the two end hooks then lets go of the factory, the assets, the temporary file and the
 * stream, in that order.
 */
#include "vividoc_exporter/YRFExportSteps.h"

#include "SingleFileXMLContextFactory.h"
#include "lintel/CreateObject.h"
#include "lintel/IXMLOutStream.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_settings/IYRFExportPreferences.h"
#include "vividoc_yrf/OutputFolder.h"

#include <windows.h>

#include <fstream>
#include <new>
#include <vector>

namespace vividoc {
namespace {

constexpr std::int32_t kWithDeclaration = 1;
// A package goes into the caller's stream a step at a time: a large one read
// whole needs more address space in one piece than a 32-bit process has.
constexpr std::size_t kPackageCopyStep = 64 * 1024;

BVFile fileAt(const std::filesystem::path& path) {
    BVFile file;
    file.SetTString(path.c_str());
    return file;
}

// A new empty file of a name of its own in the output's folder; none when the
// folder takes no file.
std::filesystem::path newFileBeside(const BVFile& outputFile) {
    const auto text = outputFile.GetPathText();
    const std::filesystem::path output(std::wstring(text.Data() ? text.Data() : L"", text.UnitLength()));
    wchar_t made[MAX_PATH];
    // With 0 as the number, Windows picks an unused name and creates the file at once, so the name
    // is already taken when the path is returned. A result of 0 is a failure and gives the empty
    // path.
    if (!GetTempFileNameW(OutputFolder(output).c_str(), L"yrf", 0, made)) return {};
    return made;
}

}  // namespace

VividocExportOptions ReadYRFPreferences(const IYRFExportPreferences& preferences) {
    VividocExportOptions options;
    options.spreads = preferences.GetReaderSpreads() != kFalse;
    options.rasterizePages = preferences.GetRasterizePages() != kFalse;
    options.rasterResolution = preferences.GetRasterResolution();
    options.resamplingThreshold = preferences.GetResamplingThreshold();
    options.resamplingType = preferences.GetResamplingType();
    options.fit = preferences.GetFitSettings();
    options.flattenTransparency = preferences.GetFlattenTransparency();
    options.flattenerStyle = preferences.GetFlattenerStyle();
    options.textExportPolicy = preferences.GetTextExportPolicy();
    options.interactive = false;
    return options;
}

IVividocExporter::ExportContextFactory*
YRFExportSteps::CreateContextFactory(const BVFile& outputFile, IYRFExportPreferences* preferences, bool packaged,
                                     ITSStream* output) {
    factory_ = {};
    assets_ = {};
    removePackageFile();
    // This reference is the one output_ keeps; the caller's stays its own. Adding it before the
    // assignment also keeps the stream alive when the same one is passed again.
    if (output) output->AddRef();
    output_ = InterfacePtr<ITSStream>(output);
    if (preferences == nullptr) return nullptr;
    AssetOptions assetOptions;
    assetOptions.rasterFormat = preferences->GetRasterFormat();
    assetOptions.jpegQuality = preferences->GetJPEGQuality();
    const TSString library(kYRFLibraryFolder);
    if (packaged && output_) {
        packageFile_ = newFileBeside(outputFile);
        if (packageFile_.empty()) return nullptr;
    }
    // A folder export uses the output file, a package without a stream is made there directly, and
    // a package with a stream goes to the temporary file.
    assets_ = packaged ? NewUCFAssetManager(packageFile_.empty() ? outputFile : fileAt(packageFile_),
                                            TSString(kYRFDocumentEntry), library, assetOptions)
                       : NewDirectoryAssetManager(outputFile, library, assetOptions);
    if (!assets_) return nullptr;

    const VividocExportOptions options = ReadYRFPreferences(*preferences);
    const InterfacePtr<IXMLUtils> utils(static_cast<IXMLUtils*>(UtilsBoss::QueryUtils(kXMLUtilsIID)));
    const InterfacePtr<IXMLOutStream> xml(
        utils ? utils->CreateXMLOutStream(assets_->GetDocumentStream(), kXMLEncodingUTF8, kWithDeclaration)
              : nullptr);
    if (!xml) return nullptr;
    xml->SetMode(kTrue);
    factory_ = GraphicsSmartPtr<IVividocExporter::ExportContextFactory>(
        new (std::nothrow) YRFContextFactory(xml.get(), assets_, options, preferences));
    if (!factory_) return nullptr;
    factory_->AddRef();
    return factory_.get();
}

std::int32_t YRFExportSteps::OnExportSucceeded() {
    // The factory writes through the assets, so it is let go before they are finished.
    factory_ = {};
    std::int32_t result = assets_ ? assets_->Finish() : 0;
    assets_ = {};
    if (result == 0 && !packageFile_.empty()) result = copyPackage();
    removePackageFile();
    output_ = {};
    return result;
}

void YRFExportSteps::OnExportFailed() {
    factory_ = {};
    if (assets_) assets_->Abort();
    assets_ = {};
    removePackageFile();
    output_ = {};
}

std::int32_t YRFExportSteps::copyPackage() {
    std::ifstream file(packageFile_, std::ios::binary);
    if (!file || !output_ || !output_->Seek(0, kSeekFromStart)) return kVividoc_OpenFileError;
    std::vector<char> step(kPackageCopyStep);
    std::uint64_t copied = 0;
    // The last short read fails but still delivers bytes, hence the gcount test: 150,000 bytes
    // come as 65,536, 65,536 and 18,928, and the next read gives 0 and ends the loop.
    while (file.read(step.data(), std::streamsize(step.size())) || file.gcount() > 0) {
        const auto count = std::uint32_t(file.gcount());
        if (output_->Write(step.data(), count) != count) return kVividoc_OpenFileError;
        copied += count;
    }
    // The loop ends the same way at the end of the file and on a read error, so bad() tells them
    // apart. A package of no bytes counts as a failure too.
    if (file.bad() || copied == 0) return kVividoc_OpenFileError;
    output_->Flush();
    return output_->GetState() == kStreamGood ? 0 : kVividoc_OpenFileError;
}

void YRFExportSteps::removePackageFile() {
    if (!packageFile_.empty()) DeleteFileW(packageFile_.c_str());
    packageFile_.clear();
}

}  // namespace vividoc
