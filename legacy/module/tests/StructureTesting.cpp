/*
 * Puts a small document of tables in memory, opens a support on it, and turns what the states
 * under test yield into elements and strings a test can compare. A Document builds its reader at
 * construction, but states can work only after open() or openAt(), which passes the reader to the
 * next file opened and sets the publication record. From then on walkState collects the elements
 * of a state tree and answer turns a getter's value into text. The flag opened_ decides whether
 * the destructor still has to close the reader.
 */
#include "StructureTesting.h"

#include "marvosa/MVFileRef.h"
#include "marvosa/host/ValueText.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65State.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

namespace structure_testing {

Records recordsOf(uint32_t size, const std::vector<std::function<void(uint8_t*)>>& fills) {
    Records records;
    for (const auto& fill : fills) {
        records.emplace_back(size, 0);
        fill(records.back().data());
    }
    return records;
}

namespace {

// The position in the vector is the TID, so the publication table must go in first and the given
// tables follow from 1 on.
recovery_testing::MemoryTSReader* readerOf(std::vector<uint8_t> publication, std::vector<Records> tables) {
    publication.resize(TS65Support::kPublicationRecordSize, 0);
    std::vector<recovery_testing::MemoryTSReader::Table> all(1);
    all[0].tableClass = 24;
    all[0].recordSize = TS65Support::kPublicationRecordSize;
    all[0].records = {publication};
    for (Records& records : tables) {
        recovery_testing::MemoryTSReader::Table table;
        table.tableClass = 1;
        // Every record of a table shares one size, taken from the first; an empty table has none
        // to ask, so it gets 4.
        table.recordSize = records.empty() ? 4 : static_cast<uint32_t>(records[0].size());
        table.records = std::move(records);
        all.push_back(std::move(table));
    }
    return new recovery_testing::MemoryTSReader(std::move(all));
}

}  // namespace

// reader_ is declared before publication_, so readerOf gets its copy of the bytes before they are
// moved away.
Document::Document(std::vector<uint8_t> publication, std::vector<Records> tables)
    : reader_(readerOf(publication, std::move(tables))), publication_(std::move(publication)) {
    // readerOf padded only its own copy; this one needs the same full size before openAt hands out
    // its pointer.
    publication_.resize(TS65Support::kPublicationRecordSize, 0);
}

Document::~Document() {
    // A document that was never opened still has its reader here, so it is closed here; after
    // openAt the opened file has it.
    if (!opened_) reader_->Close();
}

TS65Support& Document::open() { return openAt("memory.tsd"); }

TS65Support& Document::openAt(const std::string& path) {
    // Set before the reader is passed on, so that the destructor leaves it alone even if opening
    // fails.
    opened_ = true;
    support_testing::openNext(reader_);
    EXPECT_EQ(scope_.file().Open(MVSysFileRef(path.c_str())), 0);
    scope_.support().SetPublicationRecord(publication_.data());
    return scope_.support();
}

std::string answer(Value* value) {
    if (value == nullptr) return "none";
    const mvhost::ValueText text = mvhost::valueText(*value, {});
    delete value;
    std::string line;
    for (const auto& piece : text.head)
        line += piece.ref ? std::to_string(static_cast<int32_t>(piece.ref->id)) : piece.text;
    return line;
}

// Depth first, parent before children: a state's own element is appended before its child states
// are walked. Each child is deleted on both the normal and the raising path.
void walkState(TS65State& state, std::vector<ElementPtr>& elements) {
    try {
        elements.emplace_back(state.CreateElement());
    } catch (const Exception&) {
        elements.emplace_back();
    }
    while (TS65State* child = state.NextChildState()) {
        try {
            walkState(*child, elements);
        } catch (...) {
            delete child;
            throw;
        }
        delete child;
    }
}

std::vector<Element*> childrenOf(const Element& element) {
    std::vector<Element*> children;
    for (uint32_t i = 0; i < element.GetChildCount(); ++i) children.push_back(element.GetNthChild(i));
    return children;
}

}  // namespace structure_testing
