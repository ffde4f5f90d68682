// A row's plug-in data, filled from the repository and the current set, and
// the information dialog's counted hold on one.
#include "PluginViewData.h"

#include "ModularyAccess.h"
#include "PluginRules.h"
#include "lintel/CTSUnknown.h"
#include "shell/RegisterImplementation.h"

#include <array>

namespace modulary {
namespace {

// A row's values as they were when FillPluginViewData last wrote them; later changes in the
// repository or the set do not reach them by themselves. ForEachDependency is the exception: it
// keeps only the id and asks the repository anew on each call.
class PluginViewData final : public CTSUnknown<IPluginViewData> {
public:
    using CTSUnknown::CTSUnknown;

    void SetPluginID(PluginID id) override { id_ = id; }
    PluginID GetPluginID() const override { return id_; }
    void SetName(const TSString& name) override { name_ = name; }
    TSString GetName() const override { return name_; }
    void SetPath(const TSString& path) override { path_ = path; }
    TSString GetPath() const override { return path_; }
    void SetVersion(Version version, const TSString& text) override {
        version_ = version;
        versionText_ = text;
    }
    // The text is optional: callers that need only the numbers pass null.
    Version GetVersion(TSString* text) const override {
        if (text) *text = versionText_;
        return version_;
    }
    void SetFormatVersion(Version version) override { format_ = version; }
    Version GetFormatVersion() const override { return format_; }
    void SetCompatibilityVersion(Version version) override { compatibility_ = version; }
    Version GetCompatibilityVersion() const override { return compatibility_; }
    // Callers count from 1 and the array from 0, so text 3 is errors_[2]. Other numbers are
    // ignored here and read back as an empty text.
    void SetErrorText(std::int32_t n, const TSString& text) override {
        if (n >= 1 && n <= 3) errors_[static_cast<std::size_t>(n - 1)] = text;
    }
    TSString GetErrorText(std::int32_t n) const override {
        return n >= 1 && n <= 3 ? errors_[static_cast<std::size_t>(n - 1)] : TSString();
    }
    // kFlagCount is the number of flags and not a flag itself, so it is refused like any other
    // value out of range. Nonzero values are stored as kTrue.
    void SetFlag(Flag flag, bool16 value) override {
        if (flag >= 0 && flag < kFlagCount) flags_[flag] = value ? kTrue : kFalse;
    }
    bool16 GetFlag(Flag flag) const override { return flag >= 0 && flag < kFlagCount ? flags_[flag] : kFalse; }

    // Visits nothing before an id is set or when there is no repository. The free function it
    // calls acquires the dependency handle and releases it after the last visit, also when `visit`
    // stops early.
    void ForEachDependency(const DependencyVisit& visit) const override {
        const auto repository = QueryRepository();
        if (!repository || id_ == kInvalidPlugin) return;
        ForEachDependencyVersion(repository.get(), id_, visit);
    }

private:
    PluginID id_ = kInvalidPlugin;
    TSString name_, path_, versionText_;
    Version version_, format_, compatibility_;
    std::array<TSString, 3> errors_;
    std::array<bool16, kFlagCount> flags_{};
};

// The counted reference keeps the row data alive for its holder even when the row itself has left
// the list.
class PluginViewDataData final : public CTSUnknown<IPluginViewDataData> {
public:
    using CTSUnknown::CTSUnknown;
    // Gives back the reference still held.
    ~PluginViewDataData() { Set(nullptr); }

    void Set(IPluginViewData* data) override {
        // The new object is counted before the old one is released, so setting the same object
        // again cannot destroy it in between. Null just lets go of the old one.
        if (data) data->AddRef();
        if (data_) data_->Release();
        data_ = data;
    }
    IPluginViewData* Get() const override { return data_; }

private:
    IPluginViewData* data_ = nullptr;
};

}  // namespace

// Writes every field, because ShowRows reuses rows and nothing of the former plug-in may remain.
// With no row or no repository it leaves everything as it was, and a null set makes the plug-in
// disabled.
void FillPluginViewData(IPluginViewData* row, IPluginInfoRepository* repository, IPluginConfig* set, PluginID id) {
    if (!row || !repository) return;
    TSString name;
    repository->GetName(id, &name);
    row->SetName(name);
    BVFile file;
    // A plug-in without a file gets an empty path, which also clears the path of the plug-in shown
    // before.
    row->SetPath(repository->GetFile(id, name, &file) ? userText(TSString(pathOf(file).c_str())) : TSString());
    row->SetPluginID(id);
    row->SetFlag(IPluginViewData::kTolvo, IsTolvoPlugin(id) ? kTrue : kFalse);
    row->SetFlag(IPluginViewData::kStateFlag, repository->GetStateFlag(id, name));
    row->SetFlag(IPluginViewData::kErrorFlag, repository->HasError(id, name));
    row->SetFlag(IPluginViewData::kRequired, repository->IsRequired(id, name));
    row->SetFlag(IPluginViewData::kLoaded, repository->IsLoaded(id, name));
    // Starts at 0.0 with an empty text, so a call that fills in nothing does not leave an earlier
    // version in the row.
    IPluginViewData::Version version;
    TSString versionText;
    repository->GetVersion(id, name, &version.major, &version.minor, &versionText);
    row->SetVersion(version, versionText);
    IPluginViewData::Version format, compatibility;
    repository->GetFormatVersion(id, name, &format.major, &format.minor);
    row->SetFormatVersion(format);
    repository->GetCompatibilityVersion(id, name, &compatibility.major, &compatibility.minor);
    row->SetCompatibilityVersion(compatibility);
    // Entry n - 1 is the getter for error text n. The order has to match the numbers SetErrorText
    // takes.
    const std::array<bool16 (IPluginInfoRepository::*)(PluginID, const TSString&, TSString*), 3> errors = {
        &IPluginInfoRepository::GetErrorText1, &IPluginInfoRepository::GetErrorText2,
        &IPluginInfoRepository::GetErrorText3};
    for (std::int32_t n = 1; n <= 3; ++n) {
        // A fresh text each round keeps one error from being carried into the next slot.
        TSString text;
        (repository->*errors[static_cast<std::size_t>(n - 1)])(id, name, &text);
        row->SetErrorText(n, text);
    }
    // The only value here that depends on the set, which is why ShowRowState can renew it alone
    // when just the set changes.
    row->SetFlag(IPluginViewData::kEnabled, set && set->IsEnabled(id, name) ? kTrue : kFalse);
}

}  // namespace modulary

using modulary::PluginViewData;
using modulary::PluginViewDataData;
REGISTER_IMPLEMENTATION(PluginViewData, 0xB10E, false);
REGISTER_IMPLEMENTATION(PluginViewDataData, 0xB113, false);
