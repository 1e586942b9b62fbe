// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include <QFile>
#include <QString>

// What keeps a launcher's recording stand-in running until the test releases it, so that a
// launcher that waits for its program cannot return in time: the stand-in waits for the file to
// exist, for a bounded time, and then writes "released" or "timed out" beside it.
struct StandInHold
{
    QString file;

    void release() const
    {
        QFile released(file);
        if (!released.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file));
    }
    // How the stand-in ended, once it has; empty while it still runs.
    QString ended() const
    {
        QFile said(file + QStringLiteral(".ended"));
        return said.open(QIODevice::ReadOnly) ? QString::fromUtf8(said.readAll()).trimmed()
                                              : QString();
    }
};
