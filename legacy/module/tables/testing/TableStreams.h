#pragma once

#include "kttables/KTObjectReader.h"
#include "kttables/KTStreamReader.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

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

// Two tables of every kind of record, one in each byte order.
std::vector<std::string> sampleTables();
// A table damaged one of three ways: cut short (0), a few bytes after the
// header overwritten (1), or about one byte in fifty replaced (2).
std::string damaged(std::string bytes, int way, std::mt19937& random);

}  // namespace table_testing
