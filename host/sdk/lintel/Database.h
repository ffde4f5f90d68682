#pragma once

#include "Boss.h"
#include "lintel/IDataBase.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace lintel {

// A database of the host: its objects by UID, each held by one reference.
class Database final : public IDataBase {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    UID GetRootUID() const override { return kRootUID; }
    ITSUnknown* Instantiate(UID uid, TSIID iid) override;
    UID GetUID(ITSUnknown* object) const override;
    bool16 IsValidUID(UID uid) const override;
    void DeleteUID(UID uid) override;
    bool16 IsModified() const override { return modified_ ? kTrue : kFalse; }

    // Takes over one reference of the boss under the UID (a fresh one when
    // kInvalidUID); answers the UID, or kInvalidUID when it is taken or the
    // boss is held already (a boss lives in one database at a time).
    UID adopt(Boss* boss, UID uid = kInvalidUID);
    bool holds(const Boss* boss) const;
    // Takes the object out and hands its reference to the caller; null when absent.
    Boss* detach(UID uid);
    void setModified(bool modified) { modified_ = modified; }
    // Objects in UID order.
    std::vector<std::pair<UID, Boss*>> objects() const;
    // Releases every object.
    void clear();

private:
    // Hashed: every object lookup goes through it, and a search tree's cost
    // per lookup grew with the document (a command over thousands of items of
    // a large document paid it for each one). The way back, from a boss to its
    // UID, is kept on the boss.
    std::unordered_map<UID, Boss*> objects_;
    std::uint32_t nextUID_ = kRootUID.Get() + 1;
    bool modified_ = false;
};

}  // namespace lintel
