#pragma once

#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ids.h"
#include "lintel/inspect/CommandsControl.h"
#include "lintel/inspect/ServicesControl.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

// One alert as the host showed it.
struct AlertRecord {
    LintelAlertKind kind = kLintelModalAlert;
    std::string message;
    std::array<std::string, 3> buttons;
    std::int16_t defaultButton = 0;
    std::uint32_t alertID = 0;
    std::int16_t answer = 0;
    bool answered = false;  // false: nothing was queued and the default was taken
};

struct CommandRecord {
    ClassID commandClass;
    int itemCount = 0;
    ErrorCode result;
    int sequence = 0;  // the enclosing sequence's number from 1, or 0
};

struct UndoStep {
    std::string name;
    int commands = 0;
    int snapshots = 0;  // objects whose data the step keeps
};

// One change an observer heard.
struct ObservedChange {
    MessageID change;
    TSIID protocol;
    bool operator==(const ObservedChange&) const = default;
};

// An observer of one protocol of a subject that records what it hears, for
// the test's scope (it must go before the session stops). `onUpdate`, when
// set, runs after each recording.
class ChangeRecorder final : public IObserver {
public:
    ChangeRecorder(ITSUnknown* subject, TSIID protocol);
    ~ChangeRecorder();
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;

    const std::vector<ObservedChange>& changes() const { return changes_; }
    // Per lazy change heard, the objects its data named (none without data).
    const std::vector<std::vector<UID>>& lazyItems() const { return lazyItems_; }
    void clear() {
        changes_.clear();
        lazyItems_.clear();
    }
    void (*onUpdate)(ChangeRecorder& recorder, ISubject* subject) = nullptr;
    void* context = nullptr;

    ITSUnknown* QueryInterface(TSIID iid) override;
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject* subject, TSIID protocol, void* changedBy) override;
    void LazyUpdate(ISubject* subject, TSIID protocol, const ListLazyNotificationData* data) override;

private:
    InterfacePtr<ISubject> subject_;
    TSIID protocol_;
    std::vector<ObservedChange> changes_;
    std::vector<std::vector<UID>> lazyItems_;
};

// What the running host recorded of its services, for tests to compare.
class Recorder {
public:
    static std::vector<CommandRecord> CommandLog();
    static std::vector<UndoStep> UndoStack();  // the most recent first
    static int RedoDepth();
    static std::vector<AlertRecord> Alerts();
    static ErrorCode GlobalErrorCode();
    // The files plug-ins asked to open in an editor (UTF-8 paths).
    static std::vector<std::string> EditorOpens();
    // The binding errors plug-ins handed to the host to raise, as the binding
    // host tells them ("component/id: message"), oldest first.
    static std::vector<std::string> BindingErrors();
};

}  // namespace harness
