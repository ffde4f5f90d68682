#include "RecordCopier.h"

#include "FSContext.h"
#include "HandleRecords.h"
#include "RecordRemover.h"
#include "TableHandles.h"
#include "brkfs/TableHandle.h"

#include <algorithm>
#include <vector>

namespace brkfs {
namespace {

bool sameTable(const TableHandle& source, const TableHandle& target) {
    return source.context == target.context && source.tid == target.tid;
}

// Runs of consecutive RIXes (ascending), those from `at` on moved on by `shift`.
std::vector<RecordRun> runsOf(const std::vector<uint32_t>& rixes, uint32_t at = 0, uint32_t shift = 0) {
    std::vector<RecordRun> runs;
    for (uint32_t rix : rixes) {
        if (rix >= at) rix += shift;
        if (!runs.empty() && runs.back().first + runs.back().count == rix) {
            ++runs.back().count;
        } else {
            runs.push_back({rix, 1});
        }
    }
    return runs;
}

}  // namespace

Result RecordCopier::checkPair(TableHandle& source, TableHandle& target, uint32_t& targetRIX, bool move) {
    if (!target.has(TableHandle::Writable) || (move && !source.has(TableHandle::Writable)))
        return FSError::NotWritable;
    if (source.recordSize != target.recordSize ||
        source.has(TableHandle::EndsWithRID) != target.has(TableHandle::EndsWithRID))
        return FSError::WrongClass;
    if (targetRIX == HandleRecords::kAtEnd) targetRIX = target.count;
    if (targetRIX > target.count) return FSError::RIXOutOfRange;
    static_cast<void>(TableHandles::unlock(source));
    static_cast<void>(TableHandles::unlock(target));
    // Records others hold in place must not shift under them.
    if (TableHandles::lockedByOthers(*source.context, source.tid, nullptr)) return FSError::Locked;
    if (!sameTable(source, target) && TableHandles::lockedByOthers(*target.context, target.tid, nullptr))
        return FSError::Locked;
    return FSError::None;
}

Result RecordCopier::copyRange(TableHandle& source, uint32_t first, uint32_t count, TableHandle& target,
                               uint32_t targetRIX, bool move, Result& warning) {
    if (auto error = checkPair(source, target, targetRIX, move)) return error;
    if (uint64_t{first} + count > source.count) return FSError::BadArgument;
    if (count == 0) return FSError::None;
    // A range moved to a place inside itself lands where it stands; copied
    // in there, its copies would split it and the delete would take some of
    // them and leave originals twice.
    if (move && sameTable(source, target) && targetRIX > first && targetRIX < first + count)
        return FSError::None;
    std::vector<uint8_t> records(size_t{count} * source.recordSize);
    if (auto error = HandleRecords::read(source, first, count, records.data())) return error;
    HeldChunks held(*source.context);
    const RecordRun originals[] = {{first, count}};
    if (move) {
        if (auto error = held.hold(source.tid, originals)) return error;
    }
    uint32_t at = targetRIX;
    if (auto error = HandleRecords::add(target, at, count, false, false)) return error;
    if (auto error = HandleRecords::write(target, at, count, records.data())) {
        held.release();
        static_cast<void>(HandleRecords::removeAdded(target, at, count));
        return error;
    }
    if (!move) return FSError::None;
    RecordRun moved = originals[0];
    if (sameTable(source, target) && at <= first) moved.first += count;
    return removeOriginals(source, {moved}, target, at, count, held, warning);
}

Result RecordCopier::deleteSelected(TableHandle& handle, RecordPredicate predicate) {
    if (!predicate) return brkvm::VMError::NoMemory;
    if (!handle.has(TableHandle::Writable)) return FSError::NotWritable;
    RecordRemover remover(*handle.context, handle.tid);
    Result error;
    for (uint32_t rix = 0; rix < handle.count && !error;) {
        if ((error = TableHandles::lockAt(handle, rix))) break;
        const bool selected = predicate(handle.cursor) != 0;
        static_cast<void>(TableHandles::unlock(handle));
        if (!selected) {
            ++rix;
            continue;
        }
        error = remover.remove(rix, 1, false);
    }
    static_cast<void>(TableHandles::unlock(handle));
    const Result merged = remover.merge();
    return error ? error : merged;
}

// Takes out the originals of moved records, whose chunks the caller held
// before the copies went in, the last run first so the RIXes before stay. In
// one table the insert may have split a held chunk, moving originals into one
// of its own making, so they are held again where they are now; should that
// fail, the copies go again and the move changes nothing.
Result RecordCopier::removeOriginals(TableHandle& source, std::vector<RecordRun> originals,
                                     TableHandle& target, uint32_t at, uint32_t count, HeldChunks& held,
                                     Result& warning) {
    if (sameTable(source, target)) {
        if (auto error = held.hold(source.tid, originals)) {
            held.release();
            static_cast<void>(HandleRecords::removeAdded(target, at, count));
            return error;
        }
    }
    RecordRemover remover(*source.context, source.tid);
    for (size_t i = originals.size(); i-- > 0;) {
        if (auto error = remover.remove(originals[i].first, originals[i].count, false)) {
            // Every chunk it needs is held, so this is no full cache or
            // unreadable chunk; a first removal still takes the copies out.
            held.release();
            if (i + 1 == originals.size()) static_cast<void>(HandleRecords::removeAdded(target, at, count));
            return error;
        }
    }
    held.release();
    warning = remover.merge();
    return FSError::None;
}

Result RecordCopier::copySelected(TableHandle& source, RecordPredicate predicate, TableHandle& target,
                                  uint32_t targetRIX, bool move, Result& warning) {
    if (!predicate) return brkvm::VMError::NoMemory;
    if (auto error = checkPair(source, target, targetRIX, move)) return error;
    const uint32_t size = source.recordSize;
    std::vector<uint8_t> records;
    std::vector<uint32_t> selected;
    for (uint32_t rix = 0; rix < source.count; ++rix) {
        if (auto error = TableHandles::lockAt(source, rix)) return error;
        if (predicate(source.cursor) == 0) continue;
        selected.push_back(rix);
        records.insert(records.end(), source.cursor, source.cursor + size);
    }
    static_cast<void>(TableHandles::unlock(source));
    if (selected.empty()) return FSError::None;
    // The copies are made before any record goes: a destination that cannot
    // take them all (its index full) refuses the operation with nothing lost.
    const auto count = static_cast<uint32_t>(selected.size());
    HeldChunks held(*source.context);
    if (move) {
        if (auto error = held.hold(source.tid, runsOf(selected))) return error;
    }
    uint32_t at = targetRIX;
    if (auto error = HandleRecords::add(target, at, count, false, true)) return error;
    // A plain copy between RID tables keeps the fresh RIDs the insert gave; a move keeps the old ones.
    const bool keepFreshRIDs =
        !move && source.has(TableHandle::EndsWithRID) && target.has(TableHandle::EndsWithRID);
    if (auto error = HandleRecords::write(target, at, count, records.data(), keepFreshRIDs ? 4 : 0)) {
        held.release();
        static_cast<void>(HandleRecords::removeAdded(target, at, count));
        return error;
    }
    if (!move) return FSError::None;
    const bool oneTable = sameTable(source, target);
    if (auto error = removeOriginals(source, runsOf(selected, at, oneTable ? count : 0), target, at, count,
                                     held, warning))
        return error;
    if (oneTable && source.has(TableHandle::EndsWithRID)) {
        uint32_t& counter = source.context->classes[source.tableClass].nextRID;
        counter -= std::min(counter, count);
    }
    return FSError::None;
}

}  // namespace brkfs
