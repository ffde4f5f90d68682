#pragma once

// The editorial workflow's state: what the model keeps (ModelState's workflow
// records) joined with what lies on disk (story files and their locks).
#include "DocumentStore.h"
#include "ModelState.h"
#include "hostdoc/Document.h"

#include <cstdint>
#include <string>

namespace model {

inline constexpr ClassID kStoryLinkBoss{0xFF0174};
inline constexpr ImplementationID kLinkResourceStateImpl{0xFF0460};
inline constexpr ImplementationID kLockInfoImpl{0xFF0461};
inline constexpr ImplementationID kLockStateImpl{0xFF0462};
inline constexpr ImplementationID kLockOwnerImpl{0xFF0463};
inline constexpr ImplementationID kLockOwnerNoticeImpl{0xFF0464};
inline constexpr ImplementationID kLockOwnerNoticeRecordImpl{0xFF0391};
inline constexpr ImplementationID kLockOwnerFlagImpl{0xFF0465};
inline constexpr ImplementationID kBridgeStatusImpl{0xFF0466};
inline constexpr ImplementationID kBridgeStateImpl{0xFF0467};
inline constexpr ImplementationID kDocumentWorkflowFlagImpl{0xFF0468};
inline constexpr ImplementationID kDocumentWorkflowListImpl{0xFF0469};
inline constexpr ImplementationID kWorkflowUtilsImpl{0xFF046A};
inline constexpr ImplementationID kStoryWorkflowUtilsImpl{0xFF046B};
inline constexpr ImplementationID kWorkflowManagerImpl{0xFF046C};

// A live managed story's record; null for any other UID.
const WorkflowRecord* managedRecord(const ModelState& state, UID story);
// A live story link's record (the link of a managed story); null otherwise.
const LinkRecord* storyLinkRecord(const ModelState& state, UID link);
// The full path of a story link's file; empty for none.
std::wstring storyFileOf(const LinkRecord& link);
// The managed story a story link belongs to; kInvalidUID for none.
UID storyOfLink(const ModelState& state, UID link);
// The lock state the story's lock file shows now; 0 for no managed story.
std::int32_t currentLockState(const ModelState& state, UID story);
// False once the story file's write time differs from the one recorded
// (a missing file cannot be compared and counts as up to date).
bool storyUpToDate(const ModelState& state, UID story);
// The name this user holds locks under: the session's user name (0xA429), else the account's.
std::wstring currentUserName();

// Makes a built story managed: its file in the document's story folder with
// the story's text, the lock and state the description gives, and the link
// `link` (a new boss of kStoryLinkBoss). False with a reason when refused.
bool makeManagedStory(DocumentStore& store, UID story, UID link, const hostdoc::ManagedStory& described,
                      std::string& failure);

}  // namespace model
