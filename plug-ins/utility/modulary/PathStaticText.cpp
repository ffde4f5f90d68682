// The information dialog's path static text (class 0xB12A): its lines break
// after the path's own break characters (space, colon and backslash, from
// the language-neutral strings), or where the width ends.
#include "FilePathLineBreaker.h"
#include "ModularyAccess.h"
#include "shell/RegisterImplementation.h"
#include "trellis/StaticTextLineBreaker.h"

namespace modulary {
namespace {

class FilePathLineBreaker final : public StaticTextLineBreaker {
public:
    using StaticTextLineBreaker::StaticTextLineBreaker;

    void BreakLines(const TSString& text, double width) override {
        ClearLines();
        const std::wstring breaks = translatedKey("pathbreakchars").GrabTString();
        for (const TextLine& line : BreakPathLines(text.GrabTString(), width, breaks, InterfaceFontMeasure()))
            AppendLine(line.text, line.width, line.height);
    }
};

}  // namespace
}  // namespace modulary

using modulary::FilePathLineBreaker;
REGISTER_IMPLEMENTATION(FilePathLineBreaker, 0xB133, false);
