#include "swf/SwfButton.h"

#include "swf/DefineButtonTag.h"
#include "swf/NewSwfTag.h"
#include "swf/SwfAnimation.h"

#include <array>
#include <utility>

namespace swf {
namespace {

constexpr uint16_t kStateDepth = 1;

}  // namespace

SwfButton::SwfButton(SwfAnimation* movie) : SwfCharacter(movie) {
    auto tag = NewSwfTagAs<DefineButtonTag>(SwfTagCode::DefineButton2);
    buttonTag = tag.get();
    AddDefinitionTag(std::move(tag));
}

void SwfButton::EndDefinition() {
    if (state != Open || upId == 0) return;
    const uint32_t over = overId ? overId : upId;
    const uint32_t down = downId ? downId : over;
    const uint32_t hit = hitId ? hitId : down;

    // Built aside and swapped in, so that a failure leaves the button and its tag as they were.
    TagButtonCharacterList characters(buttonTag->characters.forButton2);
    const std::array<std::pair<uint8_t, uint32_t>, 4> states = {{{TagButtonRecord::kUp, upId},
                                                                 {TagButtonRecord::kOver, over},
                                                                 {TagButtonRecord::kDown, down},
                                                                 {TagButtonRecord::kHitTest, hit}}};
    for (const auto& [flag, id] : states) {
        TagButtonRecord& record = characters.NewRecord(flag);
        record.characterId = static_cast<uint16_t>(id);
        record.depth = kStateDepth;
    }
    TagButtonActionList conditionActions;
    for (const auto& script : scripts) {
        TagButtonAction& action = conditionActions.NewAction();
        action.conditions = static_cast<uint16_t>(script->condition);
        action.actions.AppendClones(*script);
    }
    std::swap(buttonTag->characters.records, characters.records);
    std::swap(buttonTag->conditionActions.actions, conditionActions.actions);
    overId = over;
    downId = down;
    hitId = hit;
    state = Closed;
    // The states may show characters made after the button, such as its hit area; a player knows
    // a character only once its definition has been read, so the button's moves behind theirs.
    if (movie) {
        if (auto self = movie->RemoveCharacter(this)) movie->AddCharacter(std::move(self));
    }
}

}  // namespace swf
