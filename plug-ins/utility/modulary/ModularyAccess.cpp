/*
 * Looks up the session's shared interfaces and converts text between the host's strings, wide
 * paths and the system code page. Strings made here from file bytes, file names and user names are
 * marked untranslatable, so they stand as literal text and not as keys.
 */
#include "ModularyAccess.h"

#include "lintel/ISession.h"
#include "lintel/SessionPreferences.h"

#include <windows.h>

namespace modulary {

InterfacePtr<IPluginInfoRepository> QueryRepository() {
    return InterfacePtr<IPluginInfoRepository>(GetExecutionContextSession(), UseDefaultIID());
}

InterfacePtr<IPluginConfigList> QuerySetList() {
    return InterfacePtr<IPluginConfigList>(QuerySessionPreferences<IPluginConfigList>());
}

std::string toCodePage(const TSString& text) {
    // The first call passes no buffer and yields the length; the second fills a string of exactly
    // that size.
    std::string bytes(static_cast<std::size_t>(text.GetCodePage(GetACP(), nullptr, 0)), '\0');
    text.GetCodePage(GetACP(), bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

TSString fromCodePage(const std::string& bytes) {
    TSString text = TSString::FromCodePage(GetACP(), bytes.data(), static_cast<std::int32_t>(bytes.size()));
    text.SetTranslatable(kFalse);
    return text;
}

std::wstring pathOf(const BVFile& file) {
    const tolvo::qrb::AString text = file.GetPathText();
    return std::wstring(text.Data() ? text.Data() : L"", text.UnitLength());
}

BVFile fileAt(const std::wstring& path) {
    BVFile file;
    file.SetTString(path.c_str());
    return file;
}

TSString fileNameOf(const BVFile& file) {
    const std::wstring path = pathOf(file);
    const auto slash = path.find_last_of(L"\\/");
    // Without a slash the whole path is the name. C:\a\b.txt gives b.txt, and a path ending in a
    // slash gives an empty name.
    TSString name((slash == std::wstring::npos ? path : path.substr(slash + 1)).c_str());
    name.SetTranslatable(kFalse);
    return name;
}

TSString translatedKey(const char* key) { return Translated(key); }

TSString userText(TSString text) {
    text.SetTranslatable(kFalse);
    return text;
}

TSString SetNameOf(IPluginConfig* set) {
    TSString name;
    if (set) set->GetName(&name);
    return userText(name);
}

}  // namespace modulary
