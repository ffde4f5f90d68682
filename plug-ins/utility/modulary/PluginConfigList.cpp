// The workspace's plug-in sets, by UID, and which one is current.
#include "ModularyAccess.h"
#include "lintel/IDataBase.h"
#include "lintel/ITSStream.h"
#include "shell/RegisterImplementation.h"

#include <algorithm>
#include <vector>

using namespace modulary;

// Holds UIDs and not pointers: each lookup instantiates the set from the list's own database and
// hands the reference to the caller. The order of uids_ gives the indexes used throughout.
// current_ is a plain index, -1 for none, and stays as it is when entries are inserted or removed,
// so a caller that shifts entries has to select again.
class PluginConfigList final : public CTSUnknown<IPluginConfigList> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t Count() const override { return static_cast<std::int32_t>(uids_.size()); }
    IPluginConfig* GetConfig(std::int32_t index) const override {
        IDataBase* database = GetDataBase(Boss());
        // This range test also serves GetCurrent, which returns null while current_ is -1.
        if (!database || index < 0 || index >= Count()) return nullptr;
        return static_cast<IPluginConfig*>(
            database->Instantiate(uids_[static_cast<std::size_t>(index)], kPluginConfigIID));
    }
    IPluginConfig* FindByName(const TSString& name) const override {
        for (std::int32_t index = 0; index < Count(); ++index) {
            InterfacePtr<IPluginConfig> set(GetConfig(index));
            if (!set) continue;
            TSString setName;
            set->GetName(&setName);
            // The first match wins. Calling forget passes the reference on to the caller, as the
            // smart pointer would otherwise release it on return.
            if (setName == name) return set.forget();
        }
        return nullptr;
    }
    std::int32_t IndexOf(UID uid) const override {
        const auto found = std::find(uids_.begin(), uids_.end(), uid);
        return found == uids_.end() ? -1 : static_cast<std::int32_t>(found - uids_.begin());
    }
    std::int32_t Append(IPluginConfig* set) override {
        const UID uid = uidOf(set);
        // A null set, or a list without a database, has no valid UID; the list is then neither
        // changed nor marked dirty.
        if (uid == kInvalidUID) return -1;
        PreDirty();
        uids_.push_back(uid);
        return Count() - 1;
    }
    // An index at or past the end appends: with three sets, index 7 adds a fourth and returns 3. A
    // set without a valid UID adds nothing and the index comes back unchanged.
    std::int32_t Insert(IPluginConfig* set, std::int32_t index) override {
        const UID uid = uidOf(set);
        if (uid == kInvalidUID || index < 0) return index;
        if (index >= Count()) return Append(set);
        PreDirty();
        uids_.insert(uids_.begin() + index, uid);
        return index;
    }
    bool16 RemoveAt(std::int32_t index) override {
        if (index < 0 || index >= Count()) return kFalse;
        InterfacePtr<IPluginConfig> set(GetConfig(index));
        // Built-in sets stay. An entry whose set cannot be instantiated may still be removed.
        if (set && set->IsBuiltIn()) return kFalse;
        PreDirty();
        uids_.erase(uids_.begin() + index);
        return kTrue;
    }
    bool16 Remove(IPluginConfig* set) override {
        const std::int32_t index = IndexOf(uidOf(set));
        return index < 0 ? kFalse : RemoveAt(index);
    }
    // Stores the index without a range test, which is left to GetConfig when the set is fetched.
    void SetCurrent(std::int32_t index) override {
        if (index == current_) return;
        PreDirty();
        current_ = index;
    }
    std::int32_t GetCurrentIndex() const override { return current_; }
    IPluginConfig* GetCurrent() const override { return GetConfig(current_); }

    // The stored order is the count, the UIDs and then the current index, the same for reading and
    // writing.
    void ReadWrite(ITSStream* stream, ImplementationID) {
        std::int32_t count = Count();
        stream->XferInt32(count);
        if (stream->IsReading()) {
            uids_.clear();
            // Read while the stream holds entries: a damaged count reserves nothing.
            for (std::int32_t n = 0; n < count && stream->GetState() == kStreamGood; ++n) {
                UID uid;
                stream->XferReference(uid);
                if (stream->GetState() == kStreamGood) uids_.push_back(uid);
            }
            stream->XferInt32(current_);
            // Tested after the current index is read, so a stream that ends just before it fails
            // as well. A count of 3 with two readable references leaves an empty list, no
            // selection and a bad stream, never a partial list.
            if (count < 0 || static_cast<std::int32_t>(uids_.size()) != count ||
                stream->GetState() != kStreamGood) {
                uids_.clear();
                current_ = -1;
                stream->SetState(kStreamBad);
            }
            return;
        }
        for (UID uid : uids_) stream->XferReference(uid);
        stream->XferInt32(current_);
    }

private:
    UID uidOf(IPluginConfig* set) const {
        IDataBase* database = GetDataBase(Boss());
        return set && database ? database->GetUID(set) : kInvalidUID;
    }

    std::vector<UID> uids_;
    std::int32_t current_ = -1;
};

REGISTER_IMPLEMENTATION(PluginConfigList, 0xB10F, true);
