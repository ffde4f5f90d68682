#pragma once

#include "marvosa/MVElement.h"
#include "marvosa/MVValue.h"
#include "testing/MemoryTSReader.h"
#include "testing/SupportTesting.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TS65State;

// Drives one list state over a document held in memory: the support is opened
// on it and holds its publication record, as the publication state leaves it.
namespace structure_testing {

using Records = std::vector<std::vector<uint8_t>>;

// Records of `size` bytes, each filled by its function.
Records recordsOf(uint32_t size, const std::vector<std::function<void(uint8_t*)>>& fills);

struct DeleteElement {
    void operator()(Element* element) const { delete element; }
};
using ElementPtr = std::unique_ptr<Element, DeleteElement>;

class Document {
public:
    // Table 0 holds the publication record; the others follow as given, from
    // TID 1 on.
    explicit Document(std::vector<uint8_t> publication, std::vector<Records> tables = {});
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    // Opens the document; the reader may be scripted first.
    recovery_testing::MemoryTSReader& reader() { return *reader_; }
    TS65Support& open();
    // Opens the document as if it were the file at `path`.
    TS65Support& openAt(const std::string& path);
    TS65Support& support() { return scope_.support(); }

private:
    support_testing::SupportScope scope_;
    recovery_testing::MemoryTSReader* reader_;
    std::vector<uint8_t> publication_;
    bool opened_ = false;
};

// A getter's answer as the dump shows it, a reference by its identifier;
// "none" for no value. Takes the value.
std::string answer(Value* value);

// The elements a state and its children yield, as the pull engine takes
// them: an element whose making fails is null; a failing child step ends the
// walk by raising.
void walkState(TS65State& state, std::vector<ElementPtr>& elements);

// The children of an element, in order.
std::vector<Element*> childrenOf(const Element& element);

}  // namespace structure_testing
