#pragma once

// ScrivletFixture with the bridge's requests at hand: the alerts shown since
// the test began, and warnings asked for with a story, user, application and
// document of the test's choice.
#include "ScrivletFixture.h"

#include "harness/BridgeRequests.h"
#include "harness/Recorder.h"
#include "lintel/inspect/FileDialogs.h"

#include <vector>

namespace scrivlet_testing {

class AlertFixture : public ScrivletFixture {
protected:
    void SetUp() override {
        ScrivletFixture::SetUp();
        alertsBefore_ = harness::Recorder::Alerts().size();
    }

    // The alerts shown since the test began, or since the last call.
    std::vector<harness::AlertRecord> newAlerts() {
        const auto all = harness::Recorder::Alerts();
        std::vector<harness::AlertRecord> fresh(all.begin() + static_cast<std::ptrdiff_t>(alertsBefore_), all.end());
        alertsBefore_ = all.size();
        return fresh;
    }

    // A warning about "Lead.txt" held by Robin; `elsewhere` names the program and document too.
    harness::WarningRequest warning(const wchar_t* key, bool elsewhere = false) const {
        harness::WarningRequest request;
        request.key = key;
        request.file = L"Lead.txt";
        request.user = L"Robin";
        if (elsewhere) {
            request.application = L"Scrivlet";
            request.document = L"Desk.bvnd";
        }
        return request;
    }

    // The last save-file dialog as the user saw it.
    static LintelFileDialogRecord lastFileDialog() {
        LintelFileDialogRecord record{};
        EXPECT_EQ(LintelLastFileDialog(&record), 1);
        return record;
    }

private:
    std::size_t alertsBefore_ = 0;
};

}  // namespace scrivlet_testing
