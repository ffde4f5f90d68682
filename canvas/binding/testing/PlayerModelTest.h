/*
 * Puts a live data model beside a player window for tests that need both. The windows are made
 * first, and SetUp stops before the model if there is no player.
 */
#pragma once

#include "canvas_binding/DataModelT.h"
#include "testing/PlayerInPanel.h"
#include "testing/SessionTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace player_testing {

// A live model beside the movie of a stand-in player window in a host panel.
class PlayerModelTest : public session_testing::SessionTest {
protected:
    static constexpr char kSheet[] = "sheet s { interface: a: 1; c: 5; output: b <== a * 2; d <== c; }";

    void SetUp() override {
        panel_ = createPanel();
        player_ = createPlayerIn(panel_);
        ASSERT_NE(player_, nullptr);
        // With a at 1 and c at 5, the outputs are b = 2 and d = 5.
        const std::string sheet = kSheet;
        model_ = std::make_unique<tolvo::tamsel_canvas::data_model_t>(
            sheet.data(), static_cast<unsigned long>(sheet.size()), tolvo::dictionary_t());
    }
    void TearDown() override {
        if (panel_) DestroyWindow(panel_);
    }

    HWND panel_ = nullptr;
    HWND player_ = nullptr;
    // Destroyed before the session, which is a member of the base class.
    std::unique_ptr<tolvo::tamsel_canvas::data_model_t> model_;
};

}  // namespace player_testing
