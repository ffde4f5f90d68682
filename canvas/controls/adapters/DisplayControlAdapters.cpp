/*
 * Translates the settings of an image, a progress bar, an outline box and a level meter to and
 * from property lists. Each constructor gives its base a class name, a default size, a factory and
 * the property keys, and the write and read methods then use those same keys on the typed widget.
 * Reading fills local defaults, lets the list override them and only then touches the widget, so a
 * missing key generally resets a setting. The meter also converts its level on writing and drops
 * cached surfaces when its look changes.
 */
#include "canvas_adapters/DisplayControlAdapters.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_core/proplist/PropList.h"

#include <cmath>

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

// Span of the scale in linearLevelOf: fraction 0 lies at -48 dB and fraction 1 at 0 dB.
constexpr float kMeterDecibelRange = 48.0f;

// The meter shows its level as a fraction of its decibel scale but takes a linear
// value; the archive stores the linear value that shows as the current level, so
// a meter read back shows what was written.
float linearLevelOf(float shownFraction) {
    // Without this test a fraction of 0 would give 10^(-48/20), about 0.004, instead of 0. The
    // negated form also catches NaN, for which every comparison is false.
    if (!(shownFraction > 0)) return 0;
    // A fraction of 1 gives 10^0 = 1, and 0.5 gives -24 dB, which is 10^-1.2 or about 0.063.
    return std::pow(10.0f, (shownFraction * kMeterDecibelRange - kMeterDecibelRange) / 20.0f);
}

// Stores a changed look value; the cached images then no longer match.
template <typename T>
bool storeChanged(T& field, T value) {
    // The comparison is exact for floats too. A NaN never equals itself, so it would count as a
    // change on each read.
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

UI_StaticImageAdapter::UI_StaticImageAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_StaticImage", controlViewAdapter, false, kStandardWidgetSize,
                    MakeWidget<UI_StaticImage>, {"imageName"}) {}

void UI_StaticImageAdapter::WriteWidget(UI_StaticImage& image, PropList& list, bool) {
    list.SetValue("imageName", image.GetImageName());
}

void UI_StaticImageAdapter::ReadWidget(UI_StaticImage& image, const PropList& list) {
    std::string name;
    list.GetValue("imageName", name);
    image.SetImageName(std::move(name));
}

UI_ProgressBarAdapter::UI_ProgressBarAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_ProgressBar", controlViewAdapter, false, kStandardWidgetSize,
                    MakeWidget<UI_ProgressBar>, {"amount", "total"}) {}

void UI_ProgressBarAdapter::WriteWidget(UI_ProgressBar& bar, PropList& list, bool) {
    // The casts store both numbers as the unsigned long that ReadWidget asks for.
    list.SetValue("amount", static_cast<unsigned long>(bar.GetAmount()));
    list.SetValue("total", static_cast<unsigned long>(bar.GetTotal()));
}

void UI_ProgressBarAdapter::ReadWidget(UI_ProgressBar& bar, const PropList& list) {
    unsigned long amount = 0, total = 0;
    list.GetValue("amount", amount);
    list.GetValue("total", total);
    // A total of 0 is the bar's own case: it shows nothing filled.
    bar.SetProgress(amount, total);
}

UI_OutlineBoxAdapter::UI_OutlineBoxAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_OutlineBox", controlViewAdapter, true, {200.0f, 200.0f},
                    MakeWidget<UI_OutlineBox>, {"cornerRadius"}) {}

void UI_OutlineBoxAdapter::WriteWidget(UI_OutlineBox& box, PropList& list, bool) {
    list.SetValue("cornerRadius", box.cornerRadius);
}

void UI_OutlineBoxAdapter::ReadWidget(UI_OutlineBox& box, const PropList& list) {
    // A list without the key sets the radius to 0 and does not keep the box's current one.
    float radius = 0;
    list.GetValue("cornerRadius", radius);
    SetFloatAndInvalidate(box, box.cornerRadius, radius);
}

UI_LevelMeterAdapter::UI_LevelMeterAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_LevelMeter", controlViewAdapter, false, {10.0f, 150.0f},
                    MakeWidget<UI_LevelMeter>,
                    {"isVertical", "showClipIndicator", "clipIndicatorSize", "defaultLevel", "cautionThreshold",
                     "warningThreshold"}) {}

void UI_LevelMeterAdapter::WriteWidget(UI_LevelMeter& meter, PropList& list, bool) {
    list.SetValue("isVertical", meter.isVertical);
    list.SetValue("showClipIndicator", meter.showClipIndicator);
    list.SetValue("clipIndicatorSize", static_cast<unsigned long>(meter.clipIndicatorSize));
    list.SetValue("defaultLevel", linearLevelOf(meter.GetLevel()));
    list.SetValue("cautionThreshold", meter.cautionThreshold);
    list.SetValue("warningThreshold", meter.warningThreshold);
}

void UI_LevelMeterAdapter::ReadWidget(UI_LevelMeter& meter, const PropList& list) {
    bool isVertical = true, showClipIndicator = true;
    // A missing size becomes 4, which passes the test below and is stored; only a listed 0 or 1
    // keeps the meter's own.
    unsigned long clipIndicatorSize = 4;
    float level = 0, caution = 0.625f, warning = 0.9375f;
    list.GetValue("isVertical", isVertical);
    list.GetValue("showClipIndicator", showClipIndicator);
    list.GetValue("clipIndicatorSize", clipIndicatorSize);
    list.GetValue("defaultLevel", level);
    list.GetValue("cautionThreshold", caution);
    list.GetValue("warningThreshold", warning);
    bool lookChanged = storeChanged(meter.isVertical, isVertical);
    // The |= form evaluates its right side every time, so each field is stored. With || the first
    // change would skip the stores after it.
    lookChanged |= storeChanged(meter.showClipIndicator, showClipIndicator);
    // An indicator of 0 or 1 unit cannot be seen; such values keep the meter's.
    if (clipIndicatorSize > 1)
        lookChanged |= storeChanged(meter.clipIndicatorSize, unsigned(clipIndicatorSize));
    lookChanged |= storeChanged(meter.cautionThreshold, caution);
    lookChanged |= storeChanged(meter.warningThreshold, warning);
    // One drop after the last field covers any number of changes, and a list that repeats the
    // current look keeps the cached surfaces.
    if (lookChanged) meter.DropCachedSurfaces();
    // The level is not part of the look test: it is set on each read, in the linear form
    // WriteWidget stored, and does not by itself drop the surfaces here.
    meter.SetLevel(level);
}

}  // namespace zelui::ui
