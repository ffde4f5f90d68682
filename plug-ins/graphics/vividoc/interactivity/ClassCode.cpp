/*
 * Supplies the bytecode for a variant, preferring a file in the presets folder over the plug-in's
 * own resource. LoadClassCode reads both through the same reader and size limit, and
 * ChooseClassCode picks between them. A file that is absent is passed over silently, while one
 * that fails IsUsableClassCode first raises a warning. The resource is taken as it is read,
 * without that check.
 */
#include "vividoc_interactivity/ClassCode.h"

#include "lintel/BVFile.h"
#include "lintel/CAlert.h"
#include "lintel/FileUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "lintel/StringUtils.h"
#include "lintel/TSString.h"
#include "vividoc_interactivity/ClassCodeCheck.h"
#include "vividoc_interactivity/StreamBytes.h"

#include <string>

namespace vividoc {

namespace {

constexpr std::uint32_t kAnyCode = 0x3F3F3F3F;
constexpr PluginID kVividocPlugin{0x20501};

std::optional<std::vector<std::uint8_t>> readAll(ITSStream* opened) {
    return ReadWholeStream(opened, kMaxClassCodeSize);
}

// Gives nullopt when there is no such file, which keeps LoadClassCode from warning users who never
// placed one.
std::optional<std::vector<std::uint8_t>> readPresetsFile(ClassCodeVariant variant) {
    std::wstring path = FileUtils::GetPresetsFolder().GetPathText().Data();
    path += L"\\Sparvel Export\\";
    path += ClassCodeFileName(variant);
    BVFile file;
    file.SetTString(path.c_str());
    if (!file.Exists()) return std::nullopt;
    return readAll(StreamUtil::CreateFileStreamRead(file, kStreamOpenRead, kAnyCode, kAnyCode));
}

}  // namespace

// A variant other than Runtime falls to the second choice here and in ClassCodeFileName, so both
// functions must keep the same split.
std::uint32_t ClassCodeResourceID(ClassCodeVariant variant) {
    return variant == ClassCodeVariant::Runtime ? 110 : 100;
}

const wchar_t* ClassCodeFileName(ClassCodeVariant variant) {
    return variant == ClassCodeVariant::Runtime ? L"BVSWFFile.abc" : L"StopOnly.abc";
}

// An unusable file counts the same as none. If the resource could not be read either, the result
// is empty, and PlanFrameZero refuses empty class code.
std::vector<std::uint8_t> ChooseClassCode(const std::optional<std::vector<std::uint8_t>>& presetsFile,
                                          const std::optional<std::vector<std::uint8_t>>& resource) {
    if (presetsFile && IsUsableClassCode(*presetsFile)) return *presetsFile;
    return resource ? *resource : std::vector<std::uint8_t>();
}

std::vector<std::uint8_t> LoadClassCode(ClassCodeVariant variant) {
    const auto presetsFile = readPresetsFile(variant);
    if (presetsFile && !IsUsableClassCode(*presetsFile)) {
        // The export goes on with the built-in code; the user learns why
        // their file had no effect, as the export's other warnings tell.
        TSString text = Translated("kVividoc_DamagedClassCodeWarning");
        TSString name(ClassCodeFileName(variant));
        // The literal file name must not be looked up as a translation key when it goes into the
        // text.
        name.SetTranslatable(kFalse);
        StringUtils::ReplaceStringParameters(&text, name);
        CAlert::WarningAlert(text);
    }
    return ChooseClassCode(
        presetsFile, readAll(StreamUtil::CreateResourceStreamRead(kVividocPlugin, kClassCodeResourceType,
                                                                  ClassCodeResourceID(variant))));
}

}  // namespace vividoc
