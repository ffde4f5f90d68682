// The object model ZUD: numbers, strings, arrays, dictionaries and the rows every object answers.
// Rows in binding order; each list ends with an empty row that the binding
// loops do not read.
#pragma once

#include "kivclient/ProcRows.h"

#include <iterator>

namespace kivclient {

struct POSNumberRows {
    static constexpr const char* kName = "POSNumberInterface";
    enum Slot : int { NewPOSNumber, IsPOSNumber, Get };
    static constexpr KIVProcRow kRows[] = {
        {"NewPOSNumber", "POSNumberNewPOSNumberProc"},
        {"IsPOSNumber", "POSNumberIsPOSNumberProc"},
        {"Get", "POSNumberGetProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 3);
};

struct DIZUzovadRows {
    static constexpr const char* kName = "DIZUzovadInterface";
    enum Slot : int { NewDIZUzovad, IsDIZUzovad, Get };
    static constexpr KIVProcRow kRows[] = {
        {"NewDIZUzovad", "DIZUzovadNewDIZUzovadProc"},
        {"IsDIZUzovad", "DIZUzovadIsDIZUzovadProc"},
        {"Get", "DIZUzovadGetProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 3);
};

struct RAZOzedoRows {
    static constexpr const char* kName = "RAZOzedoInterface";
    enum Slot : int { NewRAZOzedo, IsRAZOzedo, GetAt, Count, SetAt, Append, Remove };
    static constexpr KIVProcRow kRows[] = {
        {"NewRAZOzedo", "RAZOzedoNewRAZOzedoProc"},
        {"IsRAZOzedo", "RAZOzedoIsRAZOzedoProc"},
        {"GetAt", "RAZOzedoGetAtProc"},
        {"Count", "RAZOzedoCountProc"},
        {"SetAt", "RAZOzedoSetAtProc"},
        {"Append", "RAZOzedoAppendProc"},
        {"Remove", "RAZOzedoRemoveProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 7);
};

struct RIZAzodRows {
    static constexpr const char* kName = "RIZAzodInterface";
    enum Slot : int { NewRIZAzod, IsRIZAzod, Get, DeepGet, Put, Remove };
    static constexpr KIVProcRow kRows[] = {
        {"NewRIZAzod", "RIZAzodNewRIZAzodProc"},
        {"IsRIZAzod", "RIZAzodIsRIZAzodProc"},
        {"Get", "RIZAzodGetProc"},
        {"DeepGet", "RIZAzodDeepGetProc"},
        {"Put", "RIZAzodPutProc"},
        {"Remove", "RIZAzodRemoveProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 6);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct VOREdivirRows {
    static constexpr const char* kName = "VOREdivirInterface";
    enum Slot : int { Clone, IsEqual };
    static constexpr KIVProcRow kRows[] = {
        {"Clone", "VOREdivirCloneProc"},
        {"IsEqual", "VOREdivirIsEqualProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 2);
};

}  // namespace kivclient
