/*
 * Sets up a SWF export and completes it after the run. CreateContextFactory makes the asset
 * manager and, over its document stream, the factory that builds the movie. OnExportSucceeded
 * finishes the assets and, if the preferences ask for it, writes an HTML page for the movie;
 * OnExportFailed only lets both objects go.
 */
#include "vividoc_exporter/SWFExportSteps.h"

#include "SWFContextFactory.h"
#include "lintel/Product.h"
#include "vividoc_exporter/MovieHTMLPage.h"
#include "vividoc_yrf/AssetManager.h"

namespace vividoc {
namespace {

// A host without an editor to open the page in.
constexpr std::int32_t kProductWithoutEditor = 0x103;
constexpr std::int32_t kPageCurlExtra = 10;

}  // namespace

IVividocExporter::ExportContextFactory*
SWFExportSteps::CreateContextFactory(const BVFile& outputFile, const ISWFExportPreferences* preferences) {
    // Clearing first means that a null answer leaves nothing of an earlier export behind.
    factory_ = {};
    assets_ = {};
    output_ = outputFile;
    preferences_ = preferences;
    if (preferences == nullptr) return nullptr;
    AssetOptions assetOptions;
    assetOptions.rasterFormat = kAssetAutomatic;
    assetOptions.jpegQuality = 2;
    assets_ = NewDirectoryAssetManager(outputFile, TSString(), assetOptions);
    if (!assets_) return nullptr;

    VividocExportOptions options;
    SWFSettings settings;
    ReadSWFPreferences(*preferences, options, settings);
    factory_ = GraphicsSmartPtr<IVividocExporter::ExportContextFactory>(new SingleFileSWFContextFactory(
        assets_, options, settings, preferences, assets_->GetDocumentStream()));
    // This reference is for the caller; factory_ keeps its own, because OnExportSucceeded still
    // reads the frame size and the addresses from it.
    factory_->AddRef();
    return factory_.get();
}

std::int32_t SWFExportSteps::OnExportSucceeded(IDataBase* document) {
    std::int32_t result = assets_ ? assets_->Finish() : 0;
    std::uint32_t width = 0, height = 0;
    // Size and addresses have to be read before factory_ is cleared below.
    if (factory_) factory_->GetFrameSize(width, height);
    const auto* movie = dynamic_cast<const SingleFileSWFContextFactory*>(factory_.get());
    const std::vector<TSString> urls = movie ? movie->UsedURLs() : std::vector<TSString>();
    assets_ = {};
    factory_ = {};
    if (result != 0 || preferences_ == nullptr) return result;
    if (preferences_->GetGenerateHTML() == kFalse) return 0;
    std::int32_t pageWidth = std::int32_t(width), pageHeight = std::int32_t(height);
    if (preferences_->GetPageCurlSettings().curlEnabled != kFalse) {
        // One margin widens both sides: if PageCurlMargin gives 40, a movie of 800 by 600 gets a
        // page of 850 by 650.
        const std::int32_t margin = PageCurlMargin(pageWidth, pageHeight) + kPageCurlExtra;
        pageWidth += margin;
        pageHeight += margin;
    }
    BVFile page;
    // A page that could not be written is not opened, and the export still counts as a success.
    if (WriteMovieHTMLPage(output_, document, pageWidth, pageHeight, &page, urls) &&
        preferences_->GetViewAfterExport() != kFalse && Product::Get() != kProductWithoutEditor)
        OpenFileInEditor(page);
    return 0;
}

void SWFExportSteps::OnExportFailed() {
    assets_ = {};
    factory_ = {};
}

}  // namespace vividoc
