#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lintel {

class Database;

// A host object assembled from (interface, implementation) pairs. Each
// implementation lives in a block of its size() bytes from Mortar, built when
// it joins the boss and destroyed when the boss ends; an implementation named
// under several interfaces is one object.
class Boss final : public IBoss {
public:
    // A boss with one reference, or null when an implementation is unknown or
    // its construction fails.
    static Boss* create(ClassID classID, const InterfacePairs& pairs, const ImplementationTable& table);

    ITSUnknown* QueryInterface(TSIID iid) override;
    void AddRef() override;
    void Release() override;
    ClassID GetClass() const override { return class_; }

    // Extends a live boss by interfaces that arrived after it was made; false
    // when one cannot be built (the boss stays as it was).
    bool addParts(const InterfacePairs& pairs, const ImplementationTable& table);
    void removePartsOf(PluginID plugin);
    bool answers(TSIID iid) const;

    // One implementation of the boss as persistence sees it.
    struct PartView {
        ImplementationID id;
        PluginID plugin;
        ImplementationReadWrite readWrite = nullptr;
        ITSUnknown* object = nullptr;
        TSIID protocol;  // the first interface it is answered under
    };
    // The part whose object this is; nothing when it is not one of the boss's.
    std::optional<PartView> partOf(const ITSUnknown* object) const;
    // The parts with a read-write callback, in the order they joined.
    std::vector<PartView> persistentParts() const;

    // Every boss alive, and the references held to them.
    static const std::set<Boss*>& live();
    static int liveReferences();
    // Ends a boss whatever its count (host shut-down).
    void forceDestroy();

    // The database holding the boss and its UID there (null and kInvalidUID
    // when none does): every part asks for its database, so the answer is kept
    // here rather than searched for in each database. Only a database sets it.
    Database* holder() const { return holder_; }
    UID heldAs() const { return heldAs_; }
    void setHolder(Database* database, UID uid) {
        holder_ = database;
        heldAs_ = uid;
    }

private:
    struct Part {
        Implementation implementation;
        void* block = nullptr;
        ITSUnknown* object = nullptr;
    };

    explicit Boss(ClassID classID);
    ~Boss();
    bool addPart(TSIID iid, ImplementationID id, const ImplementationTable& table);
    PartView viewOf(const Part& part) const;
    void destroyPart(Part& part);
    std::string describe() const;

    ClassID class_;
    int count_ = 1;
    std::vector<Part> parts_;
    std::vector<std::pair<TSIID, ImplementationID>> interfaces_;
    Database* holder_ = nullptr;
    UID heldAs_;
};

}  // namespace lintel
