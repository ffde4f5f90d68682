// The Layer Options dialog's controller. New: a name no layer has and the
// new-layer switches; OK makes the layer with them where the dialog was asked
// to. Options: the target layers' name (one target) and switches, mixed where
// they differ; OK changes what the user changed, a mixed switch nothing.
// Duplicate: the same, the name a free one for the copy; OK copies each
// target with its own settings where a switch is mixed. A name that is empty
// or another layer's keeps the dialog open after an alert. The colour
// drop-down shows the targets' colour, none when theirs differ, and OK gives
// the colour chosen in it to every layer it sets. The companion product's
// variant has a name field of its own and shows the colour, with its name,
// without offering others.
#include "LayerCommandRunner.h"
#include "LayerDocument.h"
#include "LayerOptionsRules.h"
#include "dialog/LayerOptionsIDs.h"
#include "lintel/CAlert.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/IIntData.h"
#include "lintel/ILayers.h"
#include "lintel/IUIColorUtils.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerOptionsDialog.h"
#include "panel/LayersPanelAccess.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogController.h"
#include "trellis/IColorDropDown.h"
#include "trellis/IControlData.h"

#include <algorithm>

namespace {

using namespace stratafold;

// A switch's setting on a layer; none where the host keeps none to read.
std::optional<bool> settingOf(IDocumentLayer* layer, std::uint32_t widget) {
    switch (widget) {
    case kShowLayerWidget:
        return layer->IsVisible() != kFalse;
    case kPrintLayerWidget:
        return layer->IsPrintable() != kFalse;
    case kLockLayerWidget:
        return layer->IsLocked() != kFalse;
    case kShowGuidesWidget:
        return layer->IsGuideVisible() != kFalse;
    case kLockGuidesWidget:
        return layer->IsGuideLocked() != kFalse;
    case kKeepWhenHiddenWidget:
        return layer->IsWrapSuppressedWhenHidden() != kFalse;
    default:
        return std::nullopt;
    }
}

InterfacePtr<IUIColorUtils> colorUtils() {
    return InterfacePtr<IUIColorUtils>(static_cast<IUIColorUtils*>(UtilsBoss::QueryUtils(kUIColorUtilsIID)));
}

std::vector<double> componentsOf(const IUIColorUtils& utils, const UIDRef& color) {
    std::vector<double> components(8);
    const std::int32_t count = utils.GetComponents(color, components.data(), 8);
    components.resize(static_cast<std::size_t>(std::clamp(count, 0, 8)));
    return components;
}

// The name the host would give the next layer: "Layer n", n one more than
// the layers there are, or the next free number.
std::string nextLayerName(const LayerDocument& document) {
    for (std::size_t n = document.facts.size() + 1;; ++n) {
        const std::string name = "Layer " + std::to_string(n);
        if (std::none_of(document.facts.begin(), document.facts.end(),
                         [&](const LayerFacts& layer) { return layer.name == name; }))
            return name;
    }
}

class LayerOptionsDlgController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields(ITSUnknown*) override {
        const LayerDocument document = readLayerDocument(frontLayoutDocument());
        if (mode() == LayerDialogMode::New) {
            SetTextControlData(nameWidget(), TSString::FromUTF8(nextLayerName(document).c_str()));
            for (const LayerSwitchControl& control : kLayerSwitches)
                setState(control.widget, control.newLayerValue ? TriState::On : TriState::Off);
        } else {
            const auto layers = targets(document);
            if (layers.size() == 1) SetTextControlData(nameWidget(), shownName(document, layers.front().get()));
            for (const LayerSwitchControl& control : kLayerSwitches) {
                std::vector<bool> settings;
                for (const auto& layer : layers)
                    if (const auto setting = settingOf(layer.get(), control.widget)) settings.push_back(*setting);
                setState(control.widget, settings.empty() ? TriState::Off : combinedSetting(settings));
            }
        }
        showColor(document);
        if (const InterfacePtr<IControlView> print(FindDialogWidget(kPrintLayerWidget), IControlView::kDefaultIID);
            print && !printSwitchEnabled(state(kShowLayerWidget)))
            print->Disable();
    }

    WidgetID ValidateDialogFields(ITSUnknown*) override {
        const LayerDocument document = readLayerDocument(frontLayoutDocument());
        std::vector<std::string> names;
        for (const LayerFacts& layer : document.facts) names.push_back(layer.name);
        const auto edited = editedLayer(document);
        const NameCheck check = checkLayerName(ToUTF8(GetTextControlData(nameWidget())), names, edited,
                                               mode() != LayerDialogMode::New && targetUIDs(document).size() > 1);
        if (check.problem == NameProblem::None) return kInvalidWidgetID;
        CAlert::ErrorAlert(Translated(problemKey(check.problem)));
        return nameWidget();
    }

    void ApplyDialogFields(ITSUnknown*, WidgetID) override {
        const LayerDocument document = readLayerDocument(frontLayoutDocument());
        if (!document.database) return;
        if (mode() == LayerDialogMode::New) return makeLayer(document);
        const std::vector<UID> uids = targetUIDs(document);
        const std::string name = trimmedName(ToUTF8(GetTextControlData(nameWidget())));
        if (mode() == LayerDialogMode::Duplicate) {
            std::vector<LayerCopy> copies = plainCopies(document.database, uids);
            for (LayerCopy& copy : copies) {
                applySwitches(copy.settings);
                if (copies.size() == 1) copy.settings.name = TSString::FromUTF8(name.c_str());
            }
            runDuplicateLayers(document, copies, chosenColor(document));
            return;
        }
        std::vector<LayerSwitch> switches;
        for (const UID target : uids) {
            const auto index = document.indexOf(target);
            const InterfacePtr<IDocumentLayer> layer(
                static_cast<IDocumentLayer*>(document.database->Instantiate(target, kDocumentLayerIID)));
            if (!index || !layer) continue;
            for (const LayerSwitchControl& control : kLayerSwitches) {
                if (const auto value = settingValue(state(control.widget), settingOf(layer.get(), control.widget),
                                                    control.newLayerValue))
                    switches.push_back({*index, control.command, *value});
            }
        }
        std::optional<LayerRename> rename;
        if (uids.size() == 1) rename = LayerRename{uids.front(), TSString::FromUTF8(name.c_str())};
        runLayerSwitches(document, switches, "Layer Options", rename, LayerRecolor{uids, chosenColor(document)});
    }

private:
    LayerDialogMode mode() const {
        const InterfacePtr<IIntData> data(Boss(), TSIID{kDialogModeIID});
        return data ? static_cast<LayerDialogMode>(data->Get()) : LayerDialogMode::Options;
    }

    // The companion product's variant names the layer in a field of its own.
    static WidgetID nameWidget() { return companionProduct() ? kCompanionNameWidget : kLayerNameWidget; }

    TriState state(WidgetID widget) const {
        const InterfacePtr<ITriStateControlData> data(FindDialogWidget(widget), ITriStateControlData::kDefaultIID);
        return data ? static_cast<TriState>(data->GetState()) : TriState::Mixed;
    }
    void setState(WidgetID widget, TriState state) {
        const InterfacePtr<ITriStateControlData> data(FindDialogWidget(widget), ITriStateControlData::kDefaultIID);
        if (data) data->SetState(static_cast<ITriStateControlData::State>(state), kTrue, kFalse);
    }

    static std::vector<UID> targetUIDs(const LayerDocument& document) { return targetLayers(document.active); }

    std::vector<InterfacePtr<IDocumentLayer>> targets(const LayerDocument& document) const {
        std::vector<InterfacePtr<IDocumentLayer>> layers;
        for (const UID target : targetUIDs(document)) {
            InterfacePtr<IDocumentLayer> layer(
                static_cast<IDocumentLayer*>(document.database->Instantiate(target, kDocumentLayerIID)));
            if (layer) layers.push_back(std::move(layer));
        }
        return layers;
    }

    InterfacePtr<IColorDropDown> colorDropDown() const {
        return InterfacePtr<IColorDropDown>(FindDialogWidget(kLayerColorWidget), IColorDropDown::kDefaultIID);
    }

    // A new layer's is the colour the host gives it next; the targets' is the
    // first one's, none when another's differs.
    void showColor(const LayerDocument& document) {
        const InterfacePtr<IUIColorUtils> utils = colorUtils();
        if (!utils || !document.database) return;
        UIDRef shown{document.database, kInvalidUID};
        if (mode() == LayerDialogMode::New) {
            shown.uid = utils->GetLayerColorUID(document.database, utils->GetNextLayerColor(document.database));
        } else {
            const auto layers = targets(document);
            if (!layers.empty()) shown.uid = layers.front()->GetColorUID();
            const std::vector<double> first = componentsOf(*utils.get(), shown);
            for (const auto& layer : layers)
                if (!sameLayerColor(first, componentsOf(*utils.get(), {document.database, layer->GetColorUID()})))
                    shown.uid = kInvalidUID;
        }
        if (companionProduct()) {
            if (const InterfacePtr<IUIDData> swatch(FindDialogWidget(kCompanionColorWidget),
                                                    TSIID{kColorReferenceIID});
                swatch)
                swatch->Set(shown);
            SetTextControlData(kCompanionColorNameWidget, utils->GetColorName(shown));
        } else if (const InterfacePtr<IColorDropDown> dropDown = colorDropDown(); dropDown) {
            dropDown->SetColor(shown, kFalse);
        }
    }

    // The colour of the document chosen in the drop-down; kInvalidUID for none.
    UID chosenColor(const LayerDocument& document) const {
        const InterfacePtr<IColorDropDown> dropDown = colorDropDown();
        if (!dropDown || dropDown->IsNullColor()) return kInvalidUID;
        const UIDRef chosen = dropDown->GetColor();
        return chosen.database == document.database && document.database->IsValidUID(chosen.uid) ? chosen.uid
                                                                                                 : kInvalidUID;
    }

    // The layer whose own name the dialog may keep: the one target of Options.
    std::optional<std::size_t> editedLayer(const LayerDocument& document) const {
        const auto uids = targetUIDs(document);
        if (mode() != LayerDialogMode::Options || uids.size() != 1) return std::nullopt;
        return document.indexOf(uids.front());
    }

    // Options shows the layer's name; Duplicate the free name of its copy.
    TSString shownName(const LayerDocument& document, IDocumentLayer* layer) const {
        if (mode() != LayerDialogMode::Duplicate) return layer->GetName();
        const InterfacePtr<ILayerList> list(
            static_cast<ILayerList*>(document.database->Instantiate(kRootUID, kLayerListIID)));
        return list ? list->MakeUniqueName(layer->GetName()) : layer->GetName();
    }

    // The dialog's switches over a copy's settings; a mixed one leaves the source's.
    void applySwitches(LayerSettings& settings) const {
        const struct {
            WidgetID widget;
            bool16 LayerSettings::*setting;
        } fields[] = {{kShowLayerWidget, &LayerSettings::visible},
                      {kPrintLayerWidget, &LayerSettings::printable},
                      {kLockLayerWidget, &LayerSettings::locked},
                      {kShowGuidesWidget, &LayerSettings::guidesShown},
                      {kLockGuidesWidget, &LayerSettings::guidesLocked},
                      {kKeepWhenHiddenWidget, &LayerSettings::wrapSuppressedWhenHidden}};
        for (const auto& field : fields) {
            const TriState now = state(field.widget);
            if (now != TriState::Mixed) settings.*field.setting = now == TriState::On ? kTrue : kFalse;
        }
    }

    void makeLayer(const LayerDocument& document) {
        LayerSettings settings;
        settings.name = TSString::FromUTF8(trimmedName(ToUTF8(GetTextControlData(nameWidget()))).c_str());
        applySwitches(settings);
        const InterfacePtr<IIntData> position(Boss(), TSIID{kDialogPositionIID});
        runNewLayer(document, position ? position->Get() : 0, kInvalidUID, &settings, chosenColor(document));
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerOptionsDlgController, 0x4815, false);
