/*
 * Brings paths inside a package into one canonical form and resolves references found in an entry
 * against that entry's name. NormalizePath does the work segment by segment and copies everything
 * from the fragment mark on unchanged. Entry names use its strict form, which throws on a path
 * that leaves the root, while references use the lenient form, which drops surplus climbs.
 */
#include "pkg/BasePackageFactory.h"

#include "pkg/PackageException.h"

#include <cctype>
#include <vector>

namespace pkg {
namespace {

bool IsDotSegment(const std::string& segment) { return segment == "." || segment == ".."; }

// A name that an extracting tool could place outside its target folder: ".." steps (with either
// separator) that climb above the start, a drive letter or a leading backslash.
bool EscapesRoot(const std::string& name) {
    // The cast is needed because isalpha is undefined for negative values, which a signed char
    // gives for bytes above 0x7F.
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return true;
    if (!name.empty() && name[0] == '\\') return true;
    int depth = 0;
    size_t start = 0;
    // Runs one step past the end so that the last segment counts too. For "a/../../b" the depth
    // goes 1, 0, -1 and the name is refused.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/' && name[i] != '\\') continue;
        const std::string segment = name.substr(start, i - start);
        start = i + 1;
        if (segment.empty() || segment == ".") continue;
        depth += segment == ".." ? -1 : 1;
        if (depth < 0) return true;
    }
    return false;
}

}  // namespace

std::string BasePackageFactory::NormalizePath(const std::string& path, bool keepLeadingSeparator,
                                              bool refuseEscape) const {
    if (path.empty()) ThrowError(PackageError::BadArgument);
    if (path.size() == 1 && path[0] == separator_) return path;
    std::vector<std::string> segments;
    auto climb = [&] {
        if (!segments.empty()) {
            segments.pop_back();
            return;
        }
        if (refuseEscape) ThrowError(PackageError::BadArgument);
    };
    auto applyDot = [&](const std::string& dot) {
        if (dot == "..") climb();
    };
    const size_t n = path.size();
    size_t i = 0;
    while (i < n) {
        if (path[i] == fragmentMark_) {
            segments.push_back(path.substr(i));
            break;
        }
        size_t end = path.find(separator_, i);
        if (end == std::string::npos) end = n;
        const std::string segment = path.substr(i, end - i);
        const size_t hash = segment.find(fragmentMark_);
        if (hash != std::string::npos) {
            const std::string before = segment.substr(0, hash);
            // A dot segment still takes effect when a fragment follows it directly: with '/' as
            // separator, "a/b/..#x" becomes "a/#x".
            if (IsDotSegment(before)) {
                applyDot(before);
                segments.push_back(path.substr(i + hash));
            } else {
                segments.push_back(path.substr(i));
            }
            break;
        }
        if (segment.empty() || segment == std::string(1, dot_)) {
            i = end + 1;
            continue;
        }
        if (segment == std::string(2, dot_)) {
            climb();
            i = end + 1;
            continue;
        }
        // Each segment keeps its separator, so joining is plain concatenation and a trailing
        // separator survives: "a//b/" becomes "a/b/".
        segments.push_back(end < n ? segment + separator_ : segment);
        i = end + 1;
    }
    std::string result;
    for (const std::string& segment : segments) result += segment;
    if (result.empty()) return std::string(1, separator_);
    // The loop above splits on separator_ only. This check catches drive letters and climbs
    // written with the other separator, and must precede the insertion of the leading separator.
    if (refuseEscape && EscapesRoot(result)) ThrowError(PackageError::BadArgument);
    if (keepLeadingSeparator && path[0] == separator_) result.insert(result.begin(), separator_);
    return result;
}

std::string BasePackageFactory::NormalizeEntryName(const std::string& path) const {
    return NormalizePath(path, false, true);
}

std::string BasePackageFactory::ResolveReference(const std::string& fileName,
                                                 const std::string& reference) const {
    const size_t colon = reference.find(schemeSeparator_);
    const size_t slash = reference.find(separator_);
    // A scheme separator ahead of the first path separator marks an absolute reference, which is
    // returned untouched.
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) return reference;
    if (reference.size() >= 2 && reference[0] == separator_ && reference[1] == separator_) return reference;
    if (!reference.empty() && reference[0] == separator_) return NormalizePath(reference, true, false);
    std::string joined(1, separator_);
    if (!reference.empty() && reference[0] == fragmentMark_) {
        joined += fileName + reference;
    } else {
        // Replaces the last segment of the referring name: "docs/a.xml" with "../img/b.png" joins
        // to "/docs/../img/b.png" and normalises to "/img/b.png".
        const size_t last = fileName.rfind(separator_);
        if (last != std::string::npos) joined += fileName.substr(0, last + 1);
        joined += reference;
    }
    return NormalizePath(joined, true, false);
}

}  // namespace pkg
