// Assets as entries of a YRF package: every asset is written straight into
// its entry, the document is a temporary stream that becomes its entry when
// it closes; the package is committed when the export finishes and discarded
// when it fails.
#include "vividoc_yrf/AssetManager.h"
#include "vividoc_yrf/PackageMediator.h"

namespace vividoc {
namespace {

class UCFAssetManager final : public AssetManager {
public:
    UCFAssetManager(const BVFile& output, const TSString& documentEntry, const std::wstring& assetFolder,
                    const AssetOptions& options)
        : AssetManager(output, assetFolder, options), mediator_(new PackageMediator(output)) {
        document_.reset(mediator_->OpenDeferredEntry(documentEntry));
    }

    bool usable() const { return mediator_->HasPackage() && document_; }

    ITSStream* GetDocumentStream() override { return document_.get(); }

    // The document's entry is written when its stream's last holder lets go,
    // so every holder releases it before the export finishes.
    std::int32_t Finish() override {
        document_.reset();
        return mediator_->Commit();
    }

    void Abort() override {
        document_.reset();
        mediator_->Discard();
    }

protected:
    ITSStream* OpenStream(const std::wstring& relativePath) override {
        return mediator_->OpenEntry(TSString(relativePath.c_str()));
    }

private:
    GraphicsSmartPtr<PackageMediator> mediator_;
    InterfacePtr<ITSStream> document_;
};

}  // namespace

GraphicsSmartPtr<AssetManager> NewUCFAssetManager(const BVFile& output, const TSString& documentEntry,
                                                  const TSString& assetFolder, const AssetOptions& options) {
    GraphicsSmartPtr<UCFAssetManager> manager(
        new UCFAssetManager(output, documentEntry, ToWide(assetFolder), options));
    if (manager->usable()) return GraphicsSmartPtr<AssetManager>::shared(manager.get());
    manager->Abort();
    return {};
}

}  // namespace vividoc
