#pragma once

// What the workflow asks its user-interface plug-in: the check-out test
// (0x15A0F on the utilities), the user-interface services a workflow manager
// hands out (a service provider 0x15A04 on the workflow-manager class 0x15A03,
// services under 0x15A10), the keyed data a service is given (0x15A0A), and
// the document's own say on layout editing (0x238).
#include "lintel/IWorkflow.h"

#include <cstdint>

inline constexpr TSIID kCheckOutTestIID{0x15A0F};
inline constexpr TSIID kUIServiceProviderIID{0x15A04};
inline constexpr TSIID kUIServiceIID{0x15A10};
inline constexpr TSIID kKeyedDataIID{0x15A0A};
inline constexpr ImplementationID kKeyedDataImpl{0x15A0A};
inline constexpr TSIID kDocumentLayoutEditingIID{0x238};
inline constexpr ClassID kWorkflowManagerBoss{0x15A03};
// The commands the bridge has the plug-in run (its warning and its export
// dialog) carry the host's data under these: the UI flags (IUIFlagData), the
// file proposed and chosen (IFileData), and on the export dialog the chosen
// file type and the formats offered (IIntData).
inline constexpr TSIID kCommandUIFlagsIID{0xE20};
inline constexpr TSIID kCommandFileIID{0xE03};
inline constexpr TSIID kExportFileTypeIID{0x16319};
inline constexpr TSIID kExportFormatChoiceIID{0x1002};
// The save alert's service, and its data: the document's name (string key
// 0x15A08), whether Cancel is offered (boolean 0x15A18), the answer (integer key 1).
inline constexpr std::uint32_t kSaveAlertServiceID = 0x15A03;
inline constexpr TSIID kSaveAlertNameKeyIID{0x15A08};
inline constexpr std::uint32_t kSaveAlertNameKey = 0x15A08;
inline constexpr TSIID kSaveAlertCancelIID{0x15A18};
inline constexpr std::uint32_t kSaveAlertAnswerKey = 1;
// The save alert's answers: save the stories, do not save, and cancel the close.
inline constexpr std::int32_t kSaveAlertSave = 0x15A01;
inline constexpr std::int32_t kSaveAlertDontSave = 0x15A03;
inline constexpr std::int32_t kSaveAlertCancel = 1;

// 0x15A0F: whether a story can be checked out now (its file there, the lock free).
class ICheckOutTest : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kCheckOutTestIID;
    virtual bool16 CanCheckOut(const UIDRef& story) = 0;

protected:
    ~ICheckOutTest() = default;
};

class IAMUIService : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kUIServiceIID;
    // Runs the service for the document; 0 when it ran.
    virtual std::int32_t Run(IDataBase* document) = 0;

protected:
    ~IAMUIService() = default;
};

class IAMUIServiceProvider : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kUIServiceProviderIID;
    virtual void Startup() = 0;
    virtual std::int32_t GetVersion() = 0;
    // A new service (its boss, counted, answered under kUIServiceIID), or null.
    virtual IAMUIService* CreateService(std::uint32_t serviceID) = 0;
    virtual bool16 ProvidesService(std::uint32_t managerID, std::uint32_t serviceID) = 0;
    virtual void Shutdown() = 0;

protected:
    ~IAMUIServiceProvider() = default;
};

// 0x15A0A: values by key, strings and integers apart.
class IKeyedData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kKeyedDataIID;
    virtual void SetString(std::uint32_t key, const TSString& value) = 0;
    // False (and `value` untouched) for a key without a string.
    virtual bool16 GetString(std::uint32_t key, TSString* value) const = 0;
    virtual void SetInt(std::uint32_t key, std::int32_t value) = 0;
    virtual bool16 GetInt(std::uint32_t key, std::int32_t* value) const = 0;

protected:
    ~IKeyedData() = default;
};

// 0x238 on a document's root: whether its layout may be edited here even
// though the workflow manages it (a document opened for layout in the
// companion product, say).
class IDocumentLayoutEditing : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentLayoutEditingIID;
    virtual bool16 IsLayoutEditable() const = 0;

protected:
    ~IDocumentLayoutEditing() = default;
};
