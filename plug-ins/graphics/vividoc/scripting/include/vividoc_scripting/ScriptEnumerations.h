#pragma once

#include "lintel/ScriptIDs.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vividoc {

// A stored value and the enumerator scripts know it by.
struct ScriptEnumerator {
    std::int32_t value;
    ScriptID id;
};
using ScriptEnumeration = std::span<const ScriptEnumerator>;

std::optional<ScriptID> enumeratorOf(ScriptEnumeration table, std::int32_t value);
std::optional<std::int32_t> valueOf(ScriptEnumeration table, ScriptID id);

// The preference enumerations, by the stored value of each enumerator.
extern const ScriptEnumeration kJPEGQualityEnumeration;      // 'vvjq'
extern const ScriptEnumeration kResamplingEnumeration;       // the host's 0x25D0
extern const ScriptEnumeration kTextExportEnumeration;       // 'vvte'
extern const ScriptEnumeration kFitMethodEnumeration;        // 'vvsf'
extern const ScriptEnumeration kFitOptionEnumeration;        // 'vvfo'
extern const ScriptEnumeration kRasterCompressionEnumeration;  // 'esrc'
extern const ScriptEnumeration kCurveQualityWrites;          // 'sfcq', as written
extern const ScriptEnumeration kRasterFormatEnumeration;     // 'yrfo'
// The page-transition enumerations: directions by code, durations by speed.
extern const ScriptEnumeration kTransitionDirectionEnumeration;  // 'ptDr'
extern const ScriptEnumeration kTransitionDurationEnumeration;   // 'ptDu'

// A stored curve quality (0 to 10) reads as the nearest of five steps.
ScriptID curveQualityEnumerator(std::int32_t stored);

// The predefined sizes of the fit options, by option.
struct FitDimension {
    std::int32_t width;
    std::int32_t height;
};
std::optional<FitDimension> fitDimensionOf(std::int32_t option);

// A transition kind and its enumerator ('ptTy'); kInvalidClass is 'none'.
ScriptID transitionTypeEnumerator(ClassID kind);
ClassID transitionKindOf(ScriptID enumerator);

}  // namespace vividoc
