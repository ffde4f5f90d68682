/*
 * Runs the check that precedes an export and wraps a provider's stream export so that a file is
 * replaced only by a good result. A caller fills an item collector from pages, hands it with a
 * result holder to the check command's data, and processes the command, which counts the items
 * that need flattening and writes the count to the holder. Each run also appends a record to one
 * process-wide log, from which the harness functions at the end read. The same log holds the
 * queued stop answers that a check may consume. Collector and holder must be set before the
 * command runs.
 */
#include "ExportFeature.h"

#include "FileServices.h"
#include "HostImplementations.h"
#include "SetAsideFile.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/FileUtils.h"
#include "lintel/IExportChecks.h"
#include "lintel/IExportProvider.h"
#include "lintel/IHierarchy.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ITSStream.h"
#include "lintel/ITransparency.h"
#include "lintel/IXferBytes.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "lintel/inspect/ExportControl.h"
#include "lintel/inspect/HostControl.h"
#include "lintel/inspect/ProgressControl.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace lintel {
namespace {

constexpr ImplementationID kExportCheckCmdImpl{0xFF01A0};
constexpr ImplementationID kExportCheckDataImpl{0xFF01A1};
constexpr ImplementationID kExportItemCollectorImpl{0xFF01A2};
constexpr ImplementationID kExportCheckResultImpl{0xFF01A3};

// What the harness queued for the checks to come, and what the checks saw.
struct CheckLog {
    // Used first in, first out: a check that may ask takes one answer, and with none left it is
    // not stopped.
    std::deque<bool16> stopAnswers;
    // Runs parallel to messageKeys: entry i of one belongs to entry i of the other, so both must
    // grow together.
    std::vector<LintelExportCheckRecord> checks;
    std::deque<std::string> messageKeys;  // kept in place: records point into them
    // True while dropCheckLog is registered for the coming stop, so that queuing several answers
    // registers it once.
    bool droppedAtStop = false;
};

CheckLog& checkLog() {
    static CheckLog log;
    return log;
}

// Clears the unused answers, so that they cannot stop a check in the next session, and the flag,
// so that the next session registers again. Records and keys stay: the check count runs on across
// sessions, and key pointers already handed out remain valid.
void dropCheckLog() {
    checkLog().stopAnswers.clear();
    checkLog().droppedAtStop = false;
}

// With no host running nothing is registered and the flag stays false, so a later queued answer
// tries again.
void dropAtStop() {
    if (!checkLog().droppedAtStop && LintelHostRunning()) {
        LintelCallBeforeStop(dropCheckLog);
        checkLog().droppedAtStop = true;
    }
}

class ExportProviderService final : public CTSUnknown<IServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;
    ServiceID GetServiceID() const override { return kExportProviderService; }
};

// Adds everything below the parent, but not the parent itself, with each item directly before its
// own descendants. A group therefore counts as an item along with its members: a rectangle beside
// a group of one gives three.
void collectItems(IDataBase* database, UID parent, std::vector<UID>& items) {
    const InterfacePtr<IHierarchy> hierarchy(
        static_cast<IHierarchy*>(database->Instantiate(parent, kHierarchyIID)));
    // An object without a hierarchy has no children to add, which also ends the recursion.
    if (!hierarchy) return;
    for (std::int32_t i = 0; i < hierarchy->GetChildCount(); ++i) {
        const UID child = hierarchy->GetChildUID(i);
        items.push_back(child);
        collectItems(database, child, items);
    }
}

// The list is a snapshot taken in SetPages; items added to the document later appear only after
// another call.
class ExportItemCollector final : public CTSUnknown<IExportItemCollector> {
public:
    using CTSUnknown::CTSUnknown;

    void SetPages(const UIDList& pages, bool16 wholeSpreads) override {
        database_ = pages.database;
        // Cleared before the database test, so a list without a database leaves the collector
        // empty rather than holding the previous pages' items.
        items_.clear();
        if (!database_) return;
        // Pages already collected. If pages 11 and 12 share a spread and whole spreads are wanted,
        // both expand to the same two pages; without this list their items would be counted twice.
        std::vector<UID> taken;
        for (std::int32_t i = 0; i < pages.Length(); ++i)
            for (const UID page : wholeSpreads ? spreadPages(pages.At(i)) : std::vector<UID>{pages.At(i)})
                if (std::find(taken.begin(), taken.end(), page) == taken.end()) {
                    taken.push_back(page);
                    collectItems(database_, page, items_);
                }
    }
    std::int32_t CountItems() const override { return static_cast<std::int32_t>(items_.size()); }
    UIDRef GetNthItem(std::int32_t index) const override {
        // An index outside the list gives a default reference instead of reading past the vector.
        if (index < 0 || index >= CountItems()) return {};
        return {database_, items_[static_cast<std::size_t>(index)]};
    }

private:
    // Falls back to the page alone when the spread utilities are missing or the page has no
    // containing spread.
    std::vector<UID> spreadPages(UID page) const {
        const InterfacePtr<ISpreadUtils> spreads(
            static_cast<ISpreadUtils*>(UtilsBoss::QueryUtils(kSpreadUtilsIID)));
        const UID spread = spreads ? spreads->GetContainingSpread({database_, page}) : kInvalidUID;
        if (spread == kInvalidUID) return {page};
        // Asked twice: a call without a buffer gives the number of pages, then the second fills a
        // vector of that size.
        std::vector<UID> pages(
            static_cast<std::size_t>(spreads->GetSpreadPages({database_, spread}, nullptr, 0)));
        spreads->GetSpreadPages({database_, spread}, pages.data(), static_cast<std::int32_t>(pages.size()));
        return pages;
    }

    IDataBase* database_ = nullptr;
    std::vector<UID> items_;
};

class ExportCheckResult final : public CTSUnknown<IExportCheckResult> {
public:
    using CTSUnknown::CTSUnknown;
    void SetMarkedCount(std::int32_t count) override { count_ = count; }
    std::int32_t GetMarkedCount() const override { return count_; }

private:
    std::int32_t count_ = 0;
};

// The setters only gather input; nothing is counted or logged until the command calls run().
class ExportCheckData final : public CTSUnknown<IExportCheckData> {
public:
    using CTSUnknown::CTSUnknown;

    void SetCheckKind(std::int32_t kind) override { record_.kind = kind; }
    void SetExportPreferences(ITSUnknown* preferences) override {
        // Only the presence of preferences is recorded; no reference to them is kept.
        record_.hasPreferences = preferences ? 1 : 0;
    }
    void SetMessage(std::int32_t number, const TSString& key) override {
        record_.messageNumber = number;
        // Kept as a string of its own, because the record has only a pointer for the key, which is
        // filled in when the record is read back.
        messageKey_ = ToUTF8(key);
    }
    void SetOptions(std::uint32_t options) override { record_.options = options; }
    void SetUISetting(std::int32_t setting) override { record_.uiSetting = setting; }
    void SetWholeSpreads(bool16 wholeSpreads) override { record_.wholeSpreads = wholeSpreads; }
    void SetItemCollector(IExportItemCollector* collector) override {
        // InterfacePtr takes over the reference it is given, so one is added for it first. Adding
        // it before the old pointer is replaced also keeps the object alive when the same
        // collector is set again.
        if (collector) collector->AddRef();
        collector_ = InterfacePtr<IExportItemCollector>(collector);
    }
    void SetCheckSet(std::uint32_t checks) override { record_.checkSet = checks; }
    void SetResultHolder(IExportCheckResult* result) override {
        if (result) result->AddRef();
        result_ = InterfacePtr<IExportCheckResult>(result);
    }
    // Ignores its argument and repeats what run() settled; before a run it is kFalse.
    bool16 ShouldStop(std::int32_t) const override { return stop_; }

    // Marks the collected items, then asks the harness whether the user stopped
    // (only when questions may be asked).
    void run() {
        std::int32_t marked = 0;
        const InterfacePtr<ITransparencyUtils> transparency(
            static_cast<ITransparencyUtils*>(UtilsBoss::QueryUtils(kTransparencyUtilsIID)));
        const InterfacePtr<IItemTester> tester(transparency ? transparency->QueryItemTester() : nullptr);
        if (collector_ && tester)
            for (std::int32_t i = 0; i < collector_->CountItems(); ++i)
                if (tester->TestItem(collector_->GetNthItem(i), kItemTestNeedsFlattening)) ++marked;
        if (result_) result_->SetMarkedCount(marked);
        // -1 tells a check without a collector from one whose collector is empty, which gives 0.
        record_.itemCount = collector_ ? collector_->CountItems() : -1;
        record_.markedCount = marked;
        record_.hasResultHolder = result_ ? 1 : 0;
        CheckLog& log = checkLog();
        // A UI setting of 0 means the check may not ask, so the answer stays queued for a later
        // check that may.
        if (record_.uiSetting != 0 && !log.stopAnswers.empty()) {
            stop_ = log.stopAnswers.front();
            log.stopAnswers.pop_front();
        }
        record_.stopped = stop_;
        record_.exportHelpersHeld = LintelExportHelpersHeld();
        // The key is pushed even when empty, to keep both lists in step.
        log.messageKeys.push_back(messageKey_);
        log.checks.push_back(record_);
    }

private:
    LintelExportCheckRecord record_{};
    std::string messageKey_;
    InterfacePtr<IExportItemCollector> collector_;
    InterfacePtr<IExportCheckResult> result_;
    bool16 stop_ = kFalse;
};

// The check changes no document: nothing to undo.
class ExportCheckCommand final : public Command {
public:
    explicit ExportCheckCommand(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    void Do() override {
        const InterfacePtr<IExportCheckData> data(Boss(), UseDefaultIID());
        // The cast holds because registerExportFeature binds this interface on the command's class
        // to ExportCheckData; binding another implementation there would break it.
        if (data) static_cast<ExportCheckData*>(data.get())->run();
    }
    TSString CreateName() override { return TSString(L"Export Check"); }
};

}  // namespace

void registerExportFeature(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<ExportProviderService>(kExportProviderServiceImpl));
    implementations.add(hostImplementation<ExportCheckCommand>(kExportCheckCmdImpl));
    implementations.add(hostImplementation<ExportCheckData>(kExportCheckDataImpl));
    implementations.add(hostImplementation<ExportItemCollector>(kExportItemCollectorImpl));
    implementations.add(hostImplementation<ExportCheckResult>(kExportCheckResultImpl));
    // The data sits on the command's own class, so a caller reaches it by querying the command.
    classes.define(kExportCheckCmdBoss, kInvalidClass,
                   {{kCommandIID, kExportCheckCmdImpl}, {kExportCheckDataIID, kExportCheckDataImpl}},
                   kHostPlugin);
    classes.define(kExportItemCollectorBoss, kInvalidClass,
                   {{kExportItemCollectorIID, kExportItemCollectorImpl}}, kHostPlugin);
    classes.define(kExportCheckResultBoss, kInvalidClass, {{kExportCheckResultIID, kExportCheckResultImpl}},
                   kHostPlugin);
}

}  // namespace lintel

// Calls back into the provider's ExportToStream, which returns nothing, so the outcome is read
// from the global error code. A null provider fails before that code or the file is touched.
ErrorCode ExportThroughFileStream(IExportProvider* provider, const BVFile& file, IDataBase* document,
                                  ITSUnknown* target, const TSString& formatName, std::int32_t uiFlags) {
    if (!provider) return kFailure;
    // An export is an action of its own: what failed before it is not its failure.
    TSSetGlobalErrorCode(kSuccess);
    // The provider writes under the file's own name (its page is named after it), so
    // the user's previous file waits aside until the export has succeeded; one that
    // cannot be moved aside is not handed over, as if the file could not be opened.
    lintel::SetAsideFile previous(lintel::pathOf(file));
    {
        // The inner block drops this reference to the stream before the file's size is read and
        // before the file is discarded or restored. The provider is called even when the stream is
        // null, so that it can report the error itself.
        InterfacePtr<ITSStream> stream(previous.ready() ? StreamUtil::CreateFileStreamWrite(file) : nullptr);
        provider->ExportToStream(stream.get(), document, target, formatName, uiFlags);
    }
    // The provider may have closed the stream: the file itself tells what was written.
    const bool written = WFileUtility::FileExists(file) && FileXferBytes(file, kFileXferRead).Size() != 0;
    // Both conditions are needed: bytes followed by an error are a partial file, and success
    // without bytes is an empty one. Either way the previous file comes back, though the empty
    // export still returns kSuccess.
    if (written && TSGetGlobalErrorCode() == kSuccess)
        previous.discard();
    else
        previous.restore();
    return TSGetGlobalErrorCode();
}

void LintelQueueExportCheckStop(std::int16_t stop) {
    lintel::checkLog().stopAnswers.push_back(stop ? kTrue : kFalse);
    lintel::dropAtStop();
}

std::int32_t LintelExportCheckCount() { return static_cast<std::int32_t>(lintel::checkLog().checks.size()); }

// Returns 0 and leaves the record alone for a null record or an index out of range, including the
// -1 that count minus one gives on an empty log.
std::int16_t LintelExportCheckAt(std::int32_t index, LintelExportCheckRecord* record) {
    const auto& log = lintel::checkLog();
    if (!record || index < 0 || static_cast<std::size_t>(index) >= log.checks.size()) return 0;
    *record = log.checks[static_cast<std::size_t>(index)];
    // The pointer belongs to the log. Appending to a deque does not move its elements, so it stays
    // valid as further checks are logged.
    record->messageKey = log.messageKeys[static_cast<std::size_t>(index)].c_str();
    return 1;
}
