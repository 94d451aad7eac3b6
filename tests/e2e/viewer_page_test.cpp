// What only the page in a browser has: what a screen reader hears of the
// picture and of each new curve, the words that say what to do, in the
// reader's language, the table of the curve's points, what axe-core finds,
// the browser's own keys, Tab among them, clicks and taps, a phone's narrow screen, a dense screen, a browser that loses
// its GPU, one without WebGL or without JavaScript, and a frame in a host
// page; and, served over http as a web app, its installing, its working
// offline and its updates. In every check the launcher writes out whatever
// the page logs or throws and every request it makes beyond its own file or
// origin, which the fixture expects to be nothing.
#include "viewer_fixture.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Long enough for a click to have been handled, had it been taken.
const Timeout GRACE = std::chrono::seconds(1);
// A phone's screen, in CSS pixels, less the browser's bars, and a dense
// screen's device pixels to one.
const int PHONE_WIDTH = 360;
const int PHONE_HEIGHT = 560;
const int DENSITY = 2;
// A window with room for three lines of words below the picture.
const int TALL_WINDOW_HEIGHT = 560;

// Whether the text holds each of the words.
bool holdsEach(const std::string& text, const std::vector<std::string>& words)
{
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& word) { return text.find(word) != std::string::npos; });
}

// The page in a browser, and what its launcher reports of it.
class ViewerInABrowser : public ViewerOnScreen {
protected:
    explicit ViewerInABrowser(Setting setting = {}) : ViewerOnScreen(setting) {}

    void SetUp() override
    {
        if (const char* why = cannot(Ability::RunInABrowser)) {
            GTEST_SKIP() << why;
        }
    }

    // Opens the page with these options of the launcher's, and waits for its window.
    void startPage(std::vector<std::string> options = {})
    {
        options.push_back("--report=" + report.path());
        startViewer(options);
    }

    // Opens the page with these options of the launcher's, without waiting
    // for a window, which a page that does not run never titles.
    void openPageUnseen(std::vector<std::string> options)
    {
        options.push_back("--report=" + report.path());
        const ViewerCommand command = viewerCommand(options);
        launchViewer(command.program, command.argv);
    }

    // Has the launcher do what its signal was set to do, and waits until it
    // is done; skips where the browser cannot do it.
    void signalLauncher(const std::string& action)
    {
        viewer->sendSignal(SIGUSR2);
        const std::string done = reportedLine({"signal: " + action});
        if (done.find("cannot") != std::string::npos) {
            GTEST_SKIP() << done;
        }
        ASSERT_EQ("signal: " + action + " done", done);
    }

    // Waits until the launcher has reported a line that starts with the
    // first of the words and holds the others, and returns it; empty if none came.
    std::string reportedLine(const std::vector<std::string>& words)
    {
        std::string found;
        pollUntil(
            [&] {
                std::istringstream lines(report.contents());
                while (std::getline(lines, found)) {
                    if (found.rfind(words.front(), 0) == 0 && holdsEach(found, words)) {
                        return true;
                    }
                }
                found.clear();
                return false;
            },
            WINDOW_TIMEOUT);
        return found;
    }

    // The launcher has reported such a line, or says what it has reported.
    ::testing::AssertionResult reported(const std::vector<std::string>& words)
    {
        if (!reportedLine(words).empty()) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no line of the report starts with \"" << words.front()
                                             << "\" and holds the rest of the words; it reads:\n"
                                             << report.contents();
    }

    TemporaryFile report{"page-report"};
};

TEST_F(ViewerInABrowser, NamesThePictureByItsLabelSaysEachCurveAndHowToStartAgainAfterEscape)
{
    ASSERT_NO_FATAL_FAILURE(startPage());
    waitForPicture(CURVES[0].label);
    EXPECT_TRUE(reported({"title: foo! \u2013 Curve Viewer"}));
    // Something to press, which a screen reader's keys reach.
    EXPECT_TRUE(reported({"role: button"}));
    EXPECT_TRUE(reported({std::string("name: ") + CURVES[0].label}));
    // Its formulas as text, its shape in words, what to do, and its points.
    EXPECT_TRUE(reported({"text: ", std::string(CURVES[0].label) + " A sine wave through the origin",
                          "Click or tap the picture, or press Space or a letter on it, for the next curve. Esc ends"}));
    EXPECT_TRUE(reported({"table: -5.00 -5.00 0.96 | ", "0.50 0.50 0.48"}));
    EXPECT_TRUE(reported({"fits: yes"}));
    typeKeys({XK_space});
    waitForPicture(CURVES[1].label);
    EXPECT_TRUE(reported({std::string("name: ") + CURVES[1].label}));
    EXPECT_TRUE(reported({std::string("news: Curve 2 of 6: ") + CURVES[1].label + ". A sine wave of twice the frequency"}));
    EXPECT_TRUE(reported({"table: -5.00 -5.00 0.54 | ", "0.50 0.50 0.84"}));
    ASSERT_NO_FATAL_FAILURE(quitViewer());
    EXPECT_TRUE(reported({"text: ", "exit status 1", "Reload"}));
    EXPECT_TRUE(reported({"news: ", "exit status 1", "Reload"}));
}

TEST_F(ViewerInABrowser, ReloadKeyIsTheBrowsersAndBringsBackTheFirstCurve)
{
    ASSERT_NO_FATAL_FAILURE(startPage());
    typeKeys({XK_space});
    waitForPicture(CURVES[1].label);
    typeKeys({XK_F5});
    expectCurve(waitForPicture(CURVES[0].label), CURVES[0]);
}

TEST_F(ViewerInABrowser, InAFrameLeavesTheFocusToTheHostPageUntilTabbedInto)
{
    if (!launcherHas("--in-frame")) {
        GTEST_SKIP() << "the page is the top-level one, not in a frame (check-in-browsers --in-frame)";
    }
    ASSERT_NO_FATAL_FAILURE(startPage());
    waitForPicture(CURVES[0].label);
    EXPECT_TRUE(reported({"host focus: field"}));
    // The launcher has pressed Tab, which gives the picture the keys, Escape too.
    EXPECT_TRUE(reported({"focus: picture"}));
    typeKeys({XK_space});
    expectCurve(waitForPicture(CURVES[1].label), CURVES[1]);
    ASSERT_NO_FATAL_FAILURE(quitViewer());
}

TEST_F(ViewerInABrowser, TabMovesTheFocusOnAndTheKeysActOnlyOnThePicture)
{
    ASSERT_NO_FATAL_FAILURE(startPage());
    const Picture first = waitForPicture(CURVES[0].label);
    // A page of its own gives the picture the focus; in a frame the launcher tabs into it.
    EXPECT_TRUE(reported({"focus: picture"}));
    // Tab moves on to the button beside the picture, where a letter is none of the program's.
    typeKeys({XK_Tab, XK_x});
    EXPECT_TRUE(reported({"focus: listen"}));
    std::this_thread::sleep_for(GRACE);
    EXPECT_TRUE(samePicture(first, waitForPicture(CURVES[0].label))) << "after x with the focus beside the picture";
    typeKeys({XK_ISO_Left_Tab, XK_x});
    expectCurve(waitForPicture(CURVES[1].label), CURVES[1]);
    EXPECT_TRUE(reported({"ring: yes"})) << "no focus ring around the picture";
}

TEST_F(ViewerInABrowser, MouseClickAndTapEachShowTheNextCurve)
{
    ASSERT_NO_FATAL_FAILURE(startPage({"--touch", "--on-signal=tap"}));
    waitForPicture(CURVES[0].label);
    client.click(window, WINDOW_SIZE / 2, WINDOW_SIZE / 2);
    expectCurve(waitForPicture(CURVES[1].label), CURVES[1]);
    // The launcher taps the middle of the picture, where the browser can.
    ASSERT_NO_FATAL_FAILURE(signalLauncher("tap"));
    if (IsSkipped()) {
        return;
    }
    expectCurve(waitForPicture(CURVES[2].label), CURVES[2]);
}

// The sound the page plays of a curve: t from -5 to 5 over this many
// seconds, 440 Hz at y = 0 and an octave higher for each 2 that y rises, all
// in one speaker where x leaves the picture at -4.14 or 4.14.
const double SOUND_SECONDS = 4.0;
const double SOUND_RATE = 16000.0;
// Pitch and place are measured over a twentieth of a second.
const int SOUND_WINDOW = 800;

// Stereo 16-bit samples, left and right, as parec records them.
std::vector<short> recordedSamples(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<short> samples;
    for (short sample = 0; file.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
        samples.push_back(sample);
    }
    return samples;
}

// Checks the sound at each of these t: its pitch, by its zero crossings,
// within 6% of the curve's, and its louder side the one x is on.
void expectSoundOfCurve(const std::vector<short>& samples, const CurveShape& curve)
{
    const std::size_t frames = samples.size() / 2;
    std::size_t start = 0;
    while (start < frames && std::abs(samples[2 * start]) + std::abs(samples[2 * start + 1]) < 200) {
        ++start;
    }
    ASSERT_LT(start + static_cast<std::size_t>(SOUND_SECONDS * SOUND_RATE), frames) << "no sound, or too short a one";
    for (const double t : {-4.0, -2.5, -1.0, 0.5, 2.0, 3.5}) {
        const std::size_t middle = start + static_cast<std::size_t>((t + 5.0) / 10.0 * SOUND_SECONDS * SOUND_RATE);
        int crossings = 0;
        double left = 0.0;
        double right = 0.0;
        for (std::size_t frame = middle - SOUND_WINDOW / 2; frame < middle + SOUND_WINDOW / 2; ++frame) {
            const int sum = samples[2 * frame] + samples[2 * frame + 1];
            const int next = samples[2 * frame + 2] + samples[2 * frame + 3];
            crossings += (sum < 0) != (next < 0) ? 1 : 0;
            left += std::abs(samples[2 * frame]);
            right += std::abs(samples[2 * frame + 1]);
        }
        const PlanePoint point = curve.at(t);
        const double expected = 440.0 * std::pow(2.0, point.y / 2.0);
        EXPECT_NEAR(expected, crossings / 2.0 * SOUND_RATE / SOUND_WINDOW, expected * 0.06) << "pitch at t = " << t;
        if (std::abs(point.x) > 1.0) {
            EXPECT_EQ(point.x > 0.0, right > left) << "louder on the " << (right > left ? "right" : "left")
                                                   << " at t = " << t << ", x = " << point.x;
        }
    }
}

TEST_F(ViewerInABrowser, ListenPlaysTheCurveShownItsPitchFollowingYAndItsPlaceX)
{
    if (!launcherHas("--screen-reader")) {
        GTEST_SKIP() << "no sound server to record (check-in-browsers --screen-reader runs one)";
    }
    ASSERT_NO_FATAL_FAILURE(startPage());
    typeKeys({XK_space});
    waitForPicture(CURVES[1].label);
    TemporaryFile sound("sound");
    ChildProcess recorder("parec", {"parec", "--raw", "--format=s16le", "--rate=16000", "--channels=2",
                                    "--device=recorder.monitor", sound.path()},
                          "");
    // Space on the button beside the picture.
    typeKeys({XK_Tab, XK_space});
    const std::size_t bytes = static_cast<std::size_t>((SOUND_SECONDS + 2.0) * SOUND_RATE) * 4;
    ASSERT_TRUE(pollUntil([&] { return sound.contents().size() >= bytes; }, WINDOW_TIMEOUT))
        << "parec recorded no more than " << sound.contents().size() << " bytes: " << recorder.standardError();
    expectSoundOfCurve(recordedSamples(sound.path()), CURVES[1]);
}

// The page's width, a desktop's or a phone's, where axe-core checks it.
class ViewerCheckedByAxe : public ViewerInABrowser, public ::testing::WithParamInterface<int> {};

TEST_P(ViewerCheckedByAxe, FindsNothingAtTheStartAfterAKeyOrAfterEscape)
{
    ASSERT_NO_FATAL_FAILURE(startPage({"--check-accessibility", "--width=" + std::to_string(GetParam()),
                                       "--height=" + std::to_string(PHONE_HEIGHT)}));
    EXPECT_TRUE(reported({std::string("name: ") + CURVES[0].label}));
    typeKeys({XK_space});
    EXPECT_TRUE(reported({std::string("name: ") + CURVES[1].label}));
    ASSERT_NO_FATAL_FAILURE(quitViewer());
    std::istringstream lines(report.contents());
    int checks = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("axe: ", 0) == 0) {
            ++checks;
            EXPECT_EQ("axe: none", line);
        }
    }
    EXPECT_EQ(3, checks) << "axe-core checks the page at the start, after the key and after Escape";
}

INSTANTIATE_TEST_SUITE_P(Accessibility, ViewerCheckedByAxe, ::testing::Values(WINDOW_SIZE, PHONE_WIDTH),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == PHONE_WIDTH ? std::string("Phone") : std::string("Desktop");
                         });

TEST_F(ViewerInABrowser, PhoneScreenShowsTheWholePictureWithoutScrollingSideways)
{
    ASSERT_NO_FATAL_FAILURE(
        startPage({"--width=" + std::to_string(PHONE_WIDTH), "--height=" + std::to_string(PHONE_HEIGHT)}));
    Picture page;
    ASSERT_TRUE(client.waitForSettledPicture(
        window,
        [](const Picture& candidate) {
            if (candidate.width != PHONE_WIDTH) {
                return ::testing::AssertionFailure() << "window " << candidate.width << " pixels wide";
            }
            return paintedAtSize(PHONE_WIDTH, PHONE_WIDTH)(cropped(candidate, 0, 0, PHONE_WIDTH, PHONE_WIDTH));
        },
        page));
    expectCurve(cropped(page, 0, 0, PHONE_WIDTH, PHONE_WIDTH), CURVES[0]);
    EXPECT_TRUE(reported({"fits: yes"})) << "the words below the picture are off the screen";
}

TEST_F(ViewerInABrowser, DenseScreenGetsASharpPictureAtItsOwnResolution)
{
    ASSERT_NO_FATAL_FAILURE(startPage({"--scale=" + std::to_string(DENSITY)}));
    Picture picture;
    ASSERT_TRUE(client.waitForSettledPicture(
        window,
        [](const Picture& candidate) {
            const ::testing::AssertionResult painted =
                paintedAtSize(DENSITY * WINDOW_SIZE, DENSITY * WINDOW_SIZE)(candidate);
            return painted ? probeLabel(candidate, CURVES[0].label, DENSITY) : painted;
        },
        picture));
    expectCurve(picture, CURVES[0]);
    EXPECT_TRUE(probeOnly(picture, {BACKGROUND, WHITE}));
    EXPECT_TRUE(probeDetailFinerThan(picture, DENSITY));
}

TEST_F(ViewerInABrowser, LostAndRegainedGpuShowsTheSameCurveAgain)
{
    ASSERT_NO_FATAL_FAILURE(startPage({"--on-signal=lose-gpu"}));
    typeKeys({XK_space});
    const Picture shown = waitForPicture(CURVES[1].label);
    // The launcher has the browser lose its GPU and take it up again, where it can.
    ASSERT_NO_FATAL_FAILURE(signalLauncher("lose-gpu"));
    if (IsSkipped()) {
        return;
    }
    EXPECT_TRUE(samePicture(shown, waitForPicture(CURVES[1].label)));
}

TEST_F(ViewerInABrowser, WithoutWebGLDrawsInSoftwareAndSaysWhatToDo)
{
    ASSERT_NO_FATAL_FAILURE(startPage({"--without-webgl"}));
    expectCurve(waitForPicture(CURVES[0].label), CURVES[0]);
    EXPECT_TRUE(reported({"text: ", "Click or tap the picture, or press Space or a letter on it, for the next curve."}));
}

TEST_F(ViewerInABrowser, WithoutJavaScriptSaysItNeedsIt)
{
    openPageUnseen({"--without-javascript"});
    EXPECT_TRUE(reported({"text: ", "needs JavaScript"}));
    viewer->sendSignal(SIGTERM);
    EXPECT_TRUE(viewer->waitForEnd(WINDOW_TIMEOUT));
}

// A language the browser asks pages for; the tag and direction the page
// gives its words then, and some of its words below the picture, of the
// first curve's description, and after Escape.
struct ReadersLanguage {
    const char* asked;
    const char* tagAndDirection;
    const char* belowThePicture;
    const char* describingTheFirstCurve;
    const char* afterEscape;
};

const ReadersLanguage READERS_LANGUAGES[] = {
    {"de", "de ltr", "Klicken oder tippen Sie auf das Bild", "Eine Sinuswelle durch den Ursprung",
     "Exit-Status 1 beendet"},
    {"ar", "ar rtl", "انقر على الصورة", "موجة جيبية تمر بنقطة الأصل", "بحالة الخروج 1"},
    {"ja", "ja ltr", "画像をクリックまたはタップするか", "原点を通り", "終了ステータス 1 で"},
    // A region with no catalogue of its own, and a language with none.
    {"pt-PT", "pt-BR ltr", "Clique ou toque na imagem", "Uma onda senoidal que passa pela origem", "código de saída 1"},
    {"eo", "en ltr", "Click or tap the picture", "A sine wave through the origin", "exit status 1"},
};

// Names the language a browser asks for in a test's output.
std::ostream& operator<<(std::ostream& out, const ReadersLanguage& language)
{
    return out << language.asked;
}

// The page in a browser that asks for pages in a reader's language.
class ViewerInTheReadersLanguage : public ViewerInABrowser, public ::testing::WithParamInterface<ReadersLanguage> {};

TEST_P(ViewerInTheReadersLanguage, SaysItsWordsInItAndDrawsThePictureAsEverywhere)
{
    const ReadersLanguage& language = GetParam();
    // Room for the longer words of some languages below the picture.
    ASSERT_NO_FATAL_FAILURE(
        startPage({std::string("--lang=") + language.asked, "--height=" + std::to_string(TALL_WINDOW_HEIGHT)}));
    expectCurve(waitForPicture(CURVES[0].label), CURVES[0]);
    EXPECT_TRUE(reported({std::string("words: ") + language.tagAndDirection}));
    EXPECT_TRUE(reported({"text: ", language.belowThePicture}));
    EXPECT_TRUE(reported({"text: ", language.describingTheFirstCurve}));
    EXPECT_TRUE(reported({"fits: yes"}));
    ASSERT_NO_FATAL_FAILURE(quitViewer());
    EXPECT_TRUE(reported({"text: ", language.afterEscape}));
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewerInTheReadersLanguage, ::testing::ValuesIn(READERS_LANGUAGES),
                         [](const ::testing::TestParamInfo<ReadersLanguage>& info) {
                             std::string name = info.param.asked;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The page heard through Orca, Debian's screen reader, on a desktop whose
// window manager tells it which window is active. check-in-browsers runs
// these checks in a D-Bus session of their own, whose speech-dispatcher
// speaks to no sound card (--screen-reader).
class ViewerHeardThroughOrca : public ViewerInABrowser {
protected:
    ViewerHeardThroughOrca() : ViewerInABrowser(Setting{DesktopKind::Openbox}) {}

    void SetUp() override
    {
        ViewerInABrowser::SetUp();
        if (!IsSkipped() && !launcherHas("--screen-reader")) {
            GTEST_SKIP() << "no screen reader runs with the browser (check-in-browsers --screen-reader)";
        }
    }

    // Starts Orca, and waits until it says it is on.
    void startOrca()
    {
        orca = std::make_unique<ChildProcess>(RUN_ORCA, std::vector<std::string>{RUN_ORCA, orcaLog.path()},
                                              desktop.displayName());
        ASSERT_TRUE(saysNext({"Screen reader on"})) << orca->standardError();
    }

    // What Orca has said so far, an utterance a line, as its log has it.
    std::vector<std::string> said() const
    {
        const std::string marker = "SPEECH OUTPUT: '";
        std::vector<std::string> utterances;
        std::istringstream lines(orcaLog.contents());
        for (std::string line; std::getline(lines, line);) {
            // Each line reads SPEECH OUTPUT: 'the words' {'the voice': ...}.
            const std::size_t start = line.find(marker);
            const std::size_t end = line.rfind('\'', line.rfind("{'"));
            if (start != std::string::npos && end != std::string::npos && end >= start + marker.size()) {
                utterances.push_back(line.substr(start + marker.size(), end - start - marker.size()));
            }
        }
        return utterances;
    }

    // Waits until Orca, after what it has been heard to say so far, says
    // something that holds each of the words.
    ::testing::AssertionResult saysNext(const std::vector<std::string>& words)
    {
        const bool found = pollUntil(
            [&] {
                const std::vector<std::string> utterances = said();
                for (; heard < utterances.size(); ++heard) {
                    if (holdsEach(utterances[heard], words)) {
                        ++heard;
                        return true;
                    }
                }
                return false;
            },
            WINDOW_TIMEOUT);
        if (found) {
            return ::testing::AssertionSuccess();
        }
        std::ostringstream whatItSaid;
        for (const std::string& utterance : said()) {
            whatItSaid << "\n  " << utterance;
        }
        return ::testing::AssertionFailure() << "Orca did not say \"" << words.front() << "\"; it said:"
                                             << whatItSaid.str();
    }

    TemporaryFile orcaLog{"orca-log"};
    std::unique_ptr<ChildProcess> orca;
    std::size_t heard = 0;
};

TEST_F(ViewerHeardThroughOrca, SaysThePictureWhenTabbedToTheNextCurveAfterSpaceAndTheEndAfterEscape)
{
    ASSERT_NO_FATAL_FAILURE(startOrca());
    ASSERT_NO_FATAL_FAILURE(startPage());
    waitForPicture(CURVES[0].label);
    // Orca answers keys on the page once it has said the page has loaded.
    ASSERT_TRUE(saysNext({"Finished loading foo!"}));
    // Tab moves on to the button beside the picture, Shift+Tab back to the picture.
    typeKeys({XK_Tab});
    ASSERT_TRUE(saysNext({"Listen to the curve"}));
    typeKeys({XK_ISO_Left_Tab});
    EXPECT_TRUE(saysNext({CURVES[0].label, "button"}));
    EXPECT_TRUE(saysNext({"A sine wave through the origin"}));
    typeKeys({XK_space});
    EXPECT_TRUE(saysNext({"Curve 2 of 6: ", CURVES[1].label}));
    typeKeys({XK_Escape});
    EXPECT_TRUE(saysNext({"exit status 1"}));
    // The launcher keeps the ended page until told that the screen reader has spoken.
    viewer->sendSignal(SIGUSR1);
    ASSERT_TRUE(viewer->waitForEnd(WINDOW_TIMEOUT));
    EXPECT_EQ("exit status 1", viewer->end().describe());
    for (const std::string& utterance : said()) {
        std::cout << "Orca said: " << utterance << '\n';
    }
}

// The page as a web app, served over http by the launcher.
class ViewerAsAnApp : public ViewerInABrowser {
protected:
    void SetUp() override
    {
        ViewerInABrowser::SetUp();
        if (!IsSkipped() && !launcherHas("--over-http")) {
            GTEST_SKIP() << "the page is opened from a file, and only a page that a web server serves is an app "
                            "(check-in-browsers --over-http)";
        }
    }
};

TEST_F(ViewerAsAnApp, InstallsWithItsNameIconsAndAWindowOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(startPage({"--on-signal=installability"}));
    waitForPicture(CURVES[0].label);
    ASSERT_NO_FATAL_FAILURE(signalLauncher("installability"));
    if (IsSkipped()) {
        return;
    }
    EXPECT_TRUE(reported({"installability errors: none"}));
    for (const char* field : {R"("name": "Curve Viewer")", R"("start_url": "./")", R"("scope": "./")",
                              R"("display": "standalone")", R"("sizes": "192x192")", R"("sizes": "512x512")",
                              R"("purpose": "maskable")"}) {
        EXPECT_TRUE(reported({"manifest: ", field}));
    }
}

TEST_F(ViewerAsAnApp, AfterOneVisitDrawsAndAnswersKeysWithTheServerGone)
{
    ASSERT_NO_FATAL_FAILURE(startPage({"--on-signal=go-offline"}));
    typeKeys({XK_space});
    waitForPicture(CURVES[1].label);
    ASSERT_NO_FATAL_FAILURE(signalLauncher("go-offline"));
    // Loaded again from the app's cache, the program starts over.
    expectCurve(waitForPicture(CURVES[0].label), CURVES[0]);
    typeKeys({XK_space});
    expectCurve(waitForPicture(CURVES[1].label), CURVES[1]);
}

TEST_F(ViewerAsAnApp, SecondVisitAfterALaterReleaseIsFoundGetsIt)
{
    // Room for the later release's line of its own: the page would scroll,
    // its scroll bar over the picture.
    ASSERT_NO_FATAL_FAILURE(
        startPage({"--on-signal=later-release", "--height=" + std::to_string(TALL_WINDOW_HEIGHT)}));
    waitForPicture(CURVES[0].label);
    ASSERT_NO_FATAL_FAILURE(signalLauncher("later-release"));
    EXPECT_TRUE(reported({"text: ", "later release"}));
    expectCurve(waitForPicture(CURVES[0].label), CURVES[0]);
}

}
