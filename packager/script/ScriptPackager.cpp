#include "script/ScriptPackager.h"

#include "FileIdentity.h"
#include "PackageFactoryLink.h"
#include "ScriptArguments.h"
#include "ScriptResult.h"
#include "mervlib/FileInputStream.h"
#include "ucfpkg/UCFPackageRef.h"

#include "pkg/IPackage.h"
#include "pkg/IPkgEntry.h"
#include "pkg/IPkgStream.h"
#include "pkg/PackageException.h"
#include "qrb/Utf8Conversion.h"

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

// The only state of the script layer: the open package, or null.
ucfpkg::UCFPackageRef* openPackage = nullptr;

bool hasType(const ScriptValue& value, std::int32_t type) {
    return value.type == type;
}

// A missing argument array counts as no arguments at all.
std::int32_t argumentCount(const ScriptValue* arguments, std::int32_t count) {
    return arguments ? count : 0;
}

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
// a read error of the source, fails the call instead of leaving a short entry
// that looks complete.
std::int32_t copyIntoEntry(mervlib::FileInputStream& input, pkg::IPkgFile& entry) {
    const pkg::IPkgStreamPtr output = entry.GetStream(pkg::kStreamWrite, false);
    char buffer[kCopyBufferSize];
    for (std::size_t read = input.Read(buffer, sizeof buffer); read != 0; read = input.Read(buffer, sizeof buffer))
        output->write(buffer, static_cast<std::streamsize>(read));
    const bool written = !output->fail();
    output->Close();
    if (!written || input.HasReadError()) return Code(ScriptResult::BadPathOrAddFailed);
    return Code(ScriptResult::Done);
}

std::int32_t createPackage(const ScriptValue* arguments, std::int32_t count, ScriptValue* result) {
    if (openPackage) return Code(ScriptResult::PackageOpenOrCreateFailed);
    if (argumentCount(arguments, count) != 2) return Code(ScriptResult::WrongArgumentCount);
    const ScriptValue& pathValue = arguments[0];
    const ScriptValue& typeValue = arguments[1];
    if (!hasType(pathValue, ScriptValue::kString) || !(hasType(typeValue, ScriptValue::kString) || hasType(typeValue, ScriptValue::kUndefined)))
        return Code(ScriptResult::WrongArgumentType);
    const AFile packageFile = FileArgument(pathValue);
    if (!packageFile.IsWellFormed()) return Code(ScriptResult::BadPathOrAddFailed);
    AString mediaType(kDefaultMediaType);
    DecodeScriptString(typeValue, mediaType);

    try {
        pkg::IPackagePtr package = OpenNewPackage(ToUtf8(packageFile.GetPath().GetString(APathNotation::Platform)));
        package->BeginUpdate();
        package->SetMimetype(ToUtf8(mediaType));
        openPackage = new ucfpkg::UCFPackageRef(std::move(package), kScriptPackageOpenMode);
    } catch (const pkg::PackageException&) {
        return Code(ScriptResult::PackageErrorOrBadEntryPath);
    } catch (...) {
        return Code(ScriptResult::PackageOpenOrCreateFailed);
    }
    if (result) {
        result->SetWord(kPackageHandle);
        result->type = ScriptValue::kUnsigned;
    }
    return Code(ScriptResult::Done);
}

std::int32_t addFile(const ScriptValue* arguments) {
    const AFile source = FileArgument(arguments[1]);
    if (!source.IsWellFormed()) return Code(ScriptResult::BadPathOrAddFailed);
    const APath entryPath = PathArgument(arguments[2]);
    if (!entryPath.IsWellFormed() || !StaysInsidePackage(entryPath))
        return Code(ScriptResult::PackageErrorOrBadEntryPath);
    const int method = arguments[3].Word() != 0 ? kDeflated : kStored;
    const std::string name = EntryName(entryPath);

    if (isThePackageFile(source, *openPackage->Package())) return Code(ScriptResult::BadPathOrAddFailed);
    const auto input = openSource(source);
    const pkg::IPkgFilePtr entry = openPackage->Package()->GetFile(name, false);
    if (entry) entry->SetCompressionMethod(method);
    if (!input || !entry) return Code(ScriptResult::SourceUnreadable);
    return copyIntoEntry(*input, *entry);
}

std::int32_t addFileToPackage(const ScriptValue* arguments, std::int32_t count) {
    if (!openPackage) return Code(ScriptResult::NoSuchPackage);
    if (argumentCount(arguments, count) != 4) return Code(ScriptResult::WrongArgumentCount);
    if (!hasType(arguments[0], ScriptValue::kUnsigned) || !hasType(arguments[1], ScriptValue::kString) ||
        !hasType(arguments[2], ScriptValue::kString) || !hasType(arguments[3], ScriptValue::kBoolean))
        return Code(ScriptResult::WrongArgumentType);
    if (arguments[0].Word() != kPackageHandle) return Code(ScriptResult::NoSuchPackage);
    try {
        return addFile(arguments);
    } catch (...) {
        return Code(ScriptResult::BadPathOrAddFailed);
    }
}

std::int32_t endPackageUpdate(const ScriptValue* arguments, std::int32_t count) {
    if (!openPackage) return Code(ScriptResult::NoSuchPackage);
    if (argumentCount(arguments, count) != 2) return Code(ScriptResult::WrongArgumentCount);
    if (!hasType(arguments[0], ScriptValue::kUnsigned) || !hasType(arguments[1], ScriptValue::kBoolean))
        return Code(ScriptResult::WrongArgumentType);
    if (arguments[0].Word() != kPackageHandle) return Code(ScriptResult::NoSuchPackage);
    try {
        const pkg::IPackagePtr package = openPackage->Package();
        if (arguments[1].Word() != 0)
            package->CommitUpdate();
        else
            package->AbortUpdate();
        package->Close();
    } catch (...) {
        // The package stays open, so a later call can still end it.
        return Code(ScriptResult::EndFailed);
    }
    ucfpkg::UCFPackageRef* ended = openPackage;
    openPackage = nullptr;
    ended->Release();
    return Code(ScriptResult::Done);
}

}  // namespace

// Decoding the arguments can only fail by running out of memory; that too ends
// as a result code, since nothing may unwind into the engine.
std::int32_t CreatePackageFile(const ScriptValue* arguments, std::int32_t count, ScriptValue* result) {
    try {
        return createPackage(arguments, count, result);
    } catch (...) {
        return Code(ScriptResult::PackageOpenOrCreateFailed);
    }
}

std::int32_t AddFileToPackage(const ScriptValue* arguments, std::int32_t count) {
    try {
        return addFileToPackage(arguments, count);
    } catch (...) {
        return Code(ScriptResult::BadPathOrAddFailed);
    }
}

std::int32_t EndPackageUpdate(const ScriptValue* arguments, std::int32_t count) {
    try {
        return endPackageUpdate(arguments, count);
    } catch (...) {
        return Code(ScriptResult::EndFailed);
    }
}

}  // namespace halvorn
