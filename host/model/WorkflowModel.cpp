// The editorial workflow's state, and the story folder of a document.
#include "WorkflowModel.h"

#include "lintel/ISession.h"
#include "lintel/IUserName.h"
#include "lintel/IWorkflow.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/WorkflowFiles.h"

#include <windows.h>

#include <atomic>

namespace model {

namespace files = workflow_files;

// A temporary folder that takes its files with it. Only the files the
// workflow writes lie in it, none in folders below.
class StoryFolder {
public:
    StoryFolder() {
        // Shared by all folders of the process, so two documents never try the same number;
        // atomic, since stores may be filled on different threads. With the process id the first
        // name ends in "-<pid>-1".
        static std::atomic<std::uint32_t> counter{0};
        wchar_t temp[MAX_PATH + 1] = {};
        const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
        // The call gives 0 on failure and the needed size when the buffer is too short. Either way
        // path_ stays empty, which makeManagedStory reports as a failure.
        if (!length || length > MAX_PATH) return;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring candidate = std::wstring(temp) + L"BrivaneStories-" +
                                           std::to_wstring(GetCurrentProcessId()) + L"-" +
                                           std::to_wstring(++counter);
            if (CreateDirectoryW(candidate.c_str(), nullptr)) {
                path_ = candidate;
                return;
            }
            // Only a name already taken, such as a folder left by an earlier process with the same
            // id, is worth another number. Other errors would repeat for every candidate.
            if (GetLastError() != ERROR_ALREADY_EXISTS) return;
        }
    }
    ~StoryFolder() {
        if (path_.empty()) return;
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                // This also passes over the "." and ".." entries that the search returns.
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileW((path_ + L"\\" + found.cFileName).c_str());
            } while (FindNextFileW(search, &found));
            // The search holds the folder open, so it has to be closed before RemoveDirectoryW can
            // take the folder away.
            FindClose(search);
        }
        RemoveDirectoryW(path_.c_str());
    }
    // A copy would hold the same path, and the first of the two destroyed would delete the files
    // under the other.
    StoryFolder(const StoryFolder&) = delete;
    StoryFolder& operator=(const StoryFolder&) = delete;
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// Made on the first request, so a document without managed stories leaves nothing on disk. A
// folder that could not be made is kept too and answers with an empty path, so callers must test
// for that.
const std::wstring& DocumentStore::storyFolder() {
    if (!storyFolder_) storyFolder_ = std::make_shared<StoryFolder>();
    return storyFolder_->path();
}

// A workflow record alone is not enough: it can outlast its story when the story is undone, so the
// story itself is looked up first.
const WorkflowRecord* managedRecord(const ModelState& state, UID story) {
    return state.story(story) ? findRecord(state.workflow, story) : nullptr;
}

const LinkRecord* storyLinkRecord(const ModelState& state, UID link) {
    const LinkRecord* record = findRecord(state.links, link);
    return record && record->story && managedRecord(state, record->item) ? record : nullptr;
}

std::wstring storyFileOf(const LinkRecord& link) { return files::wideOf(link.file); }

UID storyOfLink(const ModelState& state, UID link) {
    const LinkRecord* record = storyLinkRecord(state, link);
    return record ? record->item : kInvalidUID;
}

namespace {

// Goes from story to link, then checks the way back through storyLinkRecord, so a record naming a
// link that no longer exists yields null.
const LinkRecord* linkOfStory(const ModelState& state, UID story) {
    const WorkflowRecord* managed = managedRecord(state, story);
    return managed ? storyLinkRecord(state, managed->link) : nullptr;
}

}  // namespace

std::wstring currentUserName() {
    // The user name the session keeps, which a user may set; the account's without it.
    const InterfacePtr<IUserName> session(GetExecutionContextSession(), kUserNameIID);
    if (session) {
        const TSString name = session->GetName();
        if (!name.IsEmpty()) return ToWide(name);
    }
    wchar_t name[257] = {};
    DWORD length = 257;
    if (!GetUserNameW(name, &length) || !name[0]) return L"Brivane User";
    return name;
}

std::int32_t currentLockState(const ModelState& state, UID story) {
    const LinkRecord* link = linkOfStory(state, story);
    if (!link) return 0;
    const files::Lock lock = files::readLock(storyFileOf(*link));
    if (!lock.present) return kLockAvailable;
    // A state written in the lock wins over the one worked out below. Without it, user,
    // application and document must all match: this user's lock taken from another document gives
    // kLockInUse.
    if (lock.hasState) return lock.state;
    const bool here = lock.user == currentUserName() && lock.application == files::kHostApplication &&
                      lock.document == files::wideOf(state.name);
    return here ? kLockEditing : kLockInUse;
}

bool storyUpToDate(const ModelState& state, UID story) {
    const LinkRecord* link = linkOfStory(state, story);
    if (!link) return true;
    const std::uint64_t now = files::writeTimeOf(storyFileOf(*link));
    // A time of 0 means the file could not be read. Any difference counts, an older time as well
    // as a newer one. The at() finds its record because linkOfStory has already required it.
    return !now || now == state.workflow.at(story).fileTime;
}

bool makeManagedStory(DocumentStore& store, UID story, UID link, const hostdoc::ManagedStory& described,
                      std::string& failure) {
    const std::wstring& folder = store.storyFolder();
    if (folder.empty()) {
        failure = "the document's story folder could not be made";
        return false;
    }
    const StoryRecord* record = store.state().story(story);
    if (!record) {
        failure = "a managed story is not built";
        return false;
    }
    const std::wstring path = folder + L"\\" + files::wideOf(described.file);
    // The story's text, a paragraph a line. A name the system cannot take
    // (too long, say) leaves the story managed with its file missing.
    std::string text = files::utf8Of(std::wstring(record->text.begin(), record->text.end()));
    // Replacing single bytes is sound in UTF-8, where every byte of a longer sequence is 0x80 or
    // above. "Lead\rSide" becomes "Lead\nSide".
    for (char& c : text) {
        if (c == '\r') c = '\n';
    }
    files::writeFile(path, text);
    if (described.locked) {
        files::Lock lock;
        // Each field left out falls back to this user, this application and this document, so a
        // lock described with none of them and no state reads back as kLockEditing.
        lock.user = described.user.empty() ? currentUserName() : files::wideOf(described.user);
        lock.application = described.application.empty() ? std::wstring(files::kHostApplication)
                                                         : files::wideOf(described.application);
        lock.document = described.document.empty() ? files::wideOf(store.state().name)
                                                   : files::wideOf(described.document);
        lock.hasState = described.hasState;
        lock.state = described.state;
        files::writeLock(path, lock);
    }
    ModelState& state = store.edit();
    state.links[link] = {story, files::utf8Of(path), true};
    WorkflowRecord managed;
    managed.link = link;
    // Taken after the text is written and before the touch below, so that a story described as out
    // of date differs from its recorded time.
    managed.fileTime = files::writeTimeOf(path);
    state.workflow[story] = managed;
    state.managedOrder.push_back(story);
    // Must follow the link and workflow entries above, because currentLockState finds the lock
    // file through them.
    state.workflow[story].recordedState = currentLockState(state, story);
    if (described.outOfDate) files::touchFile(path);
    // Comes last, so the record keeps the time of a file that once existed. The link then reports
    // kResourceMissing, while storyUpToDate still answers true.
    if (described.missing) DeleteFileW(path.c_str());
    return true;
}

}  // namespace model
