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
    kOptionDataDescriptor = 0,  // 2 always write data descriptors, 3 never, else only when unseekable
    kOptionCrcPolicy = 1,
    kOptionConformance = 100,   // bit 1 repair, bit 2 strict
};

// Entry types returned by GetEntryType.
enum EntryType : int { kEntryNone = 0, kEntryFile = 1, kEntryDirectory = 2 };

}  // namespace pkg
