/*
 * Keeps the properties of a package and its entries in memory, by path and key, each value with a
 * changed flag, and moves the public ones to and from an XML file inside the package. Public
 * properties need a parser and are loaded at first use: LoadFile runs the parser, and the
 * callbacks in MyEventHandler pass the values back through SetPublic. BeginUpdate copies the map
 * to saved_. WriteUpdate then writes the file, and either FinishUpdate drops the copy or
 * AbortUpdate puts it back.
 */
#include "pkg/PkgPropertyMgr.h"

#include "pkg/IPackage.h"
#include "pkg/IPkgEntry.h"
#include "pkg/IPkgStream.h"
#include "pkg/PackageException.h"

#include <cstring>

namespace pkg {
namespace {

// The order must follow the key values, which run on from kPropertyDateTime: a name is found at
// key - kPropertyDateTime, so kPropertyMacType gives index 1, "mac_type". CharacterData maps back
// with kPropertyDateTime + i.
constexpr const char* kPublicNames[] = {"datetime", "mac_type", "mac_creator"};
constexpr const char* kNamespace = "urn:oasis:names:tc:opendocument:xmlns:container:pkgproperties";

bool IsPublicKey(int key) { return key >= kPropertyDateTime && key <= kPropertyMacCreator; }

}  // namespace

// Checks the structure of the properties file while it is parsed; any breach stops the parse.
class PkgPropertyMgr::MyEventHandler : public IXMLParser_EventHandler {
public:
    explicit MyEventHandler(PkgPropertyMgr& manager) : manager_(manager) {}
    bool Ok() const { return ok_; }

    int StartElement(const char* name, const char* const* attributes) override {
        if (!ok_) return -1;
        // Unknown elements are let through but count towards the depth. The root is at depth 1,
        // package and entries at 2, entry at 3, and prop at 3 in package or at 4 in an entry.
        ++depth_;
        const std::string element = name ? name : "";
        if (element == "pkgProperties")
            return Check(depth_ == 1 && !seenRoot_, [&] { seenRoot_ = inRoot_ = true; });
        if (element == "package")
            return Check(depth_ == 2 && inRoot_ && !seenPackage_, [&] {
                seenPackage_ = inPackage_ = true;
                path_ = "/";
            });
        if (element == "entries")
            return Check(depth_ == 2 && inRoot_ && !seenEntries_, [&] { seenEntries_ = inEntries_ = true; });
        if (element == "entry") {
            path_ = Attribute(attributes, "path");
            return Check(depth_ == 3 && inEntries_ && !path_.empty(), [&] { inEntry_ = true; });
        }
        if (element == "prop") {
            key_ = Attribute(attributes, "key");
            return Check(((depth_ == 3 && inPackage_) || (depth_ == 4 && inEntry_)) && !key_.empty(),
                         [&] { inProp_ = true; });
        }
        return 0;
    }

    int EndElement(const char* name) override {
        if (!ok_) return -1;
        const std::string element = name ? name : "";
        // The closing element sits at the depth before the decrement, so the checks use the same
        // numbers as StartElement. An end without a start finds 0 and fails.
        const int depth = depth_--;
        if (depth < 1) return Fail();
        if (element == "pkgProperties") return Check(depth == 1 && inRoot_, [&] { inRoot_ = false; });
        if (element == "package")
            return Check(depth == 2 && inPackage_, [&] {
                path_.clear();
                inPackage_ = false;
            });
        if (element == "entries") return Check(depth == 2 && inEntries_, [&] { inEntries_ = false; });
        if (element == "entry")
            return Check(depth == 3 && inEntry_, [&] {
                path_.clear();
                inEntry_ = false;
            });
        if (element == "prop")
            return Check(inProp_ && ((depth == 3 && inPackage_) || (depth == 4 && inEntry_)), [&] {
                key_.clear();
                inProp_ = false;
            });
        return 0;
    }

    int CharacterData(const char* bytes, size_t length) override {
        if (!ok_) return -1;
        const std::string text(bytes, length);
        // key_ is set only between the start and end of a prop, so text elsewhere matches no name
        // and is dropped, as is the text of a prop with another key.
        for (int i = 0; i < 3; ++i) {
            if (key_ == kPublicNames[i]) manager_.SetPublic(path_, kPropertyDateTime + i, text, true);
        }
        return 0;
    }

private:
    template <typename Effect>
    int Check(bool accepted, Effect effect) {
        if (!accepted) return Fail();
        effect();
        return 0;
    }
    // The failure is lasting: each callback tests ok_ first, so a parser that goes on after the -1
    // changes nothing more.
    int Fail() {
        ok_ = false;
        return -1;
    }
    static std::string Attribute(const char* const* attributes, const char* wanted) {
        // Attributes come as name, value, name, value, ended by a null. A missing one gives the
        // same empty string as an empty value, and the callers refuse both.
        for (const char* const* a = attributes; a && a[0] && a[1]; a += 2) {
            if (std::strcmp(a[0], wanted) == 0) return a[1];
        }
        return {};
    }

    PkgPropertyMgr& manager_;
    int depth_ = 0;
    // These stay set after the element closes, so a second root, package or entries is refused.
    bool seenRoot_ = false, seenPackage_ = false, seenEntries_ = false;
    bool inRoot_ = false, inPackage_ = false, inEntries_ = false, inEntry_ = false, inProp_ = false;
    bool ok_ = true;
    std::string path_;
    std::string key_;
};

void PkgPropertyMgr::CheckInternalKey(const std::string& path, int key) {
    const bool entryKey = key >= kPropertyDate && key <= kPropertyMacTypeCreator;
    if (!entryKey && key != kPropertyArchiveComment) ThrowError(PackageError::BadArgument);
    if (entryKey && path == "/") ThrowError(PackageError::BadArgument);
}

void PkgPropertyMgr::CheckPublicKey(const std::string& path, int key) const {
    if (!IsPublicKey(key) || path == "/") ThrowError(PackageError::BadArgument);
}

// An absent value gives an empty string and leaves *changed as it was, so a caller that needs the
// flag must set it first. GetPublic does the same.
std::string PkgPropertyMgr::GetInternal(const std::string& path, int key, bool* changed) const {
    CheckInternalKey(path, key);
    const auto entry = current_.find(path);
    if (entry == current_.end()) return {};
    const auto value = entry->second.find(key);
    if (value == entry->second.end()) return {};
    if (changed) *changed = value->second.first;
    return value->second.second;
}

void PkgPropertyMgr::SetInternal(const std::string& path, int key, const std::string& value, bool unchanged) {
    CheckInternalKey(path, key);
    current_[path][key] = Value(!unchanged, value);
}

std::string PkgPropertyMgr::GetPublic(const std::string& path, int key, bool* changed) {
    if (!parser_) ThrowError(PackageError::UnsupportedOperation);
    CheckPublicKey(path, key);
    if (!loaded_) LoadFile();
    const auto entry = current_.find(path);
    if (entry == current_.end()) return {};
    const auto value = entry->second.find(key);
    if (value == entry->second.end()) return {};
    if (changed) *changed = value->second.first;
    return value->second.second;
}

void PkgPropertyMgr::SetPublic(const std::string& path, int key, const std::string& value, bool fromParser) {
    if (!parser_) ThrowError(PackageError::UnsupportedOperation);
    if (!inUpdate_ && !fromParser) ThrowError(PackageError::NotInUpdate);
    CheckPublicKey(path, key);
    // The file must be loaded before the value is stored, or a later load would overwrite it with
    // the file's. Calls from the parser skip this, because loaded_ is still false during the parse
    // and LoadFile would call itself again.
    if (!loaded_ && !fromParser) LoadFile();
    current_[path][key] = Value(true, value);
}

bool PkgPropertyMgr::ChangedInUpdate(const std::string& path, int key) const {
    if (!inUpdate_) return false;
    auto valueIn = [&](const Properties& properties) -> const std::string* {
        const auto entry = properties.find(path);
        if (entry == properties.end()) return nullptr;
        const auto value = entry->second.find(key);
        return value == entry->second.end() ? nullptr : &value->second.second;
    };
    const std::string* now = valueIn(current_);
    const std::string* before = valueIn(saved_);
    // With a side missing, the pointers differ only when exactly one is null: a property added or
    // removed counts as changed, one absent from both does not.
    if (!now || !before) return now != before;
    return *now != *before;
}

void PkgPropertyMgr::BeginUpdate() {
    saved_ = current_;
    inUpdate_ = true;
}

void PkgPropertyMgr::WriteUpdate() {
    if (inUpdate_) WriteFile();
}

void PkgPropertyMgr::FinishUpdate() {
    if (!inUpdate_) return;
    saved_.clear();
    inUpdate_ = false;
}

void PkgPropertyMgr::AbortUpdate() {
    current_ = saved_;
    saved_.clear();
    inUpdate_ = false;
}

void PkgPropertyMgr::LoadFile() {
    // Without a properties file loaded_ stays false, so the next public access looks for it again.
    if (!parser_ || package_->GetEntryType(kPropertiesEntry) == kEntryNone) return;
    IPkgStreamPtr stream = package_->GetFile(kPropertiesEntry, true)->GetStream(kStreamRead);
    MyEventHandler handler(*this);
    // The callbacks write straight into current_, so a breach halfway would leave some values
    // behind; this copy undoes them.
    const Properties before = current_;
    parser_->SetEventHandler(&handler);
    parser_->Parse(*stream);
    parser_->Finish();
    if (handler.Ok()) {
        loaded_ = true;
        return;
    }
    current_ = before;
}

void PkgPropertyMgr::WriteFile() {
    if (!parser_) return;
    std::string body;
    size_t count = 0;
    for (const auto& [path, values] : current_) {
        if (path == "/") continue;
        std::string props;
        for (const auto& [key, value] : values) {
            // Internal properties share the map but never go into the file.
            if (!IsPublicKey(key)) continue;
            props += "<prop key=\"" + std::string(kPublicNames[key - kPropertyDateTime]) + "\">" +
                     value.second + "</prop>\n";
            ++count;
        }
        if (!props.empty()) body += "<entry path=\"" + path + "\">\n" + props + "</entry>\n";
    }
    // With no public property left, a file from before is removed rather than kept with old
    // values.
    if (count == 0) {
        if (package_->GetEntryType(kPropertiesEntry) != kEntryNone)
            package_->GetFile(kPropertiesEntry, true)->Remove();
        return;
    }
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pkgProperties xmlns=\"" +
                             std::string(kNamespace) + "\">\n<package/>\n<entries>\n" + body +
                             "</entries>\n</pkgProperties>\n";
    IPkgStreamPtr stream = package_->GetFile(kPropertiesEntry, false)->GetStream(kStreamWrite);
    stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    stream->Close();
}

}  // namespace pkg
