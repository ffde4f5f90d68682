// Pictures from plug-ins' PNG resources, drawn as they are or in the port's colour.
#include "trellis/PNGArt.h"

#include "ViewSampleContract.h"
#include "harness/HostSession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/DrawingControl.h"

#include <gtest/gtest.h>

namespace {

using harness::HostSession;
constexpr std::uint32_t kColumns = 1513;

// The picture at (2, 3) of a white port: each column's pixel in the middle row,
// left of it the white the picture does not cover.
std::vector<std::uint32_t> drawnRow(const PNGArt& art, double red, double green, double blue) {
    const InterfacePtr<IGraphicsPort> port(LintelNewBitmapPort(10, 8));
    port->setrgbcolor(red, green, blue);
    art.Draw(port.get(), {2, 3});
    std::vector<std::uint32_t> row;
    for (int x = 1; x < 9; ++x) row.push_back(LintelBitmapPortPixel(port.get(), x, 4) & 0xFFFFFF);
    return row;
}

TEST(PNGArt, DrawsAPluginsPictureWhereAskedAndColorizedIconsInThePortsColour) {
    HostSession session({HostSession::plugin(L"ViewSample.dll")});
    {
        const PNGArt art(view_sample::kPlugin, kColumns);
        ASSERT_TRUE(art.IsValid());
        EXPECT_EQ(art.Width(), 6);
        EXPECT_EQ(art.Height(), 4);
        // Half-transparent black over white is mid grey, within rounding.
        const auto plain = drawnRow(art, 0, 0, 0);
        EXPECT_EQ(std::vector<std::uint32_t>(plain.begin(), plain.begin() + 5),
                  (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF}));
        EXPECT_NEAR(static_cast<int>(plain[5] & 0xFF), 127, 2);
        EXPECT_EQ(plain[6], 0xFFFFFFu);
        EXPECT_EQ(plain[7], 0xFFFFFFu) << "nothing right of the picture";

        const ColorizedIcon icon(view_sample::kPlugin, kColumns);
        const auto tinted = drawnRow(icon, 0, 0, 1);
        EXPECT_EQ(std::vector<std::uint32_t>(tinted.begin(), tinted.begin() + 5),
                  (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0x0000FF, 0x0000FF, 0x0000FF}));
        EXPECT_NEAR(static_cast<int>((tinted[5] >> 16) & 0xFF), 127, 2) << "half blue over white";
        EXPECT_EQ(tinted[6], 0x0000FFu);
    }
    EXPECT_EQ(session.Stop(), "");
}

// The host's own art comes from HostArt.dll, the host's plug-in 0x16401.
TEST(PNGArt, TheHostsIconsAndCursorsComeFromItsArtPlugin) {
    HostSession session({HostSession::plugin(L"HostArt.dll")});
    {
        for (const std::uint32_t id : {257u, 371u}) {
            const PNGArt art(PluginID(0x16401), id);
            EXPECT_TRUE(art.IsValid()) << id;
            EXPECT_EQ(art.Width(), 16) << id;
            EXPECT_EQ(art.Height(), 16) << id;
        }
        // The push button, the icon of the form-field kind, fills the field kind's 20 by 16.
        const PNGArt pushButton(PluginID(0x16401), 1450);
        EXPECT_EQ(pushButton.Width(), 20);
        EXPECT_EQ(pushButton.Height(), 16);
        // The eye of a shown layer fits an eye cell of a small row, 19 by 12.
        const PNGArt eye(PluginID(0x16401), 0x107);
        EXPECT_TRUE(eye.IsValid());
        EXPECT_EQ(eye.Width(), 16);
        EXPECT_EQ(eye.Height(), 10);
        // The bin's lid is drawn, its inside left clear.
        const InterfacePtr<IGraphicsPort> port(LintelNewBitmapPort(16, 16));
        port->setrgbcolor(1, 0, 0);
        ColorizedIcon(PluginID(0x16401), 257).Draw(port.get(), {0, 0});
        EXPECT_EQ(LintelBitmapPortPixel(port.get(), 5, 2), 0xFFFF0000u);
        EXPECT_EQ(LintelBitmapPortPixel(port.get(), 5, 8), 0xFFFFFFFFu);
    }
    EXPECT_EQ(session.Stop(), "");
}

TEST(PNGArt, APictureThatCannotBeReadDrawsNothing) {
    HostSession session({HostSession::plugin(L"ViewSample.dll")});
    {
        // No such resource, no such plug-in, and a resource that is no PNG.
        const PNGArt missing(view_sample::kPlugin, 1514), stranger(PluginID(0xFE0999), kColumns),
            notPicture(view_sample::kPlugin, 1515);
        for (const PNGArt* art : {&missing, &stranger, &notPicture}) {
            EXPECT_FALSE(art->IsValid());
            EXPECT_EQ(art->Width(), 0);
            const auto row = drawnRow(*art, 0, 0, 0);
            EXPECT_EQ(row, std::vector<std::uint32_t>(8, 0xFFFFFF));
            art->Draw(nullptr, {0, 0});
        }
    }
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
