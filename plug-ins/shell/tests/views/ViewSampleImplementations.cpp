// The view sample's implementations: each reads its part of a view's block.
#include "ViewSampleContract.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ITSStream.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"
#include "trellis/ITip.h"

#include <algorithm>

namespace {

class SampleLabel final : public CTSUnknown<view_sample::ILabel> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t WidgetID() const override { return widget_; }
    TSString Text() const override { return text_; }
    void ReadWrite(ITSStream* stream, ImplementationID) {
        stream->XferInt32(widget_);
        stream->XferString(text_);
    }

private:
    std::int32_t widget_ = 0;
    TSString text_;
};

class SampleExtent final : public CTSUnknown<view_sample::IExtent> {
public:
    using CTSUnknown::CTSUnknown;
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void ReadWrite(ITSStream* stream, ImplementationID) {
        stream->XferReal64(width_);
        stream->XferReal64(height_);
    }

private:
    double width_ = 0, height_ = 0;
};

class SampleNoData final : public CTSUnknown<ITSUnknown> {
public:
    using CTSUnknown::CTSUnknown;
};

// The sample's panel keeps its size between 100 x 80 and 300 x 200.
class SamplePanel final : public WErasablePanelView {
public:
    using WErasablePanelView::WErasablePanelView;
    TSPoint ConstrainDimensions(const TSPoint& proposed) const override {
        return {std::clamp(proposed.x, 100.0, 300.0), std::clamp(proposed.y, 80.0, 200.0)};
    }
};

// A tip that tells where the mouse is, and none on the left edge.
class SampleTip final : public CTSUnknown<ITip> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetTipText(const TSPoint& mouse) override {
        if (mouse.x <= 0) return TSString();
        TSString text(L"Sample tip at ");
        text.AppendNumber(static_cast<std::int32_t>(mouse.x));
        return text;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(SampleTip, 0xFE0306, false);
REGISTER_IMPLEMENTATION(SamplePanel, 0xFE0305, true);
REGISTER_IMPLEMENTATION(SampleLabel, 0xFE0302, true);
REGISTER_IMPLEMENTATION(SampleExtent, 0xFE0303, true);
REGISTER_IMPLEMENTATION(SampleNoData, 0xFE0304, false);
