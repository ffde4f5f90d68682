// The lock adornment drawn in the front layout view: the view's pixels, saved
// as PNG, pass pngcheck, and PIL finds the story's icon (read from the plug-in
// file by python3-pefile) there exactly once, pixel for pixel, at the device
// point of its anchor less half its height.
#include "ScrivletFixture.h"
#include "lintel/IAdornments.h"
#include "lintel/ISelection.h"
#include "lintel/ITLAdornmentUtils.h"
#include "lintel/ITextModel.h"
#include "lintel/inspect/DrawingControl.h"
#include "lintel/inspect/LayoutViewPainting.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"

#include <cstdio>

namespace {

using namespace scrivlet_testing;

// Prints where the icon's opaque pixels all match the view: "at x,y".
const char* const kFindIcon = R"(
import io
from PIL import Image
icon = Image.open(io.BytesIO(resources[(578, int(sys.argv[3]))])).convert('RGBA')
view = Image.open(sys.argv[2]).convert('RGB')
opaque = [(x, y, icon.getpixel((x, y))[:3]) for y in range(icon.height) for x in range(icon.width)
          if icon.getpixel((x, y))[3] == 255]
pixels = view.load()
for top in range(view.height - icon.height + 1):
    for left in range(view.width - icon.width + 1):
        if all(pixels[left + x, top + y] == rgb for x, y, rgb in opaque):
            print('at %d,%d' % (left, top))
check = subprocess.run(['pngcheck', '-q', sys.argv[2]], capture_output=True, text=True)
print('pngcheck %d' % check.returncode)
)";

struct LockAdornment : ScrivletFixture {
    void SetUp() override {
        ScrivletFixture::SetUp();
        InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
        view_.reset(layout ? layout->QueryFrontView() : nullptr);
        painter_ = InterfacePtr<ILayoutViewPainter>(view_.get(), ILayoutViewPainter::kDefaultIID);
        ASSERT_TRUE(painter_);
        // Room above and left of the page, where icons at a frame's top edge reach.
        painter_->SetViewMatrix(TSMatrix{1, 0, 0, 1, 40, 40});
        adornments_ = InterfacePtr<ITLAdornmentUtils>(
            static_cast<ITLAdornmentUtils*>(UtilsBoss::QueryUtils(kTLAdornmentUtilsIID)));
        ASSERT_TRUE(adornments_);
    }
    void TearDown() override {
        painter_.reset();
        view_.reset();
        adornments_.reset();
        ScrivletFixture::TearDown();
    }
    void adorn(std::uint32_t story) { adornments_->AddToStoryFrames(part<ITextModel>(story).get()); }
    std::string findIcon(std::uint32_t icon) {
        const auto png = session_->folder() / L"view.png";
        EXPECT_EQ(LintelSaveBitmapPortPNG(painter_->GetPixels(), png.wstring().c_str()), 1);
        const auto result = testing_support::runPython(
            std::string(testing_support::kLoadPlugInResources) + "import subprocess\n" + kFindIcon,
            {testing_support::hostPath(harness::HostSession::plugin(L"ScrivletLink.dll")),
             testing_support::hostPath(png), std::to_string(icon)});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.output;
    }

    InterfacePtr<ITSUnknown> view_;
    InterfacePtr<ILayoutViewPainter> painter_;
    InterfacePtr<ITLAdornmentUtils> adornments_;
};

// Both frames of managed stories (100 and 101) were adorned when the document opened.
constexpr std::int32_t kAdornedFrames = 2;

TEST_F(LockAdornment, DrawsTheStorysIconOnceOnlyWhenAdornmentsAreWanted) {
    adorn(300);  // already adorned: no second adornment
    EXPECT_EQ(painter_->Paint(0), 0);
    EXPECT_EQ(findIcon(1000), "pngcheck 0\n");
    EXPECT_EQ(painter_->Paint(0x800), kAdornedFrames);
    const std::string found = findIcon(1000);
    EXPECT_EQ(found.find("at "), 0u) << found;
    EXPECT_EQ(found.find("at ", 1), std::string::npos) << "found once: " << found;
    EXPECT_NE(found.find("pngcheck 0"), std::string::npos) << found;
    // Flags that keep adornments off the view.
    for (std::int32_t flags : {0x800 | 0x1000, 0x800 | 0x2000, 0x800 | 0x200}) {
        painter_->Paint(flags);
        EXPECT_EQ(findIcon(1000), "pngcheck 0\n") << std::hex << flags;
    }
}

TEST_F(LockAdornment, ChecksOutHereAndTheViewShowsThePencilAtTheSamePlace) {
    adorn(301);
    EXPECT_EQ(painter_->Paint(0x800), kAdornedFrames);
    const std::string pencil = findIcon(1002);
    EXPECT_NE(pencil.find("at "), std::string::npos) << pencil;
    ASSERT_TRUE(act(301, harness::WorkflowAct::TouchStoryFile));
    EXPECT_EQ(painter_->Paint(0x800), kAdornedFrames);
    const std::string warned = findIcon(1003);
    ASSERT_NE(warned.find("at "), std::string::npos) << warned;
    // The 24 x 18 icon sits one pixel further up and left than the 16 x 16 one (offsets 9 and 8).
    int x16 = 0, y16 = 0, x24 = 0, y24 = 0;
    ASSERT_EQ(std::sscanf(pencil.c_str(), "at %d,%d", &x16, &y16), 2);
    ASSERT_EQ(std::sscanf(warned.c_str(), "at %d,%d", &x24, &y24), 2);
    EXPECT_EQ(x24, x16 - 1);
    EXPECT_EQ(y24, y16 - 1);
}

}  // namespace
