#pragma once

#include "canvas_core/ErrorParam.h"
#include "canvas_core/RefCountedObject.h"

#include <array>
#include <cstdint>
#include <string>

namespace zelcore::config {

class ErrorManager;

// Collects the last error reported while it is the newest active reporter, so that a
// caller can learn what went wrong inside an operation. Made by
// `ErrorManager::CreateDeferredReporter`, active until its last reference is released.
//
// With report-on-release set, releasing the last reference reports the recorded
// error once more. The reporter has left the manager's list and is freed before that
// report runs, so a throwing `Report` reaches the caller of `Release` and loses
// nothing; while another exception is unwinding, the report's own exception is
// dropped and the first one goes on.
class DeferredErrorReporter : public utility::RefCountedObject {
public:
    static constexpr std::int32_t kCategoryBeforeRecording = 110;

    explicit DeferredErrorReporter(bool reportOnRelease) : reportOnRelease_(reportOnRelease) {}
    ~DeferredErrorReporter() override;

    bool reportOnRelease() const { return reportOnRelease_; }
    void setReportOnRelease(bool reportOnRelease) { reportOnRelease_ = reportOnRelease; }

    std::int32_t level() const { return level_; }
    const std::string& messageKey() const { return messageKey_; }
    std::int32_t category() const { return category_; }
    std::int32_t code() const { return code_; }
    const std::array<ErrorParam, 4>& params() const { return params_; }
    std::int32_t recordedCount() const { return recordedCount_; }

    // Overwrites any earlier recording and counts it.
    void record(const char* messageKey, std::int32_t category, std::int32_t code,
                const std::array<ErrorParam, 4>& params);

private:
    friend class ErrorManager;
    void Dispose() override;

    ErrorManager* manager_ = nullptr;  // whose list holds the reporter, null once that manager is gone
    bool reportOnRelease_;
    std::int32_t level_ = -1;
    std::string messageKey_;
    std::int32_t category_ = kCategoryBeforeRecording;
    std::int32_t code_ = 0;
    std::array<ErrorParam, 4> params_;
    std::int32_t recordedCount_ = 0;
};

}  // namespace zelcore::config
