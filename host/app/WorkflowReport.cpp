/*
 * Reads a document's workflow state out of its database and turns it into report text and expected
 * icon positions. textFrames pairs the description's numbers with database UIDs, and that list
 * feeds frameStates, iconPlacements, framesInView and frameView. The matrix frameView returns is
 * of the kind iconPlacements and framesInView take, so passing the same one to both keeps icons
 * and frames in the same pixels. storyLocks and alertsFrom stand apart, reading the managed
 * stories and the recorded alerts. An interface that cannot be had gives a placeholder, a zero or
 * a skipped frame instead of an error.
 */
#include "WorkflowReport.h"

#include "AdornmentGeometry.h"
#include "StatusIcons.h"
#include "harness/Recorder.h"
#include "harness/WorkflowActs.h"
#include "lintel/CreateObject.h"
#include "lintel/IAdornments.h"
#include "lintel/IHierarchy.h"
#include "lintel/IItemRelation.h"
#include "lintel/ISVWorkgroupUIUtils.h"
#include "lintel/ITextFrameUtils.h"
#include "lintel/IWorkflow.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSMatrixInfo.h"
#include "lintel/TSString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <windows.h>

namespace brivane::workflow {
namespace {

constexpr ClassID kLockAdornmentClass{0x18F03};
// Beyond the largest icon and its inset from a frame's corner.
constexpr double kIconRoom = 40;

template <class I>
InterfacePtr<I> part(IDataBase* database, UID uid, TSIID iid = I::kDefaultIID) {
    // The cast is unchecked, so iid must name the interface I. The result may be null, and callers
    // test it before use.
    return InterfacePtr<I>(static_cast<I*>(database->Instantiate(uid, iid)));
}

InterfacePtr<ISVWorkgroupUIUtils> workgroupUtils() {
    return InterfacePtr<ISVWorkgroupUIUtils>(
        static_cast<ISVWorkgroupUIUtils*>(UtilsBoss::QueryUtils(kSVWorkgroupUIUtilsIID)));
}

std::string hex(std::uint32_t value) {
    // Sixteen characters are enough: "0x", at most eight digits for 32 bits and the terminator
    // make eleven.
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

// The point is a row vector multiplied from the left, so c, not b, carries y into the new x. With
// {1, 0, 0, 1, 40, 40} the point (5, 10) becomes (45, 50).
TSPoint apply(const TSMatrix& m, const TSPoint& p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

std::string adornmentClasses(IDataBase* database, UID frame) {
    const auto list = part<IAdornmentList>(database, frame);
    std::string classes;
    // A frame without the list interface skips the loop and reads "none", the same as one whose
    // list is empty.
    for (std::int32_t i = 0; list && i < list->CountAdornments(); ++i)
        classes += (classes.empty() ? "" : " ") + hex(list->GetAdornmentClass(i).Get());
    return classes.empty() ? "none" : classes;
}

std::string tipOf(ISVWorkgroupUIUtils* utils, IDataBase* database, UID story) {
    TSString text;
    if (!utils || !utils->GetStoryTipText({database, story}, &text)) return "(none)";
    std::string tip = ToUTF8(text);
    const std::wstring path = harness::StoryFilePath(database, story);
    // Keeps the last separator, so "C:\docs\a.txt" gives "C:\docs\" and the tip is left with
    // "a.txt". With no separator, npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = ToUTF8(TSString(path.substr(0, path.find_last_of(L"\\/") + 1).c_str()));
    // The empty test keeps the loop finite: an empty string is found at 0 every time and erasing
    // it changes nothing.
    for (auto at = tip.find(folder); !folder.empty() && at != std::string::npos; at = tip.find(folder))
        tip.erase(at, folder.size());
    return "\"" + tip + "\"";
}

void collectFrames(const std::vector<hostdoc::Item>& items, const harness::BuiltDocument& built,
                   std::vector<ShownStory>& frames) {
    for (const hostdoc::Item& item : items) {
        // Story number 0 means the frame shows none, so it is left out.
        if (item.kind == hostdoc::ItemKind::TextFrame && item.story)
            frames.push_back({item.uid, item.story, built.uid(item.uid), built.uid(item.story)});
        // Children are visited whatever the item's kind, after the item itself, which gives
        // parent-first order at any nesting depth.
        collectFrames(item.children, built, frames);
    }
}

}  // namespace

std::vector<ShownStory> textFrames(const hostdoc::Document& description, const harness::BuiltDocument& built) {
    std::vector<ShownStory> frames;
    for (const hostdoc::Page& page : description.pages) collectFrames(page.items, built, frames);
    return frames;
}

std::string frameStates(IDataBase* database, const std::vector<ShownStory>& frames) {
    const auto utils = workgroupUtils();
    std::string lines;
    for (const ShownStory& shown : frames) {
        // Icon 0 stands for no icon, and also for a missing utility; the frame still gets its
        // line.
        const std::uint32_t icon = utils ? utils->GetIconForStory({database, shown.storyUID}) : 0;
        lines += "  frame " + std::to_string(shown.frame) + ": adornment " +
                 adornmentClasses(database, shown.frameUID) + ", story " + std::to_string(shown.story) +
                 " icon " + std::to_string(icon) + ", tip " + tipOf(utils.get(), database, shown.storyUID) + "\n";
    }
    return lines;
}

// A text frame shows its own story, so the adornment anchors beside where its
// text starts, the story's direction choosing the corner.
std::vector<IconPlacement> iconPlacements(IDataBase* database, const std::vector<ShownStory>& frames,
                                          const TSMatrix& pasteboardToView) {
    const auto utils = workgroupUtils();
    const InterfacePtr<ITextStartUtils> textStart(
        static_cast<ITextStartUtils*>(UtilsBoss::QueryUtils(kTextStartUtilsIID)));
    std::vector<IconPlacement> placements;
    for (const ShownStory& shown : frames) {
        const auto list = part<IAdornmentList>(database, shown.frameUID);
        const auto geometry = part<IGeometry>(database, shown.frameUID);
        const auto transform = part<ITransform>(database, shown.frameUID);
        const std::uint32_t icon = utils ? utils->GetIconForStory({database, shown.storyUID}) : 0;
        TSPoint start;
        // The order matters: GetTextStart comes last because it needs the geometry and textStart
        // tested before it, and `start` is used only when it succeeds.
        if (!list || !list->HasAdornment(kLockAdornmentClass, 0xFFF) || !geometry || !transform || !textStart ||
            !icon || !textStart->GetTextStart(geometry.get(), &start))
            continue;
        // A story without the direction interface keeps the flags' defaults.
        scrivletlink::FrameFlags flags;
        if (const auto direction = part<IStoryDirection>(database, shown.storyUID)) {
            flags.first = direction->IsVertical();
            flags.second = direction->IsRightToLeft();
        }
        const scrivletlink::IconSize size = scrivletlink::iconSize(icon);
        const TSPoint anchor =
            scrivletlink::anchorBesideFramePoint(start, geometry->GetBounds(kInnerBounds), size.width, size.height, flags);
        // The anchor is in the frame's inner coordinates, like the bounds it was worked out from,
        // so it goes through the pasteboard before the view.
        const TSPoint device = apply(Concatenated(transform->InnerToPasteboardMatrix(), pasteboardToView), anchor);
        scrivletlink::DevicePixel pixel;
        // A refused pixel drops the placement, so the result can be shorter than `frames`; match
        // entries by frame number, not by index.
        if (scrivletlink::iconPixel(device, size.height, &pixel))
            placements.push_back({shown.frame, icon, pixel.x, pixel.y});
    }
    return placements;
}

std::string iconsInView(const std::vector<IconPlacement>& icons) {
    std::string lines;
    for (const IconPlacement& icon : icons)
        lines += "  icon " + std::to_string(icon.icon) + " of frame " + std::to_string(icon.frame) + " at " +
                 std::to_string(icon.x) + "," + std::to_string(icon.y) + "\n";
    return lines;
}

std::string framesInView(IDataBase* database, const std::vector<ShownStory>& frames, const TSMatrix& pasteboardToView) {
    std::string lines;
    for (const ShownStory& shown : frames) {
        const auto geometry = part<IGeometry>(database, shown.frameUID);
        if (!geometry) continue;
        const TSRect box = TransformedBox(geometry->GetBounds(kPasteboardBounds), pasteboardToView);
        // One test covers all four edges, since an infinity or NaN in any of them makes the sum
        // non-finite. It must precede lround, which has no defined result for such values.
        if (!std::isfinite(box.left + box.top + box.right + box.bottom)) continue;
        const auto pixel = [](double at) { return std::to_string(std::lround(at)); };
        lines += "  frame " + std::to_string(shown.frame) + " in the picture: " + pixel(box.left) + "," +
                 pixel(box.top) + " to " + pixel(box.right) + "," + pixel(box.bottom) + "\n";
    }
    return lines;
}

ViewFraming frameView(IDataBase* database, const std::vector<ShownStory>& frames) {
    TSRect all{0, 0, 0, 0};
    bool first = true;
    for (const ShownStory& shown : frames) {
        const auto geometry = part<IGeometry>(database, shown.frameUID);
        if (!geometry) continue;
        const TSRect box = geometry->GetBounds(kPasteboardBounds);
        if (!std::isfinite(box.left + box.top + box.right + box.bottom)) continue;
        // The first box replaces the zero rectangle instead of joining it; otherwise a frame at
        // 100 to 200 would stretch the view back to the origin.
        all = first ? box
                    : TSRect{std::min(all.left, box.left), std::min(all.top, box.top), std::max(all.right, box.right),
                             std::max(all.bottom, box.bottom)};
        first = false;
    }
    const auto side = [](double extent) {
        // Adds the icon room on both sides: a frame 180 wide gives 180 + 80 = 260 pixels. The
        // clamp keeps the size between 1 and 16384, so a larger extent is cut at the right or
        // bottom.
        return static_cast<std::int32_t>(std::clamp(std::ceil(extent + 2 * kIconRoom), 1.0, 16384.0));
    };
    // Scale is 1, and the top-left of all frames lands on 40,40. With no usable frame the view is
    // 80 by 80.
    return {TSMatrix{1, 0, 0, 1, kIconRoom - all.left, kIconRoom - all.top}, side(all.right - all.left),
            side(all.bottom - all.top)};
}

std::string storyLocks(const hostdoc::Document& description, const harness::BuiltDocument& built) {
    const InterfacePtr<IStoryWorkflowUtils> workflow(
        static_cast<IStoryWorkflowUtils*>(UtilsBoss::QueryUtils(IStoryWorkflowUtils::kDefaultIID)));
    std::string lines;
    for (const hostdoc::ManagedStory& managed : description.workflow.stories) {
        const UID story = built.uid(managed.story);
        // A missing workflow utility also reads as state 0.
        const std::int32_t state = workflow ? workflow->GetStoryState({built.database, story}, 0, 2) : 0;
        WIN32_FILE_ATTRIBUTE_DATA file{};
        const std::wstring path = harness::StoryFilePath(built.database, story);
        // An empty path is never looked up, and `file` is read below only when the lookup
        // succeeded.
        const bool present = !path.empty() && GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file);
        lines += "  story " + std::to_string(managed.story) + ": lock " + std::to_string(state) + ", " +
                 (present ? std::to_string(file.nFileSizeLow) + " bytes" : std::string("no file")) + "\n";
    }
    return lines;
}

std::string alertsFrom(std::size_t first) {
    const auto alerts = harness::Recorder::Alerts();
    std::string lines;
    // `first` is an index into the recorded alerts: pass the count taken before a step to get that
    // step's alerts. A value at or past the end reports none.
    for (std::size_t i = first; i < alerts.size(); ++i) {
        const auto& alert = alerts[i];
        std::string buttons;
        for (const auto& button : alert.buttons)
            if (!button.empty()) buttons += (buttons.empty() ? "" : ", ") + button;
        // Answers count from 1, so answer 2 names buttons[1]. Anything outside 1 to 3 prints "?"
        // and never indexes the buttons.
        const bool known = alert.answer >= 1 && alert.answer <= 3;
        lines += "  alert \"" + alert.message + "\" [" + buttons + "]: " + (alert.answered ? "" : "default ") +
                 (known ? alert.buttons[static_cast<std::size_t>(alert.answer - 1)] : std::string("?")) + "\n";
    }
    return lines.empty() ? "  alerts: none\n" : lines;
}

}  // namespace brivane::workflow
