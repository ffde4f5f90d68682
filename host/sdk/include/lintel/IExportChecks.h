#pragma once

// The host's check of a document before an export: an item collector names
// the items of the pages to export, the check command (class 0xA4F, its data
// 0xA26) looks at them with the user's consent, and a result holder (class
// 0xA60) counts what the transparency tester marked.
#include "lintel/ICommand.h"
#include "lintel/TSString.h"
#include "lintel/UIDList.h"

#include <cstdint>

inline constexpr ClassID kExportCheckCmdBoss{0xA4F};
inline constexpr ClassID kExportItemCollectorBoss{0xA5B};
inline constexpr ClassID kExportCheckResultBoss{0xA60};
inline constexpr TSIID kExportCheckDataIID{0xA26};
inline constexpr TSIID kExportCheckResultIID{0xA2C};
inline constexpr TSIID kExportItemCollectorIID{0x16318};

// The pages an export takes, or their whole spreads.
class IExportItemCollector : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kExportItemCollectorIID;
    virtual void SetPages(const UIDList& pages, bool16 wholeSpreads) = 0;
    // The page items on them (groups' children too), in page and paint order.
    virtual std::int32_t CountItems() const = 0;
    virtual UIDRef GetNthItem(std::int32_t index) const = 0;

protected:
    ~IExportItemCollector() = default;
};

class IExportCheckResult : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kExportCheckResultIID;
    virtual void SetMarkedCount(std::int32_t count) = 0;
    // How many of the collected items need flattening; 0 before a check.
    virtual std::int32_t GetMarkedCount() const = 0;

protected:
    ~IExportCheckResult() = default;
};

// What the check command checks and how, filled in this order by the caller.
class IExportCheckData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kExportCheckDataIID;
    virtual void SetCheckKind(std::int32_t kind) = 0;
    // The export's preferences object (any interface of it), not counted.
    virtual void SetExportPreferences(ITSUnknown* preferences) = 0;
    // The question asked about a finding of the numbered kind (a string key).
    virtual void SetMessage(std::int32_t number, const TSString& key) = 0;
    virtual void SetOptions(std::uint32_t options) = 0;
    // 0: ask nothing; any other value: questions may be asked.
    virtual void SetUISetting(std::int32_t setting) = 0;
    virtual void SetWholeSpreads(bool16 wholeSpreads) = 0;
    virtual void SetItemCollector(IExportItemCollector* collector) = 0;  // counted while held
    virtual void SetCheckSet(std::uint32_t checks) = 0;
    virtual void SetResultHolder(IExportCheckResult* result) = 0;  // counted while held
    // Whether the user chose to stop; `which` -1 asks of any question.
    virtual bool16 ShouldStop(std::int32_t which) const = 0;

protected:
    ~IExportCheckData() = default;
};
