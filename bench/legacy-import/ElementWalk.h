#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class MVReader;

// What one walk met.
struct WalkResult {
    bool complete = false;  // the reader read the document and ended the walk with null
    std::string failure;    // why not, when not
    uint64_t elements = 0;
    uint64_t pages = 0;  // regular pages
    uint64_t pictures = 0;
    uint64_t values = 0;              // getters that answered a value
    std::vector<int32_t> errorCodes;  // what the reader reported to the framework while walking
    // Where the time went: the reader's Read (opening the document), its GetNextElement calls,
    // the getters, and its EndRead with the deleting of the elements.
    double readSeconds = 0, pullSeconds = 0, getterSeconds = 0, endSeconds = 0;
};

// One import the way the framework walks it, and nothing more: the reader reads the
// document, hands out every element, and each getter of every element in each handed-out
// subtree is asked once, its value deleted unseen. The elements are deleted after the
// reader's EndRead.
WalkResult walkImport(MVReader* (*getReader)(), const std::filesystem::path& document);
