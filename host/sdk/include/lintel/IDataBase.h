#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/LintelAPI.h"

// A database: persistent bosses by UID. UID 1 is the root. The host owns
// every database; they are not counted.
class IDataBase {
public:
    virtual UID GetRootUID() const = 0;
    // The object's interface, counted; null for a UID it does not hold (or no longer).
    virtual ITSUnknown* Instantiate(UID uid, TSIID iid) = 0;
    // The UID of an object of this database, or kInvalidUID.
    virtual UID GetUID(ITSUnknown* object) const = 0;
    virtual bool16 IsValidUID(UID uid) const = 0;
    // Removes the object; its UID then instantiates to null.
    virtual void DeleteUID(UID uid) = 0;
    // Whether a persistent change was made since it was last saved or read.
    virtual bool16 IsModified() const = 0;

protected:
    ~IDataBase() = default;
};

// An object in a database.
struct UIDRef {
    IDataBase* database = nullptr;
    UID uid;
};

// The session's transient database (commands, dialogs, views) and the session
// workspace's persistent one (root: class 0x2201); null while no host runs.
LINTEL_API IDataBase* GetSessionDataBase();
LINTEL_API IDataBase* GetWorkspaceDataBase();
// The database that holds the object's boss; null for a transient object.
LINTEL_API IDataBase* GetDataBase(ITSUnknown* object);

// A new persistent boss of the class with a fresh UID in the database, answered
// as a counted reference to the interface; null for an unknown class or interface.
LINTEL_API ITSUnknown* CreateObject(IDataBase* database, ClassID classID, TSIID iid);
LINTEL_API ITSUnknown* InstantiateFromUIDRef(const UIDRef& ref, TSIID iid);
