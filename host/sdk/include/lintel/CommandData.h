/*
 * Interfaces that each hold one argument of a command behind a Get and Set pair. A caller fills
 * them on the command's boss before it is processed, and the command reads them back from there.
 * Each names its own interface ID as kDefaultIID, so templates such as CreateObject can find it
 * from the type alone. The protected destructors keep callers from deleting through these
 * pointers.
 */
#pragma once

// The host's command data: implementations any plug-in's command class may name
// to carry its arguments (the integer data is in IIntData.h).
#include "lintel/BVFile.h"
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

class IBoolData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBoolDataIID;
    virtual bool16 Get() const = 0;
    virtual void Set(bool16 value) = 0;

protected:
    ~IBoolData() = default;
};

class IUIDData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kUIDDataIID;
    virtual UIDRef Get() const = 0;
    // Can carry a result as well: kNewAssignmentCmdBoss leaves the new assignment's UID in this
    // data.
    virtual void Set(const UIDRef& value) = 0;

protected:
    ~IUIDData() = default;
};

class IUIDListData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kUIDListDataIID;
    virtual IDataBase* GetDataBase() const = 0;
    virtual std::int32_t Length() const = 0;
    virtual UID At(std::int32_t index) const = 0;  // kInvalidUID out of range
    // One database serves the whole list, so UIDs of two documents cannot share it. With a count
    // of 3, At takes 0 to 2.
    virtual void Set(IDataBase* database, const UID* uids, std::int32_t count) = 0;

protected:
    ~IUIDListData() = default;
};

class IStringData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStringDataIID;
    virtual TSString Get() const = 0;
    virtual void Set(const TSString& value) = 0;

protected:
    ~IStringData() = default;
};

class IFileData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFileDataIID;
    virtual BVFile Get() const = 0;
    virtual void Set(const BVFile& value) = 0;

protected:
    ~IFileData() = default;
};

class IClassIDData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kClassIDDataIID;
    virtual ClassID Get() const = 0;
    virtual void Set(const ClassID& value) = 0;

protected:
    ~IClassIDData() = default;
};

// How much user interface a command may show.
enum UIFlags : std::int32_t { kSuppressUI = 0, kMinimumUI = 1, kFullUI = 2 };

class IUIFlagData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kUIFlagDataIID;
    // A plain integer, so the compiler does not hold it to the UIFlags values.
    virtual std::int32_t Get() const = 0;
    virtual void Set(std::int32_t flags) = 0;

protected:
    ~IUIFlagData() = default;
};
