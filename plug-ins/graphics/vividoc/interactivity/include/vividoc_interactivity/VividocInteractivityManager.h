#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc/VantryHandles.h"
#include "vividoc_interactivity/ActiveItems.h"
#include "vividoc_interactivity/ClassCode.h"
#include "vividoc_interactivity/PageFrameMap.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vividoc {

// One SWF export's interactivity: it numbers the movie's frames, names the
// buttons and hyperlinks placed on them, and at the end gives the movie's
// first frame its classes and data.
class VividocInteractivityManager : public GraphicsRefCountedObject {
public:
    virtual void NextFrame() = 0;
    virtual void GetFrameClassName(KIV_NT_NMT::KIVStringAtom& name) = 0;
    virtual void AddButton(const UIDRef& button, KIV_NT_NMT::KIVStringAtom& name) = 0;
    // Highlight 0 has no class and is ignored, as is a handle of no placed object.
    virtual void AddHyperlinkButton(const VantryObjectRef& object, std::uint32_t highlight) = 0;
    virtual void AddHyperlink(const TSString& url, KIV_NT_NMT::KIVStringAtom& name) = 0;
    // A page outside the export gets no name and no item.
    virtual void AddHyperlink(UID page, KIV_NT_NMT::KIVStringAtom& name) = 0;
    // 0, or the plug-in's export error when frame 0 could not be completed.
    virtual std::int32_t Finish(const VantryAnimationRef& animation) = 0;
    virtual void SetMatrix(const TSMatrix& matrix) = 0;
    virtual void GetMatrix(TSMatrix& matrix) = 0;
    // The addresses the movie's hyperlinks lead to, each once, in the order
    // they were first added.
    virtual std::vector<TSString> UsedURLs() const = 0;
};

inline constexpr std::int32_t kVividocExportError = 0x20501;

// The page-curl settings the runtime gets; the defaults stand until the
// preferences are read.
struct BookSettings {
    std::int16_t enabled = 1;
    std::int16_t slopeAtRest = 0;
    std::int16_t tease = 1;
    double grabPercent = 10.0;
};

// What the embedded data document is made of.
struct InteractivityState {
    BookSettings book;
    bool includeTransitions = false;
    std::uint32_t frameCount = 0;
    const PageFrameMap* frames = nullptr;
    const std::vector<GraphicsSmartPtr<ActiveItem>>* items = nullptr;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    // The export's pages or spreads, as the page-frame map was built from them.
    const std::vector<PageFrameMap::Entry>* pages = nullptr;
};

struct InteractivityManagerSetup {
    std::vector<PageFrameMap::Entry> pages;
    bool oneFramePerSpread = false;
    BookSettings book;
    bool includeTransitions = false;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    // The name the host's button model gives a button, when it has one.
    std::function<std::optional<std::u16string>(const UIDRef&)> buttonName;
    // The names of all the document's buttons, which no generated name takes.
    std::vector<std::u16string> documentButtonNames;
    std::function<std::vector<std::uint8_t>(ClassCodeVariant)> classCode = LoadClassCode;
    // An interactive movie's embedded data document; empty when it cannot be made.
    std::function<std::vector<std::uint8_t>(const InteractivityState&)> embeddedData;
};

// A new manager with a count of 1, for the caller's GraphicsSmartPtr to take over.
VividocInteractivityManager* NewVividocInteractivityManager(InteractivityManagerSetup setup);

}  // namespace vividoc
