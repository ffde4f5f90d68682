// The button generator as the page port's topmost interface: button groups
// become SWF buttons and swallow what is drawn inside them, hyperlink groups
// are drawn and get a button over them at their end, and everything else
// goes on to the port below.
#include "ButtonGenerator.h"
#include "ButtonPlacement.h"

#include "lintel/IPortHolder.h"
#include "lintel/InterfacePtr.h"
#include "lintel/VividocGroupNames.h"
#include "vividoc/HostObjects.h"
#include "vividoc/NamedInstance.h"
#include "vividoc/OfferedInterfaces.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/ItemInfo.h"
#include "vividoc_capture/PortProcedure.h"
#include "vividoc_capture/TextConversionPort.h"

#include <cstring>
#include <memory>
#include <string>

namespace vividoc {
namespace {

using Errors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;
using Containers = kivclient::KIVContainerRows;

using PortRows = kivclient::ROVPortRows;
using SetBackingProcType = KIVErr(KIV_CALL*)(KIVContainer, ITSUnknown*);

// The frame around each procedure below: the body is run with the ButtonGenerator kept on the
// container under this name. The host calls these through plain function pointers, which no C++
// exception may cross; noexcept would turn one that got this far into the end of the process.
template <typename Body>
KIVErr Guarded(KIVContainer port, Body body) noexcept {
    return RunPortProcedure<ButtonGenerator>(port, kButtonGeneratorPortName, true, body);
}

// Hands a call on to the port below with the same container. A slot that nothing below answers
// counts as done, so null (no error) comes back.
template <PortRows::Slot Slot, typename... Arguments>
KIVErr CallParent(ButtonGenerator& self, Arguments... arguments) {
    auto parent = self.parents.Get<Slot>(self.port);
    return parent ? parent(self.port, arguments...) : nullptr;
}

// Inside a button group a drawing call draws nothing, and the path it would
// have painted is dropped so it cannot reach the next paint after the group.
KIVErr DropPath(ButtonGenerator& self) {
    if (auto parent = self.parents.Get<PortRows::NewPath>(self.port)) parent(self.port);
    return nullptr;
}

bool Named(KIVAtom name, const char* group) {
    // An atom may have no text, and strcmp must not be given null.
    const char* text = Errors::atomText(name);
    return text != nullptr && std::strcmp(text, group) == 0;
}

// With buttons switched off in the options, both the begin and the end of the group fail this
// test. The pair then goes to the port below like any other group, and suppressDrawing is never
// set, so the contents are drawn as plain page content.
bool IsButtonGroup(const ButtonGenerator& self, KIVAtom name) {
    return self.options.includeButtons && Named(name, kButtonGroup);
}
// Begin and end use the same test, so a hyperlink pushed by BeginHyperlink is matched by an end
// that pops it.
bool IsHyperlinkGroup(const ButtonGenerator& self, KIVAtom name) {
    return self.options.includeHyperlinks && Named(name, kHyperlinkGroup);
}

// The item record or hyperlink that the host put in a group's dictionary. Empty for a null or
// empty dictionary; both callers treat an empty entry as an export failure.
GraphicsSmartPtr<GraphicsRefCountedObject> InfoEntry(KIVContainer dictionary) {
    if (dictionary == nullptr) return {};
    const InfoDictionary info = InfoDictionary::adopt(KIVContainerRef(dictionary).release());
    if (info.empty()) return {};
    return GetInfoEntry(info, kInfoEntryName);
}

// Puts the export failure on the page port and also returns it as an error the caller owns.
// BeginButton and the hyperlink functions release that copy, since the group procedure reads the
// stored one back through StoredError.
KIVErr ExportFailure(ButtonGenerator& self) {
    return ReportErrorToROVPort(CROVPort(self.port), kVividoc_ExportFailureError).release();
}

// The answer of a group the generator handled: whatever it stored on the port.
KIVErr StoredError(const ButtonGenerator& self) { return GetPortError(CROVPort(self.port)).release(); }

// The whole button is made and placed at the group's begin; the end only lets drawing through
// again. Without a record nothing is suppressed, so the group's contents still reach the page.
void BeginButton(ButtonGenerator& self, KIVContainer dictionary) {
    // The host hands buttons out as its own records; the group's name stands for the kind.
    const GraphicsSmartPtr<GraphicsRefCountedObject> entry = InfoEntry(dictionary);
    auto* record = static_cast<HostItemRecord*>(entry.get());
    if (record == nullptr) {
        Errors::release(ExportFailure(self));
        return;
    }
    record->handled = 1;
    // Silences only the procedures of the page's port. MakeButton draws the states into ports of
    // their own, so the flag does not blank them.
    self.suppressDrawing = true;
    const UIDRef item{static_cast<IDataBase*>(record->database), UID(record->uid)};
    const MadeButton made = MakeButton(self, item);
    KIV_NT_NMT::KIVStringAtom name;
    // Without a manager the name stays as constructed and the button is still placed.
    if (self.manager) self.manager->AddButton(item, name);
    PlaceButton(self, made.button, made.placement, name, kNoHighlight);
}

// Only remembers the hyperlink. Its button is made in EndHyperlink, after the group's contents are
// drawn, because PlaceButton takes the page's next depth and the button has to lie over them.
void BeginHyperlink(ButtonGenerator& self, KIVContainer dictionary) {
    const GraphicsSmartPtr<GraphicsRefCountedObject> entry = InfoEntry(dictionary);
    // The cast yields null for an empty entry as well as for one of another type, so a single test
    // covers both.
    auto* info = dynamic_cast<HyperlinkInfo*>(entry.get());
    if (info == nullptr) {
        Errors::release(ExportFailure(self));
        return;
    }
    // The entry held here goes away on return, while the hyperlink is needed until its group ends,
    // so the list keeps a shared pointer to it.
    self.hyperlinks.push_back(GraphicsSmartPtr<HyperlinkInfo>::shared(info));
}

// Narrows the hyperlink's own highlight to those the interactivity manager takes: 1 and 2 pass
// unchanged, anything else becomes 0. That includes kOutlineHighlight (3), which is shown by a
// drawn down state instead.
std::uint32_t PlacedHighlight(std::int32_t highlight) {
    if (highlight == std::int32_t(kInvertHighlight)) return kInvertHighlight;
    if (highlight == std::int32_t(kInsetHighlight)) return kInsetHighlight;
    return kNoHighlight;
}

// Finishes the hyperlink begun last, so nested groups pair up from the inside out: with A and then
// B begun, the first end makes B's button. An end with nothing pending is an export failure.
void EndHyperlink(ButtonGenerator& self) {
    if (self.hyperlinks.empty()) {
        Errors::release(ExportFailure(self));
        return;
    }
    // Moved out before pop_back destroys the element, so the hyperlink lives until its button is
    // placed.
    const GraphicsSmartPtr<HyperlinkInfo> info = std::move(self.hyperlinks.back());
    self.hyperlinks.pop_back();
    const MadeButton made = MakeHyperlinkButton(self, *info);
    KIV_NT_NMT::KIVStringAtom name;
    if (self.manager) {
        // A hyperlink of neither kind registers nothing; its button is placed with the name as
        // constructed.
        if (info->kind == kHyperlinkToAddress) self.manager->AddHyperlink(info->url, name);
        if (info->kind == kHyperlinkToPage) self.manager->AddHyperlink(info->target.uid, name);
    }
    PlaceButton(self, made.button, made.placement, name, PlacedHighlight(info->highlight));
}

// A handled group is not passed down; its answer is the error stored on the port, which is how
// failures deep in MakeButton or PlaceButton reach the host. Groups of other names go to the port
// below untouched.
KIVErr KIV_CALL BeginGroupProc(KIVContainer port, KIVAtom name, KIVContainer dictionary) {
    return Guarded(port, [&](ButtonGenerator& self) -> KIVErr {
        if (IsButtonGroup(self, name)) {
            BeginButton(self, dictionary);
            return StoredError(self);
        }
        if (IsHyperlinkGroup(self, name)) {
            BeginHyperlink(self, dictionary);
            return StoredError(self);
        }
        return CallParent<PortRows::BeginGroup>(self, name, dictionary);
    });
}

KIVErr KIV_CALL EndGroupProc(KIVContainer port, KIVAtom name) {
    return Guarded(port, [&](ButtonGenerator& self) -> KIVErr {
        if (IsButtonGroup(self, name)) {
            // The button was already placed at the group's begin, so nothing is left to build
            // here.
            self.suppressDrawing = false;
            return StoredError(self);
        }
        if (IsHyperlinkGroup(self, name)) {
            EndHyperlink(self);
            return StoredError(self);
        }
        return CallParent<PortRows::EndGroup>(self, name);
    });
}

// A paint of the current path: dropped with the path inside a button group.
template <PortRows::Slot Slot>
KIVErr KIV_CALL PaintProc(KIVContainer port) {
    return Guarded(port, [&](ButtonGenerator& self) -> KIVErr {
        if (self.suppressDrawing) return DropPath(self);
        return CallParent<Slot>(self);
    });
}

// A paint of a given path: nothing to drop inside a button group.
template <PortRows::Slot Slot>
KIVErr KIV_CALL PathProc(KIVContainer port, KIVContainer path) {
    return Guarded(port, [&](ButtonGenerator& self) -> KIVErr {
        if (self.suppressDrawing) return nullptr;
        return CallParent<Slot>(self, path);
    });
}

// An image does not use the current path, so inside a button group it is skipped without DropPath.
KIVErr KIV_CALL ImageProc(KIVContainer port, KIVContainer image, const KIVMatrix* matrix, KIVInt32 flags) {
    return Guarded(port, [&](ButtonGenerator& self) -> KIVErr {
        if (self.suppressDrawing) return nullptr;
        return CallParent<PortRows::Image>(self, image, matrix, flags);
    });
}

// Both text procedures end here, so the suppression test and the call to the Show below stand in
// one place.
KIVErr ShowList(ButtonGenerator& self, KIVContainer list, KIVInt32 flags, const KIVMatrix* matrix) {
    if (self.suppressDrawing) return nullptr;
    return CallParent<PortRows::Show>(self, list, flags, matrix);
}

KIVErr KIV_CALL ShowProc(KIVContainer port, KIVContainer list, KIVInt32 flags, const KIVMatrix* matrix) {
    return Guarded(port, [&](ButtonGenerator& self) { return ShowList(self, list, flags, matrix); });
}

// Wraps the bare text in a list and goes on as Show, so the port below gets both kinds of text
// through one procedure. The list is a local that stays alive until the call below has returned.
KIVErr KIV_CALL ShowNoListProc(KIVContainer port, KIVContainer text, KIVInt32 flags, const KIVMatrix* matrix) {
    return Guarded(port, [&](ButtonGenerator& self) {
        const CFZTextList list = NewFZTextList(CFZText(text));
        return ShowList(self, list.get(), flags, matrix);
    });
}

// Looked up below under the names it is offered by, which the ports below
// answer for the shading fill.
KIVErr KIV_CALL ShadingFillProc(KIVContainer port, KIVContainer shading) {
    return Guarded(port, [&](ButtonGenerator& self) -> KIVErr {
        if (self.suppressDrawing) return DropPath(self);
        return CallParent<PortRows::ShadingFill>(self, shading);
    });
}

// The generator's own procedure, reached through SetButtonGeneratorBackingPort. It only notes the
// view and passes nothing on to the port below.
KIVErr KIV_CALL SetBackingGraphicsPortProc(KIVContainer port, ITSUnknown* view) {
    return Guarded(port, [&](ButtonGenerator& self) -> KIVErr {
        self.backingView = view;
        return nullptr;
    });
}

using Listed = kivclient::ListedRegistrations<PortRows>;

// The protocol's rows, then the generator's own.
const KIV_NT_NMT::KIVProcRegistration kGeneratorRows[] = {
    Listed::row<PortRows::BeginGroup>(&BeginGroupProc),
    Listed::row<PortRows::EndGroup>(&EndGroupProc),
    Listed::row<PortRows::Fill>(&PaintProc<PortRows::Fill>),
    Listed::row<PortRows::EOFill>(&PaintProc<PortRows::EOFill>),
    Listed::row<PortRows::Stroke>(&PaintProc<PortRows::Stroke>),
    Listed::row<PortRows::FillPath>(&PathProc<PortRows::FillPath>),
    Listed::row<PortRows::StrokePath>(&PathProc<PortRows::StrokePath>),
    Listed::row<PortRows::Image>(&ImageProc),
    Listed::row<PortRows::Show>(&ShowProc),
    Listed::row<PortRows::ShowNoList>(&ShowNoListProc),
    Listed::row<PortRows::ShadingFill>(&ShadingFillProc),
    {"SetBackingGraphicsPort", "ButtonPort_SetBackingGraphicsPortProc", &SetBackingGraphicsPortProc},
};

// Ties the rows to the name that also keys the generator on its container. AttachButtonGenerator
// has them registered before it puts an instance there.
OfferedInterface generatorInterface(kButtonGeneratorPortName, kGeneratorRows);

// Tells the host's error report, if one is set, and returns false so that a caller can refuse and
// return in one statement.
bool Refused(const char* why) {
    if (const KIVReportError report =
            kivclient::ClientCore<kivclient::SingleThreadedPlugIn>::reportError.load())
        report((std::string("no button generator: ") + why).c_str());
    return false;
}

}  // namespace

bool AttachButtonGenerator(VantryPortRef& port, const VantryAnimationRef& animation,
                           const VantryMovieClipRef& pageClip, const VantryFrameRef& pageFrame,
                           const TSRect& pageRect, VividocInteractivityManager* manager,
                           const VividocExportOptions& options, double scale, AssetManager* traceSink) {
    if (!port) return false;
    KIVContainer container = port.get();
    // A refusal leaves the page without its buttons, so it is said aloud for
    // the caller to fail the page on.
    if (!generatorInterface.EnsureRegistered())
        return Refused("the host refused the button generator's procedures");
    // Checked before anything is built, so a refusal leaves the container's present generator and
    // the caller's port handle as they were.
    if (KIVGetNamedInstance(kButtonGeneratorPortName, container))
        return Refused("the port has a button generator already");
    // Each field is filled before AdoptPortInstance, because the container takes the generator
    // over there and this pointer is empty afterwards.
    auto generator = std::make_unique<ButtonGenerator>();
    generator->port = container;
    generator->animation = animation;
    generator->pageClip = pageClip;
    generator->pageFrame = pageFrame;
    // MakeButton subtracts the left and top of these whole-number bounds to bring a button from
    // the pasteboard onto the page.
    generator->pageBounds =
        RealRectToIntegerBounds(RealRect{pageRect.left, pageRect.top, pageRect.right, pageRect.bottom});
    generator->manager = GraphicsSmartPtr<VividocInteractivityManager>::shared(manager);
    generator->options = options;
    generator->scale = scale;
    generator->traceSink = GraphicsSmartPtr<AssetManager>::shared(traceSink);
    AdoptPortInstance(container, kButtonGeneratorPortName, std::move(generator));
    // The container's interfaces changed, and with them the table that serves it.
    port = VantryPortRef(container);
    return bool(port);
}

// Goes from the view to its port and from there to the generator's procedure. A null port, or one
// without a generator, ends it before any lookup.
void SetButtonGeneratorBackingPort(ITSUnknown* view) {
    const InterfacePtr<IPortHolder> holder(view, UseDefaultIID());
    KIVContainer port = holder ? holder->GetPort() : nullptr;
    if (port == nullptr || KIVGetNamedInstance(kButtonGeneratorPortName, port) == nullptr) return;
    // Both names have to match the last row of kGeneratorRows, since the procedure is looked up by
    // them.
    const KIV_NT_NMT::KIVStringAtom shortName("SetBackingGraphicsPort");
    const KIV_NT_NMT::KIVStringAtom fullName("ButtonPort_SetBackingGraphicsPortProc");
    void* procedure = nullptr;
    if (const KIVErr error =
            ContainerProc<Containers::GetMethod>()(&procedure, port, shortName.atom(), fullName.atom(), 0))
        KIV_NT_NMT::RaiseKIVError(error);
    if (procedure == nullptr) return;
    // The cast checks nothing, so SetBackingProcType must keep the exact signature of
    // SetBackingGraphicsPortProc.
    Errors::release(reinterpret_cast<SetBackingProcType>(procedure)(port, view));
}

}  // namespace vividoc
