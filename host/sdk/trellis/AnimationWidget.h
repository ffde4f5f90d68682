#pragma once

// The stand-in's animation widget: it keeps what it was asked and records each
// call for tests, but never plays or fetches a movie, so its view shows the
// fallback picture whenever one is set.
#include "lintel/CTSUnknown.h"
#include "trellis/CControlView.h"
#include "trellis/IAnimationWidget.h"

#include <optional>

namespace trellis {

class AnimationWidget final : public CTSUnknown<IAnimationWidget> {
public:
    using CTSUnknown::CTSUnknown;
    void LoadMovie(const TSString& movie, bool16 play) override;
    void SetFallbackPicture(PluginID plugin, std::uint32_t resourceID) override;
    void Play(std::int32_t frame) override;
    void Stop() override;

    struct Picture {
        PluginID plugin;
        std::uint32_t resourceID;
    };
    const std::optional<Picture>& fallback() const { return fallback_; }

private:
    std::optional<Picture> fallback_;
};

// Draws the widget's fallback picture at its top left, nothing without one.
class AnimationView final : public CControlView {
public:
    using CControlView::CControlView;
    void Draw(IGraphicsPort* port) override;
};

}  // namespace trellis
