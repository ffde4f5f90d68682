#pragma once

#include "canvas_binding/SessionT.h"
#include "testing/DrawbotTesting.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstddef>
#include <memory>

namespace session_testing {

// What the host gives the canvas before it calls it: COM on the thread and GDI+.
class CanvasHostTest : public ::testing::Test {
protected:
    CanvasHostTest() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~CanvasHostTest() override { CoUninitialize(); }

    drawbot_testing::GdiPlusSession gdiplus;
};

// A test with a live session, ended after the test.
class SessionTest : public CanvasHostTest {
protected:
    std::unique_ptr<tolvo::tamsel_canvas::session_t> session =
        std::make_unique<tolvo::tamsel_canvas::session_t>(tolvo::dictionary_t());
};

// How many data-model records the live session holds.
std::size_t liveRecords();

}  // namespace session_testing
