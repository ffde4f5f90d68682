// A custom plug-in set: its name and the plug-ins it disables, in the order
// they were disabled.
#include "ModularyAccess.h"
#include "lintel/ITSStream.h"
#include "shell/RegisterImplementation.h"

#include <algorithm>
#include <vector>

using namespace modulary;

// Stores only the exceptions: a plug-in counts as enabled unless its id is listed. Entry n of ids_
// belongs to entry n of names_, so every change must touch both. The setters return early when
// nothing would change, and otherwise call PreDirty before altering a field.
class PluginConfig final : public CTSUnknown<IPluginConfig> {
public:
    using CTSUnknown::CTSUnknown;

    void SetName(const TSString& name) override {
        const TSString kept = userText(name);
        if (kept == name_) return;
        PreDirty();
        name_ = kept;
    }
    void GetName(TSString* name) const override {
        if (name) *name = name_;
    }
    // The id alone decides; the name is ignored.
    bool16 IsEnabled(PluginID id, const TSString&) const override {
        return find(id) == ids_.end() ? kTrue : kFalse;
    }
    void SetEnabled(PluginID id, const TSString& name, bool16 enable) override {
        const auto found = find(id);
        if (enable) {
            if (found == ids_.end()) return;
            PreDirty();
            // The name goes first because its position is worked out from the iterator, which
            // erasing from ids_ makes invalid.
            names_.erase(names_.begin() + (found - ids_.begin()));
            ids_.erase(found);
            return;
        }
        if (found != ids_.end()) return;
        InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
        // A request to disable a required plug-in is dropped without an error. The test needs the
        // repository and is skipped when there is none.
        if (repository && repository->IsRequired(id, name)) return;
        PreDirty();
        ids_.push_back(id);
        names_.push_back(userText(name));
    }
    std::int32_t CountEntries() const override { return static_cast<std::int32_t>(ids_.size()); }
    PluginID GetEntry(std::int32_t index, TSString* name) const override {
        // An index out of range leaves the name untouched.
        if (index < 0 || index >= CountEntries()) return kInvalidPlugin;
        if (name) *name = names_[static_cast<std::size_t>(index)];
        return ids_[static_cast<std::size_t>(index)];
    }
    bool16 IsBuiltIn() const override { return kFalse; }

    // Serves both directions: the set's name, the count, then an id and a name for each entry.
    // This order is the stored format, so reading and writing must change together.
    void ReadWrite(ITSStream* stream, ImplementationID) {
        stream->XferString(name_);
        std::int32_t count = CountEntries();
        stream->XferInt32(count);
        if (stream->IsReading()) {
            ids_.clear();
            names_.clear();
            name_.SetTranslatable(kFalse);
            // A damaged count is not trusted with a reservation: entries are
            // added while the stream still holds them.
            for (std::int32_t n = 0; n < count && stream->GetState() == kStreamGood; ++n) {
                UID id;
                TSString name;
                stream->XferReference(id);
                stream->XferString(name);
                // Tested after both halves are read, so an entry cut off in the middle is never
                // added to either vector.
                if (stream->GetState() != kStreamGood) break;
                ids_.push_back(PluginID(id.Get()));
                names_.push_back(userText(name));
            }
            // A short read keeps nothing: a count of 5 with three readable entries ends with no
            // entries and a bad stream. A negative count skips the loop and is caught here.
            if (count < 0 || static_cast<std::int32_t>(ids_.size()) != count) {
                ids_.clear();
                names_.clear();
                stream->SetState(kStreamBad);
            }
            return;
        }
        for (std::size_t n = 0; n < ids_.size(); ++n) {
            UID id(ids_[n].Get());
            stream->XferReference(id);
            stream->XferString(names_[n]);
        }
    }

private:
    std::vector<PluginID>::const_iterator find(PluginID id) const {
        return std::find(ids_.begin(), ids_.end(), id);
    }
    std::vector<PluginID>::iterator find(PluginID id) { return std::find(ids_.begin(), ids_.end(), id); }

    TSString name_;
    std::vector<PluginID> ids_;
    std::vector<TSString> names_;
};

REGISTER_IMPLEMENTATION(PluginConfig, 0xB110, true);
