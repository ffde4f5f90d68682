#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <memory>

namespace pkg {

class IPackage;
class IPkgFileSystem;
class IPkgFSFileName;
class IPkgFSFile;
class IPkgEntry;
class IPkgFile;
class IPkgDirectory;
class IPkgEntryIterator;
class IPkgStream;
class IPkgOptionProvider;
class IXMLParser;
class PkgPropertyMgr;

using IPackagePtr = std::shared_ptr<IPackage>;
using IPkgFSFileNamePtr = std::shared_ptr<IPkgFSFileName>;
using IPkgFSFilePtr = std::shared_ptr<IPkgFSFile>;
using IPkgStreamPtr = std::shared_ptr<IPkgStream>;
using IPkgEntryIteratorPtr = std::shared_ptr<IPkgEntryIterator>;

// Entries keep their own reference count (AddRef/Release).
using IPkgEntryPtr = boost::intrusive_ptr<IPkgEntry>;
using IPkgFilePtr = boost::intrusive_ptr<IPkgFile>;
using IPkgDirectoryPtr = boost::intrusive_ptr<IPkgDirectory>;

// Open-mode bits, as the standard stream open modes.
enum OpenModeBits : int {
    kOpenIn = 1,
    kOpenOut = 2,
    kOpenAte = 4,
    kOpenApp = 8,
    kOpenTrunc = 16,
    kOpenBinary = 32,
};

// Option keys asked of an option provider.
enum OptionKey : int {
    kOptionDataDescriptor = 0,  // a DataDescriptorPolicy
    kOptionCrcPolicy = 1,       // a CrcPolicy
    kOptionConformance = 100,   // ConformanceBits
};

// Values of kOptionDataDescriptor; any other value writes data descriptors only when the
// output cannot seek.
enum DataDescriptorPolicy : int {
    kDataDescriptorAlways = 2,
    kDataDescriptorNever = 3,
};

// Values of kOptionCrcPolicy given a meaning; any other value is the default's behaviour but
// for the declared CRC-32 of an unseekable output.
enum CrcPolicy : int {
    kCrcPolicyDefault = 0,      // on an unseekable output the local header takes the declared CRC-32
    kCrcPolicyDeclared = 4,     // the same as the default
    kCrcPolicyZeroCentral = 5,  // a finished entry's central header says CRC-32 0
};

// Bits of kOptionConformance: what to do about a "mimetype" entry that is missing or not first and stored.
enum ConformanceBits : int {
    kConformanceRepair = 1,
    kConformanceStrict = 2,
};

// Entry types returned by GetEntryType.
enum EntryType : int { kEntryNone = 0, kEntryFile = 1, kEntryDirectory = 2 };

}  // namespace pkg
