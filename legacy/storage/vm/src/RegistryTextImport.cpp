/*
 * Reads a registry text line by line and creates the keys and values it describes. importFile sets
 * both folder members before it starts run, because importText later reads them for its
 * substitutions. run opens a key for a bracketed line through openKey, then passes the value lines
 * below it to importValue, which picks the text or the number form. Failures are not reported to
 * the caller: a line or key that cannot be used is passed over.
 */
#include "RegistryTextImport.h"

#include <stdlib.h>
#include <string.h>

namespace brkvm {

namespace {

constexpr DWORD kProgramPathMax = 280;
// Longest piece of a line that readLine delivers at once.
constexpr int kLineMax = 349;
constexpr size_t kTextMax = 260;
// Highest position in the line at which a text may start and still have a folder put in.
constexpr size_t kLatestSubstitution = 90;
constexpr REGSAM kKeyAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
constexpr const char* kFirstLine = "REGEDIT4";
constexpr const char* kProgramFolderWord = "TessarineDir";
constexpr const char* kWindowsFolderWord = "WindowsDir";
constexpr const char* kNumberPrefix = "dword:";

struct Root {
    const char* name;
    HKEY key;
};

const Root kRoots[] = {
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_USERS", HKEY_USERS},
};

bool startsWith(const std::string& text, const char* word) {
    return text.compare(0, strlen(word), word) == 0;
}

bool startsValue(const std::string& line) { return !line.empty() && (line[0] == '"' || line[0] == '@'); }

// Escapes of the text form: a doubled backslash stands for one, and a
// backslash before a double quote protects it.
std::string unescape(const std::string& text) {
    // The first pass halves doubled backslashes, so C:\\Data becomes C:\Data. The second drops the
    // backslash of \" and keeps the quote.
    std::string single;
    for (size_t i = 0; i < text.size(); ++i) {
        single += text[i];
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') ++i;
    }
    std::string unquoted;
    for (size_t i = 0; i < single.size(); ++i) {
        if (single[i] == '\\' && i + 1 < single.size() && single[i + 1] == '"') continue;
        unquoted += single[i];
    }
    return unquoted;
}

bool valueExists(HKEY key, const std::string& name) {
    DWORD size = 0;
    // The registry addresses a key's default value by a null name.
    const char* valueName = name.empty() ? nullptr : name.c_str();
    // Without a buffer the call reports just the size. An empty text still takes one byte for its
    // terminator, hence the limit of two below.
    if (RegQueryValueExA(key, valueName, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return false;
    // An empty default value is what every key has; it does not count.
    return !name.empty() || size >= 2;
}

// Gives the folder without its trailing backslash, or an empty text on failure, which switches the
// substitution off.
std::string folderOfProgram() {
    char path[kProgramPathMax + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, kProgramPathMax);
    // A length that reaches the buffer size means the path was cut off, so it is not used.
    if (length == 0 || length >= kProgramPathMax) return {};
    char* backslash = strrchr(path, '\\');
    if (!backslash) return {};
    *backslash = '\0';
    return path;
}

}  // namespace

std::string RegistryTextImport::fileBesideProgram() {
    char path[kProgramPathMax + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, kProgramPathMax);
    if (length == 0 || length >= kProgramPathMax) return {};
    char* stop = strrchr(path, '.');
    if (!stop) return {};
    *stop = '\0';
    return std::string(path) + "reg.txt";
}

void RegistryTextImport::importFile(const std::string& path) {
    if (path.empty()) return;
    FILE* file = fopen(path.c_str(), "rt");
    if (!file) return;
    // The importer borrows the file; it is closed here once run has returned.
    RegistryTextImport import(file);
    import.programFolder_ = folderOfProgram();
    char windows[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more leaves the folder empty.
    if (length > 0 && length < MAX_PATH) import.windowsFolder_ = windows;
    import.run();
    fclose(file);
}

// Returns false at the end of the file. A line of more than 349 characters comes back in pieces,
// and the next call continues where this one stopped.
bool RegistryTextImport::readLine(std::string& line) {
    char buffer[kLineMax + 1];
    if (!fgets(buffer, sizeof(buffer), file_)) return false;
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return true;
}

void RegistryTextImport::run() {
    std::string line;
    // The first line has to match exactly, otherwise nothing is imported.
    if (!readLine(line) || line != kFirstLine) return;
    bool haveLine = readLine(line);
    // At the top of each turn, line holds text that has not been handled yet. Anything that is not
    // a key line is skipped, including values left over after a blank line or a rejected value.
    while (haveLine) {
        if (line.empty() || line[0] != '[') {
            haveLine = readLine(line);
            continue;
        }
        HKEY key = openKey(line);
        // The values of a key that cannot be opened are passed over.
        while ((haveLine = readLine(line)) && startsValue(line)) {
            if (key && !importValue(key, line)) break;
        }
        if (key) RegCloseKey(key);
        // After a break, line still holds the rejected value and is replaced here. A key line that
        // ended the inner loop stays, so the next turn opens it.
        if (haveLine && startsValue(line)) haveLine = readLine(line);
    }
}

// Splits [HKEY_CURRENT_USER\Software\Demo] into the root name and the path Software\Demo, and
// creates the key if it is absent. The caller closes the returned key; null means an unknown root
// or a failed call.
HKEY RegistryTextImport::openKey(const std::string& line) const {
    // Searching from the end lets the key's name contain closing brackets itself.
    const size_t close = line.rfind(']');
    if (close == std::string::npos || close < 1) return nullptr;
    const std::string name = line.substr(1, close - 1);
    const size_t backslash = name.find('\\');
    const std::string rootName = name.substr(0, backslash);
    const std::string path = backslash == std::string::npos ? std::string() : name.substr(backslash + 1);
    for (const Root& root : kRoots) {
        if (rootName != root.name) continue;
        HKEY key = nullptr;
        if (RegCreateKeyExA(root.key, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kKeyAccess, nullptr,
                            &key, nullptr) != ERROR_SUCCESS) {
            return nullptr;
        }
        return key;
    }
    return nullptr;
}

// In "Size"=dword:10 the closing quote is at 5, the equals sign at 6 and the value at 7, so the
// digits start at 13. A line starting with @ keeps the name empty and expects the equals sign at
// 1.
bool RegistryTextImport::importValue(HKEY key, const std::string& line) const {
    std::string name;
    size_t afterName = 1;
    if (line[0] == '"') {
        const size_t closing = line.find('"', 1);
        if (closing == std::string::npos) return false;
        name = line.substr(1, closing - 1);
        afterName = closing + 1;
    }
    if (afterName >= line.size() || line[afterName] != '=') return false;
    const size_t valueStart = afterName + 1;
    if (valueStart < line.size() && line[valueStart] == '"') {
        importText(key, name, line, afterName);
        return true;
    }
    // Values of other kinds are skipped but still return true, so the key's remaining values are
    // read.
    if (line.compare(valueStart, strlen(kNumberPrefix), kNumberPrefix) == 0) {
        importNumber(key, name, line.substr(valueStart + strlen(kNumberPrefix)));
    }
    return true;
}

void RegistryTextImport::importText(HKEY key, const std::string& name, const std::string& line,
                                    size_t equals) const {
    const size_t first = line.find('"', equals);
    const size_t last = line.rfind('"');
    // A single quote is found by both searches, so an unterminated text is dropped here.
    if (first == std::string::npos || last <= first) return;
    std::string text = unescape(line.substr(first + 1, last - first - 1));

    bool replaced = false;
    const bool earlyEnough = first + 1 <= kLatestSubstitution;
    for (const auto& [word, folder] :
         {std::pair{kProgramFolderWord, &programFolder_}, std::pair{kWindowsFolderWord, &windowsFolder_}}) {
        if (!earlyEnough || !startsWith(text, word) || folder->empty()) continue;
        std::string substituted = *folder + text.substr(strlen(word));
        // A result above 260 characters is given up; the text then stays as written and is treated
        // like an ordinary value.
        if (substituted.size() > kTextMax) continue;
        text = substituted;
        replaced = true;
        break;
    }
    // A text with a folder put in skips this test and overwrites, so it follows the program when
    // that moves.
    if (!replaced && valueExists(key, name)) return;
    RegSetValueExA(key, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1));
}

void RegistryTextImport::importNumber(HKEY key, const std::string& name, const std::string& digits) const {
    if (valueExists(key, name)) return;
    const DWORD number = static_cast<DWORD>(atol(digits.c_str()));
    RegSetValueExA(key, name.empty() ? nullptr : name.c_str(), 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&number), sizeof(number));
}

}  // namespace brkvm
