#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/ModuleContainers.h"

#include <windows.h>

// One group of index topic records: the texts of its flagged records and of
// the others, each in record order.
class TS65IndexTopic : public MVGIndexTopic, public Element {
public:
    using Texts = tsmodule::ModuleVector<tsmodule::ModuleString>;

    TS65IndexTopic(Texts flagged, Texts topics);

    Value* GetFlaggedTexts() override;
    Value* GetTopicTexts() override;
    Value* GetIndexTopicValue3() override { return nullptr; }

private:
    Texts fFlagged;
    Texts fTopics;
};

class TS65IndexTopicList : public MVGIndexTopicList {};
