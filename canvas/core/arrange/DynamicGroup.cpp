/*
 * Lets the kind of a group be chosen by number while the program runs. The number selects one of
 * six hosted group types built around the same host, and changing it swaps in a new group and asks
 * for a new arrangement.
 */
#include "canvas_core/arrange/Arrangeable.h"

namespace zelcore::arrange {

namespace {

std::shared_ptr<impl::AbstractArrangeableGroup> makeHostedGroup(std::int32_t kind, DynamicGroup& host) {
    switch (static_cast<GroupKind>(kind)) {
    case GroupKind::Row:
        return std::make_shared<HostedGroup<Row, DynamicGroup>>(host);
    case GroupKind::Column:
        return std::make_shared<HostedGroup<Column, DynamicGroup>>(host);
    case GroupKind::Flipping:
        return std::make_shared<HostedGroup<Flipping, DynamicGroup>>(host);
    case GroupKind::HorizontalWrapping:
        return std::make_shared<HostedGroup<HorizontalWrapping, DynamicGroup>>(host);
    case GroupKind::VerticalWrapping:
        return std::make_shared<HostedGroup<VerticalWrapping, DynamicGroup>>(host);
    case GroupKind::AutoLayout:
        return std::make_shared<HostedGroup<AutoLayout, DynamicGroup>>(host);
    }
    // Reached for a number that matches no kind; the caller must expect null.
    return nullptr;
}

}  // namespace

DynamicGroup::DynamicGroup(std::int32_t kind) : group_(makeHostedGroup(kind, *this)), kind_(kind) {}

void DynamicGroup::SetGroupKind(std::int32_t kind) {
    if (kind != kind_ || !group_) {
        // An unknown number gives no replacement, and the current group stays.
        if (auto replacement = makeHostedGroup(kind, *this)) group_ = std::move(replacement);
    }
    if (kind != kind_ && group_) group_->Rearrange();
    // Set last, because both tests above compare with the old kind.
    kind_ = kind;
}

}  // namespace zelcore::arrange
