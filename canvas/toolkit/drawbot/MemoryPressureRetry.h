#pragma once

#include "canvas_core/DeferredErrorReporter.h"
#include "canvas_core/ErrorManager.h"

#include <algorithm>
#include <cstddef>

namespace zelui::drawbot {

// Runs `make` up to three times. The first two attempts run under a deferred
// reporter; when one fails, the error manager is asked to free the bytes plus a
// margin that grows by a tenth of them (to at most 2 MiB) and refusing ends the
// retries. The third attempt runs bare and lets its failure pass.
template <typename Make>
auto retryUnderMemoryPressure(std::size_t byteCount, Make make) {
    constexpr std::size_t kMaxMargin = 0x200000;
    std::size_t margin = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto& manager = zelcore::config::get_error_manager();
        struct ReporterHold {
            zelcore::config::DeferredErrorReporter* reporter;
            ~ReporterHold() { reporter->Release(); }
        } hold{manager.CreateDeferredReporter(false)};
        try {
            return make();
        } catch (...) {
            if (!zelcore::config::get_error_manager().TryFreeMemory(byteCount + margin)) throw;
            margin = std::min(margin + (byteCount + 5) / 10, kMaxMargin);
        }
    }
    return make();
}

}  // namespace zelui::drawbot
