#pragma once

#include <string>

namespace marvosa {

// Records a reader's mistake that the framework refused or noticed; the host
// prints the notes after an import.
void noteContract(std::string text);
void clearContractNotes();

}  // namespace marvosa
