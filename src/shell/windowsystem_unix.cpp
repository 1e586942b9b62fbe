// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/windowsystem_p.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// Standard error itself is held, not only Qt's messages: the libraries under Qt write there
// directly (libwayland: "error: XDG_RUNTIME_DIR is invalid or not set"). For as long as the check
// is on, file descriptor 2 is an anonymous file in memory, which takes all that is written in
// order and never makes a writer wait; Qt's messages go there through Qt's own handler, as they
// would have gone to the terminal. Where there is no standard error to begin with, or no such
// file can be made, nothing is held.
namespace shell::detail {

const DefaultPlatform defaultPlatform{"xcb", ""};

namespace {

bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

} // namespace

struct HeldStandardError::Held
{
    int standardError = -1; // where file descriptor 2 went before, while holding
    int memory = -1; // what was written meanwhile
};

HeldStandardError::HeldStandardError() : m_held(std::make_unique<Held>())
{
    const int memory = ::memfd_create("hesap-held-stderr", MFD_CLOEXEC);
    if (memory < 0)
        return;
    std::fflush(stderr);
    const int standardError = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (standardError < 0 || ::dup2(memory, STDERR_FILENO) < 0) {
        if (standardError >= 0)
            ::close(standardError);
        ::close(memory);
        return;
    }
    m_held->standardError = standardError;
    m_held->memory = memory;
}

HeldStandardError::~HeldStandardError() = default;

void HeldStandardError::message(QtMessageHandler handler, QtMsgType type,
                                const QMessageLogContext &context, const QString &text)
{
    handler(type, context, text);
}

void HeldStandardError::release(QtMessageHandler)
{
    if (m_held->memory < 0)
        return;
    std::fflush(stderr);
    ::dup2(m_held->standardError, STDERR_FILENO);
    ::close(m_held->standardError);
    // The held text is small and read back through QFile, as every other file this program
    // reads: the program itself then calls no read function that fortification cannot check.
    {
        QFile held;
        if (held.open(m_held->memory, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) &&
            held.seek(0)) {
            const QByteArray text = held.readAll();
            writeAll(STDERR_FILENO, text.constData(), std::size_t(text.size()));
        }
    }
    ::close(m_held->memory);
    m_held->memory = m_held->standardError = -1;
}

void HeldStandardError::fail(const QString &line)
{
    const QByteArray text = line.toLocal8Bit();
    std::fflush(stderr);
    writeAll(m_held->memory < 0 ? STDERR_FILENO : m_held->standardError, text.constData(),
             std::size_t(text.size()));
    std::_Exit(1);
}

} // namespace shell::detail
