/*
 * Collects what the interactivity manager needs from the host document: preferences, the spread of
 * each page, button names and a callback that makes the embedded data. These go into one setup,
 * which is moved into the new manager. Host objects are reached through InterfacePtr, and the
 * helpers answer a missing interface with an empty result instead of an error.
 */
#include "vividoc_interactivity/HostInteractivitySetup.h"

#include "lintel/CreateObject.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IButtons.h"
#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_helpers/ItemBounds.h"
#include "vividoc_interactivity/EmbeddedData.h"
#include "vividoc_interactivity/InteractivityPreferences.h"
#include "vividoc_settings/ISWFExportPreferences.h"

namespace vividoc {

namespace {

template <class I>
InterfacePtr<I> instantiate(const UIDRef& object) {
    if (!object.database || object.uid == kInvalidUID) return InterfacePtr<I>();
    return InterfacePtr<I>(static_cast<I*>(InstantiateFromUIDRef(object, I::kDefaultIID)));
}

// Gives nullopt for an item that is not a spread, which PageFrameEntries takes as the cue to try
// the item's container.
std::optional<PageFrameMap::Spread> spreadAt(const UIDRef& item) {
    const auto spread = instantiate<ISpread>(item);
    if (!spread) return std::nullopt;
    PageFrameMap::Spread entry{item.uid.Get(), {}};
    for (std::int32_t i = 0; i < spread->GetNumPages(); ++i) entry.pages.push_back(spread->GetNthPageUID(i).Get());
    return entry;
}

}  // namespace

std::vector<PageFrameMap::Entry> PageFrameEntries(const UIDList& pages) {
    std::vector<PageFrameMap::Entry> entries;
    for (std::int32_t i = 0; i < pages.Length(); ++i) {
        const UIDRef item{pages.database, pages.At(i)};
        auto spread = spreadAt(item);
        // A listed item may be a spread itself or lie inside one. If neither lookup finds a
        // spread, the entry is still added without one, so entries match the list one to one.
        if (!spread) spread = spreadAt(GetContainingItemRef(item));
        entries.push_back({item.uid.Get(), std::move(spread)});
    }
    return entries;
}

std::optional<std::u16string> HostButtonName(const UIDRef& button) {
    const auto model = instantiate<IButton>(button);
    const InterfacePtr<IButtonNameUtils> names(
        static_cast<IButtonNameUtils*>(UtilsBoss::QueryUtils(kButtonNameUtilsIID)));
    if (!model || !names) return std::nullopt;
    const TSString name = names->GetButtonName(model.get());
    const wchar_t* text = name.GrabTString();
    // The text is copied while name is still alive. Units are converted one by one, which keeps
    // surrogate pairs intact where wchar_t is 16 bits wide, as on Windows.
    return std::u16string(text, text + std::char_traits<wchar_t>::length(text));
}

std::vector<std::u16string> DocumentButtonNames(IDataBase* database) {
    std::vector<std::u16string> names;
    if (database == nullptr) return names;
    const InterfacePtr<IButtonList> buttons(
        static_cast<IButtonList*>(database->Instantiate(database->GetRootUID(), kButtonListIID)));
    if (!buttons) return names;
    // A button whose name cannot be read is left out, so positions in the result need not match
    // those in the button list.
    for (const UID button : buttons->GetButtons())
        if (auto name = HostButtonName(UIDRef{database, button})) names.push_back(std::move(*name));
    return names;
}

VividocInteractivityManager* NewVividocInteractivityManager(const UIDList& pages, std::int32_t frameWidth,
                                                            std::int32_t frameHeight, ITSUnknown* options) {
    InteractivityManagerSetup setup;
    const InterfacePtr<ISWFExportPreferences> preferences(options, ISWFExportPreferences::kDefaultIID);
    ReadInteractivityPreferences(preferences.get(), setup);
    setup.pages = PageFrameEntries(pages);
    setup.frameWidth = frameWidth;
    setup.frameHeight = frameHeight;
    setup.buttonName = HostButtonName;
    setup.documentButtonNames = DocumentButtonNames(pages.database);
    // Captures the database pointer alone, not the page list, so the database must stay valid for
    // as long as the manager may call this. Transitions are looked up at the time of the call, not
    // during setup.
    setup.embeddedData = [database = pages.database](const InteractivityState& state) {
        return MakeEmbeddedData(state, HostTransitionQueries(database));
    };
    return NewVividocInteractivityManager(std::move(setup));
}

}  // namespace vividoc
