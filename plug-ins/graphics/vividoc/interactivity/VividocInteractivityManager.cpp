/*
 * Follows one SWF export from its first frame to its last. Buttons and hyperlinks placed on the
 * current frame get an instance name and are kept as items, while hyperlink buttons are kept as
 * placed objects with a highlight. Finish comes last: it turns what was collected, the frame count
 * and the setup into the blocks of frame 0. The frame, button and hyperlink counters start at 1
 * and are shared by these calls.
 */
#include "vividoc_interactivity/VividocInteractivityManager.h"

#include "vividoc_interactivity/FrameClasses.h"
#include "vividoc_interactivity/FrameZero.h"
#include "vividoc_interactivity/FrameZeroVantry.h"
#include "vividoc_interactivity/InstanceNames.h"

#include <algorithm>

namespace vividoc {

namespace {

using KIV_NT_NMT::KIVStringAtom;

struct HyperlinkButton {
    VantryObjectRef object;
    std::uint32_t highlight = 0;
};

class VividocInteractivityManagerImpl : public VividocInteractivityManager {
public:
    explicit VividocInteractivityManagerImpl(InteractivityManagerSetup setup)
        : setup_(std::move(setup)),
          frames_(setup_.pages, setup_.oneFramePerSpread),
          names_(setup_.documentButtonNames) {}

    // Belongs between frames, not before the first: frame_ starts at 1 and Finish takes it as the
    // frame count, so three frames need two calls.
    void NextFrame() override { ++frame_; }

    void GetFrameClassName(KIVStringAtom& name) override { name = KIVStringAtom(FrameClassName(frame_).c_str()); }

    void AddButton(const UIDRef& button, KIVStringAtom& name) override {
        const auto own = setup_.buttonName ? setup_.buttonName(button) : std::nullopt;
        // An unnamed button is numbered among all buttons; only a number whose
        // name is taken is skipped, so later ones keep theirs.
        std::uint32_t number = buttons_;
        name = KIVStringAtom((own ? names_.Own(*own) : names_.Generated("fButton_", number)).c_str());
        items_.emplace_back(new ButtonActiveItem(frame_, name, button));
        // A named button uses up a number too: after one of them, the first unnamed button becomes
        // fButton_2 if that is free.
        ++buttons_;
    }

    // A handle without a placed object would bind its class to the movie's
    // main timeline in place of the document class, so it gets none.
    void AddHyperlinkButton(const VantryObjectRef& object, std::uint32_t highlight) override {
        if (highlight != 0 && object) hyperlinkButtons_.push_back({object, highlight});
    }

    void AddHyperlink(const TSString& url, KIVStringAtom& name) override {
        name = nextHyperlinkName();
        items_.emplace_back(new HyperlinkActiveItem(frame_, name, HyperlinkKind::URL, url, 0));
    }

    void AddHyperlink(UID page, KIVStringAtom& name) override {
        const auto target = frames_.FrameOfPage(page.Get());
        // Returns before a name is made, so the caller's atom stays as it was and no hyperlink
        // number is used up.
        if (!target) return;
        name = nextHyperlinkName();
        items_.emplace_back(new HyperlinkActiveItem(frame_, name, HyperlinkKind::Page, TSString(), *target));
    }

    std::int32_t Finish(const VantryAnimationRef& animation) override {
        const VantryFrameRef frameZero = animation.GetFrame(0);
        if (!frameZero) return kVividocExportError;
        FrameZeroInputs inputs;
        inputs.frameCount = frame_;
        // The curl is enabled in the default BookSettings, so a setup that no preferences changed
        // is interactive even without items.
        inputs.interactive = !items_.empty() || setup_.book.enabled != 0 || setup_.includeTransitions;
        inputs.classCode =
            setup_.classCode(inputs.interactive ? ClassCodeVariant::Runtime : ClassCodeVariant::StopOnly);
        if (inputs.interactive && setup_.embeddedData) {
            // The state points at this manager's own members, so the callback must not keep it
            // beyond the manager's life.
            inputs.embeddedData = setup_.embeddedData({setup_.book, setup_.includeTransitions, frame_, &frames_, &items_,
                                                       setup_.frameWidth, setup_.frameHeight, &setup_.pages});
        }
        for (const auto& button : hyperlinkButtons_) inputs.hyperlinkHighlights.push_back(button.highlight);
        const auto blocks = PlanFrameZero(inputs);
        if (!blocks) return kVividocExportError;
        std::vector<VantryObjectRef> objects;
        // Same order as the highlights above, because a planned symbol names its button by
        // position.
        for (const auto& button : hyperlinkButtons_) objects.push_back(button.object);
        return AddToFrame(frameZero, *blocks, objects) ? 0 : kVividocExportError;
    }

    std::vector<TSString> UsedURLs() const override {
        std::vector<TSString> urls;
        for (const auto& item : items_) {
            const auto* link = dynamic_cast<const HyperlinkActiveItem*>(item.get());
            if (!link || link->Kind() != HyperlinkKind::URL) continue;
            if (std::find(urls.begin(), urls.end(), link->URL()) == urls.end()) urls.push_back(link->URL());
        }
        return urls;
    }

    void SetMatrix(const TSMatrix& matrix) override { matrix_ = matrix; }
    void GetMatrix(TSMatrix& matrix) override { matrix = matrix_; }

private:
    KIVStringAtom nextHyperlinkName() {
        KIVStringAtom name(names_.Generated("fHyperlink_", hyperlinks_).c_str());
        // Generated leaves hyperlinks_ at the number it used, so counting goes on from there: with
        // fHyperlink_1 reserved, the first two links become fHyperlink_2 and fHyperlink_3.
        ++hyperlinks_;
        return name;
    }

    // Must stay declared before frames_ and names_, which are both built from it.
    InteractivityManagerSetup setup_;
    PageFrameMap frames_;
    TSMatrix matrix_;
    std::uint32_t frame_ = 1;
    std::vector<GraphicsSmartPtr<ActiveItem>> items_;
    std::vector<HyperlinkButton> hyperlinkButtons_;
    std::uint32_t buttons_ = 1;
    std::uint32_t hyperlinks_ = 1;
    InstanceNames names_;
};

}  // namespace

VividocInteractivityManager* NewVividocInteractivityManager(InteractivityManagerSetup setup) {
    return new VividocInteractivityManagerImpl(std::move(setup));
}

}  // namespace vividoc
