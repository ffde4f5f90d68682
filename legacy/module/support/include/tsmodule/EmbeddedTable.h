#pragma once

#include "tsmodule/TableObjectConverter.h"

#include <cstdint>
#include <memory>

class MVMemXferBytes;
class MVStream;

// The stream of an embedded table object a placed graphic links to, with the
// bytes a stream read from the object pool runs over. The support keeps it as
// its table object until the converter made for the table takes it over.
class EmbeddedTableStream : public TableObjectConverter {
public:
    EmbeddedTableStream(MVStream* stream, MVMemXferBytes* bytes) : stream_(stream), bytes_(bytes) {}
    EmbeddedTableStream(const EmbeddedTableStream&) = delete;
    EmbeddedTableStream& operator=(const EmbeddedTableStream&) = delete;
    ~EmbeddedTableStream() override;
    MVStream* Stream() const { return stream_; }

private:
    MVStream* stream_;
    MVMemXferBytes* bytes_;
};

// The placed graphic's table stream, positioned at its start, when the link
// names an embedded table: a linked file (at its path, else of the same name
// beside the document) or the object's "CONTENTS" stream in the pool, whose
// first eight bytes are EF EF EF EF CE CE CE CE. Null for anything else.
std::unique_ptr<EmbeddedTableStream> OpenEmbeddedTable(const uint8_t* linkRecord);
