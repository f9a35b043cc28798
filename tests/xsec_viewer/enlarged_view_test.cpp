/*
 * Drives the enlarged view, a window that collects several materials in one picture. Each test
 * loads a material, clicks the graph window's button to add it, then reads back the recorded
 * drawing operations, the captions and EnlargedViewInUse. That flag is the state everything hangs
 * on: at 0 the next material starts a new caption and gets no circles, at 1 it is appended to the
 * caption and gets them. Hiding the window keeps flag, caption and picture, while "Close" resets
 * all three.
 */
#include <algorithm>

#include "sub1_fixture.h"

namespace xsec {
namespace {

using test::Sub1Test;
using OpKind = forms::DrawOp::Kind;

int count(const std::vector<forms::DrawOp>& ops, OpKind kind)
{
    return int(std::count_if(ops.begin(), ops.end(), [&](const forms::DrawOp& o) { return o.kind == kind; }));
}

// The text must match exactly, with its run of four spaces. It stands for the whole x-axis
// lettering, which appears only once a material has been added.
bool hasXAxisLabels(const std::vector<forms::DrawOp>& ops)
{
    return std::any_of(ops.begin(), ops.end(), [](const forms::DrawOp& o) {
        return o.kind == OpKind::Text && o.text == "Photon energy,    MeV";
    });
}

TEST_F(Sub1Test, EnlargedViewCaptionsCirclesAndButton)
{
    install();
    start();
    EnlargedViewWindow& view = *program->form3;
    CrossSectionGraphWindow& g = graphs();
    EXPECT_FALSE(hasXAxisLabels(view.Picture1.drawnOps()));
    // An empty view still has its 130 grid lines and six legend samples, 136 lines in all.
    EXPECT_EQ(count(view.Picture1.drawnOps(), OpKind::Line), 80 + 50 + 6);

    load("82_Pb.ele");
    const std::string g1 = g.caption();
    EXPECT_EQ(g.Command1.caption(), "Enlarged View");
    EXPECT_TRUE(g.Command1.enabled());
    g.Command1.click();
    EXPECT_FALSE(g.Command1.enabled());
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.caption(), g1);
    EXPECT_EQ(program->module.EnlargedViewInUse, 1);
    EXPECT_EQ(count(view.Picture1.drawnOps(), OpKind::Circle), 0); // the first gets none
    EXPECT_TRUE(hasXAxisLabels(view.Picture1.drawnOps()));

    loadMaterial("Small.mix3");
    const std::string g2 = g.caption();
    EXPECT_EQ(g.Command1.caption(), "Add to Enlarged View");
    EXPECT_TRUE(g.Command1.enabled());
    // Adding appends to the picture without clearing it, so the size before the click marks where
    // the new material's operations begin.
    const std::size_t before = view.Picture1.drawnOps().size();
    g.Command1.click();
    EXPECT_EQ(view.caption(), g1 + "  & " + g2);
    std::vector<forms::DrawOp> added(view.Picture1.drawnOps().begin() + long(before),
                                     view.Picture1.drawnOps().end());
    std::vector<forms::DrawOp> circles;
    for (const forms::DrawOp& o : added)
        if (o.kind == OpKind::Circle)
            circles.push_back(o);
    ASSERT_EQ(circles.size(), 6u * 4u); // rows 2..5; row 6 lies above 100 MeV
    // Circles come curve by curve, four each: 0 to 19 belong to the five partial curves, 20 to 23
    // to the total.
    for (std::size_t k = 0; k < circles.size(); ++k)
        EXPECT_EQ(circles[k].color, k < 20 ? forms::Color::rgb(255, 255, 255) : forms::Color::rgb(0, 0, 0)) << k;
    EXPECT_EQ(circles[0].radius, 0.03);
    // Row 2 lies at 0.01 MeV, so x = -4.605 + 6.908 = 2.303.
    EXPECT_DOUBLE_EQ(circles[0].p1.x, std::log(0.01) + 3 * std::log(10.0));

    loadMaterial("Water.mix3");
    const std::string g3 = g.caption();
    g.Command1.click();
    EXPECT_EQ(view.caption(), g1 + "  & " + g2 + "  & " + g3);
    // Water's 40 rows give circles on rows 2 to 40, so the picture now holds 24 + 234 = 258.
    EXPECT_EQ(count(view.Picture1.drawnOps(), OpKind::Circle), 24 + 6 * 39);

    // The title bar only hides it.
    view.widget()->close();
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.caption(), g1 + "  & " + g2 + "  & " + g3);
    EXPECT_EQ(program->module.EnlargedViewInUse, 1);

    // "Close": empty again, and the next material starts a new caption without circles.
    view.Command2.click();
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.caption(), "");
    EXPECT_EQ(program->module.EnlargedViewInUse, 0);
    EXPECT_EQ(g.Command1.caption(), "Enlarged View");
    EXPECT_TRUE(g.Command1.enabled());
    EXPECT_FALSE(hasXAxisLabels(view.Picture1.drawnOps()));
    view.Command1.click();
    EXPECT_EQ(messages().back(), " The graph is not drawn ");
    // Water is still the loaded material, so it can be added again without another load.
    g.Command1.click();
    EXPECT_EQ(view.caption(), g3);
    EXPECT_EQ(count(view.Picture1.drawnOps(), OpKind::Circle), 0);
}

TEST_F(Sub1Test, SaveOfAnEmptyViewIsRefused)
{
    install();
    start();
    program->form3->Command1.click();
    ASSERT_EQ(messages(), std::vector<std::string>{" The graph is not drawn "});
    EXPECT_EQ(rec->messages->calls[0].icon, forms::MsgIcon::Exclamation);
    // created() is asked first, so isVisible() is reached only for a window that exists.
    EXPECT_FALSE(program->form7.created() && program->form7->isVisible());
}

TEST_F(Sub1Test, DeleteOnlyHidesTheEnlargedView)
{
    install();
    start();
    loadMaterial("Water.mix3");
    graphs().Command1.click();
    const std::string caption = program->form3->caption();
    const std::size_t ops = program->form3->Picture1.drawnOps().size();
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    rec->messages->answers.push_back(forms::MsgResult::Ok);
    main().Command3.click();
    EXPECT_FALSE(program->form3->isVisible());
    EXPECT_EQ(program->form3->caption(), caption);
    EXPECT_EQ(program->form3->Picture1.drawnOps().size(), ops);
    EXPECT_EQ(program->module.EnlargedViewInUse, 1);
    loadMaterial("Small.mix3");
    graphs().Command1.click();
    EXPECT_TRUE(program->form3->isVisible());
    // Water went in first, without circles. The flag stayed 1 through the delete, so Small counts
    // as a later material and gets its 6 x 4.
    EXPECT_EQ(count(program->form3->Picture1.drawnOps(), OpKind::Circle), 24);
}

} // namespace
} // namespace xsec
