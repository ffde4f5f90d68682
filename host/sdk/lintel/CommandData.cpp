#include "CommandData.h"

#include "HostImplementations.h"
#include "KeyedData.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CommandData.h"
#include "lintel/IIntData.h"
#include "lintel/ISignalMgr.h"
#include "lintel/ITSStream.h"

#include <vector>

namespace lintel {
namespace {

// One value of type Value behind interface I's Get and Set.
template <class I, class Value, class Default = Value>
class ValueData final : public CTSUnknown<I> {
public:
    explicit ValueData(ITSUnknown* boss) : CTSUnknown<I>(boss), value_(Default{}) {}
    Value Get() const override { return value_; }
    void Set(std::conditional_t<std::is_class_v<Value>, const Value&, Value> value) override {
        value_ = value;
    }

private:
    Value value_;
};

// A widget's number, which its view's block gives: i32 value.
class WidgetIntData final : public CTSUnknown<IIntData> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t Get() const override { return value_; }
    void Set(std::int32_t value) override { value_ = value; }
    void ReadWrite(ITSStream* stream, ImplementationID) { stream->XferInt32(value_); }

private:
    std::int32_t value_ = 0;
};

struct NoUIDRef {
    operator UIDRef() const { return {}; }
};

class UIDListData final : public CTSUnknown<IUIDListData> {
public:
    using CTSUnknown::CTSUnknown;
    IDataBase* GetDataBase() const override { return database_; }
    std::int32_t Length() const override { return static_cast<std::int32_t>(uids_.size()); }
    UID At(std::int32_t index) const override {
        return index >= 0 && index < Length() ? uids_[static_cast<std::size_t>(index)] : kInvalidUID;
    }
    void Set(IDataBase* database, const UID* uids, std::int32_t count) override {
        database_ = database;
        uids_.assign(uids, uids + (uids && count > 0 ? count : 0));
    }

private:
    IDataBase* database_ = nullptr;
    std::vector<UID> uids_;
};

struct FullUI {
    operator std::int32_t() const { return kFullUI; }
};

}  // namespace

void registerCommandData(ImplementationTable& implementations) {
    implementations.add(hostImplementation<ValueData<IBoolData, bool16>>(kBoolDataImpl));
    // The boolean and integer data plug-ins' classes name by the host's numbers.
    implementations.add(hostImplementation<ValueData<IBoolData, bool16>>(ImplementationID(0x1004)));
    implementations.add(hostImplementation<ValueData<IIntData, std::int32_t>>(ImplementationID(0x1007)));
    // A widget's number (0x1B8) and its target, an object it shows (0x100D).
    implementations.add(persistentHostImplementation<WidgetIntData>(ImplementationID(0x1B8)));
    implementations.add(hostImplementation<ValueData<IUIDData, UIDRef, NoUIDRef>>(ImplementationID(0x100D)));
    implementations.add(hostImplementation<ValueData<IUIDData, UIDRef, NoUIDRef>>(kUIDDataImpl));
    implementations.add(hostImplementation<UIDListData>(kUIDListDataImpl));
    // A list widget's objects, one per entry (0x13604 on a combo box).
    implementations.add(hostImplementation<UIDListData>(kWidgetUIDListDataImpl));
    implementations.add(hostImplementation<ValueData<IStringData, TSString>>(kStringDataImpl));
    implementations.add(hostImplementation<ValueData<IFileData, BVFile>>(kFileDataImpl));
    implementations.add(hostImplementation<ValueData<IUIFlagData, std::int32_t, FullUI>>(kUIFlagDataImpl));
    implementations.add(hostImplementation<ValueData<IClassIDData, ClassID>>(kClassIDDataImpl));
    // What a signal class carries: a class ID, a UID list, a link list.
    implementations.add(hostImplementation<ValueData<IClassIDData, ClassID>>(kSignalClassIDDataImpl));
    implementations.add(hostImplementation<UIDListData>(kSignalUIDListImpl));
    implementations.add(hostImplementation<UIDListData>(kLinkListDataImpl));
    // A widget's text that no view shows (0x100B), such as a name a panel keeps.
    implementations.add(hostImplementation<ValueData<IStringData, TSString>>(ImplementationID(0x100B)));
    // The UI flags (0xE43), file (0x1012) and file-type (0x1632B) data the
    // workflow's warning and export commands name by the host's numbers.
    implementations.add(hostImplementation<ValueData<IUIFlagData, std::int32_t, FullUI>>(ImplementationID(0xE43)));
    implementations.add(hostImplementation<ValueData<IFileData, BVFile>>(ImplementationID(0x1012)));
    implementations.add(hostImplementation<ValueData<IIntData, std::int32_t>>(ImplementationID(0x1632B)));
    registerKeyedData(implementations);
}

}  // namespace lintel
