// Page items' adornments: the list each item keeps, the commands that add and
// remove an adornment class on a list of items, and the host's own marker
// adornment. A list's entries belong to the document's versions, so undo
// takes an added adornment away again; the adornment objects themselves are
// made per item when first asked for and live as long as the item holds the class.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IAdornments.h"
#include "lintel/ICommand.h"
#include "lintel/IHierarchy.h"
#include "lintel/IPathGeometry.h"
#include "lintel/ISubject.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

namespace model {

bool registerAdornmentParts();

namespace {

constexpr ImplementationID kAdornmentListImpl{0xFF0560};
constexpr ImplementationID kAddAdornmentCmdImpl{0xFF0561};
constexpr ImplementationID kRemoveAdornmentCmdImpl{0xFF0562};
constexpr ImplementationID kHostAdornmentImpl{0xFF0563};

// The host's marker: a square of this many units at the item's top left.
constexpr double kMarkerSize = 6.0;
constexpr std::uint32_t kMarkerDrawOrder = 0x200;

const std::vector<AdornmentEntry>& entriesOf(const ModelState& state, UID item) {
    static const std::vector<AdornmentEntry> none;
    const auto* found = state.item(item) ? state.adornments.lookup(item) : nullptr;
    return found ? *found : none;
}

bool holds(const std::vector<AdornmentEntry>& entries, ClassID adornment, std::uint32_t mask) {
    return std::any_of(entries.begin(), entries.end(), [&](const AdornmentEntry& entry) {
        return entry.adornment == adornment && (entry.drawOrder & mask) != 0;
    });
}

class AdornmentList final : public ModelPart<IAdornmentList> {
public:
    using ModelPart::ModelPart;

    std::int32_t CountAdornments() const override { return static_cast<std::int32_t>(entries().size()); }
    ClassID GetAdornmentClass(std::int32_t index) const override {
        const auto& all = entries();
        return inRange(index, all) ? all[static_cast<std::size_t>(index)].adornment : kInvalidClass;
    }
    std::uint32_t GetAdornmentDrawOrder(std::int32_t index) const override {
        const auto& all = entries();
        return inRange(index, all) ? all[static_cast<std::size_t>(index)].drawOrder : 0;
    }
    bool16 HasAdornment(ClassID adornment, std::uint32_t drawOrderMask) const override {
        return holds(entries(), adornment, drawOrderMask) ? kTrue : kFalse;
    }
    IAdornmentShape* QueryAdornment(std::int32_t index) override {
        const auto& all = entries();
        // Objects of classes the item no longer holds go: a class added again
        // later starts afresh, as the host makes a new adornment for it.
        for (auto made = made_.begin(); made != made_.end();) {
            const bool held = std::any_of(all.begin(), all.end(), [&](const AdornmentEntry& entry) {
                return entry.adornment.Get() == made->first;
            });
            made = held ? std::next(made) : made_.erase(made);
        }
        if (!inRange(index, all)) return nullptr;
        const ClassID adornment = all[static_cast<std::size_t>(index)].adornment;
        InterfacePtr<IAdornmentShape>& object = made_[adornment.Get()];
        if (!object) object.reset(CreateObject<IAdornmentShape>(adornment));
        if (object) object->AddRef();
        return object.get();
    }

private:
    static bool inRange(std::int32_t index, const std::vector<AdornmentEntry>& all) {
        return index >= 0 && static_cast<std::size_t>(index) < all.size();
    }
    const std::vector<AdornmentEntry>& entries() const {
        static const std::vector<AdornmentEntry> none;
        const ModelState* state = content();
        return state ? entriesOf(*state, uid()) : none;
    }

    std::map<std::uint32_t, InterfacePtr<IAdornmentShape>> made_;
};

// Adds (or removes) the class its class data names on every item of its item
// list, in its target database. Every listed UID must be a page item of the
// document, else nothing changes and the command fails. Items that already
// hold the class (or, removing, do not) are left as they are and not told.
class AdornmentCommand : public Command {
public:
    AdornmentCommand(ITSUnknown* boss, bool adding) : Command(boss), adding_(adding) {}

protected:
    void Do() override {
        changed_.clear();
        const InterfacePtr<IClassIDData> data(Boss(), IClassIDData::kDefaultIID);
        const ClassID adornment = data ? data->Get() : kInvalidClass;
        DocumentStore* store = storeOf(GetTarget());
        if (!store || adornment == kInvalidClass) return TSSetGlobalErrorCode(kFailure);
        std::vector<UID> items;
        items.reserve(static_cast<std::size_t>(std::max(GetItemCount(), 0)));
        for (std::int32_t i = 0; i < GetItemCount(); ++i) items.push_back(GetItem(i));
        for (const UID item : items)
            if (!store->state().item(item)) return TSSetGlobalErrorCode(kFailure);
        std::uint32_t drawOrder = 0;
        if (adding_) {
            const InterfacePtr<IAdornmentShape> shape(CreateObject<IAdornmentShape>(adornment));
            drawOrder = shape ? shape->GetDrawOrderBits() & kAdornmentDrawOrderMask : 0;
            // One bit of the mask: a class the host cannot place in its drawing order is refused.
            if (drawOrder == 0 || (drawOrder & (drawOrder - 1)) != 0) return TSSetGlobalErrorCode(kFailure);
        }
        // Every item is known to be one, so its list is looked up directly, and
        // the version to change is asked for once, at the first change: a
        // command over thousands of items paid for both on every item.
        ModelState* editing = nullptr;
        std::unordered_set<std::uint32_t> seen;
        seen.reserve(items.size());
        for (const UID item : items) {
            if (!seen.insert(item.Get()).second) continue;
            const ModelState& current = editing ? *editing : store->state();
            const std::vector<AdornmentEntry>* before = current.adornments.lookup(item);
            const bool held = before && holds(*before, adornment, kAdornmentDrawOrderMask);
            if (held == adding_) continue;
            std::vector<AdornmentEntry> after = before ? *before : std::vector<AdornmentEntry>();
            if (adding_) {
                const auto place = std::upper_bound(
                    after.begin(), after.end(), drawOrder,
                    [](std::uint32_t order, const AdornmentEntry& entry) { return order < entry.drawOrder; });
                after.insert(place, AdornmentEntry{adornment, drawOrder});
            } else {
                std::erase_if(after, [&](const AdornmentEntry& entry) { return entry.adornment == adornment; });
            }
            if (!editing) editing = &store->edit();
            if (after.empty())
                editing->adornments.erase(item);
            else
                editing->adornments[item] = std::move(after);
            changed_.push_back(item);
        }
        adornment_ = adornment;
    }

    void DoNotify() override {
        IDataBase* database = GetTarget();
        if (!database) return;
        for (const UID item : changed_) {
            const InterfacePtr<ISubject> subject(static_cast<ISubject*>(database->Instantiate(item, kSubjectIID)));
            if (subject) subject->ModelChange(MessageID(adornment_.Get()), kAdornmentListIID, this);
        }
    }

    TSString CreateName() override { return TSString(adding_ ? L"Add Adornment" : L"Remove Adornment"); }

private:
    bool adding_;
    ClassID adornment_;
    std::vector<UID> changed_;
};

class AddAdornmentCommand final : public AdornmentCommand {
public:
    explicit AddAdornmentCommand(ITSUnknown* boss) : AdornmentCommand(boss, true) {}
};

class RemoveAdornmentCommand final : public AdornmentCommand {
public:
    explicit RemoveAdornmentCommand(ITSUnknown* boss) : AdornmentCommand(boss, false) {}
};

TSRect markerOf(const TSRect& item) {
    return {item.left, item.top, item.left + kMarkerSize, item.top + kMarkerSize};
}

// The host's marker adornment: an orange square in the item's top left corner.
class HostAdornment final : public CAdornmentShape {
public:
    using CAdornmentShape::CAdornmentShape;

    std::uint32_t GetDrawOrderBits() override { return kMarkerDrawOrder; }
    void DrawAdornment(ITSUnknown* shape, std::uint32_t, IGraphicsData* data, std::int32_t flags) override {
        IGraphicsPort* port = data ? data->GetGraphicsPort() : nullptr;
        const InterfacePtr<IGeometry> geometry(shape, kGeometryIID);
        if (!port || !geometry || (flags & kDrawAdornments) == 0) return;
        const TSRect marker = markerOf(geometry->GetBounds(kInnerBounds));
        port->gsave();
        port->setrgbcolor(1.0, 0.5, 0.0);
        port->rectfill(marker.left, marker.top, marker.right - marker.left, marker.bottom - marker.top);
        port->grestore();
    }
    TSRect GetPaintedAdornmentBounds(ITSUnknown*, std::uint32_t, const TSRect& itemBounds) override {
        return markerOf(itemBounds);
    }
    void Invalidate(ITSUnknown* shape, std::uint32_t, IGraphicsData* data, ClassID adornment,
                    std::int32_t flags) override {
        const InterfacePtr<IViewGraphicsData> view(data, IViewGraphicsData::kDefaultIID);
        const InterfacePtr<IGeometry> geometry(shape, kGeometryIID);
        if (!view || !geometry || adornment != kHostAdornmentBoss || (flags & kDrawAdornments) == 0) return;
        const InterfacePtr<ILayoutViewInvalidRect> invalid(view->GetView(), ILayoutViewInvalidRect::kDefaultIID);
        if (invalid) invalid->InvalidateRect(shape, markerOf(geometry->GetBounds(kInnerBounds)));
    }
};

const ClassID kItemClasses[] = {kRectangleBoss,  kPathBoss,        kGroupBoss,      kTextFrameBoss,
                                kGraphicFrameClass, kInlineBoss, kTableFrameBoss, kButtonBoss};

}  // namespace

bool registerAdornmentParts() {
    bool registered = registerPart<AdornmentList>(kAdornmentListImpl) &&
                      registerPart<AddAdornmentCommand>(kAddAdornmentCmdImpl) &&
                      registerPart<RemoveAdornmentCommand>(kRemoveAdornmentCmdImpl) &&
                      registerPart<HostAdornment>(kHostAdornmentImpl) &&
                      defineClass(kAddAdornmentCmdBoss,
                                  {{kCommandIID, kAddAdornmentCmdImpl}, {kClassIDDataIID, kClassIDDataImpl}}) &&
                      defineClass(kRemoveAdornmentCmdBoss,
                                  {{kCommandIID, kRemoveAdornmentCmdImpl}, {kClassIDDataIID, kClassIDDataImpl}}) &&
                      defineClass(kHostAdornmentBoss, {{kAdornmentShapeIID, kHostAdornmentImpl}});
    for (const ClassID item : kItemClasses)
        registered = registered && defineClass(item, {{kAdornmentListIID, kAdornmentListImpl}, {kSubjectIID, kSubjectImpl}});
    return registered;
}

}  // namespace model
