#pragma once

#include "tsreader/ITSReader.h"

#include <cstdint>
#include <map>
#include <string>

using ReaderCreator = ITSReader* (*)(const std::string& path);

// The version words of legacy documents, each with the creator of the reader
// for its layout: eight rows, the four layouts in either byte order. Built on
// first use and kept while the library is loaded.
const std::map<uint16_t, ReaderCreator>& ts_reader_factory();

bool isLegacyVersionWord(uint16_t versionWord);
