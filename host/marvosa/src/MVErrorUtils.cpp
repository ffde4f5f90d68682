/*
 * Logs every error code pair in call order, repeats included, in one list shared by the whole
 * process until clearErrorLog empties it.
 */
#include "marvosa/MVErrorUtils.h"

#include "ImportState.h"
#include "marvosa/inspect/MVHost.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int32_t, int32_t>>& errorLog() {
    static std::vector<std::pair<int32_t, int32_t>> calls;
    return calls;
}

}  // namespace

void MVErrorUtils::MVSetGlobalErrorCode(int32_t code, int32_t second) {
    errorLog().emplace_back(code, second);
}

void marvosa::clearErrorLog() { errorLog().clear(); }

uint32_t mvhost::ErrorCallCount() { return static_cast<uint32_t>(errorLog().size()); }

// Past the end both outputs stay untouched. Either pointer may be null when the caller wants only
// the other number.
bool mvhost::ErrorCallAt(uint32_t index, int32_t* code, int32_t* second) {
    if (index >= errorLog().size()) return false;
    if (code) *code = errorLog()[index].first;
    if (second) *second = errorLog()[index].second;
    return true;
}
