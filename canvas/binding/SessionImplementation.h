#pragma once

#include "canvas_binding/DataModelT.h"
#include "canvas_binding/SessionT.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace tolvo::tamsel_canvas::version_0 {

struct session_t::implementation_t {
    std::unique_ptr<data_model_t> canvas_data;
    std::vector<HWND> windows;
    // Every live model record of the process, in the order they were made.
    std::vector<data_model_t::implementation_t*> records;
};

}  // namespace tolvo::tamsel_canvas::version_0
