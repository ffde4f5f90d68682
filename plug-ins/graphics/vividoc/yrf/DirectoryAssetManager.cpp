// Assets as files in a folder beside the document. An aborted export takes
// back what it wrote: its assets, and the asset folder when it made it. No
// asset is written over a file the export wrote already, nor over a library
// file another document of the folder refers to.
#include "lintel/StreamUtil.h"
#include "vividoc_settings/YRFLibraryClaims.h"
#include "vividoc_yrf/AssetManager.h"

#include <windows.h>

#include <filesystem>
#include <memory>
#include <set>

namespace vividoc {
namespace {

constexpr std::int32_t kWriteMode = kStreamOpenWrite | kStreamOpenTruncate;
constexpr std::uint32_t kAnyCode = 0x3F3F3F3F;  // "????"

BVFile fileAt(const std::filesystem::path& path) {
    BVFile file;
    file.SetTString(path.c_str());
    return file;
}

class DirectoryAssetManager final : public AssetManager {
public:
    DirectoryAssetManager(const BVFile& output, const std::wstring& assetFolder, const AssetOptions& options)
        : AssetManager(output, assetFolder, options) {
        const auto text = output.GetPathText();
        if (text.Data()) output_ = std::wstring(text.Data(), text.UnitLength());
        document_.reset(StreamUtil::CreateFileStreamWrite(output, kWriteMode, kAnyCode, kAnyCode));
    }

    ITSStream* GetDocumentStream() override { return document_.get(); }

    void Abort() override {
        for (const auto& written : written_) DeleteFileW(written.c_str());
        written_.clear();
        // Only an empty folder goes: anything else in it was not this export's.
        for (auto made = made_.rbegin(); made != made_.rend(); ++made) RemoveDirectoryW(made->c_str());
        made_.clear();
    }

protected:
    ITSStream* OpenStream(const std::wstring& relativePath) override {
        const std::filesystem::path target = documentFolder() / relativePath;
        if (!mayWrite(relativePath, target) || !makeFolders(target.parent_path())) return nullptr;
        ITSStream* stream = StreamUtil::CreateFileStreamWrite(fileAt(target), kWriteMode, kAnyCode, kAnyCode);
        if (stream) written_.push_back(target);
        return stream;
    }

    void WithdrawLastStream() override {
        if (written_.empty()) return;
        DeleteFileW(written_.back().c_str());
        written_.pop_back();
    }

private:
    bool mayWrite(const std::wstring& relativePath, const std::filesystem::path& target) {
        std::wstring key = target.lexically_normal().wstring();
        if (!key.empty()) CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
        if (!opened_.insert(key).second) return false;
        if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
        // Read once, when the first file of an earlier export is met.
        if (!claims_) claims_ = std::make_unique<YRFLibraryClaims>(documentFolder(), output_);
        return claims_->ClaimedBy(relativePath).empty();
    }

    // Makes the missing folders of the path, outermost first, remembering them.
    bool makeFolders(const std::filesystem::path& folder) {
        if (folder.empty()) return true;
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (folder.has_parent_path() && folder.parent_path() != folder && !makeFolders(folder.parent_path()))
            return false;
        if (!CreateDirectoryW(folder.c_str(), nullptr)) return false;
        made_.push_back(folder);
        return true;
    }

    std::filesystem::path output_;
    InterfacePtr<ITSStream> document_;
    std::set<std::wstring> opened_;  // every path opened, lower-cased
    std::unique_ptr<YRFLibraryClaims> claims_;
    std::vector<std::filesystem::path> written_;
    std::vector<std::filesystem::path> made_;
};

}  // namespace

GraphicsSmartPtr<AssetManager> NewDirectoryAssetManager(const BVFile& output, const TSString& assetFolder,
                                                        const AssetOptions& options) {
    return GraphicsSmartPtr<AssetManager>(new DirectoryAssetManager(output, ToWide(assetFolder), options));
}

}  // namespace vividoc
