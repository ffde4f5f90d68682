/*
 * Answers a group's members as a list of ID and type pairs, added in fMembers order, or null when
 * no list could be created.
 */
#include "tsmodule/TS65Group.h"

#include "marvosa/ValueUtil.h"

Value* TS65Group::GetMemberList() {
    auto* list = ValueUtil::CreateValueIdRefList();
    if (list == nullptr) return nullptr;
    for (const MVID_MVType& member : fMembers) list->Add(member.id, member.mvType);
    return list;
}
