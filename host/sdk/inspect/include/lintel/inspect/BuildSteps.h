#pragma once

// The order in which a hostdoc description is built into a live document,
// one building command per object: the document, its layers, stories,
// spreads and pages, the items of each page (parents before children), the
// hyperlinks, then the named anchors and the bookmarks that point at them,
// and last the step that marks the document whole (BuildCompletion.h).
// The harness's builder and the model's open-document command both walk it.
#include "hostdoc/Document.h"
#include "lintel/inspect/BuildCompletion.h"
#include "lintel/ids.h"

#include <map>

namespace lintel::building {

// The building command of an item kind; kInvalidClass for the kinds only the
// painter draws.
inline ClassID CommandForItem(hostdoc::ItemKind kind) {
    switch (kind) {
    case hostdoc::ItemKind::Rectangle:
        return kNewRectangleCmdBoss;
    case hostdoc::ItemKind::Path:
        return kNewPathCmdBoss;
    case hostdoc::ItemKind::Group:
        return kNewGroupCmdBoss;
    case hostdoc::ItemKind::TextFrame:
        return kNewTextFrameCmdBoss;
    case hostdoc::ItemKind::GraphicFrame:
        return kNewGraphicFrameCmdBoss;
    case hostdoc::ItemKind::Inline:
        return kNewInlineCmdBoss;
    case hostdoc::ItemKind::TableFrame:
        return kNewTableFrameCmdBoss;
    case hostdoc::ItemKind::Button:
        return kNewButtonCmdBoss;
    case hostdoc::ItemKind::Shading:
    case hostdoc::ItemKind::Text:
        break;
    }
    return kInvalidClass;
}

// Calls `run(command, described UID, live parent, made)` for each step, in
// order; `run` answers false to stop the walk, which then answers false.
template <class Run>
bool WalkBuildSteps(const hostdoc::Document& description, Run&& run) {
    std::map<std::uint32_t, UID> made;
    UID one;
    const auto step = [&](ClassID command, std::uint32_t described, UID parent) {
        UID uid;
        if (!run(command, described, parent, uid)) return false;
        if (described) made[described] = uid;
        one = uid;
        return true;
    };
    const auto items = [&](const auto& self, const std::vector<hostdoc::Item>& list, UID parent) -> bool {
        for (const hostdoc::Item& item : list) {
            // Shown text and shadings are no objects of the model: the
            // painter draws them from the description the document keeps.
            const ClassID command = CommandForItem(item.kind);
            if (command == kInvalidClass) continue;
            if (!step(command, item.uid, parent) || !self(self, item.children, one)) return false;
        }
        return true;
    };
    if (!step(kNewDocumentCmdBoss, 0, kInvalidUID)) return false;
    // Layers before the items that lie on them; a description without
    // layers has one of UID 0.
    for (const auto& layer : description.layers) {
        if (!step(kBuildLayerCmdBoss, layer.uid, kInvalidUID)) return false;
    }
    for (const auto& story : description.stories) {
        if (!step(kNewStoryCmdBoss, story.uid, kInvalidUID)) return false;
    }
    for (const auto& spread : description.spreads) {
        if (!step(kNewSpreadCmdBoss, spread.uid, kInvalidUID)) return false;
        const UID spreadUID = one;
        for (const std::uint32_t page : spread.pages) {
            if (!step(kNewPageCmdBoss, page, spreadUID)) return false;
        }
    }
    for (const auto& page : description.pages) {
        const auto parent = made.find(page.uid);
        if (!items(items, page.items, parent == made.end() ? kInvalidUID : parent->second)) return false;
    }
    for (const auto& link : description.hyperlinks) {
        if (!step(kNewHyperlinkCmdBoss, link.uid, kInvalidUID)) return false;
    }
    for (const auto& anchor : description.anchors) {
        if (!step(kNewAnchorCmdBoss, anchor.uid, kInvalidUID)) return false;
    }
    for (const auto& bookmark : description.bookmarks) {
        if (!step(kNewBookmarkCmdBoss, bookmark.uid, kInvalidUID)) return false;
    }
    return step(kDocumentBuiltCmdBoss, 0, kInvalidUID);
}

}  // namespace lintel::building
