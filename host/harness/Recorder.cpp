#include "harness/Recorder.h"

namespace harness {

std::vector<AlertRecord> Recorder::Alerts() {
    std::vector<AlertRecord> alerts;
    for (std::int32_t i = 0; i < LintelAlertCount(); ++i) {
        LintelAlertRecord record{};
        if (!LintelAlertAt(i, &record)) continue;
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

}  // namespace harness
