/*
 * Gives each entry reached in the directory a place, worked out from its name and its parent's
 * place, and then compares its kind with the one that place calls for. Both passes run forward
 * over the same indexes, so a parent must stand before its children: the first pass reads the
 * parent's place, the second the parent's left-out mark. A wrong kind ends the check for a part of
 * the document itself, but within the pool's objects it adds to the list of what is left out.
 */
#include "KnownEntries.h"

#include <wchar.h>

#include <algorithm>
#include <iterator>

namespace tscompound {

namespace {

using layout::EntryType;

// The streams of an object the readers open: its native data, its
// presentations and an embedded table's contents.
constexpr const wchar_t* kObjectStreams[] = {L"CONTENTS", L"\x01OLE10Native", L"\x02OLEPres000",
                                             L"\x02OLEPres001"};

// The platform finds names ignoring case, and so does this.
bool named(const ReachedEntry& entry, const wchar_t* name) { return _wcsicmp(entry.name.c_str(), name) == 0; }

// Objects are named by their number in decimal.
bool isObjectName(const std::wstring& name) {
    // The empty test is needed because all_of holds for an empty range. "7" and "007" pass,
    // "Object1" does not.
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool isObjectStreamName(const ReachedEntry& entry) {
    return std::any_of(std::begin(kObjectStreams), std::end(kObjectStreams),
                       [&](const wchar_t* name) { return named(entry, name); });
}

// The parent's place decides which names count, so "ObjectList" means something in HyperContent
// and nothing in the root. ObjectPool/7/CONTENTS goes Root, Pool, Object, ObjectPart; whatever
// lies below an ObjectPart is Other.
EntryPlace placeIn(EntryPlace parent, const ReachedEntry& entry) {
    switch (parent) {
    case EntryPlace::Root:
        if (named(entry, L"Tessarine")) return EntryPlace::MainStream;
        return named(entry, L"ObjectPool") ? EntryPlace::Pool : EntryPlace::Other;
    case EntryPlace::Pool:
        return named(entry, L"HyperContent") ? EntryPlace::HyperContent : EntryPlace::Object;
    case EntryPlace::HyperContent:
        return named(entry, L"ObjectList") ? EntryPlace::ObjectList : EntryPlace::Other;
    case EntryPlace::Object:
        return EntryPlace::ObjectPart;
    default:
        return EntryPlace::Other;
    }
}

// The kind the readers look for at the place, or Unused for any kind.
EntryType expectedKind(EntryPlace place, const ReachedEntry& entry) {
    switch (place) {
    case EntryPlace::MainStream:
    case EntryPlace::ObjectList:
        return EntryType::Stream;
    case EntryPlace::Pool:
    case EntryPlace::HyperContent:
        return EntryType::Storage;
    case EntryPlace::Object:
        // A pool entry without a decimal name may be of either kind, so a stream "Object1" passes.
        return isObjectName(entry.name) ? EntryType::Storage : EntryType::Unused;
    case EntryPlace::ObjectPart:
        return isObjectStreamName(entry) ? EntryType::Stream : EntryType::Unused;
    default:
        return EntryType::Unused;
    }
}

}  // namespace

std::vector<EntryPlace> entryPlaces(const std::vector<ReachedEntry>& entries) {
    std::vector<EntryPlace> places;
    places.reserve(entries.size());
    // The parent's place is read from the vector still being filled, so a parent with a higher
    // index than its child would be read past the end.
    for (const ReachedEntry& entry : entries)
        places.push_back(entry.parent == SIZE_MAX ? EntryPlace::Root : placeIn(places[entry.parent], entry));
    return places;
}

CompoundDamage checkEntryKinds(const std::vector<ReachedEntry>& entries,
                               const std::vector<EntryPlace>& places, std::vector<LeftOutStream>& leftOut,
                               std::vector<bool>& leftOutHere) {
    // The marks start afresh on each call, while `leftOut` is appended to and keeps what it held.
    leftOutHere.assign(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        const ReachedEntry& entry = entries[i];
        // An entry below one left out takes over the mark and is not listed itself, since leaving
        // out the parent already covers it.
        if (entry.parent != SIZE_MAX && leftOutHere[entry.parent]) {
            leftOutHere[i] = true;
            continue;
        }
        const EntryType expected = expectedKind(places[i], entry);
        if (expected == EntryType::Unused || entry.type == expected) continue;
        // An empty stream name in the list means the whole object; copyPool relies on that.
        if (places[i] == EntryPlace::Object) {
            leftOut.push_back({entry.name, std::wstring(), CompoundDamage::EntryKind});
        } else if (places[i] == EntryPlace::ObjectPart) {
            leftOut.push_back({entries[entry.parent].name, entry.name, CompoundDamage::EntryKind});
        } else {
            // Marks for the entries after this one stay false, so they mean nothing once damage is
            // returned.
            return CompoundDamage::EntryKind;
        }
        leftOutHere[i] = true;
    }
    return CompoundDamage::None;
}

}  // namespace tscompound
