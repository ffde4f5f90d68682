/*
 * Turns a whole export preference set into a flat list of doubles and stores such a list back
 * through the setters, so that a test can compare or replace every value at once. The position in
 * the list is the only link between a value and its member, so the getters in valuesOf, the
 * setters in setValues and the constant lists must keep the same order. Both sets hold their
 * compression or format at place 0 and share places 1 to 7; after that each has its own layout,
 * with the five fit values as a block.
 */
#include "PreferenceValues.h"

namespace vividoc_testing {
namespace {

// The lists hold 32-bit integers exactly, since a double has 53 bits of precision, so INT_MIN and
// INT_MAX survive the trip. A fraction would be cut off toward zero, and a value outside the
// 32-bit range must not be passed.
std::int32_t i32(double value) { return static_cast<std::int32_t>(value); }
bool16 b16(double value) { return value != 0 ? kTrue : kFalse; }

void appendFit(std::vector<double>& values, const FitSettings& fit) {
    values.insert(values.end(), {double(fit.method), double(fit.option), double(fit.width),
                                 double(fit.height), fit.scalePercent});
}

// Reads the five places that appendFit wrote, in the same order, starting at the given one: 19
// takes places 19 to 23 of the SWF list. No bounds are checked, so the list must be complete.
FitSettings fitOf(const std::vector<double>& values, std::size_t at) {
    return {i32(values[at]), i32(values[at + 1]), i32(values[at + 2]), i32(values[at + 3]), values[at + 4]};
}

// The eight members both sets share, in their places.
template <class I>
void setCommon(I& p, const std::vector<double>& v) {
    p.SetJPEGQuality(i32(v[1]));
    p.SetRasterResolution(i32(v[2]));
    p.SetResamplingType(i32(v[3]));
    p.SetResamplingThreshold(i32(v[4]));
    p.SetReaderSpreads(b16(v[5]));
    p.SetRasterizePages(b16(v[6]));
    p.SetTextExportPolicy(i32(v[7]));
}

}  // namespace

// Places 8 to 11 are the page curl, with its percentage at 11, and 19 to 23 the fit: method 2,
// option 2, 1024 by 768, scale 100.
const std::vector<double> kSWFDefaults = {2, 2, 72, 3, 72, 1, 0, 0, 1,    0,   1,     10.0, 1,
                                          1, 5, 0,  1, 1,  1, 2, 2, 1024, 768, 100.0, 0};
const std::vector<double> kSWFChanged = {0, 4, 300, 1, 150, 0, 1, 2, 0,   1,   0,     12.5, 0,
                                         0, 4, 77,  0, 0,   0, 1, 5, 640, 480, 66.25, 1};
const std::vector<double> kYRFDefaults = {2, 2, 72, 3, 72, 1, 0, 0, 0, 0, 2, 2, 1024, 768, 100.0};
const std::vector<double> kYRFChanged = {1, 0, 150, 2, 100, 0, 1, 1, 1, 9, 0, 7, 800, 600, 50.5};

std::vector<double> valuesOf(const ISWFExportPreferences& p) {
    const PageCurlSettings curl = p.GetPageCurlSettings();
    std::vector<double> values = {double(p.GetRasterCompression()),
                                  double(p.GetJPEGQuality()),
                                  double(p.GetRasterResolution()),
                                  double(p.GetResamplingType()),
                                  double(p.GetResamplingThreshold()),
                                  double(p.GetReaderSpreads()),
                                  double(p.GetRasterizePages()),
                                  double(p.GetTextExportPolicy()),
                                  double(curl.curlEnabled),
                                  double(curl.slopeAtRest),
                                  double(curl.tease),
                                  curl.grabPercent,
                                  double(p.GetIncludeButtons()),
                                  double(p.GetIncludeHyperlinks()),
                                  double(p.GetCurveQuality()),
                                  double(p.GetFlattenerStyle().Get()),
                                  double(p.GetGenerateHTML()),
                                  double(p.GetIncludePageTransitions()),
                                  double(p.GetViewAfterExport())};
    appendFit(values, p.GetFitSettings());
    values.push_back(double(p.GetUseNetworkAccess()));
    return values;
}

std::vector<double> valuesOf(const IYRFExportPreferences& p) {
    std::vector<double> values = {double(p.GetRasterFormat()),        double(p.GetJPEGQuality()),
                                  double(p.GetRasterResolution()),    double(p.GetResamplingType()),
                                  double(p.GetResamplingThreshold()), double(p.GetReaderSpreads()),
                                  double(p.GetRasterizePages()),      double(p.GetTextExportPolicy()),
                                  double(p.GetFlattenTransparency()), double(p.GetFlattenerStyle().Get())};
    appendFit(values, p.GetFitSettings());
    return values;
}

void setValues(ISWFExportPreferences& p, const std::vector<double>& v) {
    p.SetRasterCompression(i32(v[0]));
    setCommon(p, v);
    p.SetPageCurlSettings({b16(v[8]), b16(v[9]), b16(v[10]), v[11]});
    p.SetIncludeButtons(b16(v[12]));
    p.SetIncludeHyperlinks(b16(v[13]));
    p.SetCurveQuality(i32(v[14]));
    // Goes through an unsigned type rather than i32, because a UID above INT_MAX would not fit a
    // signed one.
    p.SetFlattenerStyle(UID(static_cast<std::uint32_t>(v[15])));
    p.SetGenerateHTML(b16(v[16]));
    p.SetIncludePageTransitions(b16(v[17]));
    p.SetViewAfterExport(b16(v[18]));
    p.SetFitSettings(fitOf(v, 19));
    p.SetUseNetworkAccess(b16(v[24]));
}

void setValues(IYRFExportPreferences& p, const std::vector<double>& v) {
    p.SetRasterFormat(i32(v[0]));
    setCommon(p, v);
    p.SetFlattenTransparency(i32(v[8]));
    p.SetFlattenerStyle(UID(static_cast<std::uint32_t>(v[9])));
    // The fit starts at 10 here and at 19 in the SWF list, so the fit places of one set cannot
    // index the other.
    p.SetFitSettings(fitOf(v, 10));
}

}  // namespace vividoc_testing
