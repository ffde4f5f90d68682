#pragma once

// The decisions of the adornment updater and the story currency task that do
// not need the host: which work a signal asks for, and what the idle task does
// next and how long it sleeps.
#include <cstddef>
#include <cstdint>

namespace scrivletlink {

// The work of the adornment updater, by the signal's service ID.
enum class UpdateWork {
    None,
    AddLinkedStories,     // the signal's link list, managed stories, add mode
    RemoveLinkedStories,  // the same, remove mode
    AllDocumentsWhenDone, // every open document, when the signal's command is done
    AllDocuments,         // every open document
    NamedDocument,        // the document the signal's data names
    LayoutSignal,         // the plug-in's layout signal, by its class data
    StoryLockSignal,      // the plug-in's story-lock signal: its UID list, redrawn
};
UpdateWork updateWorkFor(std::uint32_t serviceID);

// What the layout signal's class asks of its UID list.
enum class LayoutSignalWork { Ignore, StoriesOfItems, ItemsRedrawn };
LayoutSignalWork layoutSignalWorkFor(std::uint32_t classID);

// The story currency task's milliseconds until it runs again.
namespace idle {
constexpr std::int32_t kNotNow = -2;
constexpr std::int32_t kUninstall = -1;
constexpr std::int32_t kFirstDelay = 30000;
constexpr std::int32_t kNoDocument = 5000;
constexpr std::int32_t kNothingManaged = 8000;
constexpr std::int32_t kAfterPass = 3000;
constexpr std::int32_t kNextSlice = 200;
// Idle flags under which the task does nothing.
constexpr std::uint32_t kBusyFlags = 0x1 | 0x2 | 0x8;
}  // namespace idle

// Where the currency task is in its pass over the front document's links.
struct CurrencyPass {
    std::uint32_t position = 0;
    bool complete = false;
};

enum class IdleStep { NotNow, Uninstall, NoDocument, NothingManaged, DocumentCheck, Slice };

// The list of links must be loaded again when it belongs to another document
// than the front one or the pass has gone past its end.
bool mustReloadLinks(bool sameDocument, const CurrencyPass& pass, std::size_t linkCount);

// The step of one run, asked after the list is loaded (when there is a front
// document): busy flags first, then a missing host, no document, no links,
// the document check after a complete pass, else a slice.
IdleStep idleStepFor(std::uint32_t flags, bool hasLayoutUtils, bool hasFrontDocument, std::size_t linkCount,
                     const CurrencyPass& pass);
std::int32_t idleAnswerFor(IdleStep step);

// After a slice that stopped before the link at nextPosition: the pass is
// complete when the slice wrapped to the start or reached the end.
void afterSlice(CurrencyPass& pass, std::uint32_t nextPosition, std::size_t linkCount);

}  // namespace scrivletlink
