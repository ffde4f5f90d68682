#pragma once

#include "canvas_core/ErrorParam.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>

namespace zelcore::config {

class DeferredErrorReporter;

// The process-wide receiver of every error the canvas reports. Besides `Report` it
// keeps the active deferred reporters, newest first.
class ErrorManager {
public:
    ErrorManager() = default;
    ErrorManager(const ErrorManager&) = delete;
    ErrorManager& operator=(const ErrorManager&) = delete;
    // Forgets the active reporters without deleting them; they outlive it harmlessly.
    virtual ~ErrorManager();

    // Asked after an allocation of `bytes` failed; true lets the caller retry.
    virtual bool TryFreeMemory(std::size_t bytes);
    virtual void BeginDrawingPass();
    virtual void EndDrawingPass();
    // The function's result, or 1 when it throws anything (an empty function throws).
    virtual int RunGuarded(std::function<int()> function);
    // A new reporter holding one reference for the caller, which releases it.
    virtual DeferredErrorReporter* CreateDeferredReporter(bool reportOnRelease);
    virtual void Report(int level, const char* messageKey, int category, int code, bool flag,
                        const ErrorParam& param0, const ErrorParam& param1, const ErrorParam& param2,
                        const ErrorParam& param3) = 0;

    DeferredErrorReporter* newestReporter() const {
        return reporters_.empty() ? nullptr : reporters_.front();
    }
    std::size_t activeReporterCount() const { return reporters_.size(); }

private:
    friend class DeferredErrorReporter;
    void removeReporter(DeferredErrorReporter* reporter);

    std::list<DeferredErrorReporter*> reporters_;
};

// The installed manager; std::logic_error when none is installed.
ErrorManager& get_error_manager();
bool has_error_manager();
// Installs `manager` in place of the current one, which is deleted; null uninstalls.
void install_error_manager(std::unique_ptr<ErrorManager> manager);

}  // namespace zelcore::config
