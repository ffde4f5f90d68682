// The thirteen kinds of page transition: each sets itself up from its row of
// the kinds' table and chooses its movie by that row's naming.
#include "PageTransition.h"
#include "shell/RegisterImplementation.h"

namespace {

const vividoc::TransitionKind& kindOf(ClassID id) { return *vividoc::findTransitionKind(id); }

}  // namespace

// A kind: its table row, and its movie for a direction and speed.
template <std::uint32_t Id>
class PageTransitionKind : public PageTransition {
public:
    explicit PageTransitionKind(ITSUnknown* boss) : PageTransition(boss, kindOf(ClassID(Id))) {}

    void GetTransitionFile(std::int32_t direction, std::int32_t speed, BVFile& file) const override {
        copyExistingFile(vividoc::transitionFileKey(kindOf(ClassID(Id)), direction, speed), file);
    }
};

#define VIVIDOC_TRANSITION_KIND(Class, id)                                                                   \
    class Class final : public PageTransitionKind<id> {                                                      \
    public:                                                                                                  \
        using PageTransitionKind::PageTransitionKind;                                                        \
    };                                                                                                       \
    REGISTER_IMPLEMENTATION(Class, id, false)

VIVIDOC_TRANSITION_KIND(BlindsPageTransition, 0x205C8);
VIVIDOC_TRANSITION_KIND(BoxPageTransition, 0x205C9);
VIVIDOC_TRANSITION_KIND(CombPageTransition, 0x205CA);
VIVIDOC_TRANSITION_KIND(CoverPageTransition, 0x205CB);
VIVIDOC_TRANSITION_KIND(DissolvePageTransition, 0x205CC);
VIVIDOC_TRANSITION_KIND(FadePageTransition, 0x205CD);
VIVIDOC_TRANSITION_KIND(PageTurnPageTransition, 0x205CE);
VIVIDOC_TRANSITION_KIND(PushPageTransition, 0x205CF);
VIVIDOC_TRANSITION_KIND(SplitPageTransition, 0x205D0);
VIVIDOC_TRANSITION_KIND(UncoverPageTransition, 0x205D1);
VIVIDOC_TRANSITION_KIND(WipePageTransition, 0x205D2);
VIVIDOC_TRANSITION_KIND(ZoomInPageTransition, 0x205D3);
VIVIDOC_TRANSITION_KIND(ZoomOutPageTransition, 0x205D4);
