// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include <QString>

#include <functional>

class QWidget;

// Opening the window system is the one step of start-up that Qt answers with an abort when it
// fails: no display, a display that is not there, an unknown platform. A WindowSystemCheck
// turns that abort into one line on standard error that names what was tried, and exit status 1.
// What is tried is known before Qt starts, from the arguments and the environment that Qt reads
// too: the platforms (-platform, QT_QPA_PLATFORM, XDG_SESSION_TYPE) and the displays they open
// (-display, DISPLAY, WAYLAND_DISPLAY). A name is shown with its control characters written out
// (a line break as \n), so that the line stays one line.
//
// While the check is on, what Qt writes to standard error is held back: its messages, and on
// Linux whatever the libraries under it write there too (libwayland's). Those are the failure
// being reported, told in Qt's words: if Qt gives up, the program's line goes out alone; if the
// window system opens, what was held goes out as it was, in order. Nothing is held once the
// check has passed, unless memory is watched (endOnExhaustedMemory): then until the window is
// drawn.
//
// Made before the QApplication and passed once the application is built.
namespace shell {

// Called first thing in main(), before the application is made: where QT_QPA_PLATFORM names no
// platform, it names the platform's default with Hesap's options for it, if it has any
// (detail::defaultPlatform). On Windows that is GDI's font database, whose whole-pixel metrics
// the layout is made for: from Qt 6.8 on Qt defaults to DirectWrite's, whose fractional metrics at
// 150 % make the widest caption a pixel wider than its button's contents.
void choosePlatform();

// Called first thing in main(): from then on, memory that runs out ends the program with one line
// on standard error, "hesap: bellek yetmedi", and status 1, never an abort. That is so for an
// allocation that fails and nothing catches, in the program or in Qt: on Linux that is so from
// before the libraries start (Qt's start-up allocates as it is loaded). Qt and the libraries under
// it do not all survive a failed allocation, nor a thread that cannot start: where the address
// space is limited (ulimit -v) and its limit is all but reached, a crash or abort in them is taken
// for what it is, memory that ran out, and so is a start-up that stalls. What
// fails before the program's own code runs (the dynamic loader mapping the libraries, a library
// that gives up as it loads) says so in its own words.
void endOnExhaustedMemory();

// The start-up ends once the window has been drawn the first time: from then on a stall is no
// longer taken for exhausted memory, and what standard error held goes out.
void endStartUpWhenDrawn(QWidget &window);

// What main() returns once the event loop has returned the status. On Qt's Wayland platform the
// program ends there instead, with the status, without Qt's teardown of its Wayland client, which
// in Qt 6.4 can hang (an event thread waits for ever for a read that the main thread prepared and
// no longer makes) or abort (a frame callback destroyed twice, "wl_proxy_unref: Assertion
// 'proxy->refcount > 0' failed"). Nothing of the teardown is lost there: what the program wrote
// is flushed, the compositor takes the window away with the connection, and a text copied to the
// clipboard was offered for as long as the program ran, as on Wayland it always is. The
// sanitizers' builds look for leaks first, as at any other end. Elsewhere Qt's teardown runs: on
// X11 it hands a copied text to the clipboard manager, and on Windows to the system.
int endOfRun(int status);

// Calls gone, once, when the window system has destroyed the window without the program asking:
// on X11 any client may (xdotool windowclose, XDestroyWindow), and Qt goes on as if the window
// were there. What Qt asks of the window afterwards the X server refuses, and its refusals are
// dropped. Wayland and Windows let no other program destroy a window.
void watchForDestruction(QWidget &window, std::function<void()> gone);

// The name as it goes into the line: each backslash and quote, and each control, formatting or
// line-separating character, written as in C ("garb\nage", "\x1b", "\u200e").
QString shownName(const QString &name);

class WindowSystemCheck
{
public:
    WindowSystemCheck(int argc, char **argv);
    ~WindowSystemCheck();
    WindowSystemCheck(const WindowSystemCheck &) = delete;
    WindowSystemCheck &operator=(const WindowSystemCheck &) = delete;

    // The window system is open: what was held goes out, and Qt's aborts are its own again.
    void passed();
};

} // namespace shell
