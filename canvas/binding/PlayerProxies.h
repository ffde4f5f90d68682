#pragma once

#include "canvas_sheet/SheetT.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/NameT.h"
#include "canvas_values/PolyController.h"
#include "canvas_values/PolyView.h"

#include <windows.h>

namespace tolvo::tamsel_canvas {

// One view the movie registered: each value its cell shows is sent to the movie.
struct ViewProxy {
    // Index 0 fails with PreconditionFailed: the movie counts its views from 1.
    ViewProxy(HWND window, unsigned index, name_t cell);
    ViewProxy(const ViewProxy&) = delete;
    ViewProxy& operator=(const ViewProxy&) = delete;

    void display(const any_regular_t& value);
    void detach(sheet_t& sheet);

    HWND window;
    unsigned index;
    name_t cell;
    poly<view> view_m;
};

// One controller the movie registered: the movie sets its cell through it and
// is told when the cell is enabled or disabled.
struct ControllerProxy {
    ControllerProxy(HWND window, unsigned index, name_t cell);
    ControllerProxy(const ControllerProxy&) = delete;
    ControllerProxy& operator=(const ControllerProxy&) = delete;

    // Its view only keeps the value, for the actions the movie triggers.
    void display(const any_regular_t& shown) { value = shown; }
    void enable(bool enabled);
    void monitor(const setter_type& new_setter) { setter = new_setter; }
    void detach(sheet_t& sheet);

    HWND window;
    setter_type setter;
    unsigned index;
    name_t cell;
    any_regular_t value;
    dictionary_t contributing;
    poly<controller> controller_m;
    poly<view> view_m;
    sheet_t::connection_t contributing_connection;
};

}  // namespace tolvo::tamsel_canvas
