#include "artwork/TitleArt.h"
#include "shell/TitlePicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <functional>

namespace {

// The pixels the build compiled in must be the drawing itself, pixel for
// pixel, in the right byte order, so the windows look as the drawing code says.
TEST(TitlePicture, CompiledInPixelsAreTheDrawing)
{
    struct Case {
        const char* name;
        std::function<QPixmap()> compiledIn;
        std::function<QImage()> drawing;
        QSize size;
    };
    const Case cases[] = {
        {"title picture", TitlePicture::Picture, TitleArt::DrawPicture, QSize(361, 153)},
        {"window icon", TitlePicture::Icon, TitleArt::DrawIcon, QSize(32, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage drawn = c.drawing().convertToFormat(QImage::Format_ARGB32);
        const QImage shown = c.compiledIn().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), c.size);
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != shown.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
