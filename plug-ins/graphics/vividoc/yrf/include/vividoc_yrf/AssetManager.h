// Where an export's main document and its side files ("assets": bitmaps,
// symbol documents) go, and under which names: files in a folder beside the
// document, or entries of a YRF package.
#pragma once

#include "lintel/BVFile.h"
#include "lintel/IDataBase.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSString.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc/HostHandles.h"
#include "vividoc_yrf/AssetNames.h"
#include "vividoc_yrf/ImageCache.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vividoc {

enum AssetRasterFormat : std::int32_t { kAssetJPEG = 0, kAssetGIF = 1, kAssetPNG = 2, kAssetAutomatic = 3 };

struct AssetOptions {
    std::int32_t rasterFormat = kAssetAutomatic;
    std::int32_t jpegQuality = 2;  // 0 minimum to 4 maximum
};

// What WriteImage did besides answering.
enum AssetImageStatus : std::int32_t { kImageRemembered = 0, kImageWritten = 1, kImageReused = 2 };

// The plug-in's error for an output that cannot be written.
inline constexpr std::int32_t kVividoc_OpenFileError = 0x20503;

class AssetManager : public GraphicsRefCountedObject {
public:
    // Where the main document goes; not counted for the caller.
    virtual ITSStream* GetDocumentStream() = 0;
    // A new asset (counted stream, or null): its name, made safe and numbered,
    // without the extension, and its path escaped for the document.
    virtual ITSStream* OpenAsset(const TSString& name, const TSString& extension, TSString& outName,
                                 TSString& outPath);
    virtual ITSStream* OpenXMLAsset(const TSString& name, TSString& outName, TSString& outPath);
    // The trimmed name with its count appended: "name1", "name2".
    virtual bool MakeUniqueName(const TSString& name, TSString& outName);
    // The image as an asset named after its item's linked file, else the
    // default name: its JPEG data as it stands when it has such, else encoded
    // by the host. False, with status kImageWritten, when nothing usable was
    // written.
    virtual bool WriteImage(const TSString& defaultName, const CROVImage& image, TSString& outName,
                            TSString& outPath, const UIDRef& item, const CROVColorSpace& itemColorSpace,
                            std::int32_t& outFormat, std::int32_t& outStatus);
    // 0, or the error that lost the output.
    virtual std::int32_t Finish() { return 0; }
    virtual void Abort() {}
    // A text dump of a graphics object (an image or a colour space), for
    // debugging, as the asset name + ".rov"; a failed dump leaves no asset.
    virtual void WriteROVAsset(KIVContainer object, const TSString& name);
    // Makes the port a tracing port whose trace goes into the asset name +
    // ".txt" once the port ends, and binds the handle again so the tracing
    // interface answers the port's operations; the handle stays as it was
    // when no asset opens or the port cannot trace.
    virtual void TraceToAsset(CROVPort& port, const TSString& name, bool traceDetails, bool dumpImages);

protected:
    AssetManager(const BVFile& output, const std::wstring& assetFolder, const AssetOptions& options);
    // A writing stream for the path relative to the document's folder or the
    // package root, "/"-separated and unescaped.
    virtual ITSStream* OpenStream(const std::wstring& relativePath) = 0;
    // Takes back the asset the last stream wrote, once that stream is released;
    // a package already drops an entry whose stream went bad.
    virtual void WithdrawLastStream() {}

    const AssetOptions& options() const { return options_; }
    // The folder of the output file.
    const std::filesystem::path& documentFolder() const { return documentFolder_; }

private:
    std::filesystem::path documentFolder_;
    std::wstring assetFolder_;
    AssetOptions options_;
    AssetNameCounters counters_;
    ImageCache images_;
};

// Assets in a folder beside the document.
GraphicsSmartPtr<AssetManager> NewDirectoryAssetManager(const BVFile& output, const TSString& assetFolder,
                                                        const AssetOptions& options);
// A YRF package: the document at an entry, assets under the folder.
GraphicsSmartPtr<AssetManager> NewUCFAssetManager(const BVFile& output, const TSString& documentEntry,
                                                  const TSString& assetFolder, const AssetOptions& options);

}  // namespace vividoc
