/*
 * Wraps APath, reading and giving text in Windows notation and leaving equality to APath's own
 * operator.
 */
#include "lintel/BVPath.h"

using tolvo::qrb::APath;
using tolvo::qrb::APathNotation;
using tolvo::qrb::AString;

BVPath::BVPath() = default;

BVPath::BVPath(const wchar_t* text) : path_(AString(text), APathNotation::Windows) {}

BVPath::BVPath(const APath& path) : path_(path) {}

bool16 BVPath::IsEmpty() const { return path_.IsEmpty() ? kTrue : kFalse; }

AString BVPath::GetText() const { return path_.GetString(APathNotation::Windows); }

bool BVPath::operator==(const BVPath& other) const { return path_ == other.path_; }
