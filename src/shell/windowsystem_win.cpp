// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/windowsystem.h"
#include "shell/windowsystem_p.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <windows.h>

// On Windows only Qt's own messages are held: nothing under Qt writes to standard error while its
// platform opens, and a program with a window has no standard error unless it was started with
// one (Qt writes its messages to the debugger then). They are kept as Qt gave them and go out
// through Qt's handler, which writes each where it would have gone. (Where no platform opens, Qt
// shows a message box of its own first, and gives up once it is answered.)
namespace shell::detail {

const DefaultPlatform defaultPlatform{"windows", "nodirectwrite"};

namespace {

struct Message
{
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

} // namespace

struct HeldStandardError::Held
{
    std::mutex mutex; // messages may come from any thread
    QList<Message> messages;
    bool holding = true;
};

HeldStandardError::HeldStandardError() : m_held(std::make_unique<Held>()) { }

HeldStandardError::~HeldStandardError() = default;

void HeldStandardError::message(QtMessageHandler handler, QtMsgType type,
                                const QMessageLogContext &context, const QString &text)
{
    {
        const std::lock_guard lock(m_held->mutex);
        if (m_held->holding) {
            m_held->messages.append({type, QByteArray(context.file), QByteArray(context.function),
                                     QByteArray(context.category), context.line, text});
            return;
        }
    }
    handler(type, context, text);
}

void HeldStandardError::release(QtMessageHandler handler)
{
    QList<Message> messages;
    {
        const std::lock_guard lock(m_held->mutex);
        m_held->holding = false;
        messages.swap(m_held->messages);
    }
    for (const Message &message : messages) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        handler(message.type, context, message.text);
    }
}

void HeldStandardError::fail(const QString &line)
{
    // A console shows the line as it is only when given it in UTF-16, whatever its code page; a
    // pipe or a file gets it in UTF-8.
    const HANDLE standardError = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (standardError && standardError != INVALID_HANDLE_VALUE &&
        ::GetConsoleMode(standardError, &mode)) {
        DWORD written = 0;
        ::WriteConsoleW(standardError, reinterpret_cast<const wchar_t *>(line.utf16()),
                        DWORD(line.size()), &written, nullptr);
    } else {
        const QByteArray text = line.toUtf8();
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
        std::fflush(stderr);
    }
    std::_Exit(1);
}

// Windows has no limit of the address space to watch; an exception nothing catches is the end of
// memory that ran out, from main() on.
void watchForExhaustedMemory() { }
void startUpEnded() { }

bool addressSpaceUsedUp() noexcept
{
    return false;
}

bool holdsUntilStartedUp()
{
    return false;
}

// Qt's wayland platform is the one whose teardown is left out, and Windows has none.
void endWithoutTeardown(int) { }

void failWithLine(const HeldStandardError *, const char *line) noexcept
{
    // Once: a second thread that fails meanwhile waits for the first to end the program.
    static std::atomic<bool> said = false;
    if (said.exchange(true)) {
        for (;;)
            ::Sleep(INFINITE);
    }
    const HANDLE standardError = ::GetStdHandle(STD_ERROR_HANDLE);
    if (standardError && standardError != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(standardError, line, DWORD(std::strlen(line)), &written, nullptr);
    }
    std::_Exit(1);
}

} // namespace shell::detail

namespace shell {

// No other program can destroy a window of this one's on Windows.
void watchForDestruction(QWidget &, std::function<void()>) { }

} // namespace shell
