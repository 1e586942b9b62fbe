// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// Standard error held back while the window system opens, one implementation per platform
// (windowsystem_unix.cpp, windowsystem_win.cpp). WindowSystemCheck makes one at a time.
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
    struct Held;
    std::unique_ptr<Held> m_held;
};

} // namespace shell::detail
