#include "ReaderFactory.h"
#include "tsreader/TSFileReader.h"

extern "C" ITSReader* GetTSFileReader(const char* path) {
    if (!path) return nullptr;
    const std::string document(path);
    const auto& factory = ts_reader_factory();
    const auto row = factory.find(TSUtils::GetTSFileVersion(document));
    if (row == factory.end()) return nullptr;
    return row->second(document);
}
