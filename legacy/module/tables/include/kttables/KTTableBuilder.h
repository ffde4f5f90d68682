#pragma once

#include "kttables/KTObjectReader.h"
#include "kttables/KTRowSequence.h"
#include "kttables/KTStreamReader.h"
#include "marvosa/MVG.h"
#include "tsmodule/EmbeddedTable.h"
#include "tsmodule/ModuleContainers.h"
#include "tsmodule/TableObjectConverter.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class KTTable;
class KTTableRow;
class KTTableMergeCellList;
class TS65Support;

// The conversion of one table object: the support keeps it as its table
// object converter from the making of the table until the next table or the
// support's reset, since rows are read from the stream as they are pulled.
class KTTableBuilder : public TableObjectConverter {
public:
    explicit KTTableBuilder(std::unique_ptr<EmbeddedTableStream> stream);

    // Frees the support's previous converter, makes a builder over `stream`
    // and keeps it in the support, runs the first pass and answers the table
    // with its font, colour and stroke lists.
    static KTTable* MakeTable(TS65Support& support, std::unique_ptr<EmbeddedTableStream> stream);

    // The next row with its cells, or null once none is left.
    KTTableRow* NextRow();
    // The merged cells once every row was read; null when there are none.
    KTTableMergeCellList* TakeMergedCells();

private:
    KTTable* makeTable(TS65Support& support);
    KTTableRow* nextRow();
    Element* makeColours(TS65Support& support);
    Element* makeStrokes();
    Element* makeFonts();
    uint32_t element(uint32_t key) const;
    Element* makeStory(const kttables::KTTextLayout& text) const;

    std::unique_ptr<EmbeddedTableStream> stream_;
    kttables::KTStreamReader reader_;
    kttables::KTObjectReader table_;
    kttables::KTRowSequence rows_;
    // Colours and strokes by the key the stream names them by.
    tsmodule::ModuleMap<uint32_t, uint32_t> elements_;
    tsmodule::ModuleVector<uint32_t> fonts_;
    bool mergedCellsTaken_ = false;
};
