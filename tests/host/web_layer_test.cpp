// The browser's GL, GLU and GLUT built for this machine, with a stand-in for
// the page: the program's own start-up, pictures and keys, drawn into memory
// and probed as the end-to-end checks probe the real program's window.
#include "curve_shapes.h"
#include "page_stand_in.h"
#include "picture.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>
#include <string>

// The program's main, built under this name so that a test can call it.
int runCurveViewer(int argc, char** argv);

namespace {

const int WINDOW_SIZE = 400;
const unsigned char SPACE = ' ';
const unsigned char ESCAPE = 27;
// Rows and columns, at density 1, where the axes cross no curve and no label.
const int ALONG_THE_AXES[] = {5, 60, 130, 270, 340, 394};

// The real program's picture of a curve, as docs/images holds it.
Picture referencePicture(std::size_t curve)
{
    const std::string path = std::string(REFERENCE_PICTURES) + "/curve-" + std::to_string(curve) + ".png";
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> bytes(stbi_load(path.c_str(), &width, &height, &channels, 3),
                                                                stbi_image_free);
    Picture picture;
    if (!bytes) {
        ADD_FAILURE() << "cannot read the reference picture " << path;
        return picture;
    }
    picture.width = width;
    picture.height = height;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        const unsigned char* rgb = bytes.get() + static_cast<std::ptrdiff_t>(pixel) * 3;
        picture.pixels.push_back(Rgb{rgb[0], rgb[1], rgb[2]});
    }
    return picture;
}

// The curve whose label the frame wrote, or CURVE_COUNT for none.
std::size_t shownCurve()
{
    std::size_t curve = 0;
    while (curve < CURVE_COUNT && standInPage().label != CURVES[curve].label) {
        ++curve;
    }
    return curve;
}

// The page reads out the curve the picture shows, at even steps of t from -5 to 5.
void expectCurveReadOut(std::size_t curve)
{
    const StandInPage& page = standInPage();
    EXPECT_EQ(static_cast<int>(curve), page.curveNumber);
    EXPECT_EQ(static_cast<int>(CURVE_COUNT), page.curveCount);
    EXPECT_EQ(-5.0, page.firstT);
    EXPECT_EQ(5.0, page.lastT);
    ASSERT_LE(2U, page.points.size());
    const double steps = static_cast<double>(page.points.size() - 1);
    for (std::size_t point = 0; point < page.points.size(); ++point) {
        const double t = page.firstT + (page.lastT - page.firstT) * static_cast<double>(point) / steps;
        const PlanePoint expected = CURVES[curve].at(t);
        EXPECT_NEAR(expected.x, page.points[point].x, 1e-9) << "x at t = " << t;
        EXPECT_NEAR(expected.y, page.points[point].y, 1e-9) << "y at t = " << t;
    }
}

// Each axis is as wide as the line, two window pixels: white across them and
// the clear colour on either side, wherever no curve or label crosses it.
void expectTwoPixelAxes(const Picture& picture, int density)
{
    const int centre = picture.width / 2;
    const int width = 2 * density;
    for (const int windowPixel : ALONG_THE_AXES) {
        const int along = windowPixel * density;
        EXPECT_TRUE(probeRect(picture, centre - width / 2, along, width, 1, WHITE)) << "vertical axis";
        EXPECT_TRUE(probeRect(picture, centre - width / 2 - 1, along, 1, 1, BACKGROUND)) << "left of the vertical axis";
        EXPECT_TRUE(probeRect(picture, centre + width / 2, along, 1, 1, BACKGROUND)) << "right of the vertical axis";
        EXPECT_TRUE(probeRect(picture, along, centre - width / 2, 1, width, WHITE)) << "horizontal axis";
        EXPECT_TRUE(probeRect(picture, along, centre - width / 2 - 1, 1, 1, BACKGROUND)) << "above the horizontal axis";
        EXPECT_TRUE(probeRect(picture, along, centre + width / 2, 1, 1, BACKGROUND)) << "below the horizontal axis";
    }
}

// The label's glyphs are freeglut's, as the real program shows them, each
// pixel of theirs density pixels either way. On a dense screen the raster
// position falls on a device pixel, which may lie up to a window pixel's
// part away from where the real program's, enlarged, puts them.
::testing::AssertionResult sameGlyphsAsTheRealProgram(const Picture& picture, std::size_t curve, int density)
{
    const Picture reference = enlarged(referencePicture(curve), density);
    const LabelArea area = labelArea(picture, CURVES[curve].label, density);
    const int reach = density - 1;
    ::testing::AssertionResult inPlace = ::testing::AssertionFailure();
    for (int down = -reach; down <= reach; ++down) {
        for (int right = -reach; right <= reach; ++right) {
            const ::testing::AssertionResult same = probeSameInk(reference, picture, area.column, area.row, area.width,
                                                                 area.height, PixelPoint{right, down});
            if (same) {
                return same;
            }
            if (down == 0 && right == 0) {
                inPlace = same;
            }
        }
    }
    return inPlace << " (the label's glyphs against the real program's, moved by up to " << reach
                   << " pixels either way)";
}

// The program as the page runs it, started once for all the checks.
class WebLayerOnHost : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char name[] = "curve-viewer";
        char* argv[] = {name, nullptr};
        EXPECT_THROW(runCurveViewer(1, argv), ReturnedToTheBrowser) << "the program's main loop returned";
    }
};

// The same at a screen's density of device pixels to a window pixel.
class WebLayerAtEachDensity : public WebLayerOnHost, public ::testing::WithParamInterface<int> {};

TEST_F(WebLayerOnHost, OpensOneWindowTitledFooOf400By400AndAsksForItsFirstFrame)
{
    EXPECT_EQ("foo!", standInPage().title);
    EXPECT_EQ(WINDOW_SIZE, standInPage().width);
    EXPECT_EQ(WINDOW_SIZE, standInPage().height);
    EXPECT_LE(1, standInPage().frameRequests);
}

TEST_P(WebLayerAtEachDensity, EachCurveShowsTwoPixelAxesItsLabelGlyphForGlyphAndItsShapeOnTheClearColour)
{
    const int density = GetParam();
    const int size = WINDOW_SIZE * density;
    const Picture first = paintFrame(density);
    for (std::size_t step = 0; step < CURVE_COUNT; ++step) {
        const Picture picture = step == 0 ? first : paintFrame(density);
        const std::size_t curve = shownCurve();
        ASSERT_LT(curve, CURVE_COUNT) << "the frame wrote no curve's label but \"" << standInPage().label << "\"";
        const std::string label = CURVES[curve].label;
        SCOPED_TRACE("curve \"" + label + "\" at density " + std::to_string(density));
        ASSERT_EQ(size, picture.width);
        ASSERT_EQ(size, picture.height);

        const int corner = 10 * density;
        EXPECT_TRUE(probeRect(picture, 0, 0, corner, corner, BACKGROUND)) << "clear colour in the upper left";
        EXPECT_TRUE(probeRect(picture, size - corner, size - corner, corner, corner, BACKGROUND))
            << "clear colour in the lower right";
        expectTwoPixelAxes(picture, density);
        EXPECT_TRUE(probeLabel(picture, label, density));
        EXPECT_TRUE(sameGlyphsAsTheRealProgram(picture, curve, density));
        expectCurve(picture, CURVES[curve]);
        expectCurveReadOut(curve);

        const int requests = standInPage().frameRequests;
        pressKey(SPACE);
        EXPECT_EQ(requests + 1, standInPage().frameRequests) << "a key asks for one frame";
    }
    EXPECT_TRUE(samePicture(first, paintFrame(density))) << "six keys bring back the first picture";
    const int readOuts = standInPage().readOuts;
    paintFrame(density);
    EXPECT_EQ(readOuts, standInPage().readOuts) << "a frame of the same curve reads it out again";
}

INSTANTIATE_TEST_SUITE_P(Densities, WebLayerAtEachDensity, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Density" + std::to_string(info.param); });

TEST_F(WebLayerOnHost, EscapeEndsTheProgramWithStatusOneAndWritesNothing)
{
    EXPECT_EXIT(pressKey(ESCAPE), ::testing::ExitedWithCode(1), "^$");
}

}
