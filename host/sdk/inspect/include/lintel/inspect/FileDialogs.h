#pragma once

// Host-only: the answers of the host's file dialogs, queued by a test and
// taken one per dialog run, in order. A run with none queued cancels and is
// logged as a protocol violation, which fails the test at Stop().
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {
// The file the user chooses (null: the user cancels), the filter chosen with
// it, and the control of the dialog's added template the user clicks before
// choosing (0: none).
LINTEL_API void LintelQueueFileDialogAnswer(const wchar_t* path, std::int32_t filter,
                                            std::int32_t clickControl);
LINTEL_API std::int32_t LintelPendingFileDialogAnswers();
LINTEL_API void LintelClearFileDialogAnswers();

// The last file dialog run, as the user saw it.
struct LintelFileDialogRecord {
    std::int32_t save;      // 1 save, 0 open
    std::uint32_t options;  // OFN_ flags
    wchar_t title[128];
    wchar_t defaultFile[260];
    // Each filter "name|creator|type|extension", codes in hexadecimal, one a line.
    wchar_t filters[1024];
    std::int32_t templateID;        // 0 without an added template
    std::int32_t templateBoxState;  // BST_ state of template control 1 at the end; -1 without one
};
// 1 when a dialog has run since the host started.
LINTEL_API std::int16_t LintelLastFileDialog(LintelFileDialogRecord* record);
}
