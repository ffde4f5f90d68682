#pragma once

#include "lintel/IDataBase.h"

#include <string>

namespace harness {

// A live document as text, read through the model's host interfaces: the
// document, its pages spread by spread with their items (UIDs, kinds, bounds in
// spread coordinates), stories, hyperlinks and buttons, with counts. Holds no
// pointer or path but the document's own file name.
std::string DescribeDocument(IDataBase* database);

}  // namespace harness
