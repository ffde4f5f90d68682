#pragma once

// The 7J kitchen sink's description (legacy/module/e2e/kitchen_sink_7J.tsfx),
// built into programs that write it without the source tree, such as the
// demo.
const char* kitchenSinkDescription();
