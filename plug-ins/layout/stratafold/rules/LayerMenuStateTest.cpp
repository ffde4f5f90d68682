/*
 * Checks the menu rules through actionState, layerCountKey and newLayerPosition, with no host
 * involved. A helper builds the facts of an open document, and the tests then alter single fields
 * to see which entry reacts. The main table covers wording and enabling together, and the later
 * tests cover hidden or locked layers, an unsuitable target and a missing document.
 */
#include "LayerMenuState.h"

#include <gtest/gtest.h>

namespace stratafold {
namespace {

// Three user layers, nothing hidden or locked, and a visible, unlocked target. The two delete
// flags differ on purpose, so an entry reading the wrong one fails its case. The name is set for
// any target count, which lets the cases with several targets prove that it is dropped.
MenuFacts document(int targets, Modifiers modifiers = {}) {
    MenuFacts facts;
    facts.hasDocument = true;
    facts.targets = targets;
    facts.userLayers = 3;
    facts.modifiers = modifiers;
    facts.canDuplicate = true;
    facts.canDeleteFromPanel = true;
    facts.canDeleteFromRow = false;
    facts.targetName = "Art";
    facts.targetVisible = true;
    return facts;
}

TEST(LayerMenuState, TextsAndEnablingByTargetsAndModifiers) {
    using A = LayerAction;
    // The fields are given in the order Alt, Ctrl and a third modifier that stays off here.
    const Modifiers none, ctrl{false, true, false}, ctrlAlt{true, true, false}, alt{true, false, false};
    struct Case {
        A action;
        int targets;
        Modifiers modifiers;
        bool enabled;
        const char* key;
        const char* parameter;
    } const cases[] = {
        {A::NewLayer, 1, none, true, "New Layer...", ""},
        {A::NewLayer, 1, alt, true, "New Layer...", ""},
        {A::NewLayer, 2, ctrl, true, "New Layer Above \"^1\"...", "Art"},
        {A::RowNewLayer, 1, ctrlAlt, true, "New Layer Below \"^1\"...", "Art"},
        {A::DuplicateLayer, 1, none, true, "Duplicate \"^1\"...", "Art"},
        {A::RowDuplicateLayer, 2, none, true, "Duplicate Layers...", ""},
        {A::DeleteLayer, 1, none, true, "Delete \"^1\"", "Art"},
        {A::RowDeleteLayer, 2, none, false, "Delete Layers", ""},
        {A::LayerOptions, 1, none, true, "Layer Options for \"^1\"...", "Art"},
        {A::RowLayerOptions, 3, none, true, "Layer Options...", ""},
        {A::ShowAllLayers, 1, none, true, "Hide Others", ""},
        {A::ShowAllLayers, 3, none, true, "Hide All Layers", ""},
        {A::UnlockAllLayers, 2, none, true, "Lock Others", ""},
        {A::MergeLayers, 1, none, false, "", ""},
        {A::RowMergeLayers, 2, none, true, "", ""},
        {A::DeleteUnusedLayers, 1, none, true, "", ""},
        {A::SelectItemsOnLayer, 1, none, true, "Select Item(s) on \"^1\"", "Art"},
    };
    for (const Case& c : cases) {
        // The cast gives the stream a plain number to print; the hex setting also applies to the
        // target count, which reads the same for values this small.
        SCOPED_TRACE(testing::Message()
                     << std::hex << static_cast<std::uint32_t>(c.action) << " c=" << c.targets);
        const ActionState state = actionState(c.action, document(c.targets, c.modifiers));
        EXPECT_TRUE(state.touched);
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_EQ(state.textKey, c.key);
        EXPECT_EQ(state.parameter, c.parameter);
    }
}

// With three targets out of three layers the entries would offer Hide All and Lock All, so this
// shows that one hidden or locked layer takes precedence.
TEST(LayerMenuState, HiddenOrLockedLayersOfferShowAndUnlockAll) {
    MenuFacts facts = document(3);
    facts.hidden.any = true;
    facts.locked.any = true;
    EXPECT_EQ(actionState(LayerAction::ShowAllLayers, facts).textKey, "Show All Layers");
    EXPECT_EQ(actionState(LayerAction::UnlockAllLayers, facts).textKey, "Unlock All Layers");
    // The hidden flag is still set, yet no user layers is enough to disable the entry.
    facts.userLayers = 0;
    EXPECT_FALSE(actionState(LayerAction::ShowAllLayers, facts).enabled);
}

// Each step starts from fresh facts and spoils one condition, so a failure points to that
// condition alone.
TEST(LayerMenuState, SelectItemsNeedsAVisibleUnlockedTarget) {
    MenuFacts facts = document(1);
    facts.targetLocked = true;
    EXPECT_FALSE(actionState(LayerAction::SelectItemsOnLayer, facts).enabled);
    facts = document(1);
    facts.targetVisible = false;
    EXPECT_FALSE(actionState(LayerAction::SelectItemsOnLayer, facts).enabled);
    facts = document(1);
    facts.targetName.reset();
    EXPECT_FALSE(actionState(LayerAction::SelectItemsOnLayer, facts).enabled);
}

TEST(LayerMenuState, WithoutADocumentOnlyThePreferenceAndRowSizeChange) {
    MenuFacts facts;
    facts.pasteRemembersLayers = true;
    facts.smallRows = true;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(actionState(LayerAction::PasteRemembersLayers, facts), (ActionState{true, true, true, {}, {}}));
    EXPECT_EQ(actionState(LayerAction::SmallPaletteRows, facts), (ActionState{true, true, true, {}, {}}));
    for (const LayerAction action : {LayerAction::NewLayer, LayerAction::DeleteLayer,
                                     LayerAction::ShowAllLayers, LayerAction::SelectItemsOnLayer})
        EXPECT_FALSE(actionState(action, facts).touched);
}

// Zero takes the plural, like three.
TEST(LayerCountKey, OneLayerIsSingular) {
    EXPECT_STREQ(layerCountKey(1), "^1 Layer");
    EXPECT_STREQ(layerCountKey(0), "^1 Layers");
    EXPECT_STREQ(layerCountKey(3), "^1 Layers");
}

TEST(NewLayerPosition, CtrlAboveCtrlAltBelow) {
    EXPECT_EQ(newLayerPosition({}), 0);
    EXPECT_EQ(newLayerPosition({true, false, false}), 0);
    EXPECT_EQ(newLayerPosition({false, true, false}), 1);
    // The third modifier makes no difference to the position.
    EXPECT_EQ(newLayerPosition({true, true, true}), 2);
}

}  // namespace
}  // namespace stratafold
