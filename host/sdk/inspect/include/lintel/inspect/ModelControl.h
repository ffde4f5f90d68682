#pragma once

// What the host's document model (BrivaneModel.dll, loaded by the host at start)
// uses of Lintel to register its classes and hold its documents. Host-only:
// never included by a plug-in.
#include "lintel/IDataBase.h"
#include "lintel/IImplementationRegistry.h"
#include "lintel/LintelAPI.h"

#include <cstdint>

namespace hostdoc {
class DocumentView;
}

extern "C" {

// The export the host calls in BrivaneModel.dll right after its own classes are
// registered, before any plug-in loads; answers 0 when the model registered.
using BrivaneModelRegisterProc = std::int32_t (*)();
inline constexpr const char* kBrivaneModelRegisterName = "BrivaneModelRegister";

// An implementation of the model. Answers 1, or 0 when the ID is taken.
LINTEL_API std::int16_t LintelRegisterModelImplementation(std::uint32_t implementation,
                                                          ImplementationConstruct construct,
                                                          ImplementationDestroy destroy,
                                                          ImplementationSize size,
                                                          ImplementationReadWrite readWrite);
// A class of the model from (interface, implementation) pairs; a class the host
// already defines (spreads) gets them as an add-in. Answers 1, or 0 when refused.
LINTEL_API std::int16_t LintelDefineModelClass(std::uint32_t classID, std::uint32_t parent,
                                               const std::uint32_t* pairs, std::int32_t pairCount);
// A new document database whose root (UID 1) is a new boss of the class; null
// when the class cannot be made. The host owns it until it is closed or the
// host stops.
LINTEL_API IDataBase* LintelNewDocumentDataBase(std::uint32_t rootClass);
LINTEL_API void LintelCloseDocumentDataBase(IDataBase* database);
// How many documents are open.
LINTEL_API std::int32_t LintelDocumentDataBaseCount();
// The n-th open document's database, in the order they were opened; null out of range.
LINTEL_API IDataBase* LintelNthDocumentDataBase(std::int32_t index);
// Whether the database is an open document's (one that closed is not).
LINTEL_API std::int16_t LintelIsOpenDocumentDataBase(IDataBase* database);

// BrivaneModel.dll's exports for the host side (found with GetProcAddress, never
// linked): the painter's read-only view of a live document, which stays valid
// while the document is open; the caller closes it.
using BrivaneModelOpenViewProc = hostdoc::DocumentView* (*)(IDataBase* database);
using BrivaneModelCloseViewProc = void (*)(hostdoc::DocumentView* view);
inline constexpr const char* kBrivaneModelOpenViewName = "BrivaneModelOpenView";
inline constexpr const char* kBrivaneModelCloseViewName = "BrivaneModelCloseView";
// The description a live document was built from, as UTF-8 hostdoc text with
// its file name ("" for a database that is no document's), valid while the
// document is open; and the live UID of a described object (0 for none).
using BrivaneModelDescriptionTextProc = const char* (*)(IDataBase* database, const char** fileName);
using BrivaneModelBuiltUIDProc = std::uint32_t (*)(IDataBase* database, std::uint32_t described);
inline constexpr const char* kBrivaneModelDescriptionTextName = "BrivaneModelDescriptionText";
inline constexpr const char* kBrivaneModelBuiltUIDName = "BrivaneModelBuiltUID";
}
