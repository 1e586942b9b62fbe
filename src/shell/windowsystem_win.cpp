// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
#include "shell/windowsystem_p.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <mutex>

// On Windows only Qt's own messages are held: nothing under Qt writes to standard error while its
// platform opens, and a program with a window has no standard error unless it was started with
// one (Qt writes its messages to the debugger then). They are kept as Qt gave them and go out
// through Qt's handler, which writes each where it would have gone.
namespace shell::detail {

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

void HeldStandardError::fail(QByteArrayView line)
{
    std::fwrite(line.data(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace shell::detail
