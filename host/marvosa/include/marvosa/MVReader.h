#pragma once

#include "marvosa/MVElement.h"
#include "marvosa/MVFormat.h"
#include "marvosa/MVMemory.h"
#include "marvosa/MVPreference.h"
#include "marvosa/MVStream.h"

#include <cstdint>

// The base of a reader that a module's GetReader hands the framework.
class MARVOSA_API MVReader : public MVServiceAllocated {
public:
    MVReader();
    virtual ~MVReader();
    MVReader(const MVReader&) = delete;
    MVReader& operator=(const MVReader&) = delete;

    virtual uint16_t CanRead(MVStream* stream) = 0;
    virtual void GetPreferences(MVPreferenceList* list) = 0;
    virtual void Read(MVStream* stream, MVPreferenceList* list) = 0;
    virtual void EndRead() = 0;
    virtual int32_t ReservedOperation() = 0;
    // Null ends the import.
    virtual Element* GetNextElement() = 0;
    // The array comes from the memory service; the caller frees it there.
    virtual void GetFileTypes(Format** types, int16_t* count) = 0;

    virtual MVPreferenceList* GetMEPrefs();
    virtual int32_t GetFileVersion();
    virtual void SetPosAsBytePos(uint32_t position);
    virtual int32_t GetNoOfWarnings();
    // 0 outside the warnings.
    virtual int32_t GetNthWarningCode(int32_t index);
    virtual void AddWarning(int32_t code);

protected:
    MVStream* fStream = nullptr;  // the stream of the read in progress
    int32_t fBaseValue = 0;

private:
    friend struct MVReaderAccess;
    struct Warnings;
    Warnings* fWarnings;
};
