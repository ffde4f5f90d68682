/*
 * Turns path text into components and a root flag, and back. ParseWindows tries a drive, then a
 * UNC name, then a relative path, and gives up on other texts with a leading separator;
 * ParseSlashed accepts whatever it gets. The renderers tell the kinds of path apart from the
 * stored content alone: a marked drive comes first, a rooted path with a non-empty first component
 * is UNC, and an empty first component means a path from the root.
 */
#include "APathImpl.h"

#include <string>

namespace tolvo::qrb {

namespace {

constexpr unsigned kMaxPlainPathChars = 260;
constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

bool isSeparator(wchar_t unit) { return unit == L'\\' || unit == L'/'; }

bool isDriveLetter(wchar_t unit) { return (unit >= L'A' && unit <= L'Z') || (unit >= L'a' && unit <= L'z'); }

// A view need not be terminated, so its units are copied into a string that is.
AString toAString(std::wstring_view text) { return AString(std::wstring(text).c_str()); }

}  // namespace

void APathImpl::Assign(const APathImpl& other) {
    components = other.components;
    rooted = other.rooted;
}

bool APathImpl::Equals(const APathImpl& other) const {
    return rooted == other.rooted && components == other.components;
}

void APathImpl::clear() {
    components.clear();
    rooted = false;
}

void APathImpl::appendComponent(std::wstring_view text) { components.emplace_back(toAString(text)); }

// Consecutive separators give no empty component.
bool APathImpl::nextWindowsComponent(std::wstring_view text, std::size_t& position,
                                     std::wstring_view& component) const {
    while (position < text.size() && isSeparator(text[position])) ++position;
    if (position >= text.size()) return false;
    std::size_t end = position;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    component = text.substr(position, end - position);
    // Steps over the separator that ended the component; at the end of the text it stays there,
    // and the next call returns false.
    position = end < text.size() ? end + 1 : end;
    return true;
}

void APathImpl::appendWindowsComponents(std::wstring_view text, std::size_t position) {
    std::wstring_view component;
    while (nextWindowsComponent(text, position, component)) appendComponent(component);
}

bool APathImpl::ParseDrive(std::wstring_view text) {
    std::size_t position = text.starts_with(kLongPathPrefix) ? kLongPathPrefix.size() : 0;
    if (text.size() < position + 2 || !isDriveLetter(text[position]) || text[position + 1] != L':')
        return false;
    // Content is cleared only once the text is accepted, so a refusal leaves the path unchanged
    // for the next parser.
    clear();
    appendComponent(text.substr(position, 2));
    components.back().MarkDrive();
    position += 2;
    // "C:" and "C:\dir" are rooted, while "C:dir" is not and keeps "dir" as its second component.
    rooted = position == text.size() || isSeparator(text[position]);
    if (position < text.size() && rooted) ++position;
    appendWindowsComponents(text, position);
    return true;
}

bool APathImpl::ParseUnc(std::wstring_view text) {
    std::size_t position = 0;
    // This prefix is tried first because it also begins with two separators, and the other branch
    // would take "?" as the server.
    if (text.starts_with(kLongUncPrefix))
        position = kLongUncPrefix.size();
    else if (text.size() >= 2 && isSeparator(text[0]) && isSeparator(text[1]))
        position = 2;
    else
        return false;
    std::wstring_view server;
    std::wstring_view share;
    // Both names are read before anything is cleared: "\\server" alone has no share and is
    // refused.
    if (!nextWindowsComponent(text, position, server) || !nextWindowsComponent(text, position, share))
        return false;
    clear();
    rooted = true;
    appendComponent(server);
    appendComponent(share);
    appendWindowsComponents(text, position);
    return true;
}

bool APathImpl::ParseWindows(std::wstring_view text) {
    if (text.empty()) {
        clear();
        return true;
    }
    if (ParseDrive(text) || ParseUnc(text)) return true;
    // A leading separator without a drive or server is '/'-separated notation.
    if (isSeparator(text[0])) return false;
    clear();
    appendWindowsComponents(text, 0);
    return true;
}

void APathImpl::ParseSlashed(std::wstring_view text) {
    clear();
    if (text.empty()) return;
    std::size_t position = 0;
    if (text[0] == L'/') {
        rooted = true;
        if (text.size() == 1) return;
        // The empty first component stands for a root without drive or server; "/" alone has the
        // flag but no components.
        appendComponent(std::wstring_view());
        position = 1;
    }
    for (;;) {
        const std::size_t slash = text.find(L'/', position);
        if (slash == std::wstring_view::npos) {
            // The last piece is stored even when empty, so "a/b/" gives "a", "b", "" and renders
            // with its final slash. Empty pieces before it are skipped below.
            appendComponent(text.substr(position));
            return;
        }
        if (slash > position) appendComponent(text.substr(position, slash - position));
        position = slash + 1;
    }
}

// count is the end index, not the number of components joined: from 1 with count 3 joins
// components 1 and 2.
AString APathImpl::joinWindows(unsigned from, unsigned count) const {
    AString text;
    for (unsigned index = from; index < count; ++index) {
        if (index > from) text.Append(L'\\');
        text.Append(components[index].Text());
    }
    return text;
}

AString APathImpl::RenderWindows(unsigned count, bool withPrefix) const {
    if (count > components.size()) count = static_cast<unsigned>(components.size());
    if (count == 0) return AString();
    const APathComponent& first = components.front();
    AString text;
    bool isUnc = false;
    if (first.IsDrive()) {
        text.Append(first.Text());
        if (count == 1 || rooted) text.Append(L'\\');
        text.Append(joinWindows(1, count));
    } else if (rooted && !first.IsEmpty()) {
        // A UNC path needs both server and share, so a count of 1 gives no text.
        if (count < 2) return AString();
        isUnc = true;
        text.Append(L"\\\\");
        text.Append(joinWindows(0, count));
    } else if (first.IsEmpty()) {
        text.Append(L'\\');
        text.Append(joinWindows(1, count));
    } else {
        text.Append(joinWindows(0, count));
    }
    // Exactly 260 characters still render plain, and an unrooted path takes no prefix at any
    // length.
    if (!withPrefix || !rooted || text.CharLength() <= kMaxPlainPathChars) return text;
    if (first.IsDrive()) {
        text.Insert(0, AString(std::wstring(kLongPathPrefix).c_str()));
        return text;
    }
    if (!isUnc) return text;
    AString longForm(std::wstring(kLongUncPrefix).c_str());
    // Dropping the two leading backslashes turns "\\server\share" into "\\?\UNC\server\share".
    longForm.Append(text.Substring(2));
    return longForm;
}

AString APathImpl::RenderSlashed(unsigned count) const {
    if (count > components.size()) count = static_cast<unsigned>(components.size());
    AString text;
    if (rooted) text.Append(L'/');
    // The root slash already stands for the empty first component; joining it too would give
    // "//dir" for "/dir".
    unsigned from = count > 0 && components.front().IsEmpty() ? 1 : 0;
    for (unsigned index = from; index < count; ++index) {
        if (index > from) text.Append(L'/');
        text.Append(components[index].Text());
    }
    return text;
}

void APathImplW::Assign(const APathImpl& other) {
    if (this != &other) APathImpl::Assign(other);
}

bool APathImplW::Equals(const APathImpl& other) const { return this == &other || APathImpl::Equals(other); }

}  // namespace tolvo::qrb
