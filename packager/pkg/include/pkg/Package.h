#pragma once

// Everything a user of the package library needs.
#include "pkg/BasePkgHexStrings.h"
#include "pkg/IPackage.h"
#include "pkg/IPkgEntry.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/IPkgFileSystem.h"
#include "pkg/IPkgStream.h"
#include "pkg/PackageException.h"
#include "pkg/PkgPropertyMgr.h"
#include "pkg/ZipPackageFactory.h"
