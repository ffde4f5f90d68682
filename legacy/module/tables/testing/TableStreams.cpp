/*
 * Makes table streams for tests: two samples with the same content in opposite byte orders, and
 * damaged copies of a given stream. Keys returned for earlier records are passed to later ones, so
 * the order of the writer calls matters. Damage draws on the caller's generator, so the same seed
 * and calls repeat it.
 */
#include "testing/TableStreams.h"

#include "tsfixture/TableStreamWriter.h"

namespace table_testing {

TableStream::TableStream(const std::string& bytes) : bytes_(new MVMemXferBytes) {
    bytes_->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Back to the first byte, since writing has moved the position to the end.
    bytes_->Seek(0, MVSeekFromStart);
    stream_.reset(MVStreamUtilRef::CreateMemoryStreamRead(bytes_.get()));
}

std::vector<std::string> sampleTables() {
    std::vector<std::string> tables;
    for (bool bigEndian : {false, true}) {
        tsfixture::TableStreamWriter writer(bigEndian);
        const uint32_t format = writer.format({});
        writer.derivedFormat(format, {{8, {8, 9 << 16}}});
        tsfixture::TableColour colour;
        colour.name = "Green";
        const uint32_t key = writer.colour(colour);
        tsfixture::TableColour tint;
        tint.name = "Green 20%";
        tint.tintFlag = 1;
        tint.baseColourKey = key;
        tint.values[8] = 20;
        const uint32_t tintKey = writer.colour(tint);
        const uint32_t stroke = writer.stroke(0x10000, key);
        writer.gridlines(true, stroke, 0, 12);
        writer.gridlines(false, stroke, 0, 12);
        const uint32_t cellFormat = writer.cellFormat(2, tintKey);
        writer.columnExtra(0);
        writer.rowExtra(0);
        writer.column(1 << 16);
        writer.column(2 << 16);
        for (int16_t row = 1; row <= 3; ++row) {
            writer.row(1 << 16);
            // The runs split the text after two characters: "te" uses the base format and "xt" the
            // key after it.
            writer.cell({row, 1, 0, 1, cellFormat, {{u"text", {{0, format}, {2, format + 1}}}}});
            // The second paragraph is empty and has no runs, which covers that case in the layout.
            writer.cell({row, 2, 0, 0, 0, {{u"more", {{0, format}}}, {u"", {}}}});
        }
        writer.tableEnd();
        writer.font({"Font", 2});
        tables.push_back(writer.bytes());
    }
    return tables;
}

std::string damaged(std::string bytes, int way, std::mt19937& random) {
    constexpr size_t kHeader = 84;
    switch (way) {
    case 0:
        // The remainder is below the size, so at least one byte is lost and the cut may fall
        // inside the header. An empty input would divide by zero.
        bytes.resize(random() % bytes.size());
        break;
    case 1:
        // Needs more than 84 bytes. Positions may repeat, so up to eight bytes change.
        for (int n = 0; n < 8; ++n) bytes[kHeader + random() % (bytes.size() - kHeader)] = char(random());
        break;
    default:
        for (size_t at = kHeader; at < bytes.size(); ++at)
            if (random() % 50 == 0) bytes[at] = char(random() % 2 ? 0xFF : random());
    }
    return bytes;
}

}  // namespace table_testing
