#include "script/ScriptPackager.h"

#include "FileIdentity.h"
#include "PackageFactoryLink.h"
#include "ScriptArguments.h"
#include "ScriptResult.h"
#include "mervlib/FileInputStream.h"
#include "pkg/IPackage.h"
#include "pkg/IPkgEntry.h"
#include "pkg/IPkgStream.h"
#include "pkg/PackageException.h"
#include "qrb/Utf8Conversion.h"
#include "ucfpkg/UCFPackageRef.h"

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <string>

namespace halvorn {

namespace {

using tolvo::qrb::AFile;
using tolvo::qrb::APath;
using tolvo::qrb::APathNotation;
using tolvo::qrb::AString;

constexpr std::size_t kCopyBufferSize = 1024;
constexpr int kStored = 0;
constexpr int kDeflated = 8;
constexpr char kMediaTypeEntry[] = "mimetype";

// The only state of the script layer: the open package, or null.
ucfpkg::UCFPackageRef* openPackage = nullptr;

bool hasType(const ScriptValue& value, std::int32_t type) { return value.type == type; }

// A missing argument array counts as no arguments at all.
std::int32_t argumentCount(const ScriptValue* arguments, std::int32_t count) { return arguments ? count : 0; }

boost::intrusive_ptr<mervlib::FileInputStream> openSource(const AFile& source) {
    if (!source.Exists()) return nullptr;
    // Open hands over its one reference; the pointer takes it without adding another.
    return boost::intrusive_ptr<mervlib::FileInputStream>(
        mervlib::FileInputStream::Open(source.GetPathText(false).Data()), false);
}

// A script that names the package itself as a source would make the copy
// chase its own output: every block read is appended again behind the reader.
bool isThePackageFile(const AFile& source, pkg::IPackage& package) {
    std::string packagePath;
    package.GetFileName(packagePath);
    AString packageText;
    tolvo::qrb::Utf8ToAString(packagePath.data(), packagePath.size(), packageText);
    return IsSameFile(source.GetPathText(true).Data(), packageText.Data());
}

// Copies the whole input into the entry. A write the entry stream refused, or
// a read error of the source, fails the call; the stream is closed bad, which
// withdraws the short entry and leaves the entry as it was before the call.
ScriptResult copyIntoEntry(mervlib::FileInputStream& input, pkg::IPkgFile& entry) {
    const pkg::IPkgStreamPtr output = entry.GetStream(pkg::kStreamWrite, false);
    char buffer[kCopyBufferSize];
    for (std::size_t read = input.Read(buffer, sizeof buffer); read != 0;
         read = input.Read(buffer, sizeof buffer))
        output->write(buffer, static_cast<std::streamsize>(read));
    const bool complete = !output->fail() && !input.HasReadError();
    if (!complete) output->setstate(std::ios::badbit);
    output->Close();
    return complete ? ScriptResult::Done : ScriptResult::BadPathOrAddFailed;
}

ScriptResult createPackage(const ScriptValue* arguments, std::int32_t count, ScriptValue* result) {
    if (openPackage) return ScriptResult::PackageOpenOrCreateFailed;
    if (argumentCount(arguments, count) != 2) return ScriptResult::WrongArgumentCount;
    const ScriptValue& pathValue = arguments[0];
    const ScriptValue& typeValue = arguments[1];
    if (!hasType(pathValue, ScriptValue::kString) ||
        !(hasType(typeValue, ScriptValue::kString) || hasType(typeValue, ScriptValue::kUndefined)))
        return ScriptResult::WrongArgumentType;
    const AFile packageFile = FileArgument(pathValue);
    if (!packageFile.IsWellFormed()) return ScriptResult::BadPathOrAddFailed;
    AString mediaType(kDefaultMediaType);
    DecodeScriptString(typeValue, mediaType);

    try {
        pkg::IPackagePtr package =
            OpenNewPackage(ToUtf8(packageFile.GetPath().GetString(APathNotation::Platform)));
        package->BeginUpdate();
        package->SetMimetype(ToUtf8(mediaType));
        openPackage = new ucfpkg::UCFPackageRef(std::move(package), kScriptPackageOpenMode);
    } catch (const pkg::PackageException&) {
        return ScriptResult::PackageErrorOrBadEntryPath;
    } catch (...) {
        return ScriptResult::PackageOpenOrCreateFailed;
    }
    if (result) {
        result->SetWord(kPackageHandle);
        result->type = ScriptValue::kUnsigned;
    }
    return ScriptResult::Done;
}

// The media type is the package's first record, written stored when the package is made; a second
// "mimetype" entry would sit later in the file, deflated, beside the first.
bool isTheMediaTypeEntry(const std::string& name) { return NormalizedEntryName(name) == kMediaTypeEntry; }

ScriptResult addFile(const ScriptValue* arguments) {
    const AFile source = FileArgument(arguments[1]);
    if (!source.IsWellFormed()) return ScriptResult::BadPathOrAddFailed;
    if (!IsEntryNameText(arguments[2])) return ScriptResult::PackageErrorOrBadEntryPath;
    const APath entryPath = PathArgument(arguments[2]);
    if (!entryPath.IsWellFormed() || !StaysInsidePackage(entryPath))
        return ScriptResult::PackageErrorOrBadEntryPath;
    const int method = arguments[3].Word() != 0 ? kDeflated : kStored;
    const std::string name = EntryName(entryPath);
    if (isTheMediaTypeEntry(name)) return ScriptResult::PackageErrorOrBadEntryPath;

    if (isThePackageFile(source, *openPackage->Package())) return ScriptResult::BadPathOrAddFailed;
    // The entry is asked for only once there is something to copy into it: a failed add adds nothing.
    const auto input = openSource(source);
    if (!input) return ScriptResult::SourceUnreadable;
    const pkg::IPkgFilePtr entry = openPackage->Package()->GetFile(name, false);
    if (!entry) return ScriptResult::SourceUnreadable;
    entry->SetCompressionMethod(method);
    return copyIntoEntry(*input, *entry);
}

ScriptResult addFileToPackage(const ScriptValue* arguments, std::int32_t count) {
    if (!openPackage) return ScriptResult::NoSuchPackage;
    if (argumentCount(arguments, count) != 4) return ScriptResult::WrongArgumentCount;
    if (!hasType(arguments[0], ScriptValue::kUnsigned) || !hasType(arguments[1], ScriptValue::kString) ||
        !hasType(arguments[2], ScriptValue::kString) || !hasType(arguments[3], ScriptValue::kBoolean))
        return ScriptResult::WrongArgumentType;
    if (arguments[0].Word() != kPackageHandle) return ScriptResult::NoSuchPackage;
    try {
        return addFile(arguments);
    } catch (...) {
        return ScriptResult::BadPathOrAddFailed;
    }
}

ScriptResult endPackageUpdate(const ScriptValue* arguments, std::int32_t count) {
    if (!openPackage) return ScriptResult::NoSuchPackage;
    if (argumentCount(arguments, count) != 2) return ScriptResult::WrongArgumentCount;
    if (!hasType(arguments[0], ScriptValue::kUnsigned) || !hasType(arguments[1], ScriptValue::kBoolean))
        return ScriptResult::WrongArgumentType;
    if (arguments[0].Word() != kPackageHandle) return ScriptResult::NoSuchPackage;
    const pkg::IPackagePtr package = openPackage->Package();
    ScriptResult result = ScriptResult::Done;
    if (arguments[1].Word() != 0) {
        try {
            package->CommitUpdate();
        } catch (...) {
            // A failed commit keeps the update, so a later call can still commit or abandon it.
            return ScriptResult::EndFailed;
        }
    } else {
        try {
            package->AbortUpdate();
        } catch (...) {
            // An abort ends the update even when it fails; the package is still closed below.
            result = ScriptResult::EndFailed;
        }
    }
    try {
        package->Close();
    } catch (...) {
        // The package is closed even when closing its file failed: keeping it would leave a slot that
        // no later call could end.
        result = ScriptResult::EndFailed;
    }
    ucfpkg::UCFPackageRef* ended = openPackage;
    openPackage = nullptr;
    ended->Release();
    return result;
}

}  // namespace

// Decoding the arguments can only fail by running out of memory; that too ends
// as a result code, since nothing may unwind into the engine.
std::int32_t CreatePackageFile(const ScriptValue* arguments, std::int32_t count, ScriptValue* result) {
    try {
        return Code(createPackage(arguments, count, result));
    } catch (...) {
        return Code(ScriptResult::PackageOpenOrCreateFailed);
    }
}

std::int32_t AddFileToPackage(const ScriptValue* arguments, std::int32_t count) {
    try {
        return Code(addFileToPackage(arguments, count));
    } catch (...) {
        return Code(ScriptResult::BadPathOrAddFailed);
    }
}

std::int32_t EndPackageUpdate(const ScriptValue* arguments, std::int32_t count) {
    try {
        return Code(endPackageUpdate(arguments, count));
    } catch (...) {
        return Code(ScriptResult::EndFailed);
    }
}

}  // namespace halvorn
