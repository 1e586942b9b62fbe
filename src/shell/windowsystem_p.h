// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// Standard error held back while the window system opens, one implementation per platform
// (windowsystem_unix.cpp, windowsystem_win.cpp). WindowSystemCheck makes one at a time; the end on
// exhausted memory writes its line through it.
namespace shell::detail {

// The platform Qt opens where neither -platform, QT_QPA_PLATFORM nor the session names one, and
// the options Hesap opens it with (empty: none), one pair per platform: "xcb" on Linux,
// "windows" with GDI's font database ("nodirectwrite") on Windows.
struct DefaultPlatform
{
    const char *name;
    const char *options;
};
extern const DefaultPlatform defaultPlatform;

class HeldStandardError;

// Writes the line, plain ASCII, to the standard error the program started with, whether it is
// held (held, which may be null) or not, and ends the program with status 1. It allocates nothing
// and may be called from a signal handler.
[[noreturn]] void failWithLine(const HeldStandardError *held, const char *line) noexcept;

class HeldStandardError
{
public:
    HeldStandardError();
    ~HeldStandardError();
    HeldStandardError(const HeldStandardError &) = delete;
    HeldStandardError &operator=(const HeldStandardError &) = delete;

    // A message of Qt's while standard error is held, to go out through the handler.
    void message(QtMessageHandler handler, QtMsgType type, const QMessageLogContext &context,
                 const QString &text);
    // Lets out what was held, as it was and in order, the messages through the handler; from
    // then on nothing is held.
    void release(QtMessageHandler handler);
    // Writes the line to standard error in place of everything held, and ends the program with
    // status 1.
    [[noreturn]] void fail(const QString &line);

private:
    friend void failWithLine(const HeldStandardError *held, const char *line) noexcept;
    // Lets out what was held, from a signal handler, before a crash ends the program.
    friend void letOutBeforeCrash(const HeldStandardError *held) noexcept;

    struct Held;
    std::unique_ptr<Held> m_held;
};

// What holds standard error now, null when nothing does; and the line for exhausted memory.
const HeldStandardError *heldStandardError() noexcept;
extern const char exhaustedMemoryLine[];

// What each platform watches for, from endOnExhaustedMemory() on, among the failures of exhausted
// memory that no exception tells; the watch for a stalled start-up ends with the start-up.
// The end of an exception that nothing catches, in place as early as the platform allows.
void endOnUncaughtExhaustedMemory();
void watchForExhaustedMemory();
void startUpEnded();
// Ends the program at once with the status, flushed and looked at for leaks as at any end, where
// the platform's teardown is not to run; returns where it is.
void endWithoutTeardown(int status);

// Whether the address space has a limit (ulimit -v) and it is reached, so that Qt's giving up on
// the window system is taken for memory that ran out. It allocates nothing.
bool addressSpaceUsedUp() noexcept;
// Whether standard error stays held once the window system is open, until the window is up, so
// that the line for exhausted memory can be all that is written: where the watch is on.
bool holdsUntilStartedUp();

} // namespace shell::detail
