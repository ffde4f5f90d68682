#pragma once

#include <algorithm>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// Calls `call` with each member of `attached` as the list stood when the walk
// began, skipping those no longer in it when their turn comes. A call may
// attach to the list or detach from it, itself or any other (a dialog that
// closes on a value change takes its views away): a detached member, perhaps
// freed meanwhile, is not called, and one attached meanwhile waits for the
// next walk.
template <typename Member, typename Call>
void for_each_still_attached(const std::vector<Member*>& attached, Call call) {
    const std::vector<Member*> walked = attached;
    for (Member* member : walked)
        if (std::find(attached.begin(), attached.end(), member) != attached.end()) call(member);
}

}  // namespace version_1
}  // namespace tolvo
