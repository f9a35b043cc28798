#include <gtest/gtest.h>

#include "forms/form.h"

namespace {

TEST(PictureScale, GraphWindowScaleMapsPlotCornersOntoTheirPixels)
{
    forms::Form form("Form2");
    forms::PictureBox pic(form);
    pic.setPlace(120, 0, 9975, 9495);
    pic.setScale(-1.5, 19.1, 13.5, -21);
    ASSERT_EQ(pic.innerWidthPixels(), 661);
    ASSERT_EQ(pic.innerHeightPixels(), 629);
    const QPointF origin = pic.toPixels(0, 0);
    EXPECT_NEAR(origin.x(), 1.5 * 661 / 13.5, 1e-9);
    EXPECT_NEAR(origin.y(), 19.1 * 629 / 21, 1e-9);
}

} // namespace
