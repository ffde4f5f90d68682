#include "RadixaTextDump.h"

#include "RadixaData.h"

#include <cstdio>

namespace vintrel_private {
namespace {

const char* const kSourceNames[] = {"kRSUnicode", "kRSKangXi", "kRSKanWa", "kRSKorean", "kRSJapanese"};

void append(std::string& out, const char* format, auto... values) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, values...);
    if (length > 0) out.append(buffer, static_cast<std::size_t>(length));
}

void dumpRadicalStrokes(std::string& out, const RadicalStrokeRecord& record, std::uint32_t codePoint) {
    std::size_t pairIndex = 0;
    for (int source = 0; source < RadicalStrokeRecord::kSourceCount; ++source) {
        if (!(record.flags & RadicalStrokeRecord::sourceBit(source))) continue;
        // A record read from a damaged file may name more sources than it has pairs.
        if (pairIndex >= record.pairs.size()) break;
        const auto pair = record.pairs[pairIndex++];
        append(out, "U+%x\t%s\t%d.%d", codePoint, kSourceNames[source], RadicalStrokeRecord::radicalOf(pair),
               RadicalStrokeRecord::strokesOf(pair));
        if (source == 0 && (record.flags & RadicalStrokeRecord::kSecondUnicodeBit)) {
            const auto second = record.pairs.back();
            append(out, " %d.%d", RadicalStrokeRecord::radicalOf(second),
                   RadicalStrokeRecord::strokesOf(second));
        }
        out += '\n';
    }
    if (!record.entries.empty()) {
        append(out, "U+%x\tkRSTolvo_Japan1_6\t", codePoint);
        for (std::size_t i = 0; i < record.entries.size(); ++i) {
            const auto& entry = record.entries[i];
            append(out, "%c+%u+%u.%u.%u ", i == 0 ? 'C' : 'V', unsigned{entry.cid}, unsigned{entry.radical},
                   unsigned{entry.radicalStrokes}, unsigned{entry.residualStrokes});
        }
        out += '\n';
    }
    if (record.totalStrokeCount != 0)
        append(out, "U+%x\tkTotalStrokes\t%u\n", codePoint, unsigned{record.totalStrokeCount});
}

void dumpBlock(std::string& out, const CodePointBlock& block) {
    for (std::size_t i = 0; i < block.radicalStrokes.size(); ++i) {
        dumpRadicalStrokes(out, block.radicalStrokes[i],
                           static_cast<std::uint32_t>(codePointOf(block.first, i)));
    }
    // One line per reading record, empty where the code point has none, so that
    // line i of the block's readings belongs to its code point first + i.
    for (const auto& record : block.readings) {
        for (const auto& list : record.lists) {
            for (const auto& reading : list) out += reading + ' ';
        }
        out += '\n';
    }
    // Volume, place and virtual flag are written as decimal digits so that the
    // position reads like the number it is.
    for (std::size_t i = 0; i < block.positions.size(); ++i) {
        const auto& position = block.positions[i];
        append(out, "U+%x\tkRHanYu\t%u%u.%u%u\n", static_cast<std::uint32_t>(codePointOf(block.first, i)),
               unsigned{position.volume}, unsigned{position.page}, unsigned{position.position},
               unsigned{position.virtualFlag});
    }
}

}  // namespace

std::string RadixaTextDump::text() const {
    std::string out;
    for (const auto& block : data_.blocks) dumpBlock(out, block);
    return out;
}

}  // namespace vintrel_private
