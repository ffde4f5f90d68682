// The records the host's drawing manager hands an exporting client with the
// groups of buttons, placed graphics and raster images. A client reads and
// releases them as its own counted objects, so they are laid out as those are:
// a virtual destructor, a 32-bit count, then the fields. The client's release
// ends in the destructor here, so the host's allocator frees what it made.
#include "RovServices.h"
#include "core/Containers.h"

namespace kivhost {
namespace {

constexpr const char* kInfoEntry = "Info";

class CountedRecord {
public:
    CountedRecord(const CountedRecord&) = delete;
    CountedRecord& operator=(const CountedRecord&) = delete;
    virtual ~CountedRecord() = default;

    static void KIV_CALL addRef(void* record) {
        if (record) ++static_cast<CountedRecord*>(record)->count_;
    }
    static void KIV_CALL release(void* record) {
        auto* counted = static_cast<CountedRecord*>(record);
        if (counted && --counted->count_ == 0) delete counted;
    }

protected:
    CountedRecord() = default;

private:
    std::int32_t count_ = 1;
};

// A button or placed graphic: where it lives, and whether the client has
// written it already.
class ItemRecord final : public CountedRecord {
public:
    ItemRecord(void* database, std::uint32_t uid) : database_(database), uid_(uid) {}

private:
    void* database_;
    std::uint32_t uid_;
    std::uint8_t handled_ = 0;
};

// A raster image item and the colour space it is drawn in, of which it keeps a
// reference. A client holds a colour space as the container and the client's
// own table of its rows, which only the client can fill: the slot stays null.
class RasterImageRecord final : public CountedRecord {
public:
    RasterImageRecord(void* database, std::uint32_t uid, KIVContainer colorSpace)
        : database_(database), uid_(uid), colorSpace_(colorSpace ? retainContainer(colorSpace) : nullptr) {}
    ~RasterImageRecord() override {
        if (colorSpace_) dropContainer(colorSpace_);
    }

private:
    void* database_;
    std::uint32_t uid_;
    KIVContainer colorSpace_;
    void* clientTable_ = nullptr;
};

// The dictionary takes its own reference; the maker's goes.
KIVContainer dictionaryTaking(CountedRecord* record) {
    KIVContainer dictionary =
        newDictionaryHolding(kInfoEntry, record, &CountedRecord::addRef, &CountedRecord::release);
    CountedRecord::release(record);
    return dictionary;
}

}  // namespace

KIVContainer newItemRecordDictionary(void* database, std::uint32_t uid) {
    return dictionaryTaking(new ItemRecord(database, uid));
}

KIVContainer newRasterImageRecordDictionary(void* database, std::uint32_t uid, KIVContainer colorSpace) {
    return dictionaryTaking(new RasterImageRecord(database, uid, colorSpace));
}

}  // namespace kivhost
