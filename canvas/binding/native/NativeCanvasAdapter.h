#pragma once

#include "ZELCanvas.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding/eve/FactoryToken.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_keyboard/MessageHandlerT.h"
#include "canvas_nodes/CountedRef.h"

#include <memory>
#include <optional>
#include <string>

namespace zeladameve {

// The eve root of a canvas layout: the canvas shows itself where it was put,
// and remembers the size it last laid the layout out at.
class TamselZELEveRoot : public PassiveZELEveRoot {
public:
    TamselZELEveRoot(UI_EveViewHolder* holder, ZELCanvas* canvas);

    ZELCanvas* canvas;
    float laid_out_width = 0;
    float laid_out_height = 0;
};

// The adapter of a canvas layout's root view: owns the canvas window's node
// and the layout's root.
class ZELCanvasEveAdapter : public UI_EveNodeAdapterBase {
public:
    ZELCanvasEveAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters);
    ~ZELCanvasEveAdapter() override;

    // The canvas takes the size its window is given, whatever it holds.
    void measure(tolvo::extents_t&) {}
    void place(const tolvo::place_data_t& place);

    zelui::ui::CountedRef<ZELCanvas> canvas;
    std::unique_ptr<TamselZELEveRoot> root;
    // The canvas window's own subclass; it goes first, so that a window still
    // alive passes its last messages straight to the toolkit.
    std::unique_ptr<tolvo::message_handler_t> subclass;
};

// What a canvas build reports of the layout's root view.
struct CanvasRootReport {
    tolvo::name_t* kind;
    tolvo::dictionary_t* parameters;
};

// The client widget factory of a canvas build: the root view of the holder of
// that name becomes the canvas, every other view is left to the standard kinds.
std::optional<WidgetNode> make_canvas_adapter(const std::wstring& holder_name, const CanvasRootReport& report,
                                              tolvo::name_t kind, const tolvo::dictionary_t& parameters,
                                              const WidgetNode& parent, const FactoryToken& token);

// The window property of the canvas window's own subclass.
extern const char kCanvasHandlerProperty[];

}  // namespace zeladameve
