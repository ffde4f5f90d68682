#pragma once

#include "pkg/Forward.h"
#include "pkg/IXMLParser.h"

#include <map>
#include <string>
#include <utility>

namespace pkg {

// Property keys: internal ones mirror zip record fields, public ones live in the properties file.
enum PropertyKey : int {
    kPropertyDate = 0,
    kPropertyTime = 1,
    kPropertyMacTypeCreator = 2,
    kPropertyArchiveComment = 1000,
    kPropertyDateTime = 2000,
    kPropertyMacType = 2001,
    kPropertyMacCreator = 2002,
};

// Small texts keyed by entry path and key; the path "/" stands for the package itself.
class PkgPropertyMgr {
public:
    static constexpr const char* kPropertiesEntry = "/META-INF/pkgproperties.xml";

    PkgPropertyMgr(IPackage* package, IXMLParser* parser) : package_(package), parser_(parser) {}

    std::string GetInternal(const std::string& path, int key, bool* changed = nullptr) const;
    void SetInternal(const std::string& path, int key, const std::string& value, bool unchanged);
    std::string GetPublic(const std::string& path, int key, bool* changed = nullptr);
    void SetPublic(const std::string& path, int key, const std::string& value, bool fromParser);

    // True when a running property update changed that value.
    bool ChangedInUpdate(const std::string& path, int key) const;
    void BeginUpdate();
    // Writes the update's properties into the package; the update stays open until FinishUpdate.
    void WriteUpdate();
    void FinishUpdate();
    void AbortUpdate();
    bool InUpdate() const { return inUpdate_; }
    bool HasParser() const { return parser_ != nullptr; }

private:
    using Value = std::pair<bool, std::string>;  // changed, text
    using Properties = std::map<std::string, std::map<int, Value>>;
    class MyEventHandler;

    static void CheckInternalKey(const std::string& path, int key);
    void CheckPublicKey(const std::string& path, int key) const;
    void LoadFile();
    void WriteFile();

    IPackage* package_ = nullptr;
    IXMLParser* parser_ = nullptr;
    bool loaded_ = false;
    bool inUpdate_ = false;
    Properties current_;
    Properties saved_;
};

}  // namespace pkg
