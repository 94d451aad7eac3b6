/*
 * Drives a test's X server through one client connection: it finds a window by title by walking
 * the window tree, reads its pixels, types and clicks into it, and sends requests to the window
 * manager. The constructor opens the display and installs an error handler that swallows errors
 * about vanished windows and passes all others on. Every method then works on that one display
 * until disconnect or the destructor closes it. Most requests that change something are followed
 * by XSync, so the server has applied them before the caller looks again. Waits go through
 * pollUntil, with WINDOW_TIMEOUT or the picture timeout.
 */
#include "x_client.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <thread>

namespace {

// Windows come and go while the harness looks at them (a window manager's
// frames, a destroyed viewer window): requests about a window that has just
// gone fail, and the harness sees that in what they return.
XErrorHandler defaultErrorHandler = nullptr;

// Returning 0 drops the error, so the failed request only shows in its return value; every other
// error goes to the handler the constructor found installed.
int ignoreVanishedWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch) {
        return 0;
    }
    return defaultErrorHandler(display, error);
}

// How far a cover reaches beyond the window, over any frame around it.
const int COVER_MARGIN = 64;
// How long Shift is held before and after the key it shifts, as a hand holds
// it: a browser that passes its keys through a screen reader first reads
// Shift as the key comes back, and would find it released after a burst.
const std::chrono::milliseconds SHIFT_HOLD{50};

}

XClient::XClient(const std::string& displayName, KeyDelivery keyDelivery)
    : display(XOpenDisplay(displayName.c_str())), delivery(keyDelivery)
{
    if (display == nullptr) {
        throw std::runtime_error("cannot connect to the test's X server " + displayName);
    }
    const XErrorHandler previous = XSetErrorHandler(ignoreVanishedWindows);
    // A second XClient finds this handler already installed; storing it as the default would make
    // the call below call itself without end.
    if (previous != ignoreVanishedWindows) {
        defaultErrorHandler = previous;
    }
}

XClient::~XClient()
{
    disconnect();
}

// Setting display to null lets the destructor run after an explicit disconnect without closing the
// connection twice.
void XClient::disconnect()
{
    if (display != nullptr) {
        XCloseDisplay(display);
        display = nullptr;
    }
}

Window XClient::waitForWindow(const std::string& title, TitleMatch match)
{
    Window found = None;
    // The lambda keeps each search's result in found, so the last one survives the poll; on
    // timeout that last search returned None.
    pollUntil([&] { return (found = findViewableWindow(DefaultRootWindow(display), title, match)) != None; },
              WINDOW_TIMEOUT);
    return found;
}

Window XClient::findViewableWindow(Window top, const std::string& title, TitleMatch match)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree returns 0 when the window has gone, since its error is swallowed; that subtree
    // then counts as holding no match.
    if (XQueryTree(display, top, &root, &parent, &children, &count) == 0) {
        return None;
    }
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        const std::string name = windowTitle(children[i]);
        const bool titled = match == TitleMatch::Exact ? name == title : name.find(title) != std::string::npos;
        // Depth first: each child is tested before its own subtree, and the loop stops at the
        // first hit. A child whose title matches but which is not viewable is searched into rather
        // than returned.
        found = titled && viewable(children[i]) ? children[i] : findViewableWindow(children[i], title, match);
    }
    XFree(children);
    return found;
}

std::string XClient::windowTitle(Window window)
{
    // Browsers name their windows in UTF-8, which XFetchName does not read;
    // GTK, in a locale whose Xlib has no converter, only in _NET_WM_NAME.
    XTextProperty name{};
    std::string title;
    // _NET_WM_NAME is read first; WM_NAME is only a fallback for a window without it.
    if ((XGetTextProperty(display, window, &name, XInternAtom(display, "_NET_WM_NAME", False)) != 0 ||
         XGetWMName(display, window, &name) != 0) &&
        name.value != nullptr) {
        char** list = nullptr;
        int count = 0;
        // A positive result counts characters that could not be converted, so >= Success also
        // accepts a partly converted title.
        if (Xutf8TextPropertyToTextList(display, &name, &list, &count) >= Success && list != nullptr) {
            title = count > 0 ? list[0] : "";
            XFreeStringList(list);
        }
    }
    XFree(name.value);
    return title;
}

XWindowAttributes XClient::attributes(Window window)
{
    XWindowAttributes attributes{};
    // For a vanished window the request fails silently and the zeroed struct comes back: size 0 by
    // 0 and map_state 0, which is IsUnmapped, so viewable says false.
    XGetWindowAttributes(display, window, &attributes);
    return attributes;
}

bool XClient::viewable(Window window)
{
    return attributes(window).map_state == IsViewable;
}

std::vector<long> XClient::property(Window window, const char* name, Atom type, long length)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, length, False, type, &actualType,
                           &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        // Xlib hands 32-bit values over as longs.
        const auto* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    XFree(data);
    return values;
}

ScreenPoint XClient::frameOrigin(Window window)
{
    ScreenPoint origin{0, 0};
    Window child = None;
    // This gives the screen position of the window's own top left corner. Example: a window at
    // (105, 130) with extents {5, 5, 30, 5} gives a frame origin of (100, 100).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &origin.x, &origin.y, &child);
    // Left, right, top and bottom widths of the frame the window manager drew.
    const std::vector<long> extents = property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (extents.size() == 4) {
        origin.x -= static_cast<int>(extents[0]);
        origin.y -= static_cast<int>(extents[2]);
    }
    return origin;
}

bool XClient::isInside(Window inner, Window outer)
{
    Window root = None;
    Window parent = inner;
    // Climbs parent links until it reaches outer or passes the root, whose parent is None. It is
    // also true when inner is outer itself, and false for a None inner unless outer is None.
    while (parent != None && parent != outer) {
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, parent, &root, &parent, &children, &count) == 0) {
            return false;
        }
        XFree(children);
    }
    return parent == outer;
}

bool XClient::hasWindowManager()
{
    // A window manager that follows EWMH sets this root property to one window, so exactly one
    // value means one is running.
    return property(DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).size() == 1;
}

Picture XClient::capture(Window window)
{
    const XWindowAttributes size = attributes(window);
    // Example: a 400 by 700 window is captured as 400 by 400, while a window wider than tall keeps
    // its full height.
    const int height = topSquareOnly ? std::min(size.height, size.width) : size.height;
    Picture picture;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned int>(size.width),
                              static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    // The window could not be read, for instance because it has gone, and the picture stays as
    // default-constructed.
    if (image == nullptr) {
        return picture;
    }
    picture.width = size.width;
    picture.height = height;
    picture.pixels.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < size.width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            // The fixed shifts of 16 and 8 give each channel 0 to 255 for the masks 0xff0000,
            // 0xff00 and 0xff.
            picture.pixels.push_back(Rgb{static_cast<int>((pixel & image->red_mask) >> 16),
                                         static_cast<int>((pixel & image->green_mask) >> 8),
                                         static_cast<int>(pixel & image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return picture;
}

KeyCode XClient::keycodeFor(KeySym key)
{
    // XKeysymToKeycode returns 0 when no keycode on the current map produces the keysym.
    const KeyCode own = XKeysymToKeycode(display, key);
    if (own != 0) {
        return own;
    }
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perKeycode = 0;
    // The map holds perKeycode keysyms for each keycode from first to last, in order, so a code's
    // row starts at (code - first) * perKeycode.
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKeycode);
    const auto hasSymbols = [&](int code) {
        const KeySym* symbols = map + static_cast<std::ptrdiff_t>(code - first) * perKeycode;
        return std::any_of(symbols, symbols + perKeycode, [](KeySym symbol) { return symbol != NoSymbol; });
    };
    // Searches down from the highest keycode for one with no symbols at all. Example: with codes 8
    // to 255, where 250 to 255 are taken and 249 is empty, 249 is chosen.
    int free = last;
    while (free >= first && hasSymbols(free)) {
        --free;
    }
    XFree(map);
    if (free < first) {
        throw std::runtime_error("no free keycode to type the keysym " + std::to_string(key) + " with");
    }
    KeySym both[] = {key, key};
    // The key becomes both the unshifted and the shifted symbol of that one keycode, so level 0
    // matches it and typeKeys adds no Shift. The sync makes the new map take effect before any
    // event uses the code.
    XChangeKeyboardMapping(display, free, 2, both, 1);
    XSync(display, False);
    return static_cast<KeyCode>(free);
}

void XClient::typeKeys(Window window, const std::vector<KeySym>& keys)
{
    // Only XTest input needs the focus; sent events name their window directly.
    if (delivery == KeyDelivery::XTest) {
        activate(window);
    }
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    for (const KeySym key : keys) {
        const KeyCode code = keycodeFor(key);
        // The key needs Shift when level 0 of the code is another symbol. Example: XK_A shares its
        // keycode with XK_a, which is level 0.
        const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != key;
        if (delivery == KeyDelivery::SendEvent) {
            XKeyEvent event{};
            event.display = display;
            event.window = window;
            event.root = DefaultRootWindow(display);
            event.same_screen = True;
            event.keycode = code;
            event.state = shifted ? ShiftMask : 0;
            // One event struct is sent twice, as press and then release, with ShiftMask in its
            // state instead of a separate Shift key press.
            for (const int type : {KeyPress, KeyRelease}) {
                event.type = type;
                XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                           reinterpret_cast<XEvent*>(&event));
            }
            continue;
        }
        if (shifted) {
            XTestFakeKeyEvent(display, shift, True, CurrentTime);
            // The sync sends the Shift press now, so the hold starts once the server has it;
            // before the release, the sync and sleep likewise give the key its own time.
            XSync(display, False);
            std::this_thread::sleep_for(SHIFT_HOLD);
        }
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        if (shifted) {
            XSync(display, False);
            std::this_thread::sleep_for(SHIFT_HOLD);
            XTestFakeKeyEvent(display, shift, False, CurrentTime);
        }
    }
    // Unshifted keys have no sync of their own; this one sends the whole burst to the server
    // before the method returns.
    XSync(display, False);
}

void XClient::click(Window window, int x, int y)
{
    // Moves the pointer to (x, y) relative to the window's origin, wherever it was, so the button
    // events land there.
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XSync(display, False);
}

void XClient::activate(Window window)
{
    if (!hasWindowManager()) {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        return;
    }
    // Source 2: a pager or task bar, on the user's behalf. Firefox gives the
    // focus on to a window of its own inside.
    askWindowManager(window, "_NET_ACTIVE_WINDOW", 2);
    pollUntil(
        [&] {
            Window focus = None;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            // Accepts the focus on a window inside the target, as the comment above describes.
            return focus == window || isInside(focus, window);
        },
        WINDOW_TIMEOUT);
}

void XClient::iconify(Window window)
{
    XIconifyWindow(display, window, DefaultScreen(display));
    XSync(display, False);
}

void XClient::closeThroughWindowManager(Window window)
{
    // For _NET_CLOSE_WINDOW, the first data item is a timestamp, here CurrentTime.
    askWindowManager(window, "_NET_CLOSE_WINDOW", CurrentTime);
}

Window XClient::cover(Window window)
{
    const ScreenPoint origin = frameOrigin(window);
    const XWindowAttributes size = attributes(window);
    XSetWindowAttributes settings{};
    settings.override_redirect = True;
    settings.background_pixel = BlackPixel(display, DefaultScreen(display));
    // override_redirect keeps the window manager from framing or moving the cover. Example: a
    // frame origin of (100, 100) and a 400 by 300 window give a 464 by 364 cover at (100, 100).
    const Window cover = XCreateWindow(display, DefaultRootWindow(display), origin.x, origin.y,
                                       static_cast<unsigned int>(size.width + COVER_MARGIN),
                                       static_cast<unsigned int>(size.height + COVER_MARGIN), 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &settings);
    XMapRaised(display, cover);
    XSync(display, False);
    return cover;
}

void XClient::destroy(Window window)
{
    XDestroyWindow(display, window);
    XSync(display, False);
}

void XClient::askWindowManager(Window window, const char* request, long argument)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, request, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = argument;
    // The window manager selects SubstructureRedirect on the root, so a client message sent to the
    // root with these masks reaches it.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

void XClient::resize(Window window, int width, int height)
{
    XResizeWindow(display, window, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    XSync(display, False);
}

::testing::AssertionResult XClient::waitForSettledPicture(Window window, const PictureCheck& check, Picture& settled)
{
    Picture previous;
    const bool passed = pollUntil(
        [&] {
            // Each round compares two consecutive captures; in the first round, previous holds
            // whatever the caller passed in settled.
            previous = std::move(settled);
            settled = capture(window);
            return check(settled) && samePicture(previous, settled);
        },
        pictureTimeout);
    if (passed) {
        return ::testing::AssertionSuccess();
    }
    const double waited = std::chrono::duration<double>(pictureTimeout).count();
    ::testing::AssertionResult verdict = check(settled);
    // The last picture passes the check, so the failure is that the last two captures differed,
    // which samePicture's verdict describes.
    if (verdict) {
        return samePicture(previous, settled) << " between the last two captures: still repainting after " << waited
                                              << " s";
    }
    return verdict << " (after waiting " << waited << " s for it)";
}
