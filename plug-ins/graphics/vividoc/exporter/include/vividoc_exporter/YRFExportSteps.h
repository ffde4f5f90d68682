// The YRF export command's own steps: the asset manager (a package or a
// folder beside the document), the context factory that writes the document
// through it, and committing or discarding what the run wrote.
#pragma once

#include "lintel/BVFile.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_exporter/ExportContextFactory.h"
#include "vividoc_yrf/AssetManager.h"

#include <filesystem>

class IYRFExportPreferences;

namespace vividoc {

inline constexpr const wchar_t kYRFDocumentEntry[] = L"DOMDocument.xml";
inline constexpr const wchar_t kYRFLibraryFolder[] = L"LIBRARY";

// The options (from their defaults) the preferences give; a YRF document is
// never interactive.
VividocExportOptions ReadYRFPreferences(const IYRFExportPreferences& preferences);

class YRFExportSteps {
public:
    // A counted factory (the caller gets its own reference) or null; an
    // earlier run's factory and asset manager are dropped first. Without an
    // XML writer the asset manager stays, for the failure hook to discard.
    // A package is made at the output file; with the caller's stream open on
    // that file (which the platform does not let a finished package replace)
    // it is made beside it and its bytes go into the stream once committed.
    IVividocExporter::ExportContextFactory* CreateContextFactory(const BVFile& outputFile,
                                                                 IYRFExportPreferences* preferences,
                                                                 bool packaged, ITSStream* output = nullptr);
    // Commits the assets (a package that cannot be written: 0x20503).
    std::int32_t OnExportSucceeded();
    // Takes back everything the run wrote.
    void OnExportFailed();

private:
    // The committed package's bytes into the caller's stream: 0 or 0x20503.
    std::int32_t copyPackage();
    void removePackageFile();

    InterfacePtr<ITSStream> output_;
    std::filesystem::path packageFile_;
    GraphicsSmartPtr<AssetManager> assets_;
    GraphicsSmartPtr<IVividocExporter::ExportContextFactory> factory_;
};

}  // namespace vividoc
