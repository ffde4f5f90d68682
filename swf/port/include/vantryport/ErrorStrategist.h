// The policy that decides whether a reported condition is a warning (work
// goes on) or a fatal error (work stops), and tells attached observers.
#pragma once

#include "vantryport/ErrorObserverHandles.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantry {

// The operations the strategist procedures reach through a strategist container.
class ROVVantryErrorStrategistKIVImpl {
public:
    static constexpr const char* kSignature = "ROVVantryErrorStrategistKIVImpl";
    static constexpr const char* kInterface = "VantryErrorStrategistInterface";
    virtual ~ROVVantryErrorStrategistKIVImpl() = default;
    virtual bool AddWarningConditions(const KIV_T_MT::CRAZOzedo& names) = 0;
    virtual bool AddErrorConditions(const KIV_T_MT::CRAZOzedo& names) = 0;
    virtual KIV_T_MT::CRAZOzedo GetWarningConditions() = 0;
    virtual KIV_T_MT::CRAZOzedo GetErrorConditions() = 0;
    virtual void AttachObserver(KIVContainer observer) = 0;
    virtual void RemoveObserver(KIVContainer observer) = 0;
    // message: a host string; its text names the condition.
    virtual bool Error(KIVContainer message, bool mayContinue, KIVContainer data) = 0;
};

class ErrorStrategist : public ROVVantryErrorStrategistKIVImpl {
public:
    explicit ErrorStrategist(KIVContainer resolver = nullptr);

    bool AddWarningConditions(const KIV_T_MT::CRAZOzedo& names) override;
    bool AddErrorConditions(const KIV_T_MT::CRAZOzedo& names) override;
    KIV_T_MT::CRAZOzedo GetWarningConditions() override;
    KIV_T_MT::CRAZOzedo GetErrorConditions() override;
    void AttachObserver(KIVContainer observer) override;
    void RemoveObserver(KIVContainer observer) override;
    bool Error(KIVContainer message, bool mayContinue, KIVContainer data) override;

private:
    // The names of a set as one host array, made again only after the set changed,
    // so callers that hold no reference of their own can keep using it.
    struct Conditions {
        std::set<std::string> names;
        std::optional<KIV_T_MT::CRAZOzedo> array;
    };
    static KIV_T_MT::CRAZOzedo arrayOf(Conditions& conditions);
    enum class Outcome { Silent, Warning, Fatal };
    Outcome classify(const char* condition, bool mayContinue, KIVContainer message, KIVContainer data) const;

    std::vector<CROVVantryErrorObserver> observers_;
    Conditions warningConditions_;
    Conditions errorConditions_;
    std::optional<CROVVantryErrorResolver> resolver_;
    bool busy_ = false;
    bool failed_ = false;
};

}  // namespace vantry
