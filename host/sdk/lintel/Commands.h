#pragma once

#include "Boss.h"
#include "lintel/CmdUtils.h"
#include "lintel/inspect/CommandsControl.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lintel {

// The host's command processor: runs commands, keeps what they changed (the
// snapshots PreDirty takes) as undo steps, rolls back failed steps, and runs
// scheduled commands when asked.
class Commands {
public:
    Commands();
    ~Commands();
    Commands(const Commands&) = delete;
    Commands& operator=(const Commands&) = delete;

    ErrorCode process(ICommand* command);
    void schedule(ICommand* command);
    int runScheduled();

    ICommandSequence* begin(bool abortable);
    ErrorCode end(ICommandSequence* sequence);

    // Keeps the object's persistent data once per open step.
    void preDirty(Boss& boss, ITSUnknown* object);
    // An object made, or taken out of its database, while a step is open: undo
    // and rollback take it out again, or put it back under its UID. Answers
    // whether the step took the object's reference (only for a deletion).
    void noteCreated(class Database& database, Boss* boss);
    bool keepDeleted(class Database& database, UID uid, Boss* boss);

    bool undo();
    bool redo();
    // Lets go of every step, command and sequence (at shut-down, before the bosses go).
    void clear();
    // Lets go of the undo and redo steps that changed objects of the database
    // (a document that closes).
    void forget(const class Database& database);

    struct LogEntry {
        std::uint32_t commandClass;
        std::int32_t itemCount;
        std::uint32_t result;
        std::int32_t sequence;  // 0 outside a sequence
    };
    const std::vector<LogEntry>& log() const { return log_; }
    struct StepView {
        std::string name;
        std::int32_t commands;
        std::int32_t snapshots;
    };
    std::vector<StepView> undoSteps() const;
    std::vector<StepView> redoSteps() const;

private:
    struct Snapshot {
        Boss* boss;  // counted
        Boss::PartView part;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
    };
    struct Lifetime {
        class Database* database;
        UID uid;
        Boss* boss;  // counted
        bool created;
    };
    struct Step {
        std::string name;
        std::vector<ICommand*> commands;  // counted
        std::vector<Snapshot> snapshots;
        std::vector<Lifetime> lifetimes;  // in the order they happened
        bool undoable = false;
    };
    class Sequence;

    Step& openStep();
    void closeStep(bool failed);
    // Puts back the data the step kept (before or after it ran) and tells the observers.
    void restore(Step& step, bool toBefore);
    static void release(Step& step);
    static StepView viewOf(const Step& step);

    std::optional<Step> open_;
    std::vector<std::unique_ptr<Sequence>> sequences_;  // open, outermost first
    int sequenceCount_ = 0;
    bool abortedInside_ = false;  // a sequence of the open step was aborted
    std::vector<Step> undo_, redo_;
    std::deque<ICommand*> scheduled_;  // counted
    std::vector<LogEntry> log_;
};

}  // namespace lintel
