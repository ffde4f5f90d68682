#pragma once

#include "canvas_binding/ExceptionT.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/NameT.h"

#include <memory>

namespace tolvo::tamsel_canvas {
namespace version_0 {

// A property model made from adam text. It belongs to the session it was made
// in: once that session is gone its record is too, and every member throws
// PreconditionFailed.
class data_model_t {
public:
    // What a monitor calls with each value its cell shows.
    using monitor_proc_t = void (*)(data_model_t& model, name_t cell, const any_regular_t& value, void* data);

    // Parses text[0, length) as an adam sheet and updates it once. Code 101 when
    // the text does not parse, 1 when the sheet cannot be made otherwise, 3 without
    // a session or for a null text with a length.
    data_model_t(const char* text, unsigned long length, const dictionary_t& options);
    ~data_model_t();
    data_model_t(const data_model_t&) = delete;
    data_model_t& operator=(const data_model_t&) = delete;

    // Takes effect at the next update.
    void set_cell_value(name_t cell, const any_regular_t& value);
    void touch_cell(name_t cell);
    void update();

    // Calls `routine` with the cell's value at once and then on each change;
    // answers the monitor's id, counted from 1 and never given again.
    unsigned long monitor_cell_value(name_t cell, monitor_proc_t routine, void* data);
    void remove_monitor(unsigned long id);

    struct implementation_t;
    // Null once the session that made the model has ended.
    implementation_t* implementation() const { return object_m; }

private:
    friend struct implementation_t;
    implementation_t* object_m = nullptr;
};

}  // namespace version_0

using version_0::data_model_t;

}  // namespace tolvo::tamsel_canvas
