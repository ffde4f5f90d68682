/*
 * Keeps bosses under UIDs, holding one counted reference to each, while the boss itself records
 * its holder and UID. The map and that record must change together, because lookups by UID ask the
 * map and GetUID asks the boss. CreateObject makes a boss, has adopt enter it and then tells the
 * host's commands. DeleteUID goes the other way through detach, and the reference is either kept
 * by the commands or released.
 */
#include "Database.h"

#include "Host.h"
#include "lintel/CreateObject.h"

#include <algorithm>

namespace lintel {

Database::~Database() { clear(); }

ITSUnknown* Database::Instantiate(UID uid, TSIID iid) {
    // The answer carries a reference of its own, apart from the one the map holds.
    const auto found = objects_.find(uid);
    return found == objects_.end() ? nullptr : found->second->QueryInterface(iid);
}

UID Database::GetUID(ITSUnknown* object) const {
    if (!object) return kInvalidUID;
    ITSUnknown* boss = object->QueryInterface(kBossIID);
    if (!boss) return kInvalidUID;
    // The query added a reference that is not needed: the caller's own keeps the boss alive for
    // the lines below.
    boss->Release();
    const Boss* held = static_cast<const Boss*>(static_cast<IBoss*>(boss));
    return held->holder() == this ? held->heldAs() : kInvalidUID;
}

bool16 Database::IsValidUID(UID uid) const { return objects_.contains(uid) ? kTrue : kFalse; }

void Database::DeleteUID(UID uid) {
    Boss* boss = detach(uid);
    if (!boss) return;
    // Inside a command the object is kept for undo and rollback.
    Host* host = Host::current();
    // When this answers true, the reference has passed to the commands and must not be released
    // here.
    if (host && host->commands().keepDeleted(*this, uid, boss)) return;
    boss->Release();
}

Boss* Database::detach(UID uid) {
    const auto found = objects_.find(uid);
    if (found == objects_.end()) return nullptr;
    Boss* boss = found->second;
    objects_.erase(found);
    boss->setHolder(nullptr, kInvalidUID);
    modified_ = true;
    return boss;
}

UID Database::adopt(Boss* boss, UID uid) {
    if (uid == kInvalidUID) uid = UID(nextUID_);
    // A refusal takes no reference, so the caller still has to release the boss.
    if (objects_.contains(uid) || boss->holder()) return kInvalidUID;
    objects_[uid] = boss;
    boss->setHolder(this, uid);
    // Keeps fresh UIDs above every UID adopted so far: adopting 9 when 2 is next makes 10 next,
    // and adopting 5 after that leaves it at 10.
    nextUID_ = std::max(nextUID_, uid.Get() + 1);
    return uid;
}

bool Database::holds(const Boss* boss) const { return boss && boss->holder() == this; }

std::vector<std::pair<UID, Boss*>> Database::objects() const {
    std::vector<std::pair<UID, Boss*>> inOrder(objects_.begin(), objects_.end());
    std::sort(inOrder.begin(), inOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return inOrder;
}

void Database::clear() {
    // Newest first, so objects made from others go before them; objects an
    // object's release makes go in the next round.
    while (!objects_.empty()) {
        // The UIDs are copied first because a release can change the map. One that has gone by its
        // turn is skipped.
        std::vector<UID> newestFirst;
        newestFirst.reserve(objects_.size());
        for (const auto& object : objects_) newestFirst.push_back(object.first);
        std::sort(newestFirst.begin(), newestFirst.end(), [](UID a, UID b) { return b < a; });
        for (const UID uid : newestFirst) {
            const auto found = objects_.find(uid);
            if (found == objects_.end()) continue;
            Boss* boss = found->second;
            objects_.erase(found);
            boss->setHolder(nullptr, kInvalidUID);
            boss->Release();
        }
    }
    nextUID_ = kRootUID.Get() + 1;
    modified_ = false;
}

}  // namespace lintel

using lintel::Host;

IDataBase* GetSessionDataBase() {
    Host* host = Host::current();
    return host ? &host->sessionDatabase() : nullptr;
}

IDataBase* GetWorkspaceDataBase() {
    Host* host = Host::current();
    return host ? &host->workspaceDatabase() : nullptr;
}

IDataBase* GetDataBase(ITSUnknown* object) {
    Host* host = Host::current();
    if (!host || !object) return nullptr;
    ITSUnknown* boss = object->QueryInterface(kBossIID);
    if (!boss) return nullptr;
    boss->Release();
    return host->databaseOf(*static_cast<lintel::Boss*>(static_cast<IBoss*>(boss)));
}

ITSUnknown* CreateObject(IDataBase* database, ClassID classID, TSIID iid) {
    Host* host = Host::current();
    if (!host || !database) return nullptr;
    auto* boss = static_cast<lintel::Boss*>(host->createObject(classID, kBossIID));
    if (!boss) return nullptr;
    // Asked before adopting, so a class without the interface uses up no UID.
    ITSUnknown* answer = boss->QueryInterface(iid);
    if (!answer || static_cast<lintel::Database*>(database)->adopt(boss) == kInvalidUID) {
        if (answer) answer->Release();
        boss->Release();
        return nullptr;
    }
    static_cast<lintel::Database*>(database)->setModified(true);
    // Told last, when the boss already has its holder and UID.
    host->commands().noteCreated(*static_cast<lintel::Database*>(database), boss);
    return answer;
}

ITSUnknown* InstantiateFromUIDRef(const UIDRef& ref, TSIID iid) {
    return ref.database ? ref.database->Instantiate(ref.uid, iid) : nullptr;
}
