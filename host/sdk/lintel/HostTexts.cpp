#include "HostTexts.h"

#include "HostVersion.h"

namespace lintel {
namespace {

// Button labels ("Yes", "No", "Cancel", "OK", "Replace", "Override",
// "Submit Changes", ...) are not here: a key without a text reads as itself.
constexpr HostText kHostTexts[] = {
    // What a plug-in writes as the version of the host that saved a file.
    {"CurrentVersion", kHostVersionText},
    {"Continue without undo?", "This action cannot be undone. Do you want to continue?"},
    {"SVShared_WantCheckOut", "This story is managed and is not checked out. Do you want to check it out?"},
    {"SVShared_AlertCantCheckOut",
     "This story cannot be checked out now: it is in use or its file cannot be found."},
    {"SaveChangesAlert", "Save changes to the stories of \"^1\" before closing?"},
    {"SaveStoriesAlert", "Save the checked-out stories of \"^1\" before closing?"},
    {"Edit Story In Place", "Check Out"},
    {"Relink", "Relink..."},
    // The action names of the outside forms plug-in, whose button model the host carries.
    {"$$$/Forms Action/Go To First Page", "Go To First Page"},
    {"$$$/Forms Action/Go To Last Page", "Go To Last Page"},
    {"$$$/Forms Action/Go To Next Page", "Go To Next Page"},
    {"$$$/Forms Action/Go To Previous Page", "Go To Previous Page"},
    {"$$$/Forms Action/Go To URL", "Go To URL"},
    {"$$$/Forms Action/Show/Hide Fields", "Show/Hide Fields"},
    {"$$$/Forms Action/Go To Destination", "Go To Destination"},
    {"$$$/Forms Action/Go To Page", "Go To Page"},
};

}  // namespace

std::span<const HostText> hostTexts() { return kHostTexts; }

}  // namespace lintel
