// The form-field plug-in's one command: each change of buttons, their states
// and their attributes is a step the host can undo, and the document's subject
// tells what changed under the protocol of the suite whose answers it changes.
#include "FormFieldEdit.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "hostdoc/Geometry.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/ISubject.h"

#include <algorithm>

namespace model {
namespace {

// Runs one FormFieldEdit over a list of items as a single host command. runFormFieldEdit() copies
// the edit into the data part on the command's boss, sets the target and items and has it
// processed. Do() then checks the whole list, applies the edit item by item and picks the protocol
// DoNotify() announces. Conversions leave UIDs in the data part, from where runFormFieldEdit()
// hands them back. An item the edit does not fit or would not alter is passed over.
class IFormFieldEditData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFormFieldEditDataIID;
    FormFieldEdit edit;
    // Filled by conversions: the new buttons, or the items that took a button's place, which may
    // have existed before.
    std::vector<UID> made;

protected:
    ~IFormFieldEditData() = default;
};

class FormFieldEditData final : public CTSUnknown<IFormFieldEditData> {
public:
    using CTSUnknown::CTSUnknown;
};

bool isButton(const ItemRecord* item) { return item && item->item.kind == hostdoc::ItemKind::Button; }

// The list of its parent that holds the item.
std::vector<UID>* siblingsOf(ModelState& state, const ItemRecord& item) {
    // count() comes first because operator[] would insert an empty record for an unknown parent.
    if (state.pages.count(item.parent)) return &state.pages[item.parent].items;
    if (state.items.count(item.parent)) return &state.items[item.parent].children;
    return nullptr;
}

// Keeps the order of the list: replacing b by [x, y] in [a, b, c] gives [a, x, y, c]. A list
// without the old UID is left alone.
void replaceIn(std::vector<UID>& list, UID old, const std::vector<UID>& with) {
    const auto at = std::find(list.begin(), list.end(), old);
    if (at == list.end()) return;
    // Kept as an index, since erase() invalidates the iterator.
    const auto index = at - list.begin();
    list.erase(at);
    list.insert(list.begin() + index, with.begin(), with.end());
}

class FormFieldCommand final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        InterfacePtr<IFormFieldEditData> data(Boss(), IFormFieldEditData::kDefaultIID);
        store_ = storeOf(GetTarget());
        if (!data || !store_ || GetItemCount() == 0) return TSSetGlobalErrorCode(kFailure);
        data_ = data.get();
        const FormFieldEdit& edit = data_->edit;
        // Checked before anything changes, so a failed command changed nothing.
        for (std::int32_t index = 0; index < GetItemCount(); ++index)
            if (!store_->state().item(GetItem(index))) return TSSetGlobalErrorCode(kFailure);
        std::int32_t changed = 0;
        for (std::int32_t index = 0; index < GetItemCount(); ++index) {
            const UID uid = GetItem(index);
            if (apply(edit, uid, *store_->state().item(uid))) ++changed;
        }
        // Giving a button the name it already has ends here, for instance; with several items, one
        // that changed is enough for success.
        if (changed == 0) return TSSetGlobalErrorCode(kFailure);
        // Set only after success, as DoNotify() takes an unset protocol to mean there is nothing
        // to announce.
        protocol_ = edit.kind == FormFieldEditKind::SetText || edit.kind == FormFieldEditKind::SetFlag ||
                            edit.kind == FormFieldEditKind::ConvertToButton ||
                            edit.kind == FormFieldEditKind::ConvertToObject
                        ? kFormFieldSuiteIID
                        : kButtonStateSuiteIID;
    }

    void DoNotify() override {
        if (protocol_ == TSIID()) return;
        InterfacePtr<ISubject> subject(
            static_cast<ISubject*>(GetTarget()->Instantiate(kRootUID, kSubjectIID)));
        if (subject) subject->ModelChange(kFieldChangedMessage, protocol_, this);
    }

    // Translates a copy, so the edit's own name stays as the caller gave it.
    TSString CreateName() override {
        InterfacePtr<IFormFieldEditData> data(Boss(), IFormFieldEditData::kDefaultIID);
        TSString name = data ? data->edit.name : TSString();
        name.Translate();
        return name;
    }

private:
    // Answers whether the item changed.
    bool apply(const FormFieldEdit& edit, UID uid, const ItemRecord& item) {
        // Conversions come first because ConvertToButton needs an item that is not a button, while
        // the edits further down need one that is.
        switch (edit.kind) {
        case FormFieldEditKind::ConvertToButton:
            return !isButton(&item) && convertToButton(uid);
        case FormFieldEditKind::ConvertToObject:
            return isButton(&item) && convertToObject(uid);
        default:
            break;
        }
        if (!isButton(&item)) return false;
        // A working copy. The edits below call edit() only once a change is certain, so an item
        // that is passed over does not touch the version.
        hostdoc::Button button = item.item.button;
        switch (edit.kind) {
        case FormFieldEditKind::SetText:
            // The name lives in the button and may not become empty; other texts go into
            // fieldTexts and may.
            if (edit.attribute == kFieldNameAttribute) {
                if (edit.text.empty() || button.name == edit.text) return false;
                store_->edit().items[uid].item.button.name = edit.text;
                return true;
            }
            if (const auto found = item.fieldTexts.find(edit.attribute);
                found != item.fieldTexts.end() && found->second == edit.text)
                return false;
            store_->edit().items[uid].fieldTexts[edit.attribute] = edit.text;
            return true;
        case FormFieldEditKind::SetFlag:
            // A flag never set has no entry, so storing false for the first time counts as a
            // change.
            if (const auto found = item.fieldFlags.find(edit.attribute);
                found != item.fieldFlags.end() && found->second == edit.flag)
                return false;
            store_->edit().items[uid].fieldFlags[edit.attribute] = edit.flag;
            return true;
        case FormFieldEditKind::SetStateEnabled: {
            bool any = false;
            // The range is clamped to the three states: -1 to 5 covers 0, 1 and 2, while 2 to 1
            // covers none.
            for (std::int32_t state = std::max(edit.state, 0); state <= std::min(edit.last, 2); ++state) {
                if (!button.states[state].exists || button.states[state].enabled == edit.flag) continue;
                button.states[state].enabled = edit.flag;
                any = true;
            }
            if (any) store_->edit().items[uid].item.button = button;
            return any;
        }
        case FormFieldEditKind::AddState:
            if (!validState(edit.state) || button.states[edit.state].exists) return false;
            button.states[edit.state] = {true, true, {}};
            store_->edit().items[uid].item.button = button;
            return true;
        case FormFieldEditKind::DeleteState:
            // The normal state makes the button; it stays.
            if (!validState(edit.state) || edit.state == 0 || !button.states[edit.state].exists) return false;
            button.states[edit.state] = {};
            // Asks the store for the state now showing, as drawing may have switched it since the
            // record was written. If that one is deleted, both places go back to 0, the state that
            // cannot be deleted.
            if (store_->activeState(uid, button.active) == edit.state) {
                button.active = 0;
                store_->setActiveState(uid, 0);
            }
            store_->edit().items[uid].item.button = button;
            return true;
        case FormFieldEditKind::DeleteStateContent:
            if (!validState(edit.state) || button.states[edit.state].items.empty()) return false;
            store_->edit().items[uid].item.button.states[edit.state].items.clear();
            return true;
        case FormFieldEditKind::SetActiveState:
            if (!validState(edit.state) || !button.states[edit.state].exists) return false;
            // Written in both places: the button's record, which belongs to the version, and the
            // store's live states, which do not. Choosing the state already active still counts as
            // a change.
            store_->edit().items[uid].item.button.active = edit.state;
            store_->setActiveState(uid, edit.state);
            return true;
        default:
            return false;
        }
    }

    static bool validState(std::int32_t state) { return state >= 0 && state <= 2; }

    // Gives only the UID of the new object; the caller has to write its ItemRecord and link it
    // into a list.
    UID make(ClassID bossClass) {
        IDataBase* database = GetTarget();
        InterfacePtr<ITSUnknown> boss(CreateObject(database, bossClass, kBossIID));
        return boss ? database->GetUID(boss.get()) : kInvalidUID;
    }

    // The item becomes the only content of a new button in its place.
    bool convertToButton(UID uid) {
        // Made before any record is touched, so a failure here leaves the item as it was.
        const UID button = make(kButtonBoss);
        if (button == kInvalidUID) return false;
        ModelState& state = store_->edit();
        ItemRecord& content = state.items[uid];
        // The button stands where the item stood and paints nothing itself;
        // the item, inside it, keeps its place on the page.
        hostdoc::Item field;
        field.kind = hostdoc::ItemKind::Button;
        field.matrix = content.item.matrix;
        field.box = content.item.box;
        field.button.name = kDefaultButtonName;
        field.button.states[0] = {true, true, {}};
        ItemRecord record{content.parent, field, {uid}, {}, {}, {}, {}, {}, {}, content.layer};
        // The matrix has moved to the button, so both together give the old place: an item offset
        // by (30, 40) now has no offset inside a button offset by (30, 40).
        content.item.matrix = {};
        // Has to run while content.parent still names the old parent, which siblingsOf() searches
        // by. The button takes over the item's index in that list.
        if (std::vector<UID>* siblings = siblingsOf(state, content)) replaceIn(*siblings, uid, {button});
        content.parent = button;
        state.items[button] = std::move(record);
        data_->made.push_back(button);
        return true;
    }

    // The button's content takes its place; a button without content leaves
    // a plain item of its bounds, so nothing the user drew disappears.
    bool convertToObject(UID uid) {
        ModelState& state = store_->edit();
        ItemRecord& button = state.items[uid];
        // Copied, because the list is still needed after the button's record is erased.
        std::vector<UID> content = button.children;
        if (content.empty()) {
            const UID plain = make(kRectangleBoss);
            if (plain == kInvalidUID) return false;
            hostdoc::Item shape;
            // Only the box is copied; the button's matrix comes in through the loop below, as for
            // other children.
            shape.box = button.item.box;
            // Moved out below, with the rest; as a child it lies on no layer of its own.
            ItemRecord record{uid, shape, {}, {}, {}, {}, {}, {}, {}, kInvalidUID};
            state.items[plain] = std::move(record);
            content.push_back(plain);
        }
        for (const UID child : content) {
            ItemRecord& item = state.items[child];
            item.parent = button.parent;
            item.layer = button.layer;
            // Folds the button's matrix into the child's. With plain offsets, a child at (5, 0) in
            // a button at (100, 50) ends up at (105, 50).
            item.item.matrix = hostdoc::concat(item.item.matrix, button.item.matrix);
        }
        // Must come before the erase, which ends the life of `button` and with it the parent to
        // search by.
        if (std::vector<UID>* siblings = siblingsOf(state, button)) replaceIn(*siblings, uid, content);
        state.items.erase(uid);
        data_->made.insert(data_->made.end(), content.begin(), content.end());
        return true;
    }

    // Do() sets both pointers before apply() uses them; they are borrowed, not owned.
    IFormFieldEditData* data_ = nullptr;
    DocumentStore* store_ = nullptr;
    TSIID protocol_;
};

}  // namespace

ErrorCode runFormFieldEdit(IDataBase* database, const std::vector<UID>& items, const FormFieldEdit& edit,
                           std::vector<UID>* made) {
    if (!database || items.empty()) return kFailure;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kFormFieldCmdBoss));
    InterfacePtr<IFormFieldEditData> data(command, IFormFieldEditData::kDefaultIID);
    if (!command || !data) return kFailure;
    data->edit = edit;
    command->SetTarget(database);
    command->SetItemList(items.data(), static_cast<std::int32_t>(items.size()));
    // An error already set at this point is handed back as it stands, without running the command;
    // the reset below is only for errors of the command itself.
    if (TSGetGlobalErrorCode() != kSuccess) return TSGetGlobalErrorCode();
    const ErrorCode result = CmdUtils::ProcessCommand(command.get());
    if (made && result == kSuccess) *made = data->made;
    // A command that fails changes nothing (it checks before it changes): the
    // caller hears of it here, and the user's next change is not refused for it.
    if (result != kSuccess) TSSetGlobalErrorCode(kSuccess);
    return result;
}

// Both parts sit on one boss, which is how the command and runFormFieldEdit() reach the same edit
// data.
bool registerFormFieldCommand() {
    return registerPart<FormFieldEditData>(kFormFieldEditDataImpl) &&
           registerPart<FormFieldCommand>(kFormFieldCommandImpl) &&
           defineClass(kFormFieldCmdBoss, {{kCommandIID, kFormFieldCommandImpl},
                                           {kFormFieldEditDataIID, kFormFieldEditDataImpl}});
}

}  // namespace model
