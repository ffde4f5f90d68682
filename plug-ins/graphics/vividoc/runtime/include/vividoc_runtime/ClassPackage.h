#pragma once

namespace vividoc_runtime {

// The package of every class of an exported movie: the runtime's, the frame
// classes and the hyperlink-button classes. The runtime's sources declare it,
// and its build reads it from here.
inline constexpr char kClassPackage[] = "com.brivane.vividoc";

}  // namespace vividoc_runtime
