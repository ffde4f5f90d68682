// The plug-in's binding client started over the host, with the test font
// loaded as a font-engine font.
#pragma once

#include "FontOutlines.h"
#include "PlugInClientTesting.h"
#include "kiv/inspect/kivhost.h"

namespace vividoc_testing {

class FontClientTest : public PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override {
        if (font) releaseContainer(font);
        PlugInClientTest::TearDown();
    }
    KIVContainer font = nullptr;
};

}  // namespace vividoc_testing
