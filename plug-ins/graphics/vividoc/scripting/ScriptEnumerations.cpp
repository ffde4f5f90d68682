/*
 * Holds the tables that turn stored settings into script enumerators and back. enumeratorOf and
 * valueOf search the numeric tables, one in each direction, and leave it to the caller what a miss
 * means. Transition types are keyed by class ID and have their own pair of searches, while reading
 * a curve quality goes by ranges. The first match wins, so a value or an ID repeated within a
 * table would break the round trip.
 */
#include "vividoc_scripting/ScriptEnumerations.h"

#include "vividoc_settings/VividocIDs.h"

#include <array>

namespace vividoc {
namespace {

// The array reference accepts exactly four characters and the closing null, so an ID of another
// length does not compile. That is why the short one below is padded, as "in  ".
constexpr ScriptEnumerator entry(std::int32_t value, const char (&id)[5]) { return {value, MakeScriptID(id)}; }

// These IDs also appear in the curve quality table with other numbers: 'enHi' is 3 here and 7
// there. A property must therefore be looked up in its own table.
constexpr std::array kJPEGQuality{entry(0, "enMn"), entry(1, "enLw"), entry(2, "enMd"), entry(3, "enHi"),
                                  entry(4, "enMx")};
constexpr std::array kResampling{entry(0, "none"), entry(1, "dnSm"), entry(2, "sbSm"), entry(3, "bdSm")};
constexpr std::array kTextExport{entry(0, "tepl"), entry(1, "tepr"), entry(2, "tepv")};
constexpr std::array kFitMethod{entry(0, "vvfs"), entry(1, "vvwh"), entry(2, "vvsc")};
constexpr std::array kFitOption{entry(0, "ftoe"), entry(1, "fttw"), entry(2, "ftof"), entry(3, "ftnf"),
                                entry(4, "ftes"), entry(5, "ftsf"), entry(6, "ftsi"), entry(7, "ftst")};
constexpr std::array kRasterCompression{entry(0, "srjc"), entry(1, "srlc"), entry(2, "srac")};
// Used for writing only. The values 1, 3, 5 and 7 are also the limits in curveQualityEnumerator,
// so change both together or a written step will no longer read back as itself.
constexpr std::array kCurveQuality{entry(1, "enMn"), entry(3, "enLw"), entry(5, "enMd"), entry(7, "enHi"),
                                   entry(10, "enMx")};
constexpr std::array kRasterFormat{entry(0, "jpgf"), entry(1, "giff"), entry(2, "SEpg"), entry(3, "ibst")};
constexpr std::array kDirection{entry(0, "ptNA"),  entry(1, "Fstd"),  entry(2, "rtlb"),  entry(3, "ptLD"),
                                entry(4, "ptLU"),  entry(5, "ltrb"),  entry(6, "ptRD"),  entry(7, "ptRU"),
                                entry(8, "Fstn"),  entry(9, "in  "),  entry(10, "ptOt"), entry(11, "horz"),
                                entry(12, "vert"), entry(13, "ptHI"), entry(14, "ptHO"), entry(15, "ptVI"),
                                entry(16, "ptVO")};
constexpr std::array kDuration{entry(20, "Fast"), entry(40, "enMd"), entry(60, "ptSL")};

// Indexed by the values of kFitOption, so the two must keep the same order and length. Option 2,
// 'ftof', gives 1024 by 768.
constexpr std::array<FitDimension, 8> kFitDimensions{
    {{1280, 800}, {1240, 620}, {1024, 768}, {984, 588}, {800, 600}, {760, 420}, {640, 480}, {600, 300}}};

struct TransitionType {
    ClassID kind;
    ScriptID id;
};
// There is deliberately no row for 'none': both searches express it by finding nothing.
constexpr std::array kTransitionTypes{
    TransitionType{kBlindsPageTransition, MakeScriptID("ptBl")},
    TransitionType{kBoxPageTransition, MakeScriptID("ptBx")},
    TransitionType{kCombPageTransition, MakeScriptID("ptCb")},
    TransitionType{kCoverPageTransition, MakeScriptID("ptCv")},
    TransitionType{kDissolvePageTransition, MakeScriptID("ptDs")},
    TransitionType{kFadePageTransition, MakeScriptID("ptFd")},
    TransitionType{kPageTurnPageTransition, MakeScriptID("ptPT")},
    TransitionType{kPushPageTransition, MakeScriptID("ptPs")},
    TransitionType{kSplitPageTransition, MakeScriptID("ptSp")},
    TransitionType{kUncoverPageTransition, MakeScriptID("ptUc")},
    TransitionType{kWipePageTransition, MakeScriptID("ptWp")},
    TransitionType{kZoomInPageTransition, MakeScriptID("ptZI")},
    TransitionType{kZoomOutPageTransition, MakeScriptID("ptZO")},
};

}  // namespace

const ScriptEnumeration kJPEGQualityEnumeration{kJPEGQuality};
const ScriptEnumeration kResamplingEnumeration{kResampling};
const ScriptEnumeration kTextExportEnumeration{kTextExport};
const ScriptEnumeration kFitMethodEnumeration{kFitMethod};
const ScriptEnumeration kFitOptionEnumeration{kFitOption};
const ScriptEnumeration kRasterCompressionEnumeration{kRasterCompression};
const ScriptEnumeration kCurveQualityWrites{kCurveQuality};
const ScriptEnumeration kRasterFormatEnumeration{kRasterFormat};
const ScriptEnumeration kTransitionDirectionEnumeration{kDirection};
const ScriptEnumeration kTransitionDurationEnumeration{kDuration};

// Callers choose their own answer for a miss: an unlisted direction is shown as 'ptNA', an
// unlisted duration as 'enMd'.
std::optional<ScriptID> enumeratorOf(ScriptEnumeration table, std::int32_t value) {
    for (const ScriptEnumerator& enumerator : table)
        if (enumerator.value == value) return enumerator.id;
    return std::nullopt;
}

// An empty result is not an error in itself. The curve quality write refuses it, while the
// duration write puts 40 in its place.
std::optional<std::int32_t> valueOf(ScriptEnumeration table, ScriptID id) {
    for (const ScriptEnumerator& enumerator : table)
        if (enumerator.id == id) return enumerator.value;
    return std::nullopt;
}

// Each limit is a step's own value, so a number between two steps reads as the higher one: 4 gives
// 'enMd' and 8 gives 'enMx'. Values below 1, negative ones included, read as 'enMn'.
ScriptID curveQualityEnumerator(std::int32_t stored) {
    if (stored <= 1) return MakeScriptID("enMn");
    if (stored <= 3) return MakeScriptID("enLw");
    if (stored <= 5) return MakeScriptID("enMd");
    if (stored <= 7) return MakeScriptID("enHi");
    return MakeScriptID("enMx");
}

std::optional<FitDimension> fitDimensionOf(std::int32_t option) {
    // The sign is tested before the cast, because a negative option would turn into a huge index.
    // Without a dimension, fitToOption keeps the session's size and scale.
    if (option < 0 || option >= static_cast<std::int32_t>(kFitDimensions.size())) return std::nullopt;
    return kFitDimensions[static_cast<std::size_t>(option)];
}

ScriptID transitionTypeEnumerator(ClassID kind) {
    for (const TransitionType& type : kTransitionTypes)
        if (type.kind == kind) return type.id;
    return MakeScriptID("none");
}

ClassID transitionKindOf(ScriptID enumerator) {
    for (const TransitionType& type : kTransitionTypes)
        if (type.id == enumerator) return type.kind;
    return kInvalidClass;
}

}  // namespace vividoc
