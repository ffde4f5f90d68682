#include "ConfigTxt.h"

#include "TextInput.h"

#include <set>

namespace modulary::text {
namespace {

enum class Section { None, Include, Exclude, ExcludeRequired, Path, More };

Section sectionOf(const std::string& token) {
    if (token == "=Include") return Section::Include;
    if (token == "=Exclude") return Section::Exclude;
    if (token == "=ExcludeRequired") return Section::ExcludeRequired;
    if (token == "=Path") return Section::Path;
    if (token == "=MorePluginConfiguration") return Section::More;
    return Section::None;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }

bool blank(const std::string& entry) {
    for (const char c : entry) {
        if (!isSpace(c)) return false;
    }
    return true;
}

std::vector<std::string>* listOf(Section section, PluginConfigTxtContents& contents) {
    switch (section) {
    case Section::Include:
        return &contents.include;
    case Section::Exclude:
        return &contents.exclude;
    case Section::ExcludeRequired:
        return &contents.excludeRequired;
    case Section::Path:
        return &contents.path;
    case Section::More:
        return &contents.morePluginConfiguration;
    case Section::None:
        break;
    }
    return nullptr;
}

void skipSpace(TextInput& in) {
    while (!in.atEnd() && isSpace(in.peek())) in.get();
}

// One whitespace-separated token; an over-long one is read to its end and
// answered empty, so it matches no section.
std::string readToken(TextInput& in) {
    std::string token;
    bool tooLong = false;
    while (!in.atEnd() && !isSpace(in.peek())) {
        const char c = in.get();
        if (token.size() < kMaxConfigToken) {
            token.push_back(c);
        } else {
            tooLong = true;
        }
    }
    return tooLong ? std::string() : token;
}

// The entries of one section, up to an "=" outside quotes (left for the token reader).
void readEntries(TextInput& in, std::vector<std::string>& entries) {
    std::string entry;
    bool quoting = false;
    bool comment = false;
    bool lastWasQuote = false;
    const auto keep = [&] {
        if (!comment && !entry.empty() && !blank(entry)) entries.push_back(entry);
        entry.clear();
        quoting = false;
        comment = false;
        lastWasQuote = false;
    };
    while (!in.atEnd()) {
        const char c = in.peek();
        if (c == '\n') {
            in.get();
            keep();
            continue;
        }
        if (comment) {
            in.get();
            continue;
        }
        if (c == '=' && !quoting) {
            keep();
            return;
        }
        in.get();
        if (c == ';' && entry.empty() && !quoting && !lastWasQuote) {
            comment = true;
        } else if (c == '"') {
            if (lastWasQuote) {
                // A doubled quote stands for one and leaves quoting as it was.
                entry.push_back('"');
                quoting = !quoting;
                lastWasQuote = false;
                continue;
            }
            quoting = !quoting;
            lastWasQuote = true;
            continue;
        } else {
            entry.push_back(c);
        }
        lastWasQuote = false;
    }
    keep();
}

}  // namespace

void parsePluginConfigTxt(const std::string& bytes, PluginConfigTxtContents& contents,
                          const std::function<std::string(const std::string&)>& resolve) {
    TextInput in(bytes);
    for (;;) {
        skipSpace(in);
        if (in.atEnd()) return;
        const Section section = sectionOf(readToken(in));
        if (section == Section::None) continue;
        skipSpace(in);
        std::vector<std::string> entries;
        readEntries(in, entries);
        std::vector<std::string>& list = *listOf(section, contents);
        for (auto& entry : entries) {
            if (section != Section::More && resolve) {
                std::string resolved = resolve(entry);
                if (!resolved.empty()) entry = std::move(resolved);
            }
            list.push_back(std::move(entry));
        }
    }
}

namespace {

void readNamed(const std::string& path, const ConfigTxtFiles& files, PluginConfigTxtContents& contents,
               std::set<std::string>& seen, int depth) {
    if (depth > kMaxConfigDepth) return;
    const std::string identity = files.identity ? files.identity(path) : path;
    if (!seen.insert(identity).second) return;
    std::string bytes;
    if (!files.read(path, &bytes)) return;
    PluginConfigTxtContents own;
    parsePluginConfigTxt(bytes, own, files.resolve);
    const auto append = [](std::vector<std::string>& to, const std::vector<std::string>& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    append(contents.include, own.include);
    append(contents.exclude, own.exclude);
    append(contents.excludeRequired, own.excludeRequired);
    append(contents.path, own.path);
    append(contents.morePluginConfiguration, own.morePluginConfiguration);
    for (const auto& more : own.morePluginConfiguration) readNamed(more, files, contents, seen, depth + 1);
}

}  // namespace

bool readPluginConfigTxt(const std::string& path, const ConfigTxtFiles& files,
                         PluginConfigTxtContents& contents) {
    std::string probe;
    if (!files.read || !files.read(path, &probe)) return false;
    std::set<std::string> seen;
    readNamed(path, files, contents, seen, 0);
    return true;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        out.push_back(c);
        if (c == '"') out.push_back('"');
    }
    out.push_back('"');
    return out;
}

std::string formatPluginConfigTxt(const PluginConfigTxtContents& contents, const std::string& productName) {
    std::string out = ";\n; " + productName +
                      " Plugin Configuration File\n; ** Machine generated file, do not edit **\n;\n\n";
    const auto section = [&](const char* name, const std::vector<std::string>& entries, bool always,
                             bool emptyLineAfter) {
        if (entries.empty() && !always) return;
        out += name;
        out += "\n";
        for (const auto& entry : entries) out += quoted(entry) + "\n";
        if (emptyLineAfter) out += "\n";
    };
    section("=Include", contents.include, false, true);
    section("=Exclude", contents.exclude, true, true);
    section("=Path", contents.path, false, true);
    section("=ExcludeRequired", contents.excludeRequired, false, true);
    section("=MorePluginConfiguration", contents.morePluginConfiguration, false, false);
    return out;
}

}  // namespace modulary::text
