// The document's buttons in document order, for panels that list them by name.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/IBehaviorSuite.h"

namespace model {
namespace {

// Gathers buttons by a depth-first walk: GetButtons takes the pages in page order and passes each
// page's items to collectButtons, which appends to one shared vector. A button therefore comes
// before the buttons nested inside it. With no model state the list is empty.
void collectButtons(const ModelState& state, const std::vector<UID>& items, std::vector<UID>& buttons) {
    for (const UID uid : items) {
        const ItemRecord* item = state.item(uid);
        if (!item) continue;
        if (item->item.kind == hostdoc::ItemKind::Button) buttons.push_back(uid);
        // Runs whatever the item's kind, so a button inside a parent that is not a button is found
        // too.
        collectButtons(state, item->children, buttons);
    }
}

class ButtonList final : public ModelPart<IButtonList> {
public:
    using ModelPart::ModelPart;
    std::vector<UID> GetButtons() const override {
        std::vector<UID> buttons;
        const ModelState* state = content();
        if (!state) return buttons;
        for (const UID page : state->pageOrder())
            if (const PageRecord* record = state->page(page)) collectButtons(*state, record->items, buttons);
        return buttons;
    }
};

}  // namespace

bool registerButtonListPart() { return registerPart<ButtonList>(kButtonListImpl); }

}  // namespace model
