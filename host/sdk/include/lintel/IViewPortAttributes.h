#pragma once

#include "lintel/CTSUnknown.h"

#include <array>
#include <cstdint>
#include <map>

// How a view draws: its resolution, its sampling and numbered attributes, each
// an integer (booleans are 0 and 1) or a real.
class IViewPortAttributes : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kViewPortAttributesIID;
    // Back to the view kind's own settings; the arguments are the caller's.
    virtual void Reset(std::int32_t first, std::int32_t second) = 0;
    virtual void SetAttr(std::int32_t attribute, std::int32_t value) = 0;
    virtual void SetAttr(std::int32_t attribute, double value) = 0;
    // False, leaving the out value, for an attribute never set or set as the other kind.
    virtual bool GetAttr(std::int32_t attribute, std::int32_t* value) const = 0;
    virtual bool GetAttr(std::int32_t attribute, double* value) const = 0;
    virtual void SetResolution(double resolution) = 0;
    virtual double GetResolution() const = 0;
    virtual void SetSampling(std::int32_t horizontal, std::int32_t vertical) = 0;
    virtual void GetSampling(std::int32_t* horizontal, std::int32_t* vertical) const = 0;
    // The nine drawing switches, 0 off.
    virtual void SetSwitch(std::int32_t index, std::int16_t value) = 0;
    virtual std::int16_t GetSwitch(std::int32_t index) const = 0;

protected:
    ~IViewPortAttributes() = default;
};

// The host's base of view-port attributes, which a view kind derives from to
// give its own reset. It is built in the deriving module, as any host base.
class ViewPortAttributes : public CTSUnknown<IViewPortAttributes> {
public:
    using CTSUnknown::CTSUnknown;
    static constexpr std::int32_t kSwitchCount = 9;

    // The screen's settings: 72 per inch, no sampling, every switch off.
    void Reset(std::int32_t, std::int32_t) override {
        resolution_ = 72.0;
        horizontalSampling_ = verticalSampling_ = 1;
        switches_.fill(0);
        attributes_.clear();
    }
    void SetAttr(std::int32_t attribute, std::int32_t value) override {
        attributes_[attribute] = Value{value, 0, false};
    }
    void SetAttr(std::int32_t attribute, double value) override {
        attributes_[attribute] = Value{0, value, true};
    }
    bool GetAttr(std::int32_t attribute, std::int32_t* value) const override {
        const auto found = attributes_.find(attribute);
        if (found == attributes_.end() || found->second.real) return false;
        if (value) *value = found->second.integer;
        return true;
    }
    bool GetAttr(std::int32_t attribute, double* value) const override {
        const auto found = attributes_.find(attribute);
        if (found == attributes_.end() || !found->second.real) return false;
        if (value) *value = found->second.number;
        return true;
    }
    void SetResolution(double resolution) override { resolution_ = resolution; }
    double GetResolution() const override { return resolution_; }
    void SetSampling(std::int32_t horizontal, std::int32_t vertical) override {
        horizontalSampling_ = horizontal;
        verticalSampling_ = vertical;
    }
    void GetSampling(std::int32_t* horizontal, std::int32_t* vertical) const override {
        if (horizontal) *horizontal = horizontalSampling_;
        if (vertical) *vertical = verticalSampling_;
    }
    void SetSwitch(std::int32_t index, std::int16_t value) override {
        if (index >= 0 && index < kSwitchCount) switches_[static_cast<std::size_t>(index)] = value;
    }
    std::int16_t GetSwitch(std::int32_t index) const override {
        return index >= 0 && index < kSwitchCount ? switches_[static_cast<std::size_t>(index)] : 0;
    }

protected:
    struct Value {
        std::int32_t integer;
        double number;
        bool real;
    };

    double resolution_ = 72.0;
    std::int32_t horizontalSampling_ = 1;
    std::int32_t verticalSampling_ = 1;
    std::array<std::int16_t, kSwitchCount> switches_{};
    std::map<std::int32_t, Value> attributes_;
};
