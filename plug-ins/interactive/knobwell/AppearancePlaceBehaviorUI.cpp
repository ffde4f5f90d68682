// The cursor while content is placed into a button: over a button inside a
// frame the host's own place cursor, over a button holding content the cursor
// of that content, and the plug-in's own cursor otherwise.
#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "shell/PlugIn.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IPlaceBehaviorUI.h"

namespace {

constexpr TSIID kFrameContainerIID{0x2C1E};
constexpr std::uint32_t kPlaceIntoButtonCursor = 283;

InterfacePtr<ITSUnknown> instantiate(IDataBase* database, UID uid) {
    return InterfacePtr<ITSUnknown>(database && uid != kInvalidUID ? database->Instantiate(uid, kBossIID)
                                                                   : nullptr);
}

class AppearancePlaceBehaviorUI final : public CGraphicPlaceBehaviorUI {
public:
    using CGraphicPlaceBehaviorUI::CGraphicPlaceBehaviorUI;

    CursorSpec GetCursor(const TSPoint& where, std::uint32_t modifiers, ITSUnknown* cursors) override {
        const InterfacePtr<IHierarchy> hierarchy(Boss(), UseDefaultIID());
        IDataBase* database = GetDataBase(Boss());
        if (!hierarchy || !database) return ownCursor();
        const InterfacePtr<ITSUnknown> container(instantiate(database, hierarchy->GetParentUID()),
                                                 kFrameContainerIID);
        if (container) return CGraphicPlaceBehaviorUI::GetCursor(where, modifiers, cursors);
        if (hierarchy->GetChildCount() > 0) {
            const InterfacePtr<IPlaceBehaviorUI> content(instantiate(database, hierarchy->GetChildUID(0)),
                                                         UseDefaultIID());
            if (content) return content->GetCursor(where, modifiers, cursors);
        }
        return ownCursor();
    }

private:
    static CursorSpec ownCursor() {
        CursorSpec cursor;
        cursor.plugin = plugin_shell::PlugInObject()->GetPluginID();
        cursor.cursorID = kPlaceIntoButtonCursor;
        return cursor;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(AppearancePlaceBehaviorUI, 0x14605, false);
