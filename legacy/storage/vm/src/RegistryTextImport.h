#pragma once

#include <windows.h>
#include <stdio.h>

#include <string>

namespace brkvm {

// Imports the "REGEDIT4" text file that sits beside the host program (for
// Host.exe: Hostreg.txt) into the registry. Texts that name the program's or
// the Windows folder are always written; every other value only when it does
// not exist yet, so that the user's own settings win.
class RegistryTextImport {
public:
    static std::string fileBesideProgram();
    static void importFile(const std::string& path);

private:
    explicit RegistryTextImport(FILE* file) : file_(file) {}

    void run();
    bool readLine(std::string& line);
    HKEY openKey(const std::string& line) const;
    // Writes the value of one line; false when the line ends the key's values.
    bool importValue(HKEY key, const std::string& line) const;
    void importText(HKEY key, const std::string& name, const std::string& line, size_t equals) const;
    void importNumber(HKEY key, const std::string& name, const std::string& digits) const;

    FILE* file_;
    std::string programFolder_;
    std::string windowsFolder_;
};

}  // namespace brkvm
