/*
 * Holds the framework-default mark and brings an import back to its starting state by clearing
 * that mark along with the logs and the chunk depth.
 */
#include "ImportState.h"

#include "ContractNotes.h"
#include "marvosa/inspect/MVHost.h"

namespace marvosa {
namespace {

bool defaultMark = false;

}  // namespace

void markFrameworkDefault() { defaultMark = true; }

}  // namespace marvosa

// The mark stays set until cleared, so clear it before the getter call to be tested.
void mvhost::ClearDefaultMark() { marvosa::defaultMark = false; }

bool mvhost::DefaultMarkSet() { return marvosa::defaultMark; }

void mvhost::ResetImportState() {
    marvosa::clearErrorLog();
    marvosa::clearContractNotes();
    marvosa::resetChunkDepth();
    ClearDefaultMark();
}
