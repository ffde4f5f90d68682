#pragma once

#include "canvas_core/ErrorManager.h"

#include <memory>
#include <string>
#include <vector>

namespace core_testing {

struct RecordedReport {
    int level = 0;
    std::string messageKey;
    int category = 0;
    int code = 0;
    bool flag = false;
};

// Keeps every report and then throws the int 1, as the canvas's own manager does, so
// code under test takes the same path as in the canvas.
class RecordingErrorManager : public zelcore::config::ErrorManager {
public:
    void Report(int level, const char* messageKey, int category, int code, bool flag,
                const zelcore::config::ErrorParam&, const zelcore::config::ErrorParam&,
                const zelcore::config::ErrorParam&, const zelcore::config::ErrorParam&) override {
        reports.push_back({level, messageKey ? messageKey : "", category, code, flag});
        if (throwOnReport) throw 1;
    }

    std::vector<RecordedReport> reports;
    bool throwOnReport = true;
};

// Installs a fresh recording manager for the life of the scope and uninstalls it after.
class ScopedRecordingErrorManager {
public:
    ScopedRecordingErrorManager() {
        auto manager = std::make_unique<RecordingErrorManager>();
        manager_ = manager.get();
        zelcore::config::install_error_manager(std::move(manager));
    }
    ~ScopedRecordingErrorManager() { zelcore::config::install_error_manager(nullptr); }
    ScopedRecordingErrorManager(const ScopedRecordingErrorManager&) = delete;
    ScopedRecordingErrorManager& operator=(const ScopedRecordingErrorManager&) = delete;

    RecordingErrorManager& operator*() const { return *manager_; }
    RecordingErrorManager* operator->() const { return manager_; }

private:
    RecordingErrorManager* manager_;
};

}  // namespace core_testing
