#include "shell/windowsystem.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The check's state: the message handler is a plain function, so it lives here.
struct State
{
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    QList<HeldMessage> held;
    QString displayOption; // -display on the command line
    bool checking = false;
};

State &state()
{
    static State instance;
    return instance;
}

// What was tried, from the platforms Qt names in its messages ("Could not find the Qt platform
// plugin "wayland"...") and the display each one opens.
QString whatFailed(const QList<HeldMessage> &messages, const QString &displayOption)
{
    static const QRegularExpression platform(
            u"Could not (find|load) the Qt platform plugin \"([^\"]*)\""_s);
    QStringList tried;
    for (const HeldMessage &message : messages) {
        const QRegularExpressionMatch match = platform.match(message.text);
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(2);
        if (match.captured(1) == u"find") {
            tried += u"\"%1\" platformu bulunamadı"_s.arg(name);
        } else if (name.startsWith(u"xcb")) {
            const QString display =
                    displayOption.isEmpty() ? qEnvironmentVariable("DISPLAY") : displayOption;
            tried += display.isEmpty() ? u"hiçbir X ekranı belirtilmemiş (DISPLAY ayarlı değil)"_s
                                       : u"\"%1\" X ekranına bağlanılamadı"_s.arg(display);
        } else if (name.startsWith(u"wayland")) {
            const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", u"wayland-0"_s);
            tried += u"\"%1\" Wayland ekranına bağlanılamadı"_s.arg(display);
        } else {
            tried += u"\"%1\" platformu başlatılamadı"_s.arg(name);
        }
    }
    if (tried.isEmpty())
        return u"pencere sistemi açılamadı"_s;
    tried.removeDuplicates();
    return tried.join(u"; "_s);
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    State &s = state();
    std::unique_lock lock(s.mutex);
    if (!s.checking) {
        lock.unlock();
        s.previous(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        // Qt gives up on the window system: say what failed, once, and end instead of aborting.
        const QString line =
                u"hesap: pencere açılamadı: %1\n"_s.arg(whatFailed(s.held, s.displayOption));
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const QByteArrayView category(context.category ? context.category : "");
    if (category.startsWith("qt.qpa.")) {
        s.held.append({type, category.toByteArray(), text});
        return;
    }
    lock.unlock();
    s.previous(type, context, text);
}

} // namespace

WindowSystemCheck::WindowSystemCheck(int argc, char **argv)
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArrayView(argv[i]) == "-display" || QByteArrayView(argv[i]) == "--display")
            s.displayOption = QString::fromLocal8Bit(argv[i + 1]);
    s.checking = true;
    s.previous = qInstallMessageHandler(handleMessage);
}

WindowSystemCheck::~WindowSystemCheck()
{
    passed();
}

void WindowSystemCheck::passed()
{
    State &s = state();
    QList<HeldMessage> held;
    {
        const std::lock_guard lock(s.mutex);
        if (!s.checking)
            return;
        s.checking = false;
        held.swap(s.held);
        qInstallMessageHandler(s.previous);
    }
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        s.previous(message.type, context, message.text);
    }
}

} // namespace shell
