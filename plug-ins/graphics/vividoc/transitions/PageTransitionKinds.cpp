/*
 * Holds the fixed table of page transitions and turns a kind, a direction and a speed into the key
 * string of a movie. A class id leads to its row through findTransitionKind; transitionFileKey
 * then reads the row's files value to decide whether direction and speed take part, and joins the
 * words through transitionKey. The tables are constants, so the functions share no changing state
 * and may be called in whatever order.
 */
#include "PageTransitionKinds.h"

#include "vividoc_settings/IPageTransition.h"

#include <algorithm>
#include <array>

namespace vividoc {
namespace {

// The codes in these lists are positions in kDirectionKeyNames: 11 and 12 read "Horiz" and "Vert".
// 0 has an empty word and stands for no direction.
constexpr std::int32_t kNone[] = {0};
constexpr std::int32_t kHorizontalVertical[] = {11, 12};
constexpr std::int32_t kInOut[] = {9, 10};
constexpr std::int32_t kEightWays[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::int32_t kSplitWays[] = {13, 14, 15, 16};

using enum TransitionFiles;

// Each default direction must be in its own row's list, or transitionFileKey would return an empty
// key for it.
constexpr TransitionKind kKinds[] = {
    {kBlindsPageTransition, "Blinds", "Blinds", kHorizontalVertical, 11, ByDirectionAndSpeed},
    {kBoxPageTransition, "Box", "Box", kInOut, 9, ByDirectionAndSpeed},
    {kCombPageTransition, "Comb", "Comb", kHorizontalVertical, 11, ByDirectionAndSpeed},
    {kCoverPageTransition, "Cover", "Cover", kEightWays, 1, ByDirectionAndSpeed},
    {kDissolvePageTransition, "Dissolve", "Dissolve", kNone, 0, BySpeed},
    {kFadePageTransition, "Fade", "Fade", kNone, 0, BySpeed},
    {kPageTurnPageTransition, "PageTurn", "Page Turn", kNone, 0, OneFile},
    {kPushPageTransition, "Push", "Push", kEightWays, 1, ByDirectionAndSpeed},
    {kSplitPageTransition, "Split", "Split", kSplitWays, 13, ByDirectionAndSpeed},
    {kUncoverPageTransition, "Uncover", "Uncover", kEightWays, 1, ByDirectionAndSpeed},
    {kWipePageTransition, "Wipe", "Wipe", kEightWays, 1, ByDirectionAndSpeed},
    {kZoomInPageTransition, "ZoomIn", "Zoom In", kEightWays, 1, ByDirectionAndSpeed},
    {kZoomOutPageTransition, "ZoomOut", "Zoom Out", kEightWays, 1, ByDirectionAndSpeed},
};

// Position is the code, so inserting or moving a word changes the keys of the codes after it.
constexpr std::array<const char*, 17> kDirectionKeyNames = {
    "",   "Down", "Left",  "LeftDown", "LeftUp",  "Right",    "RightDown", "RightUp", "Up",
    "In", "Out",  "Horiz", "Vert",     "HorizIn", "HorizOut", "VertIn",    "VertOut"};

}  // namespace

std::span<const TransitionKind> transitionKinds() { return kKinds; }

// The pointer goes into the constant table: callers don't free it, and an unknown class gives
// null.
const TransitionKind* findTransitionKind(ClassID id) {
    const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [&](const TransitionKind& kind) { return kind.id == id; });
    return found == std::end(kKinds) ? nullptr : found;
}

const char* directionKeyName(std::int32_t direction) {
    return direction >= 0 && direction < static_cast<std::int32_t>(kDirectionKeyNames.size())
               ? kDirectionKeyNames[static_cast<std::size_t>(direction)]
               : "";
}

const char* speedKeyName(std::int32_t speed) {
    if (speed == kFastSpeed) return "Fast";
    if (speed == kSlowSpeed) return "Slow";
    return "Medium";
}

std::string transitionKey(const TransitionKind& kind, const std::string& suffix) {
    return std::string("k") + kind.name + "PageTransition" + suffix;
}

std::string transitionFileKey(const TransitionKind& kind, std::int32_t direction, std::int32_t speed) {
    switch (kind.files) {
    case TransitionFiles::OneFile:
        return transitionKey(kind, "File");
    case TransitionFiles::BySpeed:
        return transitionKey(kind, speedKeyName(speed));
    case TransitionFiles::ByDirectionAndSpeed:
        break;
    }
    // Blinds with direction 12 and speed 20 gives "kBlindsPageTransitionVertFast"; with direction
    // 0, which its list lacks, it gives an empty string.
    if (std::find(kind.directions.begin(), kind.directions.end(), direction) == kind.directions.end())
        return {};
    return transitionKey(kind, std::string(directionKeyName(direction)) + speedKeyName(speed));
}

}  // namespace vividoc
