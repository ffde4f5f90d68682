/*
 * Turns each operation on layers into a list of command descriptions and runs the list as one
 * named sequence. An operation takes a snapshot of the document, translates between UIDs and
 * layer-list indices with it, and lets the planning functions decide where there is something to
 * decide. All UIDs are looked up before the first command runs, so changes to the layer list
 * during the sequence do not disturb the later commands. The global error code carries a failure
 * from a command to the end of the sequence, and is cleared afterwards. Single commands and the
 * session's paste setting run without a sequence.
 */
#include "LayerCommandRunner.h"

#include "DragDropRules.h"
#include "MergePlan.h"
#include "ShowHideLock.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"

#include <optional>

namespace stratafold {
namespace {

// Describes one command before it is created. An empty optional, or kInvalidUID in under, means
// that the value is not handed to the command at all. An empty layers list leaves the command to
// act on the layer just made in the same sequence.
struct LayerCommand {
    ClassID command;
    std::vector<UID> layers;
    std::optional<bool> yes;  // show or lock
    UID under;                // a move's anchor, or the colour of a recolouring
    std::optional<LayerSettings> settings = std::nullopt;  // a new layer's
    std::optional<TSString> name = std::nullopt;           // a rename's
};

// False, with the error left set, when the command failed.
bool process(IDataBase* database, const LayerCommand& step) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(step.command));
    if (!command) {
        // No command exists that could have set an error, so it is set here. runSequence judges
        // success by EndCommandSequence and not by this function's answer, which merely stops its
        // loop.
        TSSetGlobalErrorCode(kFailure);
        return false;
    }
    command->SetTarget(database);
    command->SetItemList(step.layers.data(), static_cast<std::int32_t>(step.layers.size()));
    if (step.yes) {
        // Here and below, a command without the data interface asked for still runs, just without
        // that value.
        InterfacePtr<IBoolData> yes(command.get(), kBoolDataIID);
        if (yes) yes->Set(*step.yes ? kTrue : kFalse);
    }
    if (step.settings) {
        InterfacePtr<INewLayerData> settings(command.get(), kNewLayerDataIID);
        if (settings) settings->Set(*step.settings);
    }
    if (step.name) {
        InterfacePtr<IStringData> name(command.get(), kStringDataIID);
        if (name) name->Set(*step.name);
    }
    // A move to the top therefore passes no anchor.
    if (step.under != kInvalidUID) {
        InterfacePtr<IUIDData> under(command.get(), kUIDDataIID);
        if (under) under->Set({database, step.under});
    }
    return CmdUtils::ProcessCommand(command.get()) == kSuccess;
}

// Runs the commands as one sequence named by the key; false, with all of
// them taken back, when one fails.
bool runSequence(IDataBase* database, const char* name, const std::vector<LayerCommand>& commands) {
    // With nothing to do no sequence is begun, and the caller gets false just as for a failure.
    if (!database || commands.empty()) return false;
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    if (!sequence) return false;
    sequence->SetName(TSString::FromUTF8(name));
    for (const LayerCommand& step : commands) {
        // The commands after a failed one do not run. The error that process left set must stay
        // until the sequence has ended, since it is what makes the whole be taken back.
        if (!process(database, step)) break;
    }
    // The result is read before the error code is cleared below; the other way round the failure
    // would be lost.
    const bool done = CmdUtils::EndCommandSequence(sequence) == kSuccess;
    // The failure is this operation's; the user's next one starts clean.
    TSSetGlobalErrorCode(kSuccess);
    return done;
}

// The first user layer above the layer at this index.
UID userLayerAbove(const LayerDocument& document, std::size_t index) {
    // The list runs from the bottom up, so higher indices lie above. Layers that are not the
    // user's are passed over, and above the topmost user layer the answer is kInvalidUID.
    for (std::size_t i = index + 1; i < document.facts.size(); ++i) {
        if (document.facts[i].userLayer) return document.uids[i];
    }
    return kInvalidUID;
}

}  // namespace

bool runLayerCommand(IDataBase* database, std::uint32_t command, UID layer, std::optional<bool> yes) {
    if (!database || layer == kInvalidUID) return false;
    // Processed outside a sequence, so the error is cleared here as runSequence does for its own
    // commands.
    const bool done = process(database, {ClassID(command), {layer}, yes, kInvalidUID});
    TSSetGlobalErrorCode(kSuccess);
    return done;
}

bool runShowHideLock(const LayerDocument& document, UID target, ShowHideLockKind kind) {
    std::vector<LayerCommand> commands;
    // The plan names layers by index into facts; uids has the same order, so the same index gives
    // the layer's UID.
    for (const LayerSwitch& change : planShowHideLock(document.facts, document.indexOf(target), kind))
        commands.push_back({ClassID(change.command), {document.uids[change.layer]}, change.value, kInvalidUID});
    return runSequence(document.database, sequenceKey(kind), commands);
}

bool runLayerSwitches(const LayerDocument& document, const std::vector<LayerSwitch>& switches, const char* name,
                      const std::optional<LayerRename>& rename, const std::optional<LayerRecolor>& recolor) {
    std::vector<LayerCommand> commands;
    // An index past the end of the list is skipped and the other switches still run. Renaming
    // follows the switches and recolouring comes last; if either fails, the switches are taken
    // back as well.
    for (const LayerSwitch& change : switches)
        if (change.layer < document.uids.size())
            commands.push_back({ClassID(change.command), {document.uids[change.layer]}, change.value, kInvalidUID});
    if (rename)
        commands.push_back({::kSetLayerNameCmdBoss, {rename->layer}, std::nullopt, kInvalidUID, std::nullopt, rename->name});
    if (recolor && recolor->color != kInvalidUID)
        for (const UID layer : recolor->layers)
            commands.push_back({::kSetLayerColorCmdBoss, {layer}, std::nullopt, recolor->color});
    return runSequence(document.database, name, commands);
}

// Layers the document does not know are left out. An unknown anchor leaves anchorIndex empty,
// exactly like kInvalidUID, so both are planned as a move with no anchor.
bool runReorderLayers(const LayerDocument& document, const std::vector<UID>& layers, UID anchor) {
    std::vector<std::size_t> dragged;
    for (const UID layer : layers)
        if (const auto index = document.indexOf(layer)) dragged.push_back(*index);
    const auto anchorIndex = document.indexOf(anchor);
    std::vector<LayerCommand> commands;
    // A move's under is again an index; when the plan gives none, kInvalidUID goes in and process
    // passes the command no anchor.
    for (const LayerMove& move : planReorder(dragged, anchorIndex))
        commands.push_back({::kMoveLayerCmdBoss, {document.uids[move.layer]}, std::nullopt,
                            move.under ? document.uids[*move.under] : kInvalidUID});
    return runSequence(document.database, reorderSequenceKey(commands.size()), commands);
}

bool runDeleteLayers(const LayerDocument& document, const std::vector<std::size_t>& deleted, const char* name) {
    std::vector<LayerCommand> commands;
    // The indices become UIDs here, before anything is deleted. Deleting by index would go wrong
    // after the first layer, as those above it move down.
    for (const std::size_t index : deleted) {
        if (index < document.uids.size())
            commands.push_back({::kDeleteLayerCmdBoss, {document.uids[index]}, std::nullopt, kInvalidUID});
    }
    return runSequence(document.database, name, commands);
}

bool runMergeLayers(const LayerDocument& document, const std::vector<UID>& targets) {
    // The active layer is the destination whether or not it is among the targets; without one in
    // the document nothing is merged.
    const auto destination = document.indexOf(document.active);
    if (!destination) return false;
    std::vector<std::size_t> indices;
    for (const UID target : targets) {
        if (const auto index = document.indexOf(target)) indices.push_back(*index);
    }
    const MergePlan plan = planMerge(document.facts, indices, *destination);
    std::vector<LayerCommand> commands;
    // Each merge names the destination first and the layer to merge second. The deletions come
    // after all merges, so that the items have left a layer before it goes.
    for (const std::size_t merged : plan.merged)
        commands.push_back({::kMergeLayersCmdBoss, {document.active, document.uids[merged]}, std::nullopt, kInvalidUID});
    for (const std::size_t deleted : plan.deleted)
        commands.push_back({::kDeleteLayerCmdBoss, {document.uids[deleted]}, std::nullopt, kInvalidUID});
    return runSequence(document.database, "Merge Layers", commands);
}

bool runNewLayer(const LayerDocument& document, int position, UID reference, const LayerSettings* settings,
                 UID color) {
    // The fallback has to come before the lookup of the reference's index below, which then works
    // the same for both.
    if (reference == kInvalidUID) reference = document.active;
    // The new layer and the commands after it that name no layer: it is theirs.
    std::vector<LayerCommand> commands{{::kNewLayerCmdBoss, {}, std::nullopt, kInvalidUID,
                                        settings ? std::optional<LayerSettings>(*settings) : std::nullopt}};
    if (color != kInvalidUID) commands.push_back({::kSetLayerColorCmdBoss, {}, std::nullopt, color});
    commands.push_back({::kSetActiveLayerCmdBoss, {}, std::nullopt, kInvalidUID});
    const auto index = document.indexOf(reference);
    // A move puts a layer directly under its anchor. Position 2 thus uses the reference itself,
    // and position 1 the next user layer above it: above Text, with Notes over it, means under
    // Notes. With no layer above, an unknown reference or position 0 there is no move, and the new
    // layer stays at the top where it was made.
    const UID under = !index ? kInvalidUID : position == 2 ? reference : position == 1 ? userLayerAbove(document, *index)
                                                                                       : kInvalidUID;
    if (under != kInvalidUID) commands.push_back({::kMoveLayerCmdBoss, {}, std::nullopt, under});
    return runSequence(document.database, "New Layer", commands);
}

// A layer that cannot be found gives default settings instead of an error. The name is left unset
// on purpose for copies, which then get a free one.
LayerSettings settingsOf(IDataBase* database, UID uid) {
    LayerSettings settings;
    const InterfacePtr<IDocumentLayer> layer(
        database ? static_cast<IDocumentLayer*>(database->Instantiate(uid, kDocumentLayerIID)) : nullptr);
    if (!layer) return settings;
    settings.visible = layer->IsVisible();
    settings.locked = layer->IsLocked();
    settings.printable = layer->IsPrintable();
    settings.guidesShown = layer->IsGuideVisible();
    settings.guidesLocked = layer->IsGuideLocked();
    settings.wrapSuppressedWhenHidden = layer->IsWrapSuppressedWhenHidden();
    // The database is not null here, since the layer was found through it. Without colour data
    // hasColor keeps its default.
    const InterfacePtr<IColorData> color(
        static_cast<IColorData*>(database->Instantiate(layer->GetColorUID(), kColorDataIID)));
    if (color) {
        settings.hasColor = kTrue;
        settings.color = color->GetRGB();
    }
    return settings;
}

std::vector<LayerCopy> plainCopies(IDataBase* database, const std::vector<UID>& layers) {
    std::vector<LayerCopy> copies;
    for (const UID layer : layers) copies.push_back({layer, settingsOf(database, layer)});
    return copies;
}

bool runDuplicateLayers(const LayerDocument& document, const std::vector<LayerCopy>& copies, UID color) {
    std::vector<LayerCommand> commands;
    // Sources no longer in the document are skipped, and with none left runSequence answers false.
    for (const auto& [source, settings] : copies) {
        const auto index = document.indexOf(source);
        if (!index) continue;
        // The copy is the newest layer: the move and activation naming none act on it.
        commands.push_back({::kDuplicateLayerCmdBoss, {source}, std::nullopt, kInvalidUID, settings});
        // This and the commands after it must follow their own duplicate at once: they name no
        // layer, and the next duplicate would become the newest in its place.
        if (color != kInvalidUID) commands.push_back({::kSetLayerColorCmdBoss, {}, std::nullopt, color});
        // The layer above is looked up in the snapshot taken before any copy. With Art and Text
        // both duplicated, Art's copy goes under Text and Text's under Notes, each directly above
        // its source. The topmost layer's copy needs no move.
        if (const UID above = userLayerAbove(document, *index); above != kInvalidUID)
            commands.push_back({::kMoveLayerCmdBoss, {}, std::nullopt, above});
        if (source == document.active) commands.push_back({::kSetActiveLayerCmdBoss, {}, std::nullopt, kInvalidUID});
    }
    return runSequence(document.database, "Duplicate Layer", commands);
}

// A session setting, so the command gets no target database and no layers, and none of the
// document checks apply.
bool runPasteRemembersLayers(bool remembers) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(::kPasteRemembersLayersCmdBoss));
    if (!command) return false;
    InterfacePtr<IBoolData> yes(command.get(), kBoolDataIID);
    if (yes) yes->Set(remembers ? kTrue : kFalse);
    const bool done = CmdUtils::ProcessCommand(command.get()) == kSuccess;
    TSSetGlobalErrorCode(kSuccess);
    return done;
}

}  // namespace stratafold
