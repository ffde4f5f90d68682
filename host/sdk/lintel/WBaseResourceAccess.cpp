/*
 * Answers whether the given info has a resource file and which one; with noFile set the file is a
 * default BVFile.
 */
#include "lintel/WBaseResourceAccess.h"

WBaseResourceAccess::ResourceFileInfo::ResourceFileInfo() = default;

WBaseResourceAccess::WBaseResourceAccess(ResourceFileInfo& info) : info_(info) {}

WBaseResourceAccess::~WBaseResourceAccess() = default;

BVFile WBaseResourceAccess::GetResourceFile() const { return info_.noFile ? BVFile() : info_.file; }

bool16 WBaseResourceAccess::HasResourceFile() const { return info_.noFile ? kFalse : kTrue; }
