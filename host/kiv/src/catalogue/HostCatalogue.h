#pragma once

#include "kiv/kiv_proc_list.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kivhost {

// One row of an interface whose rows come from its SDK list.
struct ListedCatalogueRow {
    const char* shortName;
    const char* fullName;
    bool answersValue;
};

// One host interface: its rows from its SDK list, or in the host's notation
// (see HostCatalogue.cpp) while its list is not written.
struct CatalogueInterface {
    const char* name;
    const char* stem;        // null when every row gives its full name
    const char* markedStem;  // the stem of rows marked "*", or null
    const char* rows;
    const ListedCatalogueRow* listedRows = nullptr;
    std::size_t listedRowCount = 0;
};

template <typename List>
struct ListedCatalogue {
    template <std::size_t... I>
    static constexpr std::array<ListedCatalogueRow, sizeof...(I)> rowsOf(std::index_sequence<I...>) {
        using Types = typename List::Procedures::Tuple;
        return {{{List::kRows[I].shortName, List::kRows[I].fullName,
                  !kiv::kAnswersError<std::tuple_element_t<I, Types>>}...}};
    }
    static constexpr auto kRows = rowsOf(std::make_index_sequence<static_cast<std::size_t>(List::kRowCount)>());
};

// A catalogue entry whose rows, names and kinds of answer are its SDK list's.
template <typename List>
constexpr CatalogueInterface listedInterface(const char* name) {
    return {name, nullptr, nullptr, "", ListedCatalogue<List>::kRows.data(), ListedCatalogue<List>::kRows.size()};
}

extern const CatalogueInterface kHostCatalogue[];
extern const int kHostCatalogueSize;

struct CatalogueRow {
    std::string shortName;
    std::string fullName;
    // The row answers a container, a number or nothing, not an error: left
    // unimplemented it must answer 0, which no caller mistakes for a result.
    bool answersValue = false;
};

// The rows of one interface with their full names, in table order.
std::vector<CatalogueRow> catalogueRows(const CatalogueInterface& entry);

// Registers every catalogue row as "not implemented"; services then register
// what they implement over it.
void registerCatalogue();

}  // namespace kivhost
