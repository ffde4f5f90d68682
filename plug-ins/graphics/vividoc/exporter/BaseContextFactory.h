// What every single-file context factory shares: the asset manager and the
// options of the run, and the frame that all pages are fitted into (its size,
// the pages' scale and where each page sits in it).
#pragma once

#include "lintel/TSGeometry.h"
#include "vividoc_exporter/ExportContextFactory.h"
#include "vividoc_yrf/AssetManager.h"

#include <cstdint>

namespace vividoc {

class BaseContextFactory : public IVividocExporter::ExportContextFactory {
public:
    void GetFrameSize(std::uint32_t& width, std::uint32_t& height) override;
    void GetOptions(VividocExportOptions& options) override { options = options_; }
    AssetManager* GetAssetManager() override { return assets_.get(); }

protected:
    BaseContextFactory(GraphicsSmartPtr<AssetManager> assets, const VividocExportOptions& options);

    // Where one page goes in the frame: its bounds, its scaled size (never
    // beyond the frame) and its horizontal offset.
    struct PagePlacement {
        TSRect bounds;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        double offset = 0;
    };

    // The frame that fits the largest of the items by the fit settings, the
    // scale that brings the largest into it, and the union of all items.
    void MeasureFrame(const UIDList& items);
    // A page narrower than the frame keeps its place within the union of all
    // pages, but is never pushed past the frame's right edge.
    PagePlacement PlacePage(const UIDRef& item) const;

    GraphicsSmartPtr<AssetManager> assets_;
    VividocExportOptions options_;
    double scale_ = 1.0;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    TSRect union_;
};

}  // namespace vividoc
