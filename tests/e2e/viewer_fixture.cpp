/*
 * Chooses how to start the program under test from environment variables, then drives it through
 * the fixture: launch, wait for its window, type keys, wait for pictures that pass a check, and
 * check its exit and output. programUnderTest picks the first launcher whose variable is set,
 * falling back to the native one; cannot() returns that launcher's reason for lacking an ability,
 * which tests use to pick keys or skip checks. startViewer must come first, because typeKeys and
 * waitForPicture act on the window it finds. waitForSize first runs a separate program to learn
 * which axes the GL driver draws at that size, and leaves a note of those it cannot check for
 * TearDown to report as a skip.
 */
#include "viewer_fixture.h"

#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace {

// The bare window that shows what the GL driver makes of the viewer's long axes.
const char* const LONG_WIDE_LINES_TITLE = "long-wide-lines";

// These texts are the reasons cannot() returns; one is shared by several launchers.
const char* const NOT_IN_A_BROWSER = "it runs on its own, not as a page in a browser";
const char* const A_PAGE_HAS_NO_COMMAND_LINE = "a page has no command line for GLUT's options, or others, to come from";
const char* const WINE_DRAWS_NO_FRAME = "GLUT for Windows places the Windows frame, which Wine on a bare server does "
                                        "not draw: there only the drawing area is on the screen, inside where the "
                                        "frame would be";

// The program CURVE_VIEWER names, or else the one built here.
std::string namedProgram()
{
    // The environment variable overrides the path compiled in, so another build can be tested
    // without rebuilding the tests.
    const char* other = std::getenv("CURVE_VIEWER");
    return other != nullptr ? other : CURVE_VIEWER_PATH;
}

// The words of a command held in an environment variable.
std::vector<std::string> commandWords(const char* command)
{
    // Splits on whitespace only, with no quoting, so no single word of the command can contain a
    // space.
    std::istringstream words(command);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// Runs the curve-viewer for this system.
ViewerCommand nativeCommand(const char* /*setting*/, bool emptyArgumentVector)
{
    const std::string program = namedProgram();
    // Argument zero is the program path itself, unless an empty argument vector is asked for.
    return {program, emptyArgumentVector ? std::vector<std::string>{} : std::vector<std::string>{program}};
}

// Runs a curve-viewer built for another processor under the emulator command.
ViewerCommand emulatedCommand(const char* emulator, bool emptyArgumentVector)
{
    const std::string program = namedProgram();
    // For an emulator command "qemu-aarch64 -L /sysroot", the argument vector becomes
    // qemu-aarch64, -L, /sysroot, -0, the program, the program.
    std::vector<std::string> argv = commandWords(emulator);
    // qemu-user takes the program's argument zero from its option -0.
    argv.insert(argv.end(), {"-0", emptyArgumentVector ? "" : program, program});
    // The first word of the emulator command is the program that is actually run.
    return {argv.front(), argv};
}

// Runs the Windows build under Wine. freeglut for Windows would take DISPLAY
// for a device name: only Wine, not the Windows program, may see it, as on a
// Windows machine. The program is an argument of its own, which Wine quotes
// where its path has spaces, as under Program Files.
ViewerCommand windowsCommand(const char* windowsBuild, bool /*emptyArgumentVector*/)
{
    // Wine shows the Unix root as drive Z:, so /build/viewer.exe becomes Z:\build\viewer.exe.
    std::string program = "Z:" + std::string(windowsBuild);
    std::replace(program.begin(), program.end(), '/', '\\');
    // cmd empties DISPLAY with set, and "&" then runs the program as the next command in the same
    // shell.
    return {"wine", {"wine", "cmd", "/c", "set", "DISPLAY=&", program}};
}

// Opens the page in a browser through the launcher command.
ViewerCommand browserCommand(const char* launcher, bool /*emptyArgumentVector*/)
{
    std::vector<std::string> argv = commandWords(launcher);
    // The page's path follows the launcher's own words.
    argv.push_back(namedProgram());
    return {argv.front(), argv};
}

// In the order they are looked for; the last is chosen when no other is.
const Launcher LAUNCHERS[] = {
    {"CURVE_VIEWER_EXE", windowsCommand, false,
     {{Ability::StartWithoutArguments, "a Windows program gets a command line, never an empty argument vector"},
      {Ability::OpenItsOwnXDisplay,
       "GLUT for Windows opens no X display: under Wine, Wine alone reaches the X server, through DISPLAY"},
      {Ability::BePlacedWhereItAsks, WINE_DRAWS_NO_FRAME},
      {Ability::RunInABrowser, NOT_IN_A_BROWSER}}},
    {"CURVE_VIEWER_BROWSER", browserCommand, true,
     {{Ability::ReadItsCommandLine, A_PAGE_HAS_NO_COMMAND_LINE},
      {Ability::StartWithoutArguments, A_PAGE_HAS_NO_COMMAND_LINE},
      {Ability::OpenItsOwnXDisplay,
       "the browser, not the page, holds the connection to the X server and answers for its loss"},
      {Ability::BePlacedWhereItAsks, "a page cannot place the browser's window"},
      {Ability::HaveItsOwnResidentSize, "the page's memory is the browser's, in processes of its own"},
      {Ability::DrawAtItsWindowsSize,
       "the page's picture keeps its 400x400 CSS pixels, whatever the size of the browser's window"},
      {Ability::HaveTheFunctionKeys,
       "the function keys are the browser's: F5 reloads the page, F1 and F12 open the browser's help and tools"},
      {Ability::TakeTab, "Tab is the browser's in a page: it moves the focus on, out of the picture"},
      {Ability::TakeKeysBeforeItsFirstPaint,
       "Chromium drops the keys typed into a page before the page's first paint"}}},
    {"CURVE_VIEWER_EMULATOR", emulatedCommand, false,
     {{Ability::HaveItsOwnResidentSize, "an emulator's resident size holds its translations of the program's code"},
      {Ability::RunInABrowser, NOT_IN_A_BROWSER}}},
    {nullptr, nativeCommand, false, {{Ability::RunInABrowser, NOT_IN_A_BROWSER}}},
};

}

const Launcher& programUnderTest()
{
    // The static is initialised once per process, so setting a variable later has no effect.
    // find_if always finds an entry, because the last launcher has no variable and matches
    // unconditionally.
    static const Launcher& chosen = *std::find_if(std::begin(LAUNCHERS), std::end(LAUNCHERS), [](const Launcher& launcher) {
        return launcher.variable == nullptr || std::getenv(launcher.variable) != nullptr;
    });
    return chosen;
}

const char* cannot(Ability ability)
{
    const auto limit = programUnderTest().limits.find(ability);
    // nullptr means the ability is present; otherwise the reason it is missing is returned.
    return limit == programUnderTest().limits.end() ? nullptr : limit->second;
}

namespace {

// The command of the program under test's launcher, from its setting.
ViewerCommand launcherCommand(bool emptyArgumentVector)
{
    const Launcher& launcher = programUnderTest();
    // The command builder receives the variable's value, such as the emulator command or the
    // Windows build's path; the native launcher receives nullptr.
    return launcher.command(launcher.variable == nullptr ? nullptr : std::getenv(launcher.variable),
                            emptyArgumentVector);
}

}

ViewerCommand viewerCommand(const std::vector<std::string>& arguments)
{
    ViewerCommand command = launcherCommand(false);
    // Extra arguments follow the launcher's words and the program.
    command.argv.insert(command.argv.end(), arguments.begin(), arguments.end());
    return command;
}

bool launcherHas(const std::string& option)
{
    // For "-display", this matches the word "-display" or any word that starts with "-display=".
    // rfind(…, 0) == 0 is a prefix test.
    const std::vector<std::string> argv = viewerCommand({}).argv;
    return std::any_of(argv.begin(), argv.end(),
                       [&](const std::string& word) { return word == option || word.rfind(option + "=", 0) == 0; });
}

ViewerCommand viewerCommandWithEmptyArgumentVector()
{
    return launcherCommand(true);
}

std::vector<std::string> viewerEnvironment()
{
    // Outside a sanitized build, nothing is added to the viewer's environment.
    if (!VIEWER_IS_SANITIZED) {
        return {};
    }
    // The GL driver is unloaded at exit before the leak check runs, which then
    // could not tell its leaks from others; preloaded, it stays mapped.
    return {"ASAN_OPTIONS=verify_asan_link_order=0", "UBSAN_OPTIONS=print_stacktrace=1",
            std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=") + LEAK_SUPPRESSIONS_FILE,
            std::string("LD_PRELOAD=") + GL_DRIVER_TO_KEEP_LOADED};
}

ViewerOnScreen::ViewerOnScreen(Setting setting)
    : desktop(setting), client(desktop.displayName(), desktop.keyDelivery())
{
    if (programUnderTest().framesAPage) {
        // For a page, only the top square of the browser window is captured, which keeps the
        // picture the same size as the program's own window.
        client.captureTopSquareOnly();
    }
}

void ViewerOnScreen::TearDown()
{
    // quitViewer and expectEndWithoutServer reset viewer after checking its output, so nothing is
    // checked twice.
    if (viewer) {
        expectNothingWritten();
    }
    // The test has already run by this point; the axes it could not check on this driver are
    // reported as a skip, not as a pass.
    if (!notCheckedForTheDriver.empty()) {
        GTEST_SKIP() << "not checked:" << notCheckedForTheDriver << " the GL driver (" << renderer
                     << ") draws no line that long at that size, even alone in a bare window "
                        "(docs/README-debian.md, Known issues)";
    }
}

void ViewerOnScreen::expectNothingWritten() const
{
    EXPECT_EQ("", viewer->standardOutput()) << "standard output of curve-viewer";
    EXPECT_EQ("", viewer->standardError()) << "standard error of curve-viewer";
}

void ViewerOnScreen::startViewer(const std::vector<std::string>& arguments)
{
    const ViewerCommand command = viewerCommand(arguments);
    startAndWaitForWindow(command.program, command.argv);
}

void ViewerOnScreen::launchViewer(const std::string& program, const std::vector<std::string>& argv, bool setDisplay)
{
    // The sanitizer settings come first and the renderer's settings follow them.
    std::vector<std::string> environment = viewerEnvironment();
    const std::vector<std::string> rendering = desktop.rendererEnvironment();
    environment.insert(environment.end(), rendering.begin(), rendering.end());
    viewer = std::make_unique<ChildProcess>(program, argv, setDisplay ? desktop.displayName() : "", environment);
}

void ViewerOnScreen::startAndWaitForWindow(const std::string& program, const std::vector<std::string>& argv,
                                           bool setDisplay)
{
    launchViewer(program, argv, setDisplay);
    // A browser's title holds more than the page's title, so for a page the title only has to
    // appear among its words.
    window = client.waitForWindow("foo!", programUnderTest().framesAPage ? TitleMatch::AmongWords : TitleMatch::Exact);
    // The message says whether the program is still running or how it ended, along with its
    // standard error, to tell a crash from a slow start.
    ASSERT_NE(None, window) << "no viewable window titled \"foo!\" appeared; the program "
                            << (viewer->running() ? "still runs" : "ended with " + viewer->end().describe())
                            << ", its standard error: " << viewer->standardError();
    // Where keys typed before the first paint would be dropped, this waits for that paint so the
    // test's first keys arrive.
    if (cannot(Ability::TakeKeysBeforeItsFirstPaint) != nullptr) {
        // The page's first paint shows the clear colour in the corner, which
        // nothing drawn reaches, as its canvas's own background.
        Picture painted;
        ASSERT_TRUE(client.waitForSettledPicture(
            window, [](const Picture& candidate) { return probeRect(candidate, 0, 0, 2, 2, BACKGROUND); }, painted));
    }
}

void ViewerOnScreen::quitViewer()
{
    typeKeys({XK_Escape});
    // The program is expected to end within WINDOW_TIMEOUT and exit with status 1 on Escape.
    ASSERT_TRUE(viewer->waitForEnd(WINDOW_TIMEOUT)) << "curve-viewer still runs after Escape";
    EXPECT_EQ("exit status 1", viewer->end().describe());
    expectNothingWritten();
    // Resetting viewer marks the process as checked for TearDown; the window handle goes with it.
    viewer.reset();
    window = None;
}

void ViewerOnScreen::typeKeys(const std::vector<KeySym>& keys)
{
    client.typeKeys(window, keys);
}

Picture ViewerOnScreen::waitForPicture(const std::string& label)
{
    Picture picture;
    // picture holds whatever waitForSettledPicture leaves in it; when no capture passes the label
    // check, the test fails but still gets a picture back.
    EXPECT_TRUE(client.waitForSettledPicture(
        window, [&label](const Picture& candidate) { return probeLabel(candidate, label); }, picture));
    return picture;
}

PictureCheck paintedAtSize(int width, int height, Axes axes)
{
    // The lambda captures by value because it outlives this call.
    return [width, height, axes](const Picture& candidate) {
        if (candidate.width != width || candidate.height != height) {
            return ::testing::AssertionFailure() << "window size: expected " << width << "x" << height
                                                 << ", observed " << candidate.width << "x" << candidate.height;
        }
        ::testing::AssertionResult corner = probeRect(candidate, 0, 0, 2, 2, BACKGROUND);
        // The corner is checked first, and its failure is returned before the axes are looked at.
        return corner ? probeAxes(candidate, axes) : corner;
    };
}

Picture ViewerOnScreen::waitForSize(int width, int height)
{
    // The bare lines program runs before the wait, at the same size.
    const Axes drawable = axesTheDriverDraws(width, height);
    const std::string size = " at " + std::to_string(width) + "x" + std::to_string(height);
    // This appends text such as " the horizontal axis at 800x600;" for each axis the driver does
    // not draw.
    notCheckedForTheDriver += drawable.horizontal ? "" : " the horizontal axis" + size + ";";
    notCheckedForTheDriver += drawable.vertical ? "" : " the vertical axis" + size + ";";
    Picture picture;
    EXPECT_TRUE(client.waitForSettledPicture(window, paintedAtSize(width, height, drawable), picture));
    return picture;
}

::testing::AssertionResult ViewerOnScreen::showBareLines(int width, int height, Picture& picture)
{
    // The lines program gets the same display and renderer settings as the viewer, so it shows
    // what the viewer's driver would draw.
    ChildProcess lines(LONG_WIDE_LINES_PATH, {LONG_WIDE_LINES_PATH, std::to_string(width), std::to_string(height)},
                       desktop.displayName(), desktop.rendererEnvironment());
    const Window linesWindow = client.waitForWindow(LONG_WIDE_LINES_TITLE);
    ::testing::AssertionResult painted =
        linesWindow == None ? ::testing::AssertionFailure() << "no window titled " << LONG_WIDE_LINES_TITLE
                            : client.waitForSettledPicture(linesWindow, paintedAtSize(width, height, Axes{false, false}),
                                                           picture);
    renderer = lines.standardOutput();
    // Trailing newlines are stripped from the renderer name the program printed.
    renderer.erase(renderer.find_last_not_of('\n') + 1);
    // The lines program is stopped and waited for before the viewer's picture is checked.
    lines.sendSignal(SIGTERM);
    lines.waitForEnd(WINDOW_TIMEOUT);
    return painted ? painted : painted << "; it wrote: " << lines.standardError();
}

Axes ViewerOnScreen::axesTheDriverDraws(int width, int height)
{
    Picture picture;
    const ::testing::AssertionResult painted = showBareLines(width, height, picture);
    if (!painted) {
        ADD_FAILURE() << "the bare window with the two long lines showed no picture: " << painted.message();
        // Axes{} asks for both axes, so after this failure the viewer's axes are still checked.
        return Axes{};
    }
    // Each probe result converts to bool, and each axis is probed on its own.
    return Axes{probeAxes(picture, Axes{true, false}), probeAxes(picture, Axes{false, true})};
}

::testing::AssertionResult ViewerOnScreen::drawsWithTheRequestedRenderer()
{
    Picture picture;
    const ::testing::AssertionResult painted = showBareLines(WINDOW_SIZE, WINDOW_SIZE, picture);
    const std::string requested = rendererName(desktop.renderer());
    // A prefix match lets a renderer name carry more words after the requested one.
    if (painted && renderer.rfind(requested, 0) == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "GL renderer: requested " << requested << ", obtained "
                                         << (renderer.empty() ? "none" : renderer)
                                         << (painted ? "" : std::string(" (") + painted.message() + ")");
}

::testing::AssertionResult ViewerOnScreen::hasRequestedSizeAndPlace()
{
    const XWindowAttributes size = client.attributes(window);
    const ScreenPoint origin = client.frameOrigin(window);
    // The place is checked only where the desktop honours placement and the launcher can place its
    // window.
    const bool placeShown = desktop.honoursPlacement() && cannot(Ability::BePlacedWhereItAsks) == nullptr;
    const bool placed = !placeShown || (origin.x == WINDOW_X && origin.y == WINDOW_Y);
    // A browser window may be taller than the page, to fit its own bars.
    const bool roomForWords = programUnderTest().framesAPage && size.height > WINDOW_SIZE;
    if (size.width == WINDOW_SIZE && (size.height == WINDOW_SIZE || roomForWords) && placed) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "window: expected " << WINDOW_SIZE << "x" << WINDOW_SIZE << " at ("
                                         << WINDOW_X << ", " << WINDOW_Y << "), observed " << size.width << "x"
                                         << size.height << " at (" << origin.x << ", " << origin.y << ")";
}

std::string settingTestName(const ::testing::TestParamInfo<Setting>& info)
{
    const Renderer renderer = info.param.renderer;
    // llvmpipe is the default renderer, so its test name is the desktop's alone; other renderers
    // add a suffix such as "_Zink".
    return desktopName(info.param.desktop) + (renderer == Renderer::Llvmpipe ? "" : "_" + rendererName(renderer));
}

void ViewerOnScreen::killServer()
{
    // The test's own client disconnects before the server is killed.
    client.disconnect();
    desktop.killServer();
}

void ViewerOnScreen::expectEndWithoutServer()
{
    // The program has five seconds to notice the server is gone and exit.
    ASSERT_TRUE(viewer->waitForEnd(std::chrono::seconds(5))) << "curve-viewer still runs without its X server";
    EXPECT_EQ("exit status 1", viewer->end().describe());
    EXPECT_EQ("", viewer->standardOutput()) << "standard output of curve-viewer";
    // Xlib's lost-connection message, then at times remarks of its own on
    // replies that were under way.
    std::istringstream error(viewer->standardError());
    std::string line;
    std::getline(error, line);
    const std::string lostConnection = "X connection to " + desktop.displayName() + " broken";
    // The first line of standard error must start with Xlib's message naming this display; find
    // returning 0 means it is at the start.
    EXPECT_EQ(0U, line.find(lostConnection)) << "first line on standard error: " << line;
    while (std::getline(error, line)) {
        // Every later line must start with "Xlib: "; any other text fails the test and prints the
        // whole of standard error.
        EXPECT_EQ(0U, line.find("Xlib: ")) << "standard error of curve-viewer: " << viewer->standardError();
    }
    // Resetting viewer keeps TearDown from expecting an empty standard error, which this case does
    // not have.
    viewer.reset();
}
