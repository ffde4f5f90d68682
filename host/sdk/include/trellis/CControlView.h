#pragma once

// The host's widget views, which plug-ins' views derive from: `CControlView`
// keeps the state IControlView reports and reads it from a view's block;
// `PanelView` is the view of a panel, `WErasablePanelView` one whose
// background is erased before its widgets draw.
//
// Block of interface 0x601 in a view: i32 widget ID, real left, top, right,
// bottom, bool visible, bool enabled.
#include "lintel/CTSUnknown.h"
#include "trellis/IControlView.h"
#include "trellis/TrellisAPI.h"

class ITSStream;

class TRELLIS_API CControlView : public CTSUnknown<IControlView> {
public:
    explicit CControlView(ITSUnknown* boss);
    ~CControlView() override;

    void Init(WidgetID widget, const TSRect& frame, std::uint32_t resourceID) override;
    WidgetID GetWidgetID() const override { return widget_; }
    std::uint32_t GetResourceID() const override { return resource_; }
    TSRect GetFrame() const override { return frame_; }
    void SetFrame(const TSRect& frame) override;
    TSPoint ConstrainDimensions(const TSPoint& proposed) const override { return proposed; }
    void Show() override;
    void Hide() override;
    bool16 IsVisible() const override { return visible_; }
    void Enable(bool16 redraw) override;
    void Disable() override;
    bool16 IsEnabled() const override { return enabled_; }
    void Invalidate() override { ++invalidations_; }
    std::int32_t InvalidationCount() const override { return invalidations_; }
    // The host's plain widgets and panels draw nothing over the panel face.
    void Draw(IGraphicsPort*) override {}

    void ReadWrite(ITSStream* stream, ImplementationID id);

private:
    WidgetID widget_ = kInvalidWidgetID;
    std::uint32_t resource_ = 0;
    TSRect frame_;
    bool16 visible_ = kTrue;
    bool16 enabled_ = kTrue;
    std::int32_t invalidations_ = 0;
};

class TRELLIS_API PanelView : public CControlView {
public:
    using CControlView::CControlView;
};

class TRELLIS_API WErasablePanelView : public PanelView {
public:
    using PanelView::PanelView;
};
