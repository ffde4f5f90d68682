/*
 * Maps the version word of a document to a function that opens it. Each row fixes the block
 * generator, the converter, the edition and the byte-order procedure as template arguments, so one
 * create template serves them all; it builds the generator and passes it to openReader, which
 * returns null when the open fails.
 */
#include "ReaderFactory.h"

#include "CBrkfsBasedTSReader.h"
#include "CTSConvertingReader.h"
#include "NullConverter.h"
#include "ReaderCreator.h"
#include "TS6AppIDGen.h"
#include "TS7AppIDGen.h"
#include "convert/LayoutConverters.h"
#include "convert/SwapDispatchers.h"

#include <tscompound/ObjectPool.h>

namespace {

constexpr uint32_t kEnglish = 0;
constexpr uint32_t kJapanese = 1;

// A document in the other byte order is swapped by the storage library through
// the block's byte-order procedure, the dispatcher of its layout; a native
// document never needs one.
template <typename Generator, typename Converter, uint32_t kEdition, FSByteOrderProc kSwap>
ITSReader* create(const std::string& path) {
    auto generator = std::make_shared<Generator>(kEdition, &CopyObjectPool, kSwap, nullptr);
    return openReader<CTSConvertingReader<CBrkfsBasedTSReader, Converter>>(path, std::move(generator));
}

}  // namespace

const std::map<uint16_t, ReaderCreator>& ts_reader_factory() {
    // Rows come in pairs: the second key is the first with its bytes exchanged, as 0x0632 and
    // 0x3206, and differs only in naming a swap dispatcher.
    static const std::map<uint16_t, ReaderCreator> factory = {
        {0x0600, &create<TS6AppIDGen, TS6ETo7JConverter, kEnglish, nullptr>},
        {0x0006, &create<TS6AppIDGen, TS6ETo7JConverter, kEnglish, &SwapDispatcher6E>},
        {0x8600, &create<TS6AppIDGen, TS6JTo7JConverter, kJapanese, nullptr>},
        {0x0086, &create<TS6AppIDGen, TS6JTo7JConverter, kJapanese, &SwapDispatcher6J>},
        {0x0632, &create<TS7AppIDGen, TS7ETo7JConverter, kEnglish, nullptr>},
        {0x3206, &create<TS7AppIDGen, TS7ETo7JConverter, kEnglish, &SwapDispatcher7E>},
        {0x8632, &create<TS7AppIDGen, NullConverter, kJapanese, nullptr>},
        {0x3286, &create<TS7AppIDGen, NullConverter, kJapanese, &SwapDispatcher7J>},
    };
    return factory;
}

// Asks the same map, so a word accepted here has a creator.
bool isLegacyVersionWord(uint16_t versionWord) { return ts_reader_factory().contains(versionWord); }
