#include "HostCatalogue.h"
#include "core/Errors.h"
#include "core/HostLog.h"
#include "core/Registry.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace kivhost {
namespace {

// Enough thunks for every row of the catalogue; registration checks it.
constexpr int kThunkCount = 900;

std::array<std::string, kThunkCount>& rowNames() {
    static auto* names = new std::array<std::string, kThunkCount>;
    return *names;
}

// The caller pops the arguments (cdecl), so one thunk serves a row whatever
// arguments it has; its index names the row in the answer.
template <int N>
KIVErr KIV_CALL notImplemented() {
    return hostError(HostErrorCode::NotImplemented, "not implemented: " + rowNames()[N]);
}

// A row that answers a container or a number would hand an error back as if
// it were one (a live-looking container, or "true"); it answers 0 instead and
// the call is logged.
template <int N>
std::uintptr_t KIV_CALL notImplementedValue() {
    reportLine("not implemented: " + rowNames()[N]);
    return 0;
}

template <int... N>
constexpr std::array<void*, sizeof...(N)> makeThunks(std::integer_sequence<int, N...>) {
    return {reinterpret_cast<void*>(&notImplemented<N>)...};
}

template <int... N>
constexpr std::array<void*, sizeof...(N)> makeValueThunks(std::integer_sequence<int, N...>) {
    return {reinterpret_cast<void*>(&notImplementedValue<N>)...};
}

const std::array<void*, kThunkCount>& thunks() {
    static const auto table = makeThunks(std::make_integer_sequence<int, kThunkCount>());
    return table;
}

const std::array<void*, kThunkCount>& valueThunks() {
    static const auto table = makeValueThunks(std::make_integer_sequence<int, kThunkCount>());
    return table;
}

}  // namespace

void registerCatalogue() {
    int next = 0;
    for (int i = 0; i < kHostCatalogueSize; ++i) {
        const CatalogueInterface& entry = kHostCatalogue[i];
        for (const CatalogueRow& row : std::span(entry.rows, entry.rowCount)) {
            if (next == kThunkCount) {
                protocolViolation("the host catalogue has more rows than not-implemented thunks");
                return;
            }
            rowNames()[next] = std::string(entry.name) + "." + row.shortName;
            void* thunk = (row.answersValue ? valueThunks() : thunks())[next++];
            registerRow(entry.name, row.shortName, row.fullName, thunk);
        }
    }
}

}  // namespace kivhost
