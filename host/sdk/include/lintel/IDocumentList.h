#pragma once

// The application's open documents and what opens them: the document list
// (on the session), the document utilities (0x16309) whose commands open a
// host document file and show a document, and the session's document
// operation (0xE0C). A host document file (".bvnd") holds hostdoc JSON.
#include "lintel/BVFile.h"
#include "lintel/ICommand.h"
#include "lintel/IDocument.h"

#include <cstdint>

class IDocumentList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentListIID;
    // Open documents, in the order they were opened.
    virtual std::int32_t GetDocumentCount() const = 0;
    // The root of the n-th, counted; null out of range.
    virtual IDocument* QueryNthDocument(std::int32_t index) const = 0;
    // Whether the document is one the user has in front of him (the
    // per-document flag lists ask): documents opened by a command are not,
    // until the session's document operation or the show command takes them.
    virtual bool16 IsListed(IDocument* document) const = 0;
    // The file the document's database was opened from; empty for a document
    // made otherwise.
    virtual BVFile GetDataBaseFile(IDocument* document) const = 0;
    // The second source: the file the document's description names (its
    // "file"), as a full path against the folder it was read from; empty for none.
    virtual BVFile GetSecondFile(IDocument* document) const = 0;
    // The open document whose database was opened from the file, counted;
    // the last one when several were, null for none.
    virtual IDocument* QueryDocumentOfFile(const BVFile& file) const = 0;

protected:
    ~IDocumentList() = default;
};

class IDocumentUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentUtilsIID;
    // A command that opens the file as a new document (its target and first
    // item, once processed, are the document's database and root). The
    // further arguments are the host's open options; the stand-in reads none.
    // A file that cannot be read or is no host document fails the command.
    virtual ICommand* CreateOpenDocCommand(const BVFile& file, std::int32_t uiFlags, std::int32_t option1,
                                           std::int32_t option2, std::int32_t option3,
                                           std::int32_t option4) = 0;
    // A command that puts an open document in front of the user (listed).
    virtual ICommand* CreateShowDocCommand(const UIDRef& document, std::int32_t option) = 0;

protected:
    ~IDocumentUtils() = default;
};

class ISessionDocuments : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSessionDocumentsIID;
    // Takes an opened document into the user's documents (listed).
    virtual void AddDocument(IDocument* document) = 0;

protected:
    ~ISessionDocuments() = default;
};
