// How a line or a run stands in its story, described from the host's text
// model for the capture port's line and run operations.
#pragma once

#include "kiv/kiv_types.h"
#include "lintel/IDataBase.h"

namespace vividoc {

struct TextLineDescription {
    UIDRef model;
    bool startsParagraph = false;
    bool startsWithSeparator = false;  // character 0x16
    KIVInt32 paragraphStart = 0;
    KIVInt32 lineValue = 0;           // the line's number in its frame
    KIVInt32 paragraphAttribute = 0;  // the host keeps none: always 0
    KIVInt32 modelValue = 0;          // the paragraph run's style at the line start
};

struct TextRunDescription {
    UIDRef model;
    bool endsParagraphOrEntry = false;
    bool endsStory = false;
    KIVInt32 start = -1, length = 0;
    bool endsAttributeRun = false;
    bool objectAtStart = false;
    KIVInt32 modelValue = 0;  // the character run's style at the run start
};

// line and run are the objects' line (585) and run (589) interfaces; false
// when they describe nothing (no interface, no text model, a run starting at -1).
bool DescribeTextLine(ITSUnknown* line, TextLineDescription& description);
bool DescribeTextRun(ITSUnknown* run, TextRunDescription& description);

}  // namespace vividoc
