// The capture view of a started host whose port holder holds the port
// procedures over a capture port of the test's, and the live documents the
// test built, drawn by the host's drawing manager for export.
#pragma once

#include "HostWithClientTest.h"
#include "SettingsTesting.h"
#include "harness/DocumentBuilder.h"
#include "kivclient/KIV_NT_NMT.h"
#include "lintel/IPortHolder.h"
#include "vividoc_capture/CaptureViewIDs.h"
#include "vividoc_capture/VividocPort.h"
#include "vividoc_capture/VividocROVPort.h"

#include <string>
#include <vector>

namespace vividoc_testing {

class ExportViewTest : public HostWithClientTest {
protected:
    void SetUp() override {
        HostWithClientTest::SetUp();
        if (HasFatalFailure()) return;
        holder = create<IPortHolder>(vividoc::kCaptureViewBoss);
        ASSERT_TRUE(holder);
    }
    void stopClients() override {
        if (holder) holder->SetPort(nullptr);
        holder = {};
        for (const harness::BuiltDocument& document : documents) harness::DocumentBuilder::Close(document);
        documents.clear();
        if (port) KIV_NT_NMT::KIVContainerRef::adopt(port);
        port = nullptr;
        HostWithClientTest::stopClients();
    }

    // The view draws into the port procedures over the capture port from here on.
    void capture(vividoc::VividocPort* into) {
        if (port) KIV_NT_NMT::KIVContainerRef::adopt(port);
        port = vividoc::NewVividocROVPort(into);
        ASSERT_NE(port, nullptr);
        holder->SetPort(port);
    }

    harness::BuiltDocument build(const std::string& text) {
        harness::BuiltDocument document;
        std::string error;
        EXPECT_TRUE(harness::DocumentBuilder::Build(text, "export.json", document, error)) << error;
        if (document.database) documents.push_back(document);
        return document;
    }

    KIVContainer port = nullptr;
    InterfacePtr<IPortHolder> holder;
    std::vector<harness::BuiltDocument> documents;
};

}  // namespace vividoc_testing
