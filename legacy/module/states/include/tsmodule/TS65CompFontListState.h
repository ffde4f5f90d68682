#pragma once

#include "tsmodule/CompositeFontDefinition.h"
#include "tsmodule/TS65TableListState.h"

// Yields the composite fonts of the definition files beside the document;
// a composite font takes over the font-name entry of a plain font of its name.
class TS65CompFontListState : public TS65TableListState {
public:
    // Reads the definition files; a file that cannot be read ends the reading
    // but keeps what earlier files gave.
    void Init(uint16_t tid);
    bool HasCompositeFonts() const { return !fDefinitions.empty(); }
    Element* CreateElement() override;

private:
    void readDefinitionFiles();
    // Parses one file when it exists; false when it does not.
    bool readFile(const tsmodule::ModuleString& path);

    tsmodule::ModuleVector<tsmodule::CompositeFontDefinition> fDefinitions;
};
