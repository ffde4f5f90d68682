#pragma once

#include <string>

// The most regular pages a publication holds. The reader module's recovery
// pass keeps no more of a page table, as the legacy application made none
// longer, and cuts the rest without a word: a publication of more pages would
// import fewer than it was written with.
inline constexpr int kMostPages = 999;

// The description of a 7J publication of `pages` facing regular pages, each with 20
// drawing objects (a text block holding the page's story, boxes and a
// picture with its preview) and a story of 2000 characters in runs of 100. The
// document is sound, so the recovery pass repairs and cuts nothing of it and the
// walk measured is the document's own. Throws std::invalid_argument for a count
// of pages outside 1 to kMostPages.
std::string publicationText(int pages);
