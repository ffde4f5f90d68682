/*
 * Turns drawing error codes and GDI+ statuses into reports to the core error manager, all in the
 * drawing category. A failing status passes from checkStatus to reportDrawbotError, which looks
 * its text up in a constant table by code. An object of a foreign implementation bypasses the
 * table with a key of its own. Nothing here keeps state between calls.
 */
#include "DrawbotErrorReport.h"

#include "canvas_core/ReportError.h"

#include <iterator>
#include <stdexcept>
#include <utility>

namespace zelui::drawbot {
namespace {

// Pairs are found by code, not by position, so their order is free. Each string holds a key path,
// then an equals sign and the English text.
constexpr std::pair<DrawbotError, const char*> kKeys[] = {
    {DrawbotError::NotInitialized,
     "$$$/zel/drawbot/Error/OSSupplier/GDIPlus/NotIntitialized=GDI+ not initialized."},
    {DrawbotError::UnsupportedPixelFormat,
     "$$$/zel/drawbot/Error/OSSupplier/UnsupportedPixelFormat=Unsupported Pixel Format."},
    {DrawbotError::UnknownAntiAliasPolicy,
     "$$$/zel/drawbot/Error/OSSupplier/UnknownAntiAliasPolicy=Unknown Anti-Alias Policy."},
    {DrawbotError::UnknownInterpolationPolicy,
     "$$$/zel/drawbot/Error/OSSupplier/UnknownInterpolationPolicy=Unknown Interpolation Policy."},
    {DrawbotError::UnknownFillType, "$$$/zel/drawbot/Error/OSSupplier/UnknownFillType=Unknown Fill Type."},
    {DrawbotError::UnknownLineCapType,
     "$$$/zel/drawbot/Error/OSSupplier/UnknownLineCapType=Unknown Line Cap Type."},
    {DrawbotError::UnknownLineJoinType,
     "$$$/zel/drawbot/Error/OSSupplier/UnknownLineJoinType=Unknown Line Join Type."},
    {DrawbotError::UnableToReadImageFile,
     "$$$/zel/drawbot/Error/OSSupplier/UnableToReadImageFile=Unable to read image file."},
    {DrawbotError::UnableToCreateImageBuffer,
     "$$$/zel/drawbot/Error/OSSupplier/UnableToCreateImageBuffer=Unable to create image buffer."},
    {DrawbotError::Unspecified, "$$$/zel/drawbot/Error/OSSupplier/Unspecified=Unspecified drawing error."},
    {DrawbotError::UnableToCreateSurface,
     "$$$/zel/drawbot/Error/OSSupplier/UnableToCreateSurface=Unable to create drawing surface."},
    {DrawbotError::UnableToCreateFont,
     "$$$/zel/drawbot/Error/OSSupplier/UnableToCreateFont=Unable to create font."},
    {DrawbotError::InvalidSurfaceImage,
     "$$$/zel/drawbot/Error/OSSupplier/InvalidSurfaceImage=Invalid surface image."},
};
// A new error code without a row here stops the build. Only the count is compared, so a duplicated
// row could still hide a missing one.
static_assert(std::size(kKeys) == kDrawbotErrorCount);

constexpr const char* kForeignObjectKey =
    "$$$/zelui/drawbot/Error/OSSupplier/Unspecified=Unspecified drawing error.";

}  // namespace

const char* drawbotErrorKey(DrawbotError error) {
    for (const auto& [code, key] : kKeys)
        if (code == error) return key;
    // An unlisted code takes the Unspecified text. The recursion ends after one step only because
    // the table has an Unspecified row; without it this would never return.
    return drawbotErrorKey(DrawbotError::Unspecified);
}

void reportDrawbotError(DrawbotError error, bool flag) {
    // The number reported is the caller's code even when the text fell back to Unspecified.
    zelcore::config::report_error(drawbotErrorKey(error), zelcore::config::kCategoryDrawing,
                                  static_cast<int>(error), flag);
}

void checkStatus(gdip::GpStatus status, DrawbotError error) {
    // The session type is asked for only after a failure, so a successful call costs one
    // comparison.
    if (status == Gdiplus::Ok) return;
    reportDrawbotError(error, GetSystemMetrics(SM_REMOTESESSION) == 0);
}

void reportForeignObject() {
    zelcore::config::report_error(kForeignObjectKey, zelcore::config::kCategoryDrawing,
                                  static_cast<int>(DrawbotError::Unspecified), true);
    // Only an error manager that returns from reports gets here; nothing can go on.
    throw std::logic_error("drawing object of another implementation");
}

}  // namespace zelui::drawbot
