#pragma once

#include "lintel/ScriptData.h"

#include <vector>

// One script request as a provider sees it: whether it reads or writes the
// property, the values it carries, and what the provider answers.
class IScriptEventData {
public:
    virtual bool16 IsPropertyGet() const = 0;
    virtual bool16 IsPropertyPut() const = 0;
    // The written value for the ScriptID; kScriptNoRequestDataError when the
    // request carries none (out is then left alone).
    virtual ErrorCode ExtractRequestData(ScriptID id, ScriptData& out) const = 0;
    virtual void AppendReturnData(IScript* parent, ScriptID id, const ScriptData& value) = 0;
    // What the script-error utility records: the refused property and its error.
    virtual void SetRequestError(ScriptID property, ErrorCode error) = 0;

protected:
    ~IScriptEventData() = default;
};

enum class ScriptAccess : std::int32_t { Get, Put, Neither };

struct ScriptReturnData {
    IScript* parent = nullptr;  // not counted: valid while the request's parent lives
    ScriptID id;
    ScriptData value;
};

// The host's request: built by the router (or a test) and handed to a provider.
class ScriptEventData final : public IScriptEventData {
public:
    explicit ScriptEventData(ScriptAccess access) : access_(access) {}

    void AddRequestData(ScriptID id, const ScriptData& value) { requests_.push_back({nullptr, id, value}); }

    bool16 IsPropertyGet() const override { return access_ == ScriptAccess::Get; }
    bool16 IsPropertyPut() const override { return access_ == ScriptAccess::Put; }
    ErrorCode ExtractRequestData(ScriptID id, ScriptData& out) const override {
        for (const ScriptReturnData& request : requests_)
            if (request.id == id) {
                out = request.value;
                return kSuccess;
            }
        return kScriptNoRequestDataError;
    }
    void AppendReturnData(IScript* parent, ScriptID id, const ScriptData& value) override {
        returns_.push_back({parent, id, value});
    }
    void SetRequestError(ScriptID property, ErrorCode error) override {
        errorProperty_ = property;
        error_ = error;
    }

    const std::vector<ScriptReturnData>& ReturnData() const { return returns_; }
    ScriptID ErrorProperty() const { return errorProperty_; }
    ErrorCode Error() const { return error_; }

private:
    ScriptAccess access_;
    std::vector<ScriptReturnData> requests_;
    std::vector<ScriptReturnData> returns_;
    ScriptID errorProperty_;
    ErrorCode error_ = kSuccess;
};
