// The SWF export command's own steps: the context factory it runs the
// exporter with, and what follows a run (the HTML page beside the movie).
#pragma once

#include "lintel/BVFile.h"
#include "lintel/IDataBase.h"
#include "vividoc_exporter/ExportContextFactory.h"
#include "vividoc_settings/ISWFExportPreferences.h"
#include "vividoc_yrf/AssetManager.h"

namespace vividoc {

class SWFExportSteps {
public:
    // A counted factory (the caller gets its own reference) or null; an
    // earlier run's factory and asset manager are dropped first.
    IVividocExporter::ExportContextFactory* CreateContextFactory(const BVFile& outputFile,
                                                                 const ISWFExportPreferences* preferences);
    // The asset manager's result; the HTML page is written (and opened) when
    // the preferences ask for it, silently failing. `document` is the
    // database of the exported items.
    std::int32_t OnExportSucceeded(IDataBase* document);
    void OnExportFailed();

private:
    BVFile output_;
    const ISWFExportPreferences* preferences_ = nullptr;
    GraphicsSmartPtr<AssetManager> assets_;
    GraphicsSmartPtr<IVividocExporter::ExportContextFactory> factory_;
};

}  // namespace vividoc
