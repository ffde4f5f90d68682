#pragma once

#include "kttables/KTObjectReader.h"
#include "kttables/KTStreamReader.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"

#include <memory>
#include <string>

namespace table_testing {

// A table-editor stream held in memory, as the pool's "CONTENTS" is served.
class TableStream {
public:
    explicit TableStream(const std::string& bytes);
    MVStream* stream() { return stream_.get(); }

private:
    std::unique_ptr<MVMemXferBytes> bytes_;
    std::unique_ptr<MVStream> stream_;
};

// A stream with its reader and the first pass already run over it.
struct ReadTable {
    explicit ReadTable(const std::string& bytes) : stream(bytes), reader(stream.stream()) {
        secondPassReady = definitions.readDefinitions(reader);
    }
    TableStream stream;
    kttables::KTStreamReader reader;
    kttables::KTObjectReader definitions;
    bool secondPassReady = false;
};

}  // namespace table_testing
