#pragma once

#include "kiv/kiv_proc_list.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

namespace kivhost {

// One row of a host interface.
struct CatalogueRow {
    const char* shortName;
    const char* fullName;
    // The row answers a container, a number or nothing, not an error: left
    // unimplemented it must answer 0, which no caller mistakes for a result.
    bool answersValue;
};

// One host interface, its rows from its SDK list.
struct CatalogueInterface {
    const char* name;
    const CatalogueRow* rows;
    std::size_t rowCount;
};

template <typename List>
struct ListedCatalogue {
    template <std::size_t... I>
    static constexpr std::array<CatalogueRow, sizeof...(I)> rowsOf(std::index_sequence<I...>) {
        using Types = typename List::Procedures::Tuple;
        return {{{List::kRows[I].shortName, List::kRows[I].fullName,
                  !kiv::kAnswersError<std::tuple_element_t<I, Types>>}...}};
    }
    static constexpr auto kRows = rowsOf(std::make_index_sequence<static_cast<std::size_t>(List::kRowCount)>());
};

// A catalogue entry whose rows, names and kinds of answer are its SDK list's.
template <typename List>
constexpr CatalogueInterface listedInterface(const char* name) {
    return {name, ListedCatalogue<List>::kRows.data(), ListedCatalogue<List>::kRows.size()};
}

extern const CatalogueInterface kHostCatalogue[];
extern const int kHostCatalogueSize;

// Registers every catalogue row as "not implemented"; services then register
// what they implement over it.
void registerCatalogue();

}  // namespace kivhost
