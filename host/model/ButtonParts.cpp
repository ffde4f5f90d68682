// Buttons: the form-field model's states, the behaviour model's actions and
// the icon of the field's kind.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "lintel/IButtons.h"
#include "lintel/IFormFieldLabels.h"

namespace model {
namespace {

const ItemRecord* buttonOf(const ModelState* state, UID uid) {
    const ItemRecord* item = state ? state->item(uid) : nullptr;
    return item && item->item.kind == hostdoc::ItemKind::Button ? item : nullptr;
}

class Button final : public ModelPart<IButton> {
public:
    using ModelPart::ModelPart;
};

// Every button the model holds is a push button, whose icon the host's art
// carries.
class FieldKindIcon final : public ModelPart<IFieldKindIcon> {
public:
    using ModelPart::ModelPart;
    std::uint32_t GetIconResource(PluginID* plugin) override {
        constexpr PluginID kHostArtPlugin{0x16401};
        constexpr std::uint32_t kPushButtonIcon = 1450;
        if (plugin) *plugin = kHostArtPlugin;
        return kPushButtonIcon;
    }
};

class StateList final : public ModelPart<IStateList> {
public:
    using ModelPart::ModelPart;
    bool16 StateExists(std::int32_t state) const override {
        const hostdoc::ButtonState* found = stateOf(state);
        return found && found->exists ? kTrue : kFalse;
    }
    bool16 IsStateEnabled(std::int32_t state) const override {
        const hostdoc::ButtonState* found = stateOf(state);
        return found && found->exists && found->enabled ? kTrue : kFalse;
    }
    std::int32_t GetActiveState() const override {
        const ItemRecord* button = buttonOf(content(), uid());
        return button ? store()->activeState(uid(), button->item.button.active) : kButtonUp;
    }
    bool16 SetActiveStateQuietly(std::int32_t state) override {
        if (!StateExists(state)) return kFalse;
        store()->setActiveState(uid(), state);
        return kTrue;
    }

private:
    const hostdoc::ButtonState* stateOf(std::int32_t state) const {
        const ItemRecord* button = buttonOf(content(), uid());
        return button && state >= kButtonUp && state <= kButtonDown ? &button->item.button.states[state]
                                                                    : nullptr;
    }
};

class BehaviorModel final : public ModelPart<IBehaviorModel> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetActionCount(ClassID event) const override {
        const std::vector<UID>* list = actions(event);
        return list ? static_cast<std::int32_t>(list->size()) : 0;
    }
    UID GetNthAction(ClassID event, std::int32_t index) const override {
        const std::vector<UID>* list = actions(event);
        return list && index >= 0 && static_cast<std::size_t>(index) < list->size()
                   ? (*list)[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }

private:
    const std::vector<UID>* actions(ClassID event) const {
        const ItemRecord* button = buttonOf(content(), uid());
        if (!button) return nullptr;
        const auto found = button->actions.find(event.Get());
        return found == button->actions.end() ? nullptr : &found->second;
    }
};

struct KindName {
    std::uint32_t kind;
    const wchar_t* name;
};
// The names of the kinds a document can hold, as the action menus show them.
constexpr KindName kKindNames[] = {
    {87553, L"$$$/Forms Action/Go To First Page"},  {87554, L"$$$/Forms Action/Go To Last Page"},
    {87555, L"$$$/Forms Action/Go To Next Page"},   {87556, L"$$$/Forms Action/Go To Previous Page"},
    {87557, L"$$$/Forms Action/Go To URL"},         {87559, L"$$$/Forms Action/Show/Hide Fields"},
    {87575, L"$$$/Forms Action/Go To Destination"}, {87580, L"$$$/Forms Action/Go To Page"},
};

class BehaviorData final : public ModelPart<IBehaviorData> {
public:
    using ModelPart::ModelPart;
    ClassID GetKind() const override {
        const InterfacePtr<IBoss> boss(Boss(), kBossIID);
        return boss ? boss->GetClass() : kInvalidClass;
    }
    TSString GetName() const override {
        const std::uint32_t kind = GetKind().Get();
        for (const KindName& named : kKindNames)
            if (named.kind == kind) return TSString(named.name);
        return TSString(L"$$$/Panel/Action");
    }
    bool16 IsEnabled() const override { return action() && action()->action.enabled ? kTrue : kFalse; }
    TSString GetURL() const override { return action() ? hostText(action()->action.url) : TSString(); }
    UID GetPageUID() const override {
        return action() && content()->page(action()->page) ? action()->page : kInvalidUID;
    }
    TSString GetDocumentPath() const override {
        return action() ? hostText(action()->action.documentPath) : TSString();
    }
    TSString GetDestinationName() const override {
        return action() ? hostText(action()->action.destination) : TSString();
    }
    std::int32_t GetFieldCount() const override {
        return action() ? static_cast<std::int32_t>(action()->action.fields.size()) : 0;
    }
    bool16 GetField(std::int32_t index, TSString* name, std::int32_t* state) const override {
        if (index < 0 || index >= GetFieldCount()) return kFalse;
        const auto& field = action()->action.fields[static_cast<std::size_t>(index)];
        if (name) *name = hostText(field.first);
        if (state) *state = field.second;
        return kTrue;
    }

private:
    const ActionRecord* action() const { return content() ? findRecord(content()->actions, uid()) : nullptr; }
};

}  // namespace

bool registerButtonParts() {
    return registerPart<Button>(kButtonImpl) && registerPart<StateList>(kStateListImpl) &&
           registerPart<BehaviorModel>(kBehaviorModelImpl) && registerPart<BehaviorData>(kBehaviorDataImpl) &&
           registerPart<FieldKindIcon>(kFieldKindIconImpl);
}

}  // namespace model
