#pragma once

// What the editorial bridge or another user does to a managed story's file,
// played by a test. The acts change the story file and its lock file on disk;
// the host notices through its workflow interfaces (lintel/IWorkflow.h).
// Acts of this user in this host (check out here, check in) also raise the
// link signals the bridge raises; marking an assignment raises the workflow
// command signal with the command that added the story.
#include "lintel/IDataBase.h"

#include <string>

namespace harness {

enum class WorkflowAct {
    CheckOutHere,       // this user, this document: lock state 4
    CheckOutElsewhere,  // this user, in another document or program: 3
    CheckOutByOther,    // another user: 3
    CheckIn,            // lock released: 2
    DeleteStoryFile,    // the story file is gone: resource missing
    RestoreStoryFile,   // the story file is back, as it was
    TouchStoryFile,     // the story file changed: the link is out of date
    MarkAssignment,     // another user hands the story out in the document's
                        // assignment (made, named "Assignment", when there is none)
};

// Who holds a lock the act writes; empty fields take the defaults (another
// user "Robin", the program "Scrivlet", the document "Elsewhere.bvnd").
struct LockHolder {
    std::wstring user, application, document;
};

// False, with nothing done, when the story is no managed story of the document.
[[nodiscard]] bool ActOnStory(IDataBase* document, UID story, WorkflowAct act, const LockHolder& holder = {});
// The full path of a managed story's file; empty for none.
std::wstring StoryFilePath(IDataBase* document, UID story);

}  // namespace harness
