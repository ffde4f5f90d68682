#pragma once

// Performing one of the host's actions from the welcome dialog.
namespace greetpane {

inline constexpr int kInvalidAction = 0;
inline constexpr int kCancelAction = 0x601;

// The application's action and menu managers as the dialog uses them.
class ActionHost {
public:
    virtual ~ActionHost() = default;
    virtual bool knowsAction(int actionId) = 0;
    virtual bool menuClaims(int actionId) = 0;
    // The menu manager's second test: true keeps it from performing.
    virtual bool menuHolds(int actionId) = 0;
    virtual void menuPerform(int actionId) = 0;
    // Updates a one-action state list; answers the first state's flags.
    virtual int updatedState(int actionId) = 0;
    virtual void perform(int actionId) = 0;
};

void performHostAction(int actionId, ActionHost& host);

}  // namespace greetpane
