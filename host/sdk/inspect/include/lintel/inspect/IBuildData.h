#pragma once

// The data of the model's document-building commands. A document is built from
// a hostdoc description (JSON, UTF-8): the new-document command reads it whole
// and keeps it while the document is built; each further command makes one
// object of it, named by its UID in the description, under a parent of the
// live document. Host-side: the harness builds documents through it.
#include "lintel/IDataBase.h"

#include <cstdint>

class IBuildData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBuildDataIID;
    // The new-document command: the description and its file name for messages.
    virtual void SetDescription(const char* utf8, std::int32_t length, const char* fileName) = 0;
    // Every other command: the object of the description to make (its UID there)
    // and the live parent (a spread for a page, a page or item for an item).
    virtual void SetObject(std::uint32_t described, UID parent) = 0;
    virtual std::uint32_t GetDescribed() const = 0;
    virtual UID GetParent() const = 0;
    // What a command made: the document's database, the live UID of the object.
    virtual void SetResult(IDataBase* database, UID made) = 0;
    virtual IDataBase* GetDataBase() const = 0;
    virtual UID GetMade() const = 0;
    // Why the description was refused ("file:line:column: message"), empty when it was not.
    virtual std::int32_t GetFailure(char* buffer, std::int32_t capacity) const = 0;
    virtual void SetFailure(const char* utf8) = 0;

protected:
    ~IBuildData() = default;
};
