/*
 * Opens, creates, closes and copies the object pool of a compound document, holding the open pool
 * in a slot of the file-spec record. CopyObjectPool drives the whole copy: it opens the source if
 * need be, has CopyObjectPoolStorage copy the pool without what the document's check leaves out,
 * closes the destination's pool and then copies the other root elements. Results are 16-bit codes
 * with 0 for success, and a platform status that has no code of its own here goes through
 * StorageErrorFromHResult.
 */
#include "tscompound/ObjectPool.h"

#include "CompoundSpec.h"
#include "tscompound/CompoundCheck.h"
#include "tscompound/GuardedEntry.h"
#include "tscompound/Released.h"
#include "tscompound/WidePath.h"

#include <brkvm/BRKVM32CJK.h>

#include <memory>
#include <string>
#include <vector>

using namespace tscompound;

namespace {

// The status mapping gives this same value for a status its table does not have.
constexpr uint16_t kOther = 0xFFFF;
constexpr uint16_t kNoPool = 2;
constexpr uint16_t kPoolExists = 1;
// Pools are opened transacted, so what is written to one takes effect at its Commit and is lost if
// it is released before that. The platform requires exclusive sharing for storages and streams
// inside another storage.
constexpr DWORD kPoolReadMode = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READ;
constexpr DWORD kPoolWriteMode = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kElementReadMode = STGM_SHARE_EXCLUSIVE | STGM_READ;
constexpr DWORD kElementWriteMode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

uint16_t mapped(HRESULT status) { return StorageErrorFromHResult(static_cast<uint32_t>(status)); }

// Returns nothing: a step that fails ends the copy of this element and the caller goes on to the
// next. The write mode lacks STGM_CREATE, so an element the destination already has under that
// name makes CreateStorage fail and is kept.
void copyStorageElement(IStorage* source, IStorage* destination, const wchar_t* name) {
    Released<IStorage> from, to;
    if (FAILED(source->OpenStorage(name, nullptr, kElementReadMode, nullptr, 0, &from.object))) return;
    if (FAILED(destination->CreateStorage(name, kElementWriteMode, 0, 0, &to.object))) return;
    if (SUCCEEDED(from.object->CopyTo(0, nullptr, nullptr, to.object))) to.object->Commit(STGC_ONLYIFCURRENT);
}

void copyStreamElement(IStorage* source, IStorage* destination, const wchar_t* name, ULARGE_INTEGER size) {
    Released<IStream> from, to;
    if (FAILED(source->OpenStream(name, nullptr, kElementReadMode, 0, &from.object))) return;
    if (FAILED(destination->CreateStream(name, kElementWriteMode, 0, 0, &to.object))) return;
    if (SUCCEEDED(from.object->CopyTo(to.object, size, nullptr, nullptr)))
        to.object->Commit(STGC_ONLYIFCURRENT);
}

// Names to leave out of a copy, in the form CopyTo takes them.
class ExcludedNames {
public:
    // Two damaged streams of object 7 must give one "7": copyPool rebuilds each name held here,
    // and a second CreateStorage of the same name would fail.
    void add(const std::wstring& name) {
        for (const std::wstring& held : names_)
            if (held == name) return;
        names_.push_back(name);
    }
    const std::vector<std::wstring>& names() const { return names_; }
    // Builds the null-terminated array of names the platform expects. The pointers lead into the
    // strings held here, so the block is good until the next add or block call and no longer than
    // this object.
    SNB block() {
        pointers_.clear();
        for (std::wstring& name : names_) pointers_.push_back(name.data());
        pointers_.push_back(nullptr);
        return pointers_.data();
    }

private:
    std::vector<std::wstring> names_;
    std::vector<wchar_t*> pointers_;
};

// The pool copied whole, but for the damaged streams the check of the
// document leaves out: their objects are copied one by one without them. An
// object left out whole is not copied at all.
HRESULT copyPool(IStorage* from, IStorage* to, const std::vector<tscompound::LeftOutStream>& leftOut) {
    if (leftOut.empty()) return from->CopyTo(0, nullptr, nullptr, to);
    ExcludedNames objects;
    for (const auto& stream : leftOut) objects.add(stream.object);
    // With 7 listed for one stream and 9 listed whole, this call copies every object but 7 and 9.
    // The loop then rebuilds 7 without that stream and passes over 9.
    HRESULT status = from->CopyTo(0, nullptr, objects.block(), to);
    if (FAILED(status)) return status;
    for (const std::wstring& object : objects.names()) {
        ExcludedNames streams;
        bool whole = false;
        for (const auto& stream : leftOut) {
            if (stream.object != object) continue;
            // An entry with an empty stream name outweighs entries for single streams of the same
            // object.
            whole = whole || stream.stream.empty();
            streams.add(stream.stream);
        }
        if (whole) continue;
        Released<IStorage> source, copy;
        status = from->OpenStorage(object.c_str(), nullptr, kElementReadMode, nullptr, 0, &source.object);
        if (SUCCEEDED(status))
            status = to->CreateStorage(object.c_str(), kElementWriteMode, 0, 0, &copy.object);
        // Each step runs if the one before it succeeded, and the first failure ends the whole pool
        // copy, unlike the copying of other elements.
        if (SUCCEEDED(status)) status = source.object->CopyTo(0, nullptr, streams.block(), copy.object);
        if (SUCCEEDED(status)) status = copy.object->Commit(STGC_ONLYIFCURRENT);
        if (FAILED(status)) return status;
    }
    return S_OK;
}

// What the check of the source document leaves out; false when the
// document is not fit to be read at all.
bool leftOutOf(const _FILESPEC* source, std::vector<tscompound::LeftOutStream>& leftOut) {
    // The check reads the file by its path, not through the storage already open, so a path that
    // cannot be widened counts as unfit.
    const auto path = widePathOf(source);
    if (!path) return false;
    tscompound::CompoundCheck check = tscompound::checkCompoundFile(*path);
    leftOut = std::move(check.leftOut);
    return check.sound();
}

}  // namespace

// A pool already held is kept and counts as success, whatever mode it was opened in. Otherwise the
// mode follows the record's write flag. The holder is freed on every failing return and passes to
// the slot on success, where CloseObjectPool later deletes it.
uint16_t OpenObjectPool(_FILESPEC* spec) {
    if (poolOf(spec)) return 0;
    auto holder = std::make_unique<ObjectPoolStorage>();
    IStorage* root = rootOf(spec);
    if (!root) return kOther;
    const DWORD mode = (spec->flags & FS_FLAG_WRITE) ? kPoolWriteMode : kPoolReadMode;
    const HRESULT status = root->OpenStorage(kObjectPoolName, nullptr, mode, nullptr, 0, &holder->storage);
    if (status == STG_E_FILENOTFOUND) return kNoPool;
    if (FAILED(status)) return mapped(status);
    setSlot(spec, SpecSlot::Pool, holder.release());
    return 0;
}

// Unlike opening, this refuses a record that already holds a pool. A pool present in the file but
// not held gives 1, taken out before the mapping, which would turn the same status into 0x1C45.
uint16_t CreateObjectPool(_FILESPEC* spec) {
    if (poolOf(spec)) return kOther;
    auto holder = std::make_unique<ObjectPoolStorage>();
    IStorage* root = rootOf(spec);
    if (!root) return kOther;
    const HRESULT status = root->CreateStorage(kObjectPoolName, kPoolWriteMode, 0, 0, &holder->storage);
    if (status == STG_E_FILEALREADYEXISTS) return kPoolExists;
    if (FAILED(status)) return mapped(status);
    setSlot(spec, SpecSlot::Pool, holder.release());
    return 0;
}

// Emptying the slot last makes a second call do nothing. Nothing is committed here, so a writer
// must commit the pool before closing it.
void CloseObjectPool(_FILESPEC* spec) {
    ObjectPoolStorage* holder = poolOf(spec);
    if (!holder) return;
    if (holder->storage) holder->storage->Release();
    delete holder;
    setSlot<ObjectPoolStorage>(spec, SpecSlot::Pool, nullptr);
}

ObjectPoolStorage* objectPoolOf(const _FILESPEC* spec) { return poolOf(spec); }

// Empties the slot without releasing the storage or deleting the holder, so the caller must have
// charge of the holder already.
void forgetObjectPool(_FILESPEC* spec) { setSlot<ObjectPoolStorage>(spec, SpecSlot::Pool, nullptr); }

uint16_t CopyObjectPoolStorage(_FILESPEC* source, _FILESPEC* destination) {
    const bool openedHere = poolOf(source) == nullptr;
    if (openedHere) {
        const uint16_t opened = OpenObjectPool(source);
        // A source without a pool is a success with nothing to copy, and no pool is created in the
        // destination.
        if (opened == kNoPool) return 0;
        if (opened != 0) return opened;
    }
    // Whatever happens, a pool opened here is closed again.
    const auto result = guardedEntry(kOther, [&]() -> uint16_t {
        IStorage* from = poolOf(source)->storage;
        if (!from) return kOther;
        std::vector<tscompound::LeftOutStream> leftOut;
        // The check comes before the destination's pool is created, so an unfit source does not
        // leave an empty pool behind.
        if (!leftOutOf(source, leftOut)) return kOther;
        if (!poolOf(destination)) {
            const uint16_t created = CreateObjectPool(destination);
            if (created != 0) return created;
        }
        IStorage* to = poolOf(destination)->storage;
        HRESULT status = copyPool(from, to, leftOut);
        if (FAILED(status)) return mapped(status);
        // The objects were written into a transacted pool; without this commit, closing the pool
        // would drop them.
        status = to->Commit(STGC_ONLYIFCURRENT);
        return FAILED(status) ? mapped(status) : 0;
    });
    // A pool opened only to be copied is not left open on the source.
    if (openedHere) CloseObjectPool(source);
    return result;
}

// Copies each root element but the pool and the main stream. Failing to list the elements gives an
// error, while an element that cannot be copied is passed over.
uint16_t CopyOtherElements(_FILESPEC* source, _FILESPEC* destination) {
    IStorage* from = rootOf(source);
    IStorage* to = rootOf(destination);
    if (!from || !to) return kOther;
    Released<IEnumSTATSTG> elements;
    Released<IMalloc> allocator;
    if (FAILED(from->EnumElements(0, nullptr, 0, &elements.object))) return kOther;
    if (FAILED(CoGetMalloc(1, &allocator.object))) return kOther;
    for (;;) {
        STATSTG element = {};
        const HRESULT status = elements.object->Next(1, &element, nullptr);
        if (status == S_FALSE) return 0;
        if (FAILED(status)) return kOther;
        // The platform allocates the name for each element, so it is copied first and then given
        // back to the platform's allocator.
        const std::wstring name = element.pwcsName ? element.pwcsName : L"";
        allocator.object->Free(element.pwcsName);
        if (element.type == STGTY_STORAGE) {
            if (name != kObjectPoolName) copyStorageElement(from, to, name.c_str());
        } else if (name != kMainStreamName) {
            copyStreamElement(from, to, name.c_str(), element.cbSize);
        }
    }
}

extern "C" uint16_t __cdecl CopyObjectPool(_FILESPEC* source, _FILESPEC* destination) {
    if (!source) return 0;
    const bool openedHere = (source->flags & FS_FLAG_OPEN) == 0;
    if (openedHere) {
        const uint16_t opened = FMOpen(source, FM_MODE_READ);
        if (opened != 0) return opened;
    }
    const uint16_t result = CopyObjectPoolStorage(source, destination);
    // Closed whether or not the copy succeeded, and also when the destination's pool was open
    // before the call.
    CloseObjectPool(destination);
    // Elements that cannot be copied are left out of the working copy; they do
    // not fail it.
    if (result == 0) (void)guardedEntry(kOther, [&] { return CopyOtherElements(source, destination); });
    if (openedHere) FMClose(source);
    return result;
}
