#pragma once

#include "canvas_values/NameT.h"

namespace tolvo {
inline namespace version_1 {

// The toolkit's size code for a size keyword ("size_mini" -2, "size_small" -1,
// "size_normal" and "size_large" 0); std::logic_error for any other name.
int lookup_size_name(name_t keyword);

}  // namespace version_1
}  // namespace tolvo
