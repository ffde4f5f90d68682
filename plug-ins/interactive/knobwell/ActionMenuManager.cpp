// The Event list's manager: the events the behaviour plug-in registers, placed
// by the action-menu services, in the order of their positions, filled into an
// Event drop-down as far as the selected button accepts them.
#include "ActionMenus.h"
#include "EventListData.h"
#include "FormFieldUIUtils.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IControlView.h"
#include "trellis/IListControllers.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

using knobwell::EventListRow;

// One event of the menu. An event that no service places keeps position 0 and so sorts ahead of
// those placed at 10, 20 and so on.
struct MenuEntry {
    std::int32_t event = 0;
    TSString name;
    double position = 0;
    bool separatorBefore = false;
    // Index among the kBehaviorEventService providers, used to query the event's info again at
    // each fill; it holds only as long as the provider list it was taken from.
    std::int32_t providerIndex = 0;
};

InterfacePtr<IServiceRegistry> queryRegistry() {
    ISession* session = GetExecutionContextSession();
    return session ? InterfacePtr<IServiceRegistry>(session, IServiceRegistry::kDefaultIID)
                   : InterfacePtr<IServiceRegistry>();
}

// Answers 0 without a session or registry. A menu collected empty in that state is made again once
// the count is no longer 0.
std::int32_t providerCount(ServiceID service) {
    const InterfacePtr<IServiceRegistry> registry = queryRegistry();
    return registry ? registry->GetServiceProviderCount(service) : 0;
}

// What the event's provider tells, counted; null without one.
IEventInfo* queryEventInfo(std::int32_t providerIndex) {
    const InterfacePtr<IServiceRegistry> registry = queryRegistry();
    if (!registry) return nullptr;
    const InterfacePtr<ITSUnknown> provider(
        registry->QueryNthServiceProvider(kBehaviorEventService, providerIndex));
    return provider ? static_cast<IEventInfo*>(provider->QueryInterface(IEventInfo::kDefaultIID)) : nullptr;
}

// Builds the menu lazily in three stages, each behind its own flag: collect() reads the providers,
// place() lets the services call back into PlaceEntry and AddSeparatorBefore, and sort() writes
// the ordered copy that FillEventList reads.
class ActionMenuManager final : public CTSUnknown<IActionMenuManager> {
public:
    using CTSUnknown::CTSUnknown;

    void PlaceEntry(std::int32_t event, const TSString& name, double position) override {
        collect();
        const auto found = entries_.find(event);
        // A service may name an event that no provider has registered; it is skipped, not created.
        if (found == entries_.end()) return;
        found->second.position = position;
        if (!name.IsEmpty()) found->second.name = name;
    }

    void AddSeparatorBefore(std::int32_t event, double) override {
        collect();
        const auto found = entries_.find(event);
        // The separator is a flag on the event, so it moves with it when sorted and a repeated
        // call adds no second one.
        if (found != entries_.end()) found->second.separatorBefore = true;
    }

    void FillEventList(IDropDownListController* dropDown, std::int32_t requestedEvent) override {
        if (!dropDown) return;
        sort();
        const InterfacePtr<IListControlDataOf<EventListRow>> rows(dropDown, IListControlData::kDefaultIID);
        const InterfacePtr<IControlView> view(dropDown, IControlView::kDefaultIID);
        if (!rows || !view) return;
        rows->Clear(kTrue);
        if (const InterfacePtr<IBehaviorSuite> suite = knobwell::QueryBehaviorSuite(); suite) {
            for (const MenuEntry& entry : ordered_) {
                const InterfacePtr<IEventInfo> info(queryEventInfo(entry.providerIndex));
                // Acceptance is asked anew at each fill, as it depends on the suite and not on the
                // cached menu. A rejected event takes its separator with it.
                if (!info || !suite->AcceptsEvent(info.get())) continue;
                if (entry.separatorBefore)
                    rows->Add(EventListRow{TSString(L"-"), knobwell::kEventSeparatorNumber},
                              IListControlData::kEnd, kTrue);
                rows->Add(EventListRow{info->GetEventName(), info->GetEventNumber()}, IListControlData::kEnd,
                          kTrue);
            }
        }
        // Starts with no selection, which is what remains if the requested event is not among the
        // rows.
        dropDown->Select(-1, kTrue, kTrue);
        // A requested event is shown but can't be changed: the view is disabled whether or not its
        // row was found.
        if (requestedEvent != 0) {
            for (std::int32_t i = 0; i < rows->Length(); ++i) {
                if (rows->Get(i).second != requestedEvent) continue;
                dropDown->Select(i, kTrue, kTrue);
                break;
            }
            // With no request, the list is enabled from two rows up, separators included; one row
            // or none leaves no choice to offer.
            view->Disable();
        } else if (rows->Length() > 1) {
            view->Enable(kTrue);
            const InterfacePtr<IEventBehaviorData> preselected(GetExecutionContextSession(),
                                                               IEventBehaviorData::kDefaultIID);
            if (preselected) dropDown->Select(preselected->GetSelectedEventIndex(), kTrue, kTrue);
        } else {
            view->Disable();
        }
    }

private:
    // Events registered since they were collected show too: the whole menu is
    // made again when the number of event providers has changed.
    void forgetWhenProvidersChanged() {
        // Must run before sort() tests sorted_, or a finished menu would never notice a new
        // provider.
        if (!collected_ || providerCount(kBehaviorEventService) == collectedProviders_) return;
        entries_.clear();
        ordered_.clear();
        // Positions and separators went with the entries, so the services have to place them
        // again; all three stages are reset together.
        collected_ = placed_ = sorted_ = false;
    }

    void collect() {
        if (collected_) return;
        collected_ = true;
        collectedProviders_ = providerCount(kBehaviorEventService);
        for (std::int32_t index = 0; index < collectedProviders_; ++index) {
            const InterfacePtr<IEventInfo> info(queryEventInfo(index));
            if (!info) continue;
            const std::int32_t event = info->GetEventNumber();
            // When two providers give the same event number, the one with the lower index stays.
            if (!entries_.contains(event))
                entries_[event] = MenuEntry{event, info->GetEventName(), 0, false, index};
        }
    }

    void place() {
        if (placed_) return;
        collect();
        placed_ = true;
        const InterfacePtr<IServiceRegistry> registry = queryRegistry();
        // Without a registry the count is 0, so the loop never touches the null pointer.
        const std::int32_t services =
            registry ? registry->GetServiceProviderCount(knobwell::kActionMenuService) : 0;
        for (std::int32_t index = 0; index < services; ++index) {
            const InterfacePtr<ITSUnknown> provider(
                registry->QueryNthServiceProvider(knobwell::kActionMenuService, index));
            const InterfacePtr<IActionMenuService> service(provider, IActionMenuService::kDefaultIID);
            if (service) service->PlaceEvents(this);
        }
    }

    // Events of equal position keep the order of their numbers.
    void sort() {
        forgetWhenProvidersChanged();
        if (sorted_) return;
        place();
        sorted_ = true;
        ordered_.clear();
        // The map yields ascending event numbers, and the stable sort keeps that order among
        // equals. With 0x15602 at 20 and 0x15603 at 10, 0x15603 comes first.
        for (const auto& [event, entry] : entries_) ordered_.push_back(entry);
        std::stable_sort(ordered_.begin(), ordered_.end(),
                         [](const MenuEntry& a, const MenuEntry& b) { return a.position < b.position; });
    }

    // Holds what the services set; ordered_ is a copy made from it by sort().
    std::map<std::int32_t, MenuEntry> entries_;
    std::vector<MenuEntry> ordered_;
    bool collected_ = false, placed_ = false, sorted_ = false;
    std::int32_t collectedProviders_ = 0;
};

}  // namespace

REGISTER_IMPLEMENTATION(ActionMenuManager, 0x159C8, false);
