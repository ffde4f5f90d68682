#pragma once

#include "lintel/CTSUnknown.h"
#include "lintel/IScriptEventData.h"

#include <atomic>
#include <vector>

// A provider answers script requests for the properties and methods a
// scripting resource binds to its boss.
class IScriptProvider : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScriptProviderIID;
    virtual ErrorCode AccessProperty(ScriptID property, IScriptEventData* data, IScript* parent) = 0;
    virtual ErrorCode HandleMethod(ScriptID method, IScriptEventData* data, IScript* parent) = 0;

protected:
    ~IScriptProvider() = default;
};

// The base every provider derives from: a request it does not know fails.
class CScriptProvider : public CTSUnknown<IScriptProvider> {
public:
    using CTSUnknown::CTSUnknown;
    ErrorCode AccessProperty(ScriptID, IScriptEventData*, IScript*) override { return kFailure; }
    ErrorCode HandleMethod(ScriptID, IScriptEventData*, IScript*) override { return kFailure; }
};

// A provider that represents objects of the types it declares to scripts.
class RepresentScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;
    bool16 Represents(ScriptID objectType) const {
        for (ScriptID type : objectTypes_)
            if (type == objectType) return 1;
        return 0;
    }

protected:
    void DefineObject(ScriptID objectType) {
        if (!Represents(objectType)) objectTypes_.push_back(objectType);
    }

private:
    std::vector<ScriptID> objectTypes_;
};

// The object a singleton provider answers: one of its type, outside any database.
class SingletonScriptObject final : public IScript {
public:
    static IScript* Create(ScriptID objectType, ClassID objectClass) {
        return new SingletonScriptObject(objectType, objectClass);
    }
    ITSUnknown* QueryInterface(TSIID iid) override {
        if (iid != kScriptIID && iid != kBossIID) return nullptr;
        AddRef();
        return this;
    }
    void AddRef() override { ++references_; }
    void Release() override {
        if (--references_ == 0) delete this;
    }
    ScriptID GetObjectType() const override { return objectType_; }
    UID GetUID() const override { return kInvalidUID; }
    ClassID GetObjectClass() const { return objectClass_; }

private:
    SingletonScriptObject(ScriptID objectType, ClassID objectClass)
        : objectType_(objectType), objectClass_(objectClass) {}
    ~SingletonScriptObject() = default;

    std::atomic<std::int32_t> references_{1};
    ScriptID objectType_;
    ClassID objectClass_;
};

// A provider of objects that exist once under their parent (the application's
// preference sets): reading the property that names one answers the object.
// The property is read-only; a write or another property fails.
class SingletonScriptProvider : public RepresentScriptProvider {
public:
    using RepresentScriptProvider::RepresentScriptProvider;

    ErrorCode AccessProperty(ScriptID property, IScriptEventData* data, IScript* parent) override {
        for (const Singleton& singleton : singletons_) {
            if (singleton.property != property) continue;
            if (!data->IsPropertyGet()) return kFailure;
            IScript* object = SingletonScriptObject::Create(singleton.objectType, singleton.objectClass);
            data->AppendReturnData(parent, property, ScriptData(object));
            object->Release();
            return kSuccess;
        }
        return RepresentScriptProvider::AccessProperty(property, data, parent);
    }

protected:
    void DefineSingleton(ScriptID objectType, ScriptID property, ClassID objectClass) {
        DefineObject(objectType);
        singletons_.push_back({objectType, property, objectClass});
    }

private:
    struct Singleton {
        ScriptID objectType;
        ScriptID property;
        ClassID objectClass;
    };
    std::vector<Singleton> singletons_;
};

// The base of the providers of a preference set: the set is the object of its
// own type under the application, answered by the property that names it.
class PrefsScriptProvider : public SingletonScriptProvider {
public:
    using SingletonScriptProvider::SingletonScriptProvider;

protected:
    void DefinePreference(ScriptID objectType, ScriptID property, ClassID prefsClass) {
        DefineSingleton(objectType, property, prefsClass);
    }
};
