#pragma once

#include "tsrecovery/RecordBytes.h"

#include <cstdint>

// The records a repair adds to an empty or short table, kept as data.
inline constexpr uint32_t kColourRecordSize = 210;
inline constexpr uint32_t kFaceNameRecordSize = 94;
inline constexpr uint32_t kLayerRecordSize = 46;
inline constexpr uint32_t kPageRecordSize = 472;
inline constexpr uint32_t kCharacterRunRecordSize = 38;
inline constexpr uint32_t kParagraphRunRecordSize = 92;
inline constexpr uint32_t kTabRunRecordSize = 164;
inline constexpr uint32_t kSubTextRunRecordSize = 64;
inline constexpr uint32_t kDefaultColourCount = 4;
// The page record's u16 TID of its drawing objects, given when it is added.
inline constexpr uint32_t kPageDrawingObjects = 2;

// "None", "Registration", "Paper" and "Black", in this order, from `first` on.
RecordBytes default_colours(uint32_t first);
RecordBytes default_face_name();
RecordBytes default_layer();
RecordBytes default_page();
// Run records a story is given when it lacks runs; their run length is 0.
RecordBytes default_character_run();
RecordBytes default_paragraph_run();
