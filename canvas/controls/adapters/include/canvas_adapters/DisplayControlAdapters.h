/*
 * Declares the adapters that carry the properties of four display controls to and from property
 * lists. Each binds WidgetAdapter to its control type and overrides only the typed write and read
 * hooks, which are protected so that outside callers go through the public adapter interface. The
 * adapter handed to each constructor is that of the base class, which covers the properties these
 * leave out.
 */
#pragma once

#include "canvas_adapters/WidgetAdapter.h"
#include "canvas_controls/UI_LevelMeter.h"
#include "canvas_controls/UI_OutlineBox.h"
#include "canvas_controls/UI_ProgressBar.h"
#include "canvas_controls/UI_StaticImage.h"

namespace zelui::ui {

// "zelui::controls::UI_StaticImage": the name of its picture.
class UI_StaticImageAdapter : public WidgetAdapter<UI_StaticImage> {
public:
    // Construction also registers the adapter under its class name, so a short-lived second
    // instance would displace the first and leave the name unregistered when it goes.
    explicit UI_StaticImageAdapter(UI_NodeAdapterBase* controlViewAdapter);

protected:
    void WriteWidget(UI_StaticImage& image, zelcore::proplist::PropList& list, bool includeItemNames) override;
    // The control arrives as a reference of its own type, so an implementation needs neither a
    // cast nor a null test.
    void ReadWidget(UI_StaticImage& image, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_ProgressBar": amount of total.
class UI_ProgressBarAdapter : public WidgetAdapter<UI_ProgressBar> {
public:
    explicit UI_ProgressBarAdapter(UI_NodeAdapterBase* controlViewAdapter);

protected:
    void WriteWidget(UI_ProgressBar& bar, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_ProgressBar& bar, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_OutlineBox": the frame's corner radius; it holds the group.
class UI_OutlineBoxAdapter : public WidgetAdapter<UI_OutlineBox> {
public:
    explicit UI_OutlineBoxAdapter(UI_NodeAdapterBase* controlViewAdapter);

protected:
    void WriteWidget(UI_OutlineBox& box, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_OutlineBox& box, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_LevelMeter": orientation, clip indicator, level and zones.
class UI_LevelMeterAdapter : public WidgetAdapter<UI_LevelMeter> {
public:
    explicit UI_LevelMeterAdapter(UI_NodeAdapterBase* controlViewAdapter);

protected:
    void WriteWidget(UI_LevelMeter& meter, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_LevelMeter& meter, const zelcore::proplist::PropList& list) override;
};

}  // namespace zelui::ui
