#pragma once

// Which status tip a managed story gets, and which key the lock tip reads.
#include <cstdint>
#include <string>

namespace scrivletlink {

// What the workflow answered about a story, for its tip.
struct TipFacts {
    bool missing = false;  // the link resource's state is "missing"
    bool upToDate = true;
    bool hasOwnerRecord = false;  // lock information, its lock state and an owner record
    std::int32_t lockState = 0;
    std::string ownerUser, ownerApplication, ownerDocument;  // UTF-8, as the owner record holds them
    std::string currentUser;                                // the session's user name
};

// The string-table key of the tip and whether it takes the owner's
// parameters (^2 to ^4) besides the file name (^1); no key for no tip.
struct TipChoice {
    const char* key = nullptr;
    bool ownerParameters = false;
};
TipChoice tipForStory(const TipFacts& facts);

// The key of the lock tip for the story state the workflow answers (2 edit in
// place, 3 embed, 4 submit) and the link utilities' two questions; null for
// no tip.
const char* lockTipKey(std::int32_t storyState, bool editInPlace, bool relink);

// The texts of the keys above.
namespace tipkey {
constexpr const char* kCheckedIn = "ScrivletTipCheckedIn";
constexpr const char* kCheckedInOutOfDate = "ScrivletTipCheckedInOutOfDate";
constexpr const char* kCheckedOutByYou = "ScrivletTipCheckedOutByYou";
constexpr const char* kCheckedOutByYouOutOfDate = "ScrivletTipCheckedOutByYouOutOfDate";
constexpr const char* kCheckedOutByYouElsewhere = "ScrivletTipCheckedOutByYouElsewhere";
constexpr const char* kLocked = "ScrivletTipLocked";
constexpr const char* kLockedLong = "ScrivletTipLockedLong";
constexpr const char* kLockedOutOfDate = "ScrivletTipLockedOutOfDate";
constexpr const char* kLockedOutOfDateLong = "ScrivletTipLockedOutOfDateLong";
constexpr const char* kMissing = "ScrivletTipMissing";
constexpr const char* kNotInAssignment = "ScrivletTipNotInAssignment";
constexpr const char* kUnknownFile = "[Unknown File]";
constexpr const char* kEditStoryInPlace = "Edit Story In Place";
constexpr const char* kEmbedStory = "Embed Story";
constexpr const char* kSubmitStory = "Submit Story";
constexpr const char* kRelink = "Relink";
}  // namespace tipkey

}  // namespace scrivletlink
