/*
 * Gathers what the host did, in two ways. ChangeRecorder observes one subject and stores
 * notifications as they arrive, from construction to destruction. Recorder keeps nothing between
 * calls here: its functions walk the host's own lists by index and return copies, so a result
 * shows the moment of the call and does not grow afterwards.
 */
#include "harness/Recorder.h"

#include "lintel/inspect/KIVSeamControl.h"

namespace harness {

ChangeRecorder::ChangeRecorder(ITSUnknown* subject, TSIID protocol)
    : subject_(subject, UseDefaultIID()), protocol_(protocol) {
    if (subject_) subject_->AttachObserver(this, protocol_);
}

// Detaches with the same protocol it attached with, so the subject does not keep a pointer to a
// destroyed observer.
ChangeRecorder::~ChangeRecorder() {
    if (subject_) subject_->DetachObserver(this, protocol_);
}

ITSUnknown* ChangeRecorder::QueryInterface(TSIID iid) { return iid == kObserverIID ? this : nullptr; }

// The change is stored before the callback runs, so a callback that looks at the recorder already
// finds it as the last entry.
void ChangeRecorder::Update(MessageID change, ISubject* subject, TSIID protocol, void*) {
    changes_.push_back({change, protocol});
    if (onUpdate) onUpdate(*this, subject);
}

// A notification without data still adds an empty list, which keeps one entry per call.
void ChangeRecorder::LazyUpdate(ISubject*, TSIID, const ListLazyNotificationData* data) {
    lazyItems_.push_back(data ? data->ItemsChanged() : std::vector<UID>());
}

std::vector<CommandRecord> Recorder::CommandLog() {
    std::vector<CommandRecord> log;
    for (std::int32_t i = 0; i < LintelCommandCount(); ++i) {
        LintelCommandRecord record{};
        // An index the host gives no record for is skipped, so the log can be shorter than the
        // count.
        if (LintelCommandAt(i, &record))
            log.push_back(
                {ClassID(record.commandClass), record.itemCount, ErrorCode(record.result), record.sequence});
    }
    return log;
}

std::vector<UndoStep> Recorder::UndoStack() {
    std::vector<UndoStep> steps;
    for (std::int32_t i = 0; i < LintelUndoCount(); ++i) {
        LintelStepRecord record{};
        if (LintelUndoStepAt(i, &record)) steps.push_back({record.name, record.commands, record.snapshots});
    }
    return steps;
}

int Recorder::RedoDepth() { return LintelRedoCount(); }

std::vector<AlertRecord> Recorder::Alerts() {
    std::vector<AlertRecord> alerts;
    for (std::int32_t i = 0; i < LintelAlertCount(); ++i) {
        LintelAlertRecord record{};
        if (!LintelAlertAt(i, &record)) continue;
        // The record's three button slots are copied as they are, and its answered number becomes
        // a bool: 0 is false, anything else true.
        alerts.push_back({static_cast<LintelAlertKind>(record.kind),
                          record.message,
                          {record.buttons[0], record.buttons[1], record.buttons[2]},
                          record.defaultButton,
                          record.alertID,
                          record.answer,
                          record.answered != 0});
    }
    return alerts;
}

ErrorCode Recorder::GlobalErrorCode() { return ErrorCode(LintelGlobalErrorCode()); }

std::vector<std::string> Recorder::EditorOpens() {
    std::vector<std::string> opens;
    for (std::int32_t i = 0; i < LintelEditorOpenCount(); ++i) opens.emplace_back(LintelEditorOpenAt(i));
    return opens;
}

std::vector<std::string> Recorder::BindingErrors() {
    std::vector<std::string> errors;
    for (std::int32_t i = 0; i < LintelKIVErrorCount(); ++i) errors.emplace_back(LintelKIVErrorAt(i));
    return errors;
}

}  // namespace harness
