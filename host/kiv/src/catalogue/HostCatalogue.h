#pragma once

#include <iterator>
#include <string>
#include <vector>

namespace kivhost {

// One host interface in the host's notation (see HostCatalogue.cpp).
struct CatalogueInterface {
    const char* name;
    const char* stem;        // null when every row gives its full name
    const char* markedStem;  // the stem of rows marked "*", or null
    const char* rows;
};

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
