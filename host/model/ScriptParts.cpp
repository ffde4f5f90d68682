// The script objects the model answers (a spread, a flattener style) and the
// utility that tells whether scripts may change a spread.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/IItemRelation.h"
#include "lintel/IScriptSpreadUtils.h"
#include "lintel/ITransparency.h"
#include "lintel/ScriptData.h"

#include <set>
#include <utility>

namespace model {
namespace {

// A persistent object as scripts see it: its type, and its UID in its database.
// The object's other interfaces (a spread's 0x502) are its boss's.
template <std::uint32_t Type>
class PersistentScript final : public ModelPart<IScript> {
public:
    using ModelPart::ModelPart;
    ScriptID GetObjectType() const override { return ScriptID{Type}; }
    UID GetUID() const override { return uid(); }
};

using SpreadScript = PersistentScript<kSpreadScriptType.Get()>;
using FlattenerStyleScript = PersistentScript<kFlattenerStyleScriptType.Get()>;

class ScriptSpreadUtils final : public CTSUnknown<IScriptSpreadUtils> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 IsSpreadClosedToScripts(IDataBase* database, UID spread) const override {
        return isSpread(database, spread) && closed_.count({database, spread}) ? kTrue : kFalse;
    }
    bool16 SetSpreadClosedToScripts(IDataBase* database, UID spread, bool16 closed) override {
        if (!isSpread(database, spread)) return kFalse;
        if (closed)
            closed_.insert({database, spread});
        else
            closed_.erase({database, spread});
        return kTrue;
    }
    IItemRelation* QueryTextFrameRelation(const UIDRef& textFrame, TSIID storyIID) const override {
        DocumentStore* store = storeOf(textFrame.database);
        const ItemRecord* frame = store ? store->state().item(textFrame.uid) : nullptr;
        if (!frame || frame->item.kind != hostdoc::ItemKind::TextFrame || !store->state().story(frame->story))
            return nullptr;
        const InterfacePtr<ITSUnknown> story(textFrame.database->Instantiate(frame->story, storyIID));
        const UID item = story ? FindFramePageItem(textFrame.database, textFrame.uid) : kInvalidUID;
        return item != kInvalidUID
                   ? static_cast<IItemRelation*>(textFrame.database->Instantiate(item, kItemRelationIID))
                   : nullptr;
    }

private:
    // A mark outlives neither its spread nor its document: a closed document's
    // database may be reused, so a mark counts only while its spread is there.
    static bool isSpread(IDataBase* database, UID spread) {
        DocumentStore* store = storeOf(database);
        return store && store->state().spreads.count(spread) != 0;
    }

    std::set<std::pair<IDataBase*, UID>> closed_;
};

}  // namespace

bool registerScriptParts() {
    return registerPart<SpreadScript>(kSpreadScriptImpl) &&
           registerPart<FlattenerStyleScript>(kFlattenerStyleScriptImpl) &&
           registerPart<ScriptSpreadUtils>(kScriptSpreadUtilsImpl) &&
           defineClass(kSpreadBoss, {{kScriptIID, kSpreadScriptImpl}}) &&
           defineClass(kFlattenerStyleBoss, {{kScriptIID, kFlattenerStyleScriptImpl}}) &&
           defineClass(kUtilsBoss, {{kScriptSpreadUtilsIID, kScriptSpreadUtilsImpl}});
}

}  // namespace model
