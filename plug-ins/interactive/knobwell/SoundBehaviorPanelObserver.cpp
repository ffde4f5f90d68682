// The Sound action's panel: the document's sounds and the four play options,
// kept in step with the action's sound and option. Applying leaves the
// action's volume and its synchronous flag as they are: the scratch copy
// already carries them.
#include "BehaviorsTreeViewAdapter.h"
#include "CBehaviorPanelObserver.h"
#include "EventListData.h"
#include "FormFieldUIUtils.h"
#include "SoundListElement.h"
#include "lintel/ISelection.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IListControllers.h"

using DropDownListControlDataOf_SoundListElement = DropDownListControlDataOf<knobwell::SoundListElement>;
REGISTER_IMPLEMENTATION(DropDownListControlDataOf_SoundListElement, 0x1591F, false);

namespace {

using knobwell::EventListRow;
using knobwell::SoundListElement;

constexpr WidgetID kSoundList = 0x1592F, kOptionList = 0x1592C;

// Pairs a row's string key with the number the action stores for that option. Loading and applying
// both compare this number; the row's position in the list is never stored.
struct PlayOption {
    const wchar_t* key;
    long number;
};
// The rows are added in this order. The table's length is also what loadOption checks to decide
// whether the list still has to be filled.
constexpr PlayOption kPlayOptions[] = {{L"$$$/Dialog/Behaviors/Sound/Play", 0},
                                       {L"$$$/Dialog/Behaviors/Sound/Stop", 1},
                                       {L"$$$/Dialog/Behaviors/Sound/Pause", 2},
                                       {L"$$$/Dialog/Behaviors/Sound/Resume", 3}};

// The database of the active selection, whose document holds the sounds.
IDataBase* selectionDataBase() {
    const auto target = knobwell::QueryActiveTarget();
    return target ? target->GetDataBase() : nullptr;
}

class SoundBehaviorPanelObserver final : public CBehaviorKindPanelObserver {
public:
    using CBehaviorKindPanelObserver::CBehaviorKindPanelObserver;

protected:
    InputWidgets GetInputWidgets() const override {
        return {{kSoundList, kDropDownProtocol}, {kOptionList, kDropDownProtocol}};
    }
    void LoadFromBehavior(IBehaviorData* action) override {
        if (action) return load(action);
        // With no action passed in, the panel's current action is shown instead. The query's
        // temporary result lives until the end of this statement, so the pointer stays held
        // throughout load. It may be null, and both load steps accept that.
        load(knobwell::QueryActionData(knobwell::GetCurrentAction(Boss())).get());
    }
    bool16 ApplyToBehavior(IBehaviorData* action) override;

private:
    // Its own panel's widgets first: the Movie panel's option list, in the
    // same holder, has the same ID.
    template <class T>
    InterfacePtr<IListControlDataOf<T>> list(WidgetID widget) const {
        return knobwell::QueryOwnOrRelatedWidget<IListControlDataOf<T>>(Boss(), widget);
    }
    InterfacePtr<IDropDownListController> chooser(WidgetID widget) const {
        return knobwell::QueryOwnOrRelatedWidget<IDropDownListController>(Boss(), widget);
    }
    void load(IBehaviorData* action) {
        loadSound(action);
        loadOption(action);
    }
    void fillSounds() const;
    void loadSound(IBehaviorData* action) const;
    void loadOption(IBehaviorData* action) const;
};

// Rebuilds the sound rows from the document at every load, so sounds added or removed since the
// last load are followed.
void SoundBehaviorPanelObserver::fillSounds() const {
    const auto sounds = list<SoundListElement>(kSoundList);
    if (!sounds) return;
    // Clearing comes before the document is looked up, so without a selection or a sound list the
    // rows end up empty instead of showing an earlier document's sounds.
    sounds->Clear(kTrue);
    IDataBase* database = selectionDataBase();
    const InterfacePtr<ISoundList> document(
        database ? static_cast<ISoundList*>(database->Instantiate(kRootUID, kSoundListIID)) : nullptr);
    if (!document) return;
    for (const UID sound : document->GetSounds())
        sounds->Add(SoundListElement{UIDRef{database, sound}}, IListControlData::kEnd, kTrue);
}

void SoundBehaviorPanelObserver::loadSound(IBehaviorData* action) const {
    fillSounds();
    const auto sounds = list<SoundListElement>(kSoundList);
    const auto choice = chooser(kSoundList);
    if (!sounds || !choice) return;
    // -1 means no row is chosen. With no action the first sound is taken, if there is one.
    // Otherwise the search stops at the first match: for sounds with UIDs 40, 52 and 61 and an
    // action holding 52, n = 1 sets found to 1 and ends the loop. A sound that is not in the list
    // leaves -1.
    std::int32_t found = -1;
    if (!action) {
        found = sounds->Length() > 0 ? 0 : -1;
    } else {
        for (std::int32_t n = 0; found < 0 && n < sounds->Length(); ++n)
            if (sounds->Get(n).sound.uid == action->GetSound()) found = n;
    }
    if (choice->GetSelected() != found) choice->Select(found, kTrue, kFalse);
}

void SoundBehaviorPanelObserver::loadOption(IBehaviorData* action) const {
    const auto options = list<EventListRow>(kOptionList);
    const auto choice = chooser(kOptionList);
    if (!options || !choice) return;
    // The options are the same for every document, so unlike the sounds they are filled only when
    // the row count differs from the table's, as on the first load.
    if (options->Length() != static_cast<std::int32_t>(std::size(kPlayOptions))) {
        options->Clear(kTrue);
        for (const PlayOption& option : kPlayOptions)
            options->Add(EventListRow(TSString(option.key), option.number), IListControlData::kEnd, kTrue);
    }
    std::int32_t found = -1;
    if (!action) {
        found = options->Length() > 0 ? 0 : -1;
    } else {
        // Rows are matched by their stored number: an action holding 2 selects the Pause row. A
        // number that no row carries leaves found at -1.
        for (std::int32_t n = 0; found < 0 && n < options->Length(); ++n)
            if (options->Get(n).second == action->GetPlayOption()) found = n;
    }
    choice->Select(found, kTrue, kFalse);
}

// A new sound rewrites the option too; the volume and the synchronous flag
// stay as the action holds them.
bool16 SoundBehaviorPanelObserver::ApplyToBehavior(IBehaviorData* action) {
    const auto sounds = list<SoundListElement>(kSoundList);
    const auto options = list<EventListRow>(kOptionList);
    const auto soundChoice = chooser(kSoundList), optionChoice = chooser(kOptionList);
    // Everything is checked before the first write, so a missing list or controller leaves the
    // action untouched.
    if (!action || !sounds || !options || !soundChoice || !optionChoice) return kFalse;
    bool changed = false;
    const std::int32_t sound = soundChoice->GetSelected();
    // No chosen row, or an index past the end, becomes kInvalidUID, which the next test then
    // compares and stores like any other sound.
    const UID chosen = sound >= 0 && sound < sounds->Length() ? sounds->Get(sound).sound.uid : kInvalidUID;
    if (chosen != action->GetSound()) {
        action->SetSound(chosen);
        changed = true;
    }
    const std::int32_t option = optionChoice->GetSelected();
    // Unlike the sound, an option without a valid row is skipped and the action keeps the one it
    // has.
    if (option >= 0 && option < options->Length()) {
        const auto number = static_cast<std::int32_t>(options->Get(option).second);
        // Suppose the action holds sound 40 and option 1. Choosing sound 52 with option 1 still
        // sets the option, because changed is already true; choosing 40 with option 1 writes
        // nothing, and kFalse is returned.
        if (changed || number != action->GetPlayOption()) {
            action->SetPlayOption(number);
            changed = true;
        }
    }
    return changed ? kTrue : kFalse;
}

}  // namespace

REGISTER_IMPLEMENTATION(SoundBehaviorPanelObserver, 0x159F0, false);
