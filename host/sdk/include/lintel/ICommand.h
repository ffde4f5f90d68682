#pragma once

#include "lintel/CTSUnknown.h"
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>
#include <vector>

// How a command takes part in undo: 0 keeps it off the undo stack (it is still
// rolled back with a failing sequence).
enum CommandUndoability : std::int32_t { kNoUndo = 0, kRegularUndo = 1 };

// A command (interface 0x1001), run by the host through CmdUtils.
class ICommand : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kCommandIID;

    virtual void DoCommand() = 0;
    virtual void DoNotifyCommand() = 0;
    virtual void GetName(TSString* name) = 0;
    virtual std::int32_t GetUndoability() const = 0;
    virtual void SetUndoability(std::int32_t undoability) = 0;
    virtual void SetItemList(const UID* items, std::int32_t count) = 0;
    virtual std::int32_t GetItemCount() const = 0;
    virtual UID GetItem(std::int32_t index) const = 0;
    // The database the command changes (null until set).
    virtual IDataBase* GetTarget() const = 0;
    virtual void SetTarget(IDataBase* database) = 0;

protected:
    ~ICommand() = default;
};

// The base of a plug-in's command: Do changes the model (a failure sets the
// global error code), DoNotify tells observers, CreateName names it for undo.
class Command : public CTSUnknown<ICommand> {
public:
    explicit Command(ITSUnknown* boss) : CTSUnknown(boss) {}

    void DoCommand() override { Do(); }
    void DoNotifyCommand() override { DoNotify(); }
    void GetName(TSString* name) override {
        if (name) *name = CreateName();
    }
    std::int32_t GetUndoability() const override { return undoability_; }
    void SetUndoability(std::int32_t undoability) override { undoability_ = undoability; }
    void SetItemList(const UID* items, std::int32_t count) override {
        items_.assign(items, items + (items && count > 0 ? count : 0));
    }
    std::int32_t GetItemCount() const override { return static_cast<std::int32_t>(items_.size()); }
    UID GetItem(std::int32_t index) const override {
        return index >= 0 && index < GetItemCount() ? items_[static_cast<std::size_t>(index)] : kInvalidUID;
    }
    IDataBase* GetTarget() const override { return target_; }
    void SetTarget(IDataBase* database) override { target_ = database; }

protected:
    virtual void Do() = 0;
    virtual void DoNotify() {}
    virtual TSString CreateName() { return TSString(); }

private:
    std::int32_t undoability_ = kRegularUndo;
    std::vector<UID> items_;
    IDataBase* target_ = nullptr;
};
