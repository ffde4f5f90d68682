#pragma once

#include <string>

// The description of a 7J publication of `pages` facing regular pages, each with 20
// drawing objects (a text block holding the page's story, boxes and a
// picture) and a story of 2000 characters in runs of 100.
std::string publicationText(int pages);
