#pragma once

#include <cstdint>
#include <string>

class MVReader;

// The most memory a whole `brivane import` of a generated publication takes, the dump
// written to a file as the command writes it.
struct ImportPeak {
    bool measured = false;
    std::string failure;     // why not, when not
    double megabytes = 0;    // the process's peak of resident memory
    uint64_t dumpBytes = 0;  // the dump's size
};

// Measured in a process of its own (this program started again with --import-peak), since a
// process's peak only ever grows: one size's figure is not left over from another's.
ImportPeak measureImportPeak(int pages);

// The other side: imports a publication of `pages` pages through the linked reader and prints
// the figures for measureImportPeak. Answers the exit status.
int reportImportPeak(MVReader* (*getReader)(), int pages);

// The option that starts the other side.
inline constexpr const char* kImportPeakOption = "--import-peak";
