/*
 * Checks the start-up window's size, picture and colour, then that loading through it yields a
 * visible main window and hides the splash.
 */
#include "WindowFixture.h"

#include "wendrix/app/SplashWindow.h"

#include <QLabel>

namespace wendrix::testing {
namespace {

using start_up = WindowFixture;

TEST_F(start_up, splash_shows_while_the_main_window_loads_then_goes) {
    app::SplashWindow splash;
    EXPECT_EQ(splash.objectName(), "TORVELfrm");
    // At 15 twips to a pixel, 2370 / 15 = 158 and 2265 / 15 = 151. The picture is 160 by 152, so
    // its last two columns and last row fall outside the window.
    EXPECT_EQ(splash.size(), QSize(158, 151)) << "2370 x 2265 twips";
    const QLabel* picture = findControl<QLabel>(splash, "splashImage");
    EXPECT_EQ(picture, splash.Image1) << "the design name leads to the picture";
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 160, 152));
    ASSERT_FALSE(picture->pixmap().isNull()) << "the picture is in the resources";
    EXPECT_EQ(picture->pixmap().size(), QSize(160, 152));
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(255, 0, 0));

    const std::unique_ptr<ui::MainWindow> form = splash.load();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(findControl<ui::DirectoryList>(*form, "directoryList")->path(), site.str())
        << "started in the working directory";
}

} // namespace
} // namespace wendrix::testing
