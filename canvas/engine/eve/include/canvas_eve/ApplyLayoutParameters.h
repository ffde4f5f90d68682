#pragma once

#include "canvas_eve/LayoutRecords.h"
#include "canvas_values/Forward.h"

namespace tolvo {
inline namespace version_1 {

// Sets a view's attributes from the parameters of its eve view statement.
// bad_cast for a value of the wrong type; keys applied before it stay applied.
void apply_layout_parameters(layout_attributes_t& layout, const dictionary_t& parameters);

}  // namespace version_1
}  // namespace tolvo
