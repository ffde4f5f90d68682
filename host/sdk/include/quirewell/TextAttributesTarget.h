#pragma once

// Text targets: what the text panels read and change. A target holds the
// values of a boss's text attributes as they were when it was made and the
// changes made to it since; applying it writes those changes back. Targets are
// counted and live on the host's allocator, whichever module makes them.
#include "lintel/IDataBase.h"
#include "quirewell/ITextAttributes.h"
#include "quirewell/QuirewellAPI.h"

#include <cstddef>
#include <cstdint>
#include <map>

class QUIREWELL_API ITextTargetAttributes {
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual std::int32_t CountValues() const = 0;
    // kFalse when the target holds no value of the attribute.
    virtual bool16 GetValue(std::int32_t id, std::int32_t& value) const = 0;
    virtual void SetValue(std::int32_t id, std::int32_t value) = 0;

    // A new target over the boss's text attributes (counted); null when the
    // boss has none.
    static ITextTargetAttributes* CreateTargetAttributes(ITSUnknown* boss);

protected:
    virtual ~ITextTargetAttributes() = default;
};

class QUIREWELL_API BaseTextTarget {
public:
    BaseTextTarget() = default;
    BaseTextTarget(const BaseTextTarget&) = delete;
    BaseTextTarget& operator=(const BaseTextTarget&) = delete;
    virtual ~BaseTextTarget();

    void SetTargetDataBase(IDataBase* database) { database_ = database; }
    IDataBase* GetTargetDataBase() const { return database_; }
    // Writes the changes made to the target into what it targets.
    virtual ErrorCode ApplyToTarget() = 0;

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

protected:
    std::int32_t references_ = 1;

private:
    IDataBase* database_ = nullptr;
};

class QUIREWELL_API TextAttributesTarget : public BaseTextTarget, public ITextTargetAttributes {
public:
    explicit TextAttributesTarget(ITextAttributes* attributes);
    ~TextAttributesTarget() override;

    void AddRef() override;
    void Release() override;
    std::int32_t CountValues() const override;
    bool16 GetValue(std::int32_t id, std::int32_t& value) const override;
    void SetValue(std::int32_t id, std::int32_t value) override;

    // Whether changes to attributes the boss does not hold yet are applied too
    // (by default only those it holds are).
    void SetAcceptingUnknownValues(bool16 accepting) { accepting_ = accepting; }
    bool16 IsAcceptingUnknownValues() const { return accepting_; }
    // Changes nothing when no value changed; kFailure without attributes.
    ErrorCode ApplyToTarget() override;

private:
    ITextAttributes* attributes_;  // counted
    std::map<std::int32_t, std::int32_t> values_;
    std::map<std::int32_t, std::int32_t> changed_;
    bool16 accepting_ = kFalse;
};
