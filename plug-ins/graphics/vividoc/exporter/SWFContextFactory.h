// The factory of a SWF export that writes one movie: a movie clip per page or
// spread, each on its own frame, the movie written into the output stream at
// the end.
#pragma once

#include "BaseContextFactory.h"
#include "SWFExportContext.h"
#include "SWFSettings.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_interactivity/VividocInteractivityManager.h"

namespace vividoc {

class SingleFileSWFContextFactory final : public BaseContextFactory {
public:
    // The output stream gets a reference of the factory's own.
    SingleFileSWFContextFactory(GraphicsSmartPtr<AssetManager> assets, const VividocExportOptions& options,
                                const SWFSettings& settings, const ISWFExportPreferences* preferences,
                                ITSStream* output);

    std::int32_t BeginExport(const UIDList& items) override;
    std::int32_t ExportPage(const UIDRef& item,
                            GraphicsSmartPtr<IVividocExporter::ExportContext>& context) override;
    void PrepareView(ITSUnknown* view) override;
    std::int32_t FinishExport() override;
    // The addresses the movie's hyperlinks lead to, for the page beside it.
    std::vector<TSString> UsedURLs() const;

private:
    bool interactive() const { return settings_.includeButtons || settings_.includeHyperlinks; }
    bool paintFrameWhite(const VantryPortRef& port) const;

    SWFSettings settings_;
    const ISWFExportPreferences* preferences_;
    InterfacePtr<ITSStream> output_;
    VantryAnimationRef movie_;
    bool firstPage_ = true;
    GraphicsSmartPtr<VividocInteractivityManager> manager_;
    PlacedObjects placed_ = std::make_shared<std::vector<VantryObjectRef>>();
};

}  // namespace vividoc
