#pragma once

#include "marvosa/MVReader.h"
#include "tsmodule/ModuleContainers.h"
#include "tsmodule/ModuleMemory.h"

#include <cstdint>

class TS65State;
class TS65Support;

// The reader the framework gets from GetReader: it recognises legacy
// documents, opens one per read and hands out its elements one at a time,
// walking the document with a stack of traversal states.
class TessarineReader : public MVReader {
public:
    // Makes and initializes the state at the bottom of the stack of a read.
    using RootStateMaker = TS65State* (*)();

    TessarineReader();
    ~TessarineReader() override;

    uint16_t CanRead(MVStream* stream) override;
    void GetPreferences(MVPreferenceList* list) override;
    void Read(MVStream* stream, MVPreferenceList* list) override;
    void EndRead() override;
    int32_t ReservedOperation() override;
    Element* GetNextElement() override;
    void GetFileTypes(Format** types, int16_t* count) override;

    // Tests walk scripted states; null puts back the publication state.
    static RootStateMaker SetRootStateMaker(RootStateMaker maker);

private:
    struct StateStack : tsmodule::ModuleAllocated {
        tsmodule::ModuleVector<TS65State*> states;
    };

    TS65Support* support();
    void applyPreferences(MVPreferenceList* list);
    void deleteStates();
    Element* pull();

    TS65Support* fSupport = nullptr;
    StateStack* fStack = nullptr;
    bool fComInitialized = false;
};
