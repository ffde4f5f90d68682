#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_Divider.h"
#include "canvas_controls/UI_OutlineBox.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_controls/UI_StaticImage.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_controls/UI_TextCrawl.h"
#include "canvas_nodes/CountedRef.h"

#include <string>

namespace zeladameve {

struct WidgetNode;

// An outlined group of views under a header text set into its top line.
class UI_EveGroupBoxAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveGroupBoxAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);

    zelui::ui::CountedRef<zelui::ui::UI_OutlineBox> control;
    std::u16string header_type;
    int left_frame = 0, right_frame = 0, top_frame = 0, bottom_frame = 0;
    float inset_left = 0, inset_top = 0, inset_right = 0, inset_bottom = 0;
    // Made by the first measure; later measures set its text and place.
    zelui::ui::CountedRef<zelui::ui::UI_StaticText> header;
};

// A separator line, across or down.
class UI_EveDividerAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveDividerAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);

    bool vertical = false;
    zelui::ui::CountedRef<zelui::ui::UI_Divider> control;
};

// A picture of the view's image set, drawn at half strength while shown disabled.
class UI_EveStaticImageAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveStaticImageAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                             const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);

    zelui::ui::CountedRef<zelui::ui::UI_StaticImage> control;
    bool display_disabled = false;

private:
    zelui::ui::PictureSupplyHandler picture_handler;
};

// A text that scrolls up like closing credits.
class UI_EveTextCrawlAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveTextCrawlAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                           const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);

    zelui::ui::CountedRef<zelui::ui::UI_TextCrawl> control;
};

}  // namespace zeladameve
