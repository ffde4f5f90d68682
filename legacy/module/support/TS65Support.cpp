/*
 * Holds the state that one document import shares: the file interface, the publication record, the
 * special identifiers and the objects handed over along the way. Init has to come first, since
 * Close, Reset and SetPublicationRecord assert on it. Close ends a document but leaves the object
 * ready for the next one, while the destructor also ends OLE and deletes the file interface. Both
 * paths reach freeOwned, which empties the maps and deletes the table object converter.
 */
#include "tsmodule/TS65Support.h"

#include "marvosa/MVStream.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/OpenedStorages.h"

#include <ole2.h>
#include <wchar.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>

namespace {

constexpr const char* kNotInitialized = "Init() not called on object!";
constexpr DWORD kOleMajorVersion = 23;
constexpr DWORD kOleMinimumMinorVersion = 639;

}  // namespace

TS65Support::TS65Support() = default;

TS65Support::~TS65Support() {
    // The storages go back while OLE is still up.
    SetOpenedStorages(nullptr);
    // Only the initializations that took are undone, so a host's own OLE
    // session is never ended under it.
    for (; oleInitializations_ > 0; --oleInitializations_) OleUninitialize();
    delete fileInterface_;
    // Called directly and not through Reset, whose assertion would raise out of the destructor if
    // Init never ran.
    freeOwned();
}

void TS65Support::Init() {
    AssertThat(initialized_ == 0, "Init() called twice!");
    fileInterface_ = new (std::nothrow) FSINTF;
    ThrowIfNull(fileInterface_, "Allocation failed on FSInterfaceToTS65File!");
    const DWORD version = OleBuildVersion();
    if (HIWORD(version) == kOleMajorVersion && LOWORD(version) >= kOleMinimumMinorVersion) {
        HRESULT initialized = OleInitialize(nullptr);
        // S_FALSE means OLE was already up on this thread. That success needs its own
        // OleUninitialize too, so it is counted before the second call; such a thread ends up with
        // a count of 2.
        if (initialized != S_OK) {
            if (SUCCEEDED(initialized)) ++oleInitializations_;
            initialized = OleInitialize(nullptr);
        }
        if (SUCCEEDED(initialized)) ++oleInitializations_;
    }
    // A failed OleInitialize does not stop Init: the object counts as initialized, with nothing
    // for the destructor to undo.
    initialized_ = 1;
}

void TS65Support::SetPublicationRecord(const void* record) {
    AssertThat(initialized_, kNotInitialized);
    std::memcpy(publicationRecord_, record, kPublicationRecordSize);
}

uint16_t TS65Support::GetPublicationWord(uint32_t offset) const {
    if (offset + 2 > kPublicationRecordSize) return 0;
    uint16_t word = 0;
    // Copied as bytes, so an odd offset needs no alignment; the word is read in the host's byte
    // order.
    std::memcpy(&word, publicationRecord_ + offset, sizeof word);
    return word;
}

void TS65Support::Close() {
    AssertThat(initialized_, kNotInitialized);
    fileInterface_->Close();
    std::memset(publicationRecord_, 0, kPublicationRecordSize);
    Reset();
    // An import that ended before its object list was closed would otherwise
    // keep the document's compound file open.
    SetOpenedStorages(nullptr);
    // Left as they were, the next import in this process would inherit this
    // document's paper colour, active layer and table-of-contents styles.
    resetDocumentIdentifiers();
    if (inputStream_ != nullptr) {
        inputStream_->ReleaseStream();
        inputStream_ = nullptr;
    }
}

void TS65Support::resetDocumentIdentifiers() {
    std::fill(std::begin(specialIdentifiers_), std::end(specialIdentifiers_), kNoIdentifier);
    tocStyleIdentifier_ = kNoIdentifier;
    firstValueLatch_ = 1;
    firstValue_ = kNoIdentifier;
}

void TS65Support::Reset() {
    AssertThat(initialized_, kNotInitialized);
    freeOwned();
}

void TS65Support::freeOwned() {
    clearMaps();
    hyperContentEntries_ = {};
    indexMarkerEntries_ = {};
    leftOutStreams_ = {};
    SetTableObjectConverter(nullptr);
    tsmodule::freeBlock(sizePreference_);
    sizePreference_ = nullptr;
}

void TS65Support::LeaveOutObjectStream(const wchar_t* object, const wchar_t* stream) {
    tsmodule::ObjectStreamName name{};
    // A name of kUnits units or more is not recorded at all, so the copies below take at most
    // kUnits - 1 units and the terminator.
    if (std::wcslen(object) >= tsmodule::ObjectStreamName::kUnits ||
        std::wcslen(stream) >= tsmodule::ObjectStreamName::kUnits)
        return;
    std::wcscpy(name.object, object);
    std::wcscpy(name.stream, stream);
    leftOutStreams_.push_back(name);
}

bool TS65Support::IsObjectStreamLeftOut(const wchar_t* object, const wchar_t* stream) const {
    // The platform finds names ignoring case, and so does this.
    return std::any_of(leftOutStreams_.begin(), leftOutStreams_.end(),
                       [&](const tsmodule::ObjectStreamName& name) {
                           return _wcsicmp(name.object, object) == 0 && _wcsicmp(name.stream, stream) == 0;
                       });
}

void TS65Support::SetTableObjectConverter(TableObjectConverter* converter) {
    // The object owns its converter. Setting the one already held must return here, or it would be
    // deleted and then kept as a dangling pointer.
    if (converter == tableObjectConverter_) return;
    delete tableObjectConverter_;
    tableObjectConverter_ = converter;
}

void TS65Support::SetOpenedStorages(OpenedStorages* storages) {
    if (storages == openedStorages_) return;
    delete openedStorages_;
    openedStorages_ = storages;
}

void TS65Support::SetIndexMarkerEntries(const tsmodule::ModuleVector<tsmodule::IndexMarkerEntry>& entries) {
    // The copy is made before the member is touched, so a failed allocation leaves the earlier
    // entries in place.
    tsmodule::ModuleVector<tsmodule::IndexMarkerEntry> copy(entries);
    indexMarkerEntries_.swap(copy);
}

uint32_t* TS65Support::ArmFirstValue() {
    firstValueLatch_ = 1;
    return &firstValue_;
}

// Keeps a value only while the latch is 1, then drops the latch to 0. After arming, 5 followed by
// 6 leaves 5. The old value stays readable after a new arming until the next one is taken.
uint16_t* TS65Support::TakeFirstValue(uint32_t value) {
    if (firstValueLatch_ == 1) {
        firstValue_ = value;
        firstValueLatch_ = 0;
    }
    return &firstValueLatch_;
}

uint32_t TS65Support::GetSpecialIdentifier(uint32_t which) const {
    return which < kSpecialIdentifierCount ? specialIdentifiers_[which] : kNoIdentifier;
}

void TS65Support::SetSpecialIdentifier(uint32_t which, uint32_t identifier) {
    if (which < kSpecialIdentifierCount) specialIdentifiers_[which] = identifier;
}

// Takes over the flag's block and frees the one held before with freeBlock, so the block must come
// from the matching allocator.
void TS65Support::SetSizePreferenceFlag(uint16_t* flag) {
    if (flag == sizePreference_) return;
    tsmodule::freeBlock(sizePreference_);
    sizePreference_ = flag;
}
