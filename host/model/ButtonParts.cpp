// Buttons: the form-field model's states, the behaviour model's actions and
// the icon of the field's kind.
#include "ActionClasses.h"
#include "ActionSettings.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IButtons.h"
#include "lintel/IFormFieldLabels.h"

namespace model {
namespace {

// Answers questions about buttons, their actions and the document's media from records looked up
// afresh by uid on each call. The button parts go through buttonOf, which turns a null state, a
// missing item or an item of another kind into null, so that callers fall back to 0, kFalse,
// kInvalidUID or kButtonUp. BehaviorModel gives out an event's action UIDs, and BehaviorData reads
// one action's record. BehaviorData also has scratch fields, used when content() is null, and its
// setters write only to those. The active state is the one value written through store().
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
        // The plugin is an optional out parameter; a caller that passes null still gets the icon
        // number.
        if (plugin) *plugin = kHostArtPlugin;
        return kPushButtonIcon;
    }
};

// Every query resolves its state through stateOf, so a number out of range and a uid that is no
// button both read as a state that does not exist.
class StateList final : public ModelPart<IStateList> {
public:
    using ModelPart::ModelPart;
    bool16 StateExists(std::int32_t state) const override {
        const hostdoc::ButtonState* found = stateOf(state);
        return found && found->exists ? kTrue : kFalse;
    }
    bool16 IsStateEnabled(std::int32_t state) const override {
        const hostdoc::ButtonState* found = stateOf(state);
        // A state must exist as well as be enabled: an enabled flag left on a state that does not
        // exist counts for nothing.
        return found && found->exists && found->enabled ? kTrue : kFalse;
    }
    std::int32_t GetActiveState() const override {
        const ItemRecord* button = buttonOf(content(), uid());
        // The active state is asked of the store, with the one recorded in the document passed
        // along, so the two can differ after SetActiveStateQuietly.
        return button ? store()->activeState(uid(), button->item.button.active) : kButtonUp;
    }
    bool16 SetActiveStateQuietly(std::int32_t state) override {
        // This check also proves that content() and the button are there before store() is used.
        // Only existence counts: a state that exists but is disabled can still be made active.
        if (!StateExists(state)) return kFalse;
        store()->setActiveState(uid(), state);
        return kTrue;
    }

private:
    const hostdoc::ButtonState* stateOf(std::int32_t state) const {
        const ItemRecord* button = buttonOf(content(), uid());
        // The range test must come before the indexing, since the state number is used directly as
        // the index into states. The pointer leads into the document's record and is not owned by
        // the caller.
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
        // With three actions, indexes 0 to 2 give a UID, while 3 and -1 give kInvalidUID. The test
        // for a negative index comes before the cast to an unsigned type.
        return list && index >= 0 && static_cast<std::size_t>(index) < list->size()
                   ? (*list)[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }

private:
    // Null covers both a uid that is no button and a button with no entry for the event; callers
    // treat the two alike. The list still belongs to the button's record.
    const std::vector<UID>* actions(ClassID event) const {
        const ItemRecord* button = buttonOf(content(), uid());
        if (!button) return nullptr;
        const auto found = button->actions.find(event.Get());
        return found == button->actions.end() ? nullptr : &found->second;
    }
};

// Pairs the raw number of an action kind with its display string; GetName searches the table from
// the front.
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

// An action of a document reads its record there; any other object of an
// action class (a kind's provider) is a scratch action that keeps what is set
// on it.
class BehaviorData final : public ModelPart<IBehaviorData> {
public:
    using ModelPart::ModelPart;
    ClassID GetKind() const override {
        const InterfacePtr<IBoss> boss(Boss(), kBossIID);
        // The kind comes from the class of the object's own boss, not from the action record, so a
        // scratch action has one too.
        return boss ? ActionKindOf(boss->GetClass()) : kInvalidClass;
    }
    TSString GetName() const override {
        const std::uint32_t kind = GetKind().Get();
        for (const KindName& named : kKindNames)
            if (named.kind == kind) return TSString(named.name);
        // Reached by any kind missing from the table: 87557 finds its entry, but 87558 lies
        // between two entries and gets this general name, as does an object without a boss.
        return TSString(L"$$$/Panel/Action");
    }
    bool16 IsEnabled() const override {
        if (!content()) return scratchEnabled_;
        const ActionRecord* held = action();
        // An action whose record is gone reads as disabled, whereas a scratch action starts out
        // enabled.
        return held && held->action.enabled ? kTrue : kFalse;
    }
    TSString GetURL() const override { return settings().url; }
    UID GetPageUID() const override {
        const UID page = settings().page;
        // In a document the page is checked against the model, so a deleted page gives
        // kInvalidUID. A scratch action has no document to check against and returns the page as
        // it was set.
        return !content() || content()->page(page) ? page : kInvalidUID;
    }
    TSString GetDocumentPath() const override { return settings().documentPath; }
    TSString GetDestinationName() const override { return settings().destination; }
    std::int32_t GetFieldCount() const override { return static_cast<std::int32_t>(settings().fields.size()); }
    bool16 GetField(std::int32_t index, TSString* name, std::int32_t* state) const override {
        // settings() returns by value, so this local copy has to outlive the reference taken into
        // its fields below; a reference into the temporary itself would dangle.
        const BehaviorSettings held = settings();
        // On failure neither out parameter is touched. On success either may be null if the caller
        // wants just the other.
        if (index < 0 || static_cast<std::size_t>(index) >= held.fields.size()) return kFalse;
        const auto& field = held.fields[static_cast<std::size_t>(index)];
        if (name) *name = field.first;
        if (state) *state = field.second;
        return kTrue;
    }
    void SetEnabled(bool16 enabled) override {
        // Nothing happens for an action of a document; the enabled flag of its record is not
        // changed from here.
        if (!content()) scratchEnabled_ = enabled ? kTrue : kFalse;
    }
    bool16 GetSettings(BehaviorSettings* buffer) const override {
        if (!buffer) return kFalse;
        *buffer = settings();
        // Success means only that the buffer was filled: a deleted action also gives kTrue, with
        // default settings.
        return kTrue;
    }
    void SetSettings(const BehaviorSettings& settings) override {
        // Replaces all the scratch settings at once, while the single setters below go through
        // change() and leave the other values alone.
        if (!content()) scratch_ = settings;
    }
    // As stored: a sound deleted from the document since is still named.
    UID GetSound() const override { return settings().sound; }
    void SetSound(UID sound) override { change([&](BehaviorSettings& held) { held.sound = sound; }); }
    std::int32_t GetPlayOption() const override { return settings().playOption; }
    void SetPlayOption(std::int32_t option) override {
        change([&](BehaviorSettings& held) { held.playOption = option; });
    }
    double GetVolume() const override { return settings().volume; }
    void SetVolume(double volume) override { change([&](BehaviorSettings& held) { held.volume = volume; }); }
    bool16 IsSynchronous() const override { return settings().synchronous; }
    void SetSynchronous(bool16 synchronous) override {
        change([&](BehaviorSettings& held) { held.synchronous = synchronous ? kTrue : kFalse; });
    }
    std::int32_t GetZoom() const override { return settings().zoom; }
    void SetZoom(std::int32_t zoom) override { change([&](BehaviorSettings& held) { held.zoom = zoom; }); }
    std::int32_t GetViewSetting() const override { return settings().viewSetting; }
    void SetViewSetting(std::int32_t setting) override {
        change([&](BehaviorSettings& held) { held.viewSetting = setting; });
    }
    void SetDocumentPath(const TSString& path) override {
        change([&](BehaviorSettings& held) { held.documentPath = path; });
    }
    void SetURL(const TSString& url) override { change([&](BehaviorSettings& held) { held.url = url; }); }
    std::int32_t GetPageNumber() const override { return settings().pageNumber; }
    void SetPageNumber(std::int32_t page) override {
        change([&](BehaviorSettings& held) { held.pageNumber = page; });
    }
    // As stored: a movie deleted from the document since is still named.
    UID GetMovie() const override { return settings().movie; }
    void SetMovie(UID movie) override { change([&](BehaviorSettings& held) { held.movie = movie; }); }
    UID GetAnchor() const override { return settings().anchor; }
    void SetAnchor(UID anchor) override { change([&](BehaviorSettings& held) { held.anchor = anchor; }); }

private:
    // Searched again on every call rather than cached, so a deleted action is noticed at the next
    // read.
    const ActionRecord* action() const { return content() ? findRecord(content()->actions, uid()) : nullptr; }
    // A deleted action of a document holds nothing.
    BehaviorSettings settings() const {
        // This test has to come first: without content, action() is null too, and the scratch
        // values would be lost to the defaults.
        if (!content()) return scratch_;
        const ActionRecord* held = action();
        return held ? settingsOf(*held) : BehaviorSettings();
    }
    // The one gate for the single-value setters: the callable gets the scratch settings by
    // reference, and is not run at all when the object belongs to a document.
    template <class Change>
    void change(Change&& apply) {
        if (!content()) apply(scratch_);
    }

    bool16 scratchEnabled_ = kTrue;
    BehaviorSettings scratch_;
};

// The document's sounds and movies, each in the document's order, and each
// one's name.
class SoundList final : public ModelPart<ISoundList> {
public:
    using ModelPart::ModelPart;
    // Returns a copy of the order, so the caller's list does not follow later changes to the
    // document.
    std::vector<UID> GetSounds() const override { return content() ? content()->soundOrder : std::vector<UID>(); }
};

class MovieList final : public ModelPart<IMovieList> {
public:
    using ModelPart::ModelPart;
    std::vector<UID> GetMovies() const override { return content() ? content()->movieOrder : std::vector<UID>(); }
};

// The parameter is a pointer to the member of ModelState that holds the names, so one class serves
// sounds and movies. It compiles for both only while the two members have the same type.
template <decltype(ModelState::sounds) ModelState::*Names>
class MediaName final : public ModelPart<IStringAttributes> {
public:
    using ModelPart::ModelPart;
    TSString GetStringAttribute(std::int32_t attribute) const override {
        const std::string* name = content() ? findRecord(content()->*Names, uid()) : nullptr;
        // An unknown uid and any attribute other than the name both give an empty string.
        return name && attribute == kNameAttribute ? hostText(*name) : TSString();
    }
};
using SoundName = MediaName<&ModelState::sounds>;
using MovieName = MediaName<&ModelState::movies>;

}  // namespace

// The chain stops at the first registration that fails, so the parts after it are not attempted
// and the caller gets false.
bool registerButtonParts() {
    return registerPart<Button>(kButtonImpl) && registerPart<StateList>(kStateListImpl) &&
           registerPart<BehaviorModel>(kBehaviorModelImpl) && registerPart<BehaviorData>(kBehaviorDataImpl) &&
           registerPart<FieldKindIcon>(kFieldKindIconImpl) && registerPart<SoundList>(kSoundListImpl) &&
           registerPart<SoundName>(kSoundNameImpl) && registerPart<MovieList>(kMovieListImpl) &&
           registerPart<MovieName>(kMovieNameImpl);
}

}  // namespace model
