// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/windowsystem.h"

#include "runtime/services.h"
#include "shell/windowsystem_p.h"

#include <QByteArray>
#include <QEvent>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <system_error>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

// Set before the handler is installed and read-only afterwards.
QString failureLine;
// What qInstallMessageHandler returned when the check began; messages outside the check go through
// it, and passed() puts it back.
QtMessageHandler previousHandler = nullptr;
// Stays allocated after passed(), so a thread that saw the check still on just before it ended
// finds an object to call.
std::unique_ptr<detail::HeldStandardError> held;
// Atomic because messages can come from any thread while another one ends the check.
std::atomic<bool> checking = false;

// The value of the option ("-platform xcb" or "--platform xcb") on the command line, if given.
QString option(int argc, char **argv, QByteArrayView name)
{
    // The last occurrence wins, and the loop stops one short of the end, so an option without a
    // value counts as not given.
    QString value;
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArrayView argument(argv[i]);
        if (argument.startsWith("--"))
            argument = argument.sliced(1);
        // "--platform" has by now become "-platform", so one comparison serves both spellings; a
        // lone "-" is ruled out by its size.
        if (argument.size() > 1 && argument.front() == '-' && argument.sliced(1) == name)
            value = QString::fromLocal8Bit(argv[i + 1]);
    }
    return value;
}

// The platforms Qt tries, in its order: those of -platform, else of QT_QPA_PLATFORM, else the
// session's own followed by the build's default.
QStringList platforms(const QString &argument)
{
    QString names = argument;
    if (names.isEmpty())
        names = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (names.isEmpty()) {
        const QString session = qEnvironmentVariable("XDG_SESSION_TYPE");
        const bool gnome = qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                                   .contains(u"gnome"_s, Qt::CaseInsensitive) ||
                qEnvironmentVariable("XDG_SESSION_DESKTOP")
                        .contains(u"gnome"_s, Qt::CaseInsensitive);
        if (session == u"x11")
            names = u"xcb;"_s;
        else if (session == u"wayland" && !gnome)
            names = u"wayland;"_s;
        // Goes after the session's own entry: with "xcb" as the default, an X11 session gives
        // "xcb;xcb", and a Wayland session on GNOME just "xcb".
        names += QString::fromLatin1(detail::defaultPlatform.name);
    }
    QStringList list;
    for (const QString &name : names.split(u';', Qt::SkipEmptyParts))
        list += name.section(u':', 0, 0); // without the plugin's options
    return list;
}

// What was tried, platform by platform.
QString whatWasTried(int argc, char **argv)
{
    QStringList tried;
    for (const QString &platform : platforms(option(argc, argv, "platform"))) {
        if (platform == u"xcb") {
            QString display = option(argc, argv, "display");
            if (display.isEmpty())
                display = qEnvironmentVariable("DISPLAY");
            tried += display.isEmpty()
                    ? u"hiçbir X ekranı belirtilmemiş (DISPLAY ayarlı değil)"_s
                    : u"\"%1\" X ekranına bağlanılamadı"_s.arg(shownName(display));
        } else if (platform.startsWith(u"wayland")) {
            // "wayland-0" stands in only when the variable is unset; one set to nothing is shown
            // as an empty name.
            const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", u"wayland-0"_s);
            tried += u"\"%1\" Wayland ekranına bağlanılamadı"_s.arg(shownName(display));
        } else {
            tried += u"\"%1\" platformu bulunamadı ya da başlatılamadı"_s.arg(shownName(platform));
        }
    }
    // Reached when the list holds nothing but separators, as with QT_QPA_PLATFORM=";".
    if (tried.isEmpty())
        return u"pencere sistemi açılamadı"_s;
    // The list "xcb;xcb" would otherwise report the same display twice.
    tried.removeDuplicates();
    return tried.join(u"; "_s);
}

std::terminate_handler previousTerminate = nullptr;

bool isExhaustedMemory(const std::exception_ptr &exception)
{
    if (!exception)
        return false;
    try {
        std::rethrow_exception(exception);
    } catch (const std::bad_alloc &) {
        return true;
    } catch (const std::system_error &error) {
        return error.code() == std::errc::not_enough_memory ||
                error.code() == std::errc::resource_unavailable_try_again;
    } catch (...) {
        return false;
    }
}

// What nothing caught ends here: memory that ran out is said in one line, anything else is a
// fault of the program's and ends as the C++ library ends it.
[[noreturn]] void terminate()
{
    if (isExhaustedMemory(std::current_exception()))
        detail::failWithLine(held.get(), detail::exhaustedMemoryLine);
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!checking) {
        previousHandler(type, context, text);
        return;
    }
    // Qt gives up on the window system: say what failed, once, and end instead of aborting. With
    // the address space all but used up, what failed is memory, whatever Qt says.
    if (type == QtFatalMsg) {
        if (detail::addressSpaceUsedUp())
            detail::failWithLine(held.get(), detail::exhaustedMemoryLine);
        held->fail(failureLine);
    }
    held->message(previousHandler, type, context, text);
}

} // namespace

namespace detail {

// Plain ASCII, so that writing it takes no memory.
const char exhaustedMemoryLine[] = "hesap: bellek yetmedi\n";

const HeldStandardError *heldStandardError() noexcept
{
    return held.get();
}

// Before main() too (windowsystem_unix.cpp): an exception that nothing catches ends here.
void endOnUncaughtExhaustedMemory()
{
    if (std::get_terminate() != terminate)
        previousTerminate = std::set_terminate(terminate);
}

} // namespace detail

void endOnExhaustedMemory()
{
    detail::endOnUncaughtExhaustedMemory();
    detail::watchForExhaustedMemory();
}

int endOfRun(int status)
{
    if (runtime::onWayland())
        detail::endWithoutTeardown(status);
    return status;
}

void endStartUpWhenDrawn(QWidget &window)
{
    // After the first paint, once the frame it drew has gone to the window system.
    class FirstPaint : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, this, [this] {
                    detail::startUpEnded();
                    if (held)
                        held->release(previousHandler);
                    deleteLater();
                });
            }
            return false;
        }
    };
    window.installEventFilter(new FirstPaint(&window));
}

void choosePlatform()
{
    const detail::DefaultPlatform &platform = detail::defaultPlatform;
    // A variable that is set but empty still counts as set and is left alone. Otherwise the value
    // takes the form "windows:nodirectwrite", whose part after the colon platforms() cuts off
    // again.
    if (*platform.options && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray(platform.name) + ':' + platform.options);
}

QString shownName(const QString &name)
{
    QString shown;
    // Goes by whole code points, so that a character outside the BMP is classified once and not as
    // two surrogates.
    for (const char32_t code : name.toUcs4()) {
        // These come before the category test, which would write a line break as \x0a; each
        // continue skips that test.
        switch (code) {
        case u'\\':
            shown += u"\\\\"_s;
            continue;
        case u'"':
            shown += u"\\\""_s;
            continue;
        case u'\n':
            shown += u"\\n"_s;
            continue;
        case u'\r':
            shown += u"\\r"_s;
            continue;
        case u'\t':
            shown += u"\\t"_s;
            continue;
        default:
            break;
        }
        switch (QChar::category(code)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            shown += code < 0x80     ? u"\\x%1"_s.arg(qulonglong(code), 2, 16, QChar(u'0'))
                    : code < 0x10000 ? u"\\u%1"_s.arg(qulonglong(code), 4, 16, QChar(u'0'))
                                     : u"\\U%1"_s.arg(qulonglong(code), 8, 16, QChar(u'0'));
            break;
        default:
            shown += QString::fromUcs4(&code, 1);
        }
    }
    return shown;
}

// Has to run before QApplication is built, since that removes the options it recognises from argv.
WindowSystemCheck::WindowSystemCheck(int argc, char **argv)
{
    failureLine = u"hesap: pencere açılamadı: %1\n"_s.arg(whatWasTried(argc, argv));
    // Made before checking is set, because handleMessage uses it as soon as it sees the flag.
    held = std::make_unique<detail::HeldStandardError>();
    checking = true;
    previousHandler = qInstallMessageHandler(handleMessage);
}

WindowSystemCheck::~WindowSystemCheck()
{
    // Does nothing if passed() was already called; otherwise it lets out what is held and restores
    // the handler.
    passed();
}

void WindowSystemCheck::passed()
{
    if (!checking.exchange(false))
        return;
    qInstallMessageHandler(previousHandler);
    if (!detail::holdsUntilStartedUp())
        held->release(previousHandler);
}

} // namespace shell
