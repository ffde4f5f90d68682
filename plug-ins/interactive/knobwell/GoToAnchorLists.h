#pragma once

// The Go To Anchor panel's lists: the documents it offers, the text anchors
// of the chosen one and the opening of a host document file for them. Every
// operation takes the panel (widget 0x159E6) or any widget inside it.
#include "lintel/BVFile.h"
#include "lintel/IButtons.h"
#include "lintel/IDocument.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"

namespace knobwell::anchors {

inline constexpr WidgetID kAnchorPanel = 0x159E6, kDocumentList = 0x159E9, kAnchorList = 0x159EA,
                          kZoomList = 0x15923, kOpenDocumentButton = 0x15967, kAnchorKindText = 0x159EB;

// The Go To Anchor panel a widget lies in (the widget itself when it is the
// panel); not counted, null outside one.
ITSUnknown* AnchorPanelOf(ITSUnknown* widget);

// Whether the path names an existing regular file of the host's document
// type (".bvnd"), the only files a panel opens by itself.
bool IsHostDocumentFile(const TSString& path);

// The documents the drop-down offers, with the action's document chosen
// (opened first when it is a host document file not yet open), or the front
// document without an action. Keeps the action's anchor and its name for the
// refill.
void LoadDocumentList(ITSUnknown* panel, IBehaviorData* action);

// What the anchor drop-down chooses when neither the kept anchor nor its
// name is listed: nothing when the panel shows its action, whose anchor the
// list then lacks (a first entry shown would look stored, and choosing it
// would write nothing); the first anchor, written, when the user chose the
// document.
enum class Unmatched { kChooseNone, kChooseFirst };

// The text anchors of the chosen document, sorted by the names they are
// shown by, the kept anchor selected (else the last of the kept name, else
// as `unmatched` says); "None" alone, disabled, when it has none. Nothing
// changes while no document is chosen.
void RefillAnchorList(ITSUnknown* panel, Unmatched unmatched);

// The user chose another document: the action's anchor, a UID of another
// database, is no longer looked for; only its name is.
void ForgetActionAnchor(ITSUnknown* panel);

// While one lives, the panel is being filled from its action: what its
// lists then tell is no change of the user's to write back.
class Loading {
public:
    Loading();
    ~Loading();
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;
    static bool Now();
};

// Opens a host document file; the opened document, counted, or null when
// the open command fails or gives no document.
InterfacePtr<IDocument> OpenDocumentFile(const BVFile& file);

}  // namespace knobwell::anchors
