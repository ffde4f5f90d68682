/*
 * Names the assets of an export and opens their streams. OpenAsset makes the requested name fit
 * for a file, numbers it against the names already given, and hands the relative path to
 * OpenStream, which a derived class supplies. The counters are shared by all calls, so the order
 * of requests decides which asset gets a number.
 */
#include "vividoc_yrf/AssetManager.h"

#include "vividoc_yrf/OutputFolder.h"

#include <windows.h>

namespace vividoc {
namespace {

std::wstring lowerCased(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

AssetManager::AssetManager(const BVFile& output, const std::wstring& assetFolder, const AssetOptions& options)
    : assetFolder_(assetFolder), options_(options) {
    const auto text = output.GetPathText();
    if (text.Data()) documentFolder_ = OutputFolder(std::wstring(text.Data(), text.UnitLength()));
}

ITSStream* AssetManager::OpenAsset(const TSString& name, const TSString& extension, TSString& outName,
                                   TSString& outPath) {
    // Made safe first and numbered second, so names that become equal once cleaned still get
    // different files: "a?" and "a*" give "a_" and "a_2".
    const std::wstring assetName = counters_.NumberedName(SafeAssetName(ToWide(name)));
    const std::wstring suffix = lowerCased(TrimmedWhiteSpace(ToWide(extension)));
    std::wstring relative = assetFolder_.empty() ? std::wstring() : assetFolder_ + L"/";
    relative += assetName + L"." + SafeAssetName(suffix);
    outName.SetTString(assetName.c_str());
    // The path handed out is escaped, while the stream opens under the plain one: "my pic.png" is
    // reported as "my%20pic.png".
    outPath.SetTString(EscapeAssetPath(relative).c_str());
    return OpenStream(relative);
}

ITSStream* AssetManager::OpenXMLAsset(const TSString& name, TSString& outName, TSString& outPath) {
    return OpenAsset(name, TSString(L"xml"), outName, outPath);
}

bool AssetManager::MakeUniqueName(const TSString& name, TSString& outName) {
    outName.SetTString(counters_.UniqueName(ToWide(name)).c_str());
    return true;
}

}  // namespace vividoc
