#pragma once

// The small publication `brivane tsimport` writes and imports first
// (sample.q65): facing A4 pages with a section title, shown in millimetres.
// Tests build their documents from it as the demo does.
const char* importSampleDescription();
