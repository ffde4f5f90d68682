/*
 * Checks the error manager and the localizer through their global accessors, with both installed
 * by the fixture for the length of one test. A report throws int 1, a guarded call turns that
 * throw into the result 1, and a deferred reporter still holds the reported code.
 */
#include "canvas_binding/ZELErrorManager.h"

#include "canvas_binding/ZELLocalizer.h"
#include "canvas_core/DeferredErrorReporter.h"
#include "canvas_core/ReportError.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zelcore::config;
using tolvo::tamsel_canvas::ZELErrorManager;
using tolvo::tamsel_canvas::ZELLocalizer;

namespace {

class CanvasSingletons : public testing::Test {
protected:
    CanvasSingletons() {
        install_error_manager(std::make_unique<ZELErrorManager>());
        install_localizer(std::make_unique<ZELLocalizer>());
    }
    ~CanvasSingletons() override {
        // Null replaces this test's pair; the next fixture constructs and installs its own.
        install_error_manager(nullptr);
        install_localizer(nullptr);
    }
};

}  // namespace

TEST_F(CanvasSingletons, EveryReportThrowsIntOne) {
    try {
        report_error("$$$/zel/geom/matrix/UI=Matrix cannot be inverted.", kCategoryGeometry, 0, true);
        FAIL() << "no exception";
    } catch (int value) {
        EXPECT_EQ(value, 1);
    }
    EXPECT_THROW(get_error_manager().Report(0, nullptr, 0, 0, false, {}, {}, {}, {}), int);
}

TEST_F(CanvasSingletons, GuardedCallsAbsorbTheReportAndReportersKeepIt) {
    ErrorManager& manager = get_error_manager();
    // Created ahead of the guarded call, so that it is there to take the code 27.
    DeferredErrorReporter* reporter = manager.CreateDeferredReporter(false);
    EXPECT_EQ(manager.RunGuarded([] {
        report_error("$$$/zel/utility/Error/X=X.", kCategoryUtility, 27, true);
        // Not reached, since report_error throws first: the result 1 comes from the guard.
        return 0;
    }),
              1);
    EXPECT_EQ(reporter->code(), 27);
    reporter->Release();
    EXPECT_FALSE(manager.TryFreeMemory(16));
}

TEST_F(CanvasSingletons, LocalizerAnswersEmptyText) {
    EXPECT_EQ(get_localizer().Localize("$$$/zelui/ui/Error/ParentNotFound=Parent not found."), L"");
    EXPECT_EQ(get_localizer().Localize(""), L"");
}
