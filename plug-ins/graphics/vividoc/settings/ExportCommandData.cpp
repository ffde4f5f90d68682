// The data of the export commands: output stream, user-interface flags and
// format name for both, and whether a YRF export writes a package.
#include "lintel/CTSUnknown.h"
#include "lintel/CommandData.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_settings/IVividocExportCommandData.h"
#include "vividoc_settings/IYRFExportCommandData.h"

// Carries what a caller hands to an export command until the command runs. The setters check
// nothing.
class VividocExportCommandData final : public CTSUnknown<IVividocExportCommandData> {
public:
    using CTSUnknown::CTSUnknown;

    void SetOutputStream(ITSUnknown* object) override {
        // Asks the object for its stream interface and holds on to it; the getter returns that
        // held pointer, which a caller must not release.
        stream_ = InterfacePtr<ITSStream>(object, UseDefaultIID());
    }
    ITSStream* GetOutputStream() const override { return stream_.get(); }
    void SetUIFlags(std::int32_t flags) override { uiFlags_ = flags; }
    std::int32_t GetUIFlags() const override { return uiFlags_; }
    void SetFormatName(TSString name) override { formatName_ = name; }
    TSString GetFormatName() const override { return formatName_; }

private:
    InterfacePtr<ITSStream> stream_;
    // A command whose flags nobody sets runs with the full user interface.
    std::int32_t uiFlags_ = kFullUI;
    TSString formatName_;
};

class YRFExportCommandData final : public CTSUnknown<IYRFExportCommandData> {
public:
    using CTSUnknown::CTSUnknown;

    // Returns the value just stored, not the previous one.
    bool16 SetPackaged(bool16 packaged) override { return packaged_ = packaged; }
    bool16 GetPackaged() const override { return packaged_; }

private:
    bool16 packaged_ = kFalse;
};

// Neither class has a `ReadWrite`; `SWFExportPreferences`, which has one, registers with true.
REGISTER_IMPLEMENTATION(VividocExportCommandData, 0x2050A, false);
REGISTER_IMPLEMENTATION(YRFExportCommandData, 0x20514, false);
