#pragma once

// The host's export feature: providers (interface 0x16317 on a provider boss
// of the export service 0x16303) offer formats by name, and the host exports a
// document in one of them to a file or a stream.
#include "lintel/BVFile.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

inline constexpr ServiceID kExportProviderService{0x16303};
inline constexpr TSIID kExportProviderIID{0x16317};
// The host's service-provider part of an export provider's boss.
inline constexpr ImplementationID kExportProviderServiceImpl{0x16329};

// How much user interface an export may show: none at all, questions and
// warnings but no dialog, or everything (the options dialog too).
enum ExportUIFlags : std::int32_t { kExportNoUI = 0, kExportWarningsOnly = 1, kExportFullUI = 2 };

// A document is named by its database; the target (what is selected) is any
// object the caller has, or null.
class IExportProvider : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kExportProviderIID;

    // Opens the file and exports to it; answers the global error code.
    virtual ErrorCode ExportToFile(const BVFile& file, IDataBase* document, ITSUnknown* target,
                                   const TSString& formatName, std::int32_t uiFlags) = 0;
    // Exports to the stream object (null when the file could not be opened);
    // failures are reported through the global error code.
    virtual void ExportToStream(ITSUnknown* stream, IDataBase* document, ITSUnknown* target,
                                const TSString& formatName, std::int32_t uiFlags) = 0;
    virtual bool16 CanExportToFile() const = 0;
    virtual bool16 CanExportThisFormat(IDataBase* document, ITSUnknown* target,
                                       const TSString& formatName) const = 0;
    virtual std::int32_t CountFormats() const = 0;
    // Empty for an index out of range.
    virtual TSString GetNthFormatName(std::int32_t index) const = 0;
    // Empty, and kInvalidScriptID, for a format the provider does not have.
    virtual TSString GetExtension(const TSString& formatName) const = 0;
    virtual ScriptID GetFormatScriptID(const TSString& formatName) const = 0;

protected:
    ~IExportProvider() = default;
};

// The host's export to a file: opens it for writing, shared for reading,
// writing and deleting (the provider writes it through the stream and may
// delete it on failure), passes the stream to the provider (null when the file
// cannot be opened, or exists and cannot be moved aside), and answers the global
// error code. A file already there waits aside under a spare name in its folder:
// a successful export that wrote something replaces it; a failure, a cancel or
// an export that wrote nothing removes what was written and puts it back.
LINTEL_API ErrorCode ExportThroughFileStream(IExportProvider* provider, const BVFile& file,
                                             IDataBase* document, ITSUnknown* target,
                                             const TSString& formatName, std::int32_t uiFlags);

// The base of a plug-in's export provider: the host's own operations.
class CExportProvider : public CTSUnknown<IExportProvider> {
public:
    using CTSUnknown::CTSUnknown;

    ErrorCode ExportToFile(const BVFile& file, IDataBase* document, ITSUnknown* target,
                           const TSString& formatName, std::int32_t uiFlags) override {
        return ExportThroughFileStream(this, file, document, target, formatName, uiFlags);
    }
    bool16 CanExportToFile() const override { return kTrue; }
};
