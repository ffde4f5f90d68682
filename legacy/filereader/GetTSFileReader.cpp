#include "ReaderFactory.h"
#include "tsreader/TSFileReader.h"

#include <tscompound/GuardedEntry.h>

extern "C" ITSReader* GetTSFileReader(const char* path) {
    if (!path) return nullptr;
    // A document the reader cannot even check (memory the process cannot
    // give) is one it does not read.
    return tscompound::guardedEntry(static_cast<ITSReader*>(nullptr), [&]() -> ITSReader* {
        const std::string document(path);
        const auto& factory = ts_reader_factory();
        const auto row = factory.find(TSUtils::GetTSFileVersion(document));
        if (row == factory.end()) return nullptr;
        return row->second(document);
    });
}
