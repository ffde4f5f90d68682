#pragma once

#include "lintel/ImplementationCallbacks.h"
#include "lintel/inspect/ModelControl.h"

#include <utility>
#include <vector>

namespace model {

// Registers an implementation class of the model with the host; persistent
// when it has a ReadWrite.
template <class T>
bool registerPart(ImplementationID id) {
    using Callbacks = ImplementationCallbacks<T>;
    ImplementationReadWrite readWrite = nullptr;
    if constexpr (requires(T & part) { part.ReadWrite(nullptr, id); }) readWrite = Callbacks::ReadWrite;
    return LintelRegisterModelImplementation(id.Get(), Callbacks::Construct, Callbacks::Destroy,
                                             Callbacks::Size, readWrite) == 1;
}

using PairList = std::vector<std::pair<TSIID, ImplementationID>>;
// Defines a class of the model (or adds to one the host defines).
bool defineClass(ClassID id, const PairList& pairs);

// The frame classes' parents: first, before any class is defined.
bool registerFrameClassHierarchy();
// Each family of the model's implementations registers itself.
bool registerDocumentParts();
bool registerItemParts();
bool registerTextParts();
bool registerHyperlinkParts();
bool registerButtonParts();
bool registerButtonListPart();
bool registerLinkParts();
bool registerPlacedImageParts();
bool registerUtilityParts();
bool registerBuildCommands();
// The document's layers and the commands that change them.
bool registerLayerParts();
bool registerSpreadLayerParts();
// The UI-colour utilities: what the panels show of a document's colour.
bool registerUIColorParts();
bool registerLayerCommands();
bool registerPlaceCursorPart();
// The session's drawing-blocked state, as the layout views report it.
bool registerDrawingBlockedPart();
// The session's active context: the front view and document, and their changes.
bool registerSessionContextPart();
// The front view's selection and the form-field plug-in's suites, utilities and command.
bool registerSelectionParts();
bool registerFormFieldCommand();
bool registerFormFieldParts();
bool registerFormFieldAttributeUtils();
// The transparency and colour services, with their add-ins to the host's and
// the model's classes: after those classes are defined.
bool registerTransparencyParts();
bool registerColorObjectParts();
// What text spans ask of items and stories, added to the model's classes.
bool registerSpanParts();
// What the editorial workflow's status display asks of frames, stories and
// documents, with add-ins to the model's classes, the session and the utilities.
bool registerWorkflowFrameParts();
// The script objects of spreads and flattener styles, and the spread check of scripts.
bool registerScriptParts();
// The form-field and behaviour plug-ins the model plays, with their classes.
bool registerOutsidePlugInClasses();
// A document's destination table and bookmarks, and what opens documents and
// lists them, with their add-ins to the document, the session and the
// utilities: after those classes are defined.
bool registerDestinationTableParts();
bool registerDocumentOpening();
// Page items' adornments and the layout view's pixels: after the item and
// view classes are defined.
bool registerAdornmentParts();
bool registerLayoutViewPainting();
// The layout view's tips: the item under the mouse asked for its own.
bool registerLayoutViewTips();
// The editorial workflow: managed stories' links, locks and utilities, with
// add-ins to stories, documents, the utilities and the session.
bool registerWorkflowParts();
// The editorial bridge's utilities and mark, on the utilities and for plug-in classes.
bool registerBridgeParts();

}  // namespace model
