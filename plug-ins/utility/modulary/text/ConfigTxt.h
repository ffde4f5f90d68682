#pragma once

// The plug-in configuration file "PlugInConfig.txt": the sections the host
// reads at start-up, as 8-bit text in the system code page.
#include <functional>
#include <string>
#include <vector>

namespace modulary::text {

// The entries of each section, in file order.
struct PluginConfigTxtContents {
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    std::vector<std::string> excludeRequired;
    std::vector<std::string> path;
    std::vector<std::string> morePluginConfiguration;
};

// What reading needs of the world: the bytes of a file (false when it cannot
// be read), a resolved form of a section entry (empty: keep it as read) and
// the identity of a file for spotting one that is read twice.
struct ConfigTxtFiles {
    std::function<bool(const std::string& path, std::string* bytes)> read;
    std::function<std::string(const std::string& entry)> resolve;
    std::function<std::string(const std::string& path)> identity;
};

// Tokens longer than this are skipped whole.
inline constexpr std::size_t kMaxConfigToken = 255;
// How deep =MorePluginConfiguration files may name further files.
inline constexpr int kMaxConfigDepth = 8;

// Reads the sections of one file's text into the contents, appending; the
// entries of =MorePluginConfiguration are collected, not followed.
void parsePluginConfigTxt(const std::string& bytes, PluginConfigTxtContents& contents,
                          const std::function<std::string(const std::string&)>& resolve);

// Reads a file and every file it names under =MorePluginConfiguration (each
// once, up to kMaxConfigDepth); false when the first cannot be read.
bool readPluginConfigTxt(const std::string& path, const ConfigTxtFiles& files,
                         PluginConfigTxtContents& contents);

// The text of a configuration file (lines end in "\n").
std::string formatPluginConfigTxt(const PluginConfigTxtContents& contents, const std::string& productName);

// A quoted entry: a double quote, the text with each double quote doubled, a double quote.
std::string quoted(const std::string& text);

}  // namespace modulary::text
