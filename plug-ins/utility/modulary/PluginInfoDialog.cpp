// The plug-in information dialog and its controller: the fields are filled
// from the row's plug-in data when the dialog opens and emptied as it closes.
#include "PluginInfoDialog.h"

#include "DialogResources.h"
#include "ModularyAccess.h"
#include "VersionResource.h"
#include "lintel/CreateObject.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogController.h"

#include <cstdio>
#include <string>

namespace modulary {
namespace {

// The value fields, in the dialog's order.
constexpr WidgetID kValueFields[] = {kInfoNameField,    kInfoCopyrightField,     kInfoPathField,
                                     kInfoVersionField, kInfoFormatVersionField, kInfoCompatibilityField,
                                     kInfoPrefixField,  kInfoRequiredField,      kInfoTolvoField,
                                     kInfoEnabledField, kInfoActiveField,        kInfoDependenciesField,
                                     kInfoClientsField, kInfoErrorsField};

TSString plain(const std::wstring& text) { return userText(TSString(text.c_str())); }

// The two numbers are joined without padding, so major 4 with minor 5 reads "4.5" and major 4 with
// minor 10 reads "4.10".
TSString versionText(IPluginViewData::Version version) {
    return plain(std::to_wstring(version.major) + L"." + std::to_wstring(version.minor));
}

TSString yesNo(IPluginViewData* data, IPluginViewData::Flag flag) {
    return translatedKey(data->GetFlag(flag) ? "Yes" : "No");
}

// Items joined with the translated break string.
class JoinedList {
public:
    void Add(const TSString& item) {
        // The break goes in front of an item and only once there is text, so one item stands alone
        // and two items have a single break between them, with none at either end.
        if (!text_.IsEmpty()) text_.Append(translatedKey("ModularyDepBreakString"));
        text_.Append(item);
    }
    TSString Text() const { return userText(text_); }
    bool IsEmpty() const { return text_.IsEmpty(); }

private:
    TSString text_;
};

// The data supplies only IDs, so each name is looked up in the repository. A dependency the
// repository cannot name is left out, and without a repository the result is empty.
TSString dependencyNames(IPluginViewData* data, IPluginInfoRepository* repository) {
    JoinedList names;
    data->ForEachDependency([&](PluginID dependency, std::int32_t, std::int32_t) {
        TSString name;
        if (repository && repository->GetName(dependency, &name)) names.Add(userText(name));
        return true;
    });
    return names.Text();
}

TSString clientNames(PluginID id, IPluginInfoRepository* repository) {
    JoinedList names;
    // A null repository gives a count of 0, which is what keeps the loop below from using the
    // pointer.
    const std::int32_t count = repository ? repository->CountClients(id) : 0;
    for (std::int32_t n = 0; n < count; ++n) {
        TSString name;
        if (repository->GetName(repository->GetClient(id, n), &name)) names.Add(userText(name));
    }
    return names.Text();
}

// Joins the texts the row's data holds, taking number 3 first and number 1 last. Empty ones are
// skipped before they reach the list, so they leave no stray break.
TSString errorTexts(IPluginViewData* data) {
    JoinedList texts;
    for (const std::int32_t n : {3, 2, 1}) {
        const TSString text = data->GetErrorText(n);
        if (!text.IsEmpty()) texts.Add(userText(text));
    }
    // Only when all three texts were empty does the field show the translated "no error" message
    // instead of staying blank.
    return texts.IsEmpty() ? translatedKey("Modulary-No plugin error") : texts.Text();
}

TSString copyrightOf(IPluginViewData* data) {
    std::wstring copyright;
    CopyrightOf(data->GetPath().GrabTString(), &copyright);
    return plain(copyright);
}

// The prefix is the ID without its low 8 bits, in lowercase hexadecimal: 0x1B103 shifted right by
// 8 is 0x1B1, shown as "0x1b1".
TSString prefixOf(PluginID id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(id.Get() >> 8));
    return plain(std::wstring(text, text + std::char_traits<char>::length(text)));
}

class PluginInfoDlgController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields(ITSUnknown*) override {
        // The data is reached through the dialog's own object, where ShowPluginInfo and
        // OpenPluginInfo put it before opening. If the holder is missing, null goes on to
        // PluginInfoFields, which still returns a text for every field.
        const InterfacePtr<IPluginViewDataData> held(Boss(), kPluginViewDataDataIID);
        for (const auto& [field, text] : PluginInfoFields(held ? held->Get() : nullptr))
            SetTextControlData(field, text);
    }
    void ApplyDialogFields(ITSUnknown*, WidgetID) override { emptyFields(); }
    void UserCancelled() override { emptyFields(); }

private:
    // Shared by both ways of closing, so no text of one plug-in is left in the fields whether the
    // dialog is confirmed or cancelled.
    void emptyFields() {
        for (const WidgetID field : kValueFields) SetTextControlData(field, userText(TSString()));
    }
};

}  // namespace

std::vector<std::pair<WidgetID, TSString>> PluginInfoFields(IPluginViewData* data) {
    std::vector<std::pair<WidgetID, TSString>> fields;
    // Missing data and data without a valid plug-in are treated alike. This test has to come
    // first, since everything after it calls through the pointer.
    if (!data || data->GetPluginID() == kInvalidPlugin) {
        for (const WidgetID field : kValueFields) {
            // These three fields hold joined lists, where empty text already means nothing to
            // show; the others would look unfilled without "N/A".
            const bool list =
                field == kInfoDependenciesField || field == kInfoClientsField || field == kInfoErrorsField;
            fields.emplace_back(field, list ? userText(TSString()) : translatedKey("N/A"));
        }
        return fields;
    }
    const auto repository = QueryRepository();
    const PluginID id = data->GetPluginID();
    TSString version;
    data->GetVersion(&version);
    fields = {{kInfoNameField, userText(data->GetName())},
              {kInfoCopyrightField, copyrightOf(data)},
              {kInfoPathField, userText(data->GetPath())},
              {kInfoVersionField, userText(version)},
              {kInfoFormatVersionField, versionText(data->GetFormatVersion())},
              {kInfoCompatibilityField, versionText(data->GetCompatibilityVersion())},
              {kInfoPrefixField, prefixOf(id)},
              {kInfoRequiredField, yesNo(data, IPluginViewData::kRequired)},
              {kInfoTolvoField, yesNo(data, IPluginViewData::kTolvo)},
              {kInfoEnabledField, yesNo(data, IPluginViewData::kEnabled)},
              {kInfoActiveField, yesNo(data, IPluginViewData::kLoaded)},
              {kInfoDependenciesField, dependencyNames(data, repository.get())},
              {kInfoClientsField, clientNames(id, repository.get())},
              {kInfoErrorsField, errorTexts(data)}};
    return fields;
}

IPluginViewData* CreatePluginViewData(PluginID id, IPluginConfig* set) {
    auto* data = CreateObject<IPluginViewData>(kPluginRowBoss);
    const auto repository = QueryRepository();
    // An invalid ID still yields a row object, just not a filled one; null comes back only when
    // the object could not be created.
    if (data && id != kInvalidPlugin) FillPluginViewData(data, repository.get(), set, id);
    return data;
}

void ShowPluginInfo(PluginID id, IPluginConfig* set) {
    const InterfacePtr<IDialog> dialog(CreateModularyDialog(kPluginInfoDialogView));
    const InterfacePtr<IPluginViewDataData> held(dialog, kPluginViewDataDataIID);
    if (!dialog || !held) return;
    // The InterfacePtr takes over the reference CreatePluginViewData returns, and keeps the data
    // alive until the modal dialog has closed.
    const InterfacePtr<IPluginViewData> data(CreatePluginViewData(id, set));
    // The data must be in place before OpenModal, because the fields are filled from it as the
    // dialog opens.
    held->Set(data.get());
    dialog->OpenModal(0);
    dialog->WaitForDialog(0);
    // Reached only after the wait, when the dialog no longer needs the data; the holder then lets
    // go of it.
    held->Set(nullptr);
}

void OpenPluginInfo(IPluginViewData* data) {
    const InterfacePtr<IDialog> dialog(CreateModularyDialog(kPluginInfoDialogView));
    const InterfacePtr<IPluginViewDataData> held(dialog, kPluginViewDataDataIID);
    if (!dialog || !held) return;
    // Unlike ShowPluginInfo, nothing resets the holder afterwards: this function returns while the
    // dialog is still open and using the data.
    held->Set(data);
    dialog->Open(0);
}

}  // namespace modulary

using modulary::PluginInfoDlgController;
REGISTER_IMPLEMENTATION(PluginInfoDlgController, 0xB111, false);
