/*
 * Keeps the notes in one list shared by the whole process: noteContract appends to it, and the
 * mvhost functions read it until clearContractNotes empties it.
 */
#include "ContractNotes.h"

#include "marvosa/inspect/MVHost.h"

#include <vector>

namespace marvosa {
namespace {

std::vector<std::string>& notes() {
    static std::vector<std::string> all;
    return all;
}

}  // namespace

void noteContract(std::string text) { notes().push_back(std::move(text)); }

void clearContractNotes() { notes().clear(); }

}  // namespace marvosa

uint32_t mvhost::ContractNoteCount() { return static_cast<uint32_t>(marvosa::notes().size()); }

// The text belongs to the list, so copy it before the notes are cleared or added to.
const char* mvhost::ContractNoteAt(uint32_t index) {
    return index < marvosa::notes().size() ? marvosa::notes()[index].c_str() : nullptr;
}
