#pragma once

#include "tsreader/ReaderTypes.h"

#include <brkfs/FSApi.h>

#include <cstddef>
#include <map>
#include <vector>

// The tables a reader keeps checked out, so that reading a record costs no
// check-out. A new table beyond the tenth checks in the one with the lowest
// TID, however recently that one was used.
class TableHandleCache {
public:
    static constexpr size_t kCapacity = 10;

    TableHandleCache() = default;
    TableHandleCache(const TableHandleCache&) = delete;
    TableHandleCache& operator=(const TableHandleCache&) = delete;
    ~TableHandleCache() { clear(); }

    // The table's handle, checked out from `file` when it is not cached; null
    // for a table that cannot be checked out, which leaves the cache as it
    // was and gives the storage library's code in `refusal` when asked.
    FSTable* get(FSContext* file, TID tid, uint16_t* refusal = nullptr);
    // The cached handle of the table, or null; never checks one out.
    FSTable* find(TID tid) const;
    // Checks every handle in, in TID order.
    void clear();
    std::vector<TID> tids() const;

private:
    std::map<TID, FSTable*> handles_;
};
