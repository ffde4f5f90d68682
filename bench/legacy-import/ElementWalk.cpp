#include "ElementWalk.h"

#include "marvosa/MVElement.h"
#include "marvosa/MVFileRef.h"
#include "marvosa/MVPreference.h"
#include "marvosa/MVReader.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVValue.h"
#include "marvosa/host/MVGCatalog.h"

#include <chrono>
#include <exception>
#include <memory>
#include <vector>

namespace {

void askEveryGetter(Element* element, WalkResult& result) {
    ++result.elements;
    if (element->GetElementType() == EL::Picture) ++result.pictures;
    const mvhost::MVGClassInfo* info = mvhost::findMVGClass(element->GetElementType());
    void* object = info ? info->cast(element) : nullptr;
    if (!object) return;
    for (const mvhost::MVGGetterInfo& getter : info->getters) {
        // The value belongs to the framework once answered.
        std::unique_ptr<Value> value(getter.call(object));
        result.values += value != nullptr;
    }
}

void walkSubtree(Element* root, WalkResult& result) {
    std::vector<Element*> pending{root};
    while (!pending.empty()) {
        Element* element = pending.back();
        pending.pop_back();
        askEveryGetter(element, result);
        for (uint32_t i = element->GetChildCount(); i-- > 0;) pending.push_back(element->GetNthChild(i));
    }
}

}  // namespace

WalkResult walkImport(MVReader* (*getReader)(), const std::filesystem::path& document) {
    WalkResult result;
    const MVSysFileRef file(std::filesystem::absolute(document).string().c_str());
    std::unique_ptr<MVStream> stream(MVStreamUtilRef::CreateFileStreamRead(file, 0, 0));
    if (!stream) {
        result.failure = "the document cannot be opened";
        return result;
    }
    std::unique_ptr<MVReader> reader(getReader());
    if (!reader) {
        result.failure = "no reader";
        return result;
    }
    MVPreferenceList preferences;
    std::vector<std::unique_ptr<Element>> roots;
    try {
        if (!reader->CanRead(stream.get())) {
            result.failure = "the reader cannot read the document";
            return result;
        }
        reader->GetPreferences(&preferences);
        auto lap = std::chrono::steady_clock::now();
        // Adds the time since the last lap to `seconds`.
        const auto clock = [&lap](double& seconds) {
            const auto now = std::chrono::steady_clock::now();
            seconds += std::chrono::duration<double>(now - lap).count();
            lap = now;
        };
        reader->Read(stream.get(), &preferences);
        clock(result.readSeconds);
        for (;;) {
            Element* element = reader->GetNextElement();
            clock(result.pullSeconds);
            if (!element) break;
            roots.emplace_back(element);
            walkSubtree(element, result);
            clock(result.getterSeconds);
        }
        reader->EndRead();
        roots.clear();
        clock(result.endSeconds);
        result.complete = true;
    } catch (const std::exception& error) {
        result.failure = std::string("the reader threw: ") + error.what();
    } catch (...) {
        result.failure = "the reader threw";
    }
    return result;
}
