#include "tsmodule/TessarineReader.h"

#include "marvosa/MVErrorUtils.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVValue.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/DocumentStorage.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/LegacyFileTypes.h"
#include "tsmodule/ObjectList.h"
#include "tsmodule/TS65CharacterAttributes.h"
#include "tsmodule/TS65PublicationState.h"
#include "tsmodule/TS65Support.h"
#include "tsreader/TSFileReader.h"

#include <objbase.h>
#include <tscompound/CompoundCheck.h>

#include <new>
#include <string>

namespace {

constexpr int32_t kBaseValue = 4;
constexpr int32_t kCannotOpen = 10001;
constexpr int32_t kOutOfProcess = 10002;
constexpr int32_t kWalkFailed = 10050;
// A warning: the document is read without the embedded objects' streams its
// compound file holds damaged.
constexpr int32_t kObjectStreamsLeftOut = 10003;
constexpr int16_t kPreferenceKind = 1;
constexpr uint32_t kPreferenceNumber = 500;
constexpr uint32_t kExtensionSize = 11;

TS65State* makePublicationState() { return InitializedState(new TS65PublicationState); }

TessarineReader::RootStateMaker gRootStateMaker = makePublicationState;

MVSysFileRef fileOf(MVStream* stream) {
    const auto* fileStream = dynamic_cast<MVFileStreamReadRef*>(stream);
    return fileStream != nullptr ? fileStream->GetSysFile() : MVSysFileRef();
}

// Tells the support which of the document's object streams are never to be
// opened; true when there are any.
bool leaveOutDamagedStreams(MVStream* stream, TS65Support& support) {
    const std::wstring path = DocumentPath(stream);
    if (path.empty()) return false;
    const tscompound::CompoundCheck check = tscompound::checkCompoundFile(path);
    for (const tscompound::LeftOutStream& left : check.leftOut)
        support.LeaveOutObjectStream(left.object.c_str(), left.stream.c_str());
    return !check.leftOut.empty();
}

}  // namespace

TessarineReader::RootStateMaker TessarineReader::SetRootStateMaker(RootStateMaker maker) {
    const RootStateMaker previous = gRootStateMaker;
    gRootStateMaker = maker != nullptr ? maker : makePublicationState;
    return previous;
}

TessarineReader::TessarineReader() {
    fBaseValue = kBaseValue;
    fComInitialized = SUCCEEDED(CoInitialize(nullptr));
}

TessarineReader::~TessarineReader() {
    deleteStates();
    // Elements the host still holds may keep the support alive through their
    // own references, so this reader gives back only its own.
    if (fSupport != nullptr) ReleaseTS65Support();
    fSupport = nullptr;
    if (fComInitialized) CoUninitialize();
}

TS65Support* TessarineReader::support() {
    if (fSupport == nullptr) {
        fSupport = AcquireTS65Support();
        if (fSupport == nullptr) ThrowException("NULL pointer returned from TS65Support!");
    }
    if (fSupport->GetFSInterfaceToTS65File() == nullptr)
        ThrowException("NULL pointer returned from GetFSInterfaceToTS65File!");
    return fSupport;
}

uint16_t TessarineReader::CanRead(MVStream* stream) {
    const auto* fileStream = dynamic_cast<MVFileStreamReadRef*>(stream);
    const MVSysFileRef file = fileOf(stream);
    if (file.IsUnicode()) return 0;
    support();
    if (fileStream == nullptr) return 0;
    return tsmodule::IsReadableVersion(TSUtils::GetTSFileVersion(file.GrabCString()));
}

void TessarineReader::GetPreferences(MVPreferenceList* list) {
    auto* preference = new MVBooleanPreference(kPreferenceKind, kPreferenceNumber);
    preference->SetCurrentValue(1);
    list->Add(preference);
}

void TessarineReader::applyPreferences(MVPreferenceList* list) {
    if (list == nullptr) return;
    auto* flag = static_cast<uint16_t*>(tsmodule::allocateOrThrow(sizeof(uint16_t), "Allocation failed on preference!"));
    *flag = 0;
    // The support owns the flag before anything else can fail.
    fSupport->SetSizePreferenceFlag(flag);
    MVPreference* preference = list->GetNthPreference(0);
    if (preference != nullptr) {
        Value* value = preference->GetCurrentValue();
        const auto* boolean = dynamic_cast<ValueBool16*>(value);
        *flag = boolean != nullptr && boolean->GetValue() != 0 ? 1 : 0;
        delete value;
    }
}

void TessarineReader::Read(MVStream* stream, MVPreferenceList* list) {
    // A read still going on is ended first, or lookups of the new walk would
    // find the elements of the old one.
    if (fStack != nullptr) EndRead();
    tsmodule::ForgetFontStyles();
    fStream = stream;
    support();
    applyPreferences(list);
    fStack = new StateStack;
    FSINTF* file = support()->GetFSInterfaceToTS65File();
    file->Close();
    if (file->Open(fileOf(stream)) != 0) {
        MVErrorUtils::MVSetGlobalErrorCode(kCannotOpen, 0);
        return;
    }
    if (file->IsOutOfProcess()) MVErrorUtils::MVSetGlobalErrorCode(kOutOfProcess, 0);
    if (leaveOutDamagedStreams(stream, *fSupport)) AddWarning(kObjectStreamsLeftOut);
    OpenedStorages* storages = nullptr;
    IStream* objectList = OpenObjectList(stream, storages);
    fSupport->SetOpenedStorages(storages);
    fSupport->SetObjectListStream(objectList);
    fSupport->SetInputStream(stream);
    if (objectList != nullptr) {
        ReadObjectList(objectList);
        CloseObjectList(objectList);
    }
    fStack->states.reserve(1);
    fStack->states.push_back(gRootStateMaker());
}

void TessarineReader::deleteStates() {
    if (fStack == nullptr) return;
    while (!fStack->states.empty()) {
        delete fStack->states.back();
        fStack->states.pop_back();
    }
    delete fStack;
    fStack = nullptr;
}

void TessarineReader::EndRead() {
    if (fSupport != nullptr) fSupport->Close();
    tsmodule::ForgetFontStyles();
    deleteStates();
}

int32_t TessarineReader::ReservedOperation() { return 0; }

Element* TessarineReader::GetNextElement() {
    if (fStack == nullptr || fStack->states.empty()) return nullptr;
    // The framework nests the element by the depth in force when it is
    // answered: the depth of the state that makes it.
    const auto depth = static_cast<int32_t>(fStack->states.size());
    for (int32_t current = ElementUtil::GetChunkStatus(); current < depth; current = ElementUtil::GetChunkStatus())
        ElementUtil::BeginChunk();
    for (int32_t current = ElementUtil::GetChunkStatus(); current > depth; current = ElementUtil::GetChunkStatus())
        ElementUtil::EndChunk();
    return pull();
}

Element* TessarineReader::pull() {
    auto& states = fStack->states;
    Element* element = nullptr;
    while (!states.empty() && element == nullptr) {
        try {
            element = states.back()->CreateElement();
        } catch (const TS65RunFailedRead&) {
            MVErrorUtils::MVSetGlobalErrorCode(kWalkFailed, 0);
            return nullptr;
        } catch (const Exception&) {
            // Only this state's element is lost; its children are still walked.
        } catch (const std::bad_alloc&) {
            // The same from a framework object the state made, whose memory
            // the service refused.
        }
        TS65State* child = nullptr;
        try {
            // Room first, so that a child once made always finds its place.
            states.reserve(states.size() + 1);
            while (!states.empty() && (child = states.back()->NextChildState()) == nullptr) {
                delete states.back();
                states.pop_back();
            }
        } catch (const Exception&) {
            delete element;
            MVErrorUtils::MVSetGlobalErrorCode(kWalkFailed, 0);
            return nullptr;
        } catch (const std::bad_alloc&) {
            delete element;
            MVErrorUtils::MVSetGlobalErrorCode(kWalkFailed, 0);
            return nullptr;
        }
        if (child != nullptr) states.push_back(child);
    }
    return element;
}

void TessarineReader::GetFileTypes(Format** types, int16_t* count) {
    auto* records = static_cast<Format*>(
        tsmodule::allocateOrThrow(sizeof(Format) * tsmodule::kLegacyFileTypeCount, "Allocation failed on file types!"));
    for (int16_t i = 0; i < tsmodule::kLegacyFileTypeCount; ++i) {
        const auto& type = tsmodule::kLegacyFileTypes[i];
        records[i].type = type.type;
        records[i].creator = type.creator;
        MVStrlcpy(records[i].ext, type.extension, kExtensionSize);
    }
    *types = records;
    *count = tsmodule::kLegacyFileTypeCount;
}
