/*
 * Keeps the last error recorded during its life and, if asked to, sends it to the installed error
 * manager on release. Each record overwrites the one before, and Dispose deletes the object before
 * it reports.
 */
#include "canvas_core/DeferredErrorReporter.h"

#include "canvas_core/ErrorManager.h"

#include <exception>

namespace zelcore::config {
namespace {

// Owns copies of all it sends, since send runs after the reporter is gone.
struct PendingReport {
    std::int32_t level;
    std::string messageKey;
    std::int32_t category;
    std::int32_t code;
    std::array<ErrorParam, 4> params;

    void send() const {
        get_error_manager().Report(level, messageKey.c_str(), category, code, true, params[0], params[1],
                                   params[2], params[3]);
    }
};

}  // namespace

DeferredErrorReporter::~DeferredErrorReporter() {
    // A manager that dies first sets manager_ to null.
    if (manager_) manager_->removeReporter(this);
}

void DeferredErrorReporter::record(const char* messageKey, std::int32_t category, std::int32_t code,
                                   const std::array<ErrorParam, 4>& params) {
    ++recordedCount_;
    level_ = 1;
    messageKey_ = messageKey ? messageKey : "";
    category_ = category;
    code_ = code;
    params_ = params;
}

void DeferredErrorReporter::Dispose() {
    const bool reportNow = reportOnRelease_ && recordedCount_ > 0;
    const PendingReport pending{level_, std::move(messageKey_), category_, code_, params_};
    // Deleting first takes the reporter off its manager's list, so the report below cannot be
    // recorded in it, and an exception from send leaks nothing.
    delete this;
    if (!reportNow) return;
    if (std::uncaught_exceptions() == 0) return pending.send();
    try {
        pending.send();
    } catch (...) {
        // the exception already unwinding is the one the caller gets
    }
}

}  // namespace zelcore::config
