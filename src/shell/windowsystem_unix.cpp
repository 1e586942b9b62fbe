// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/windowsystem.h"
#include "shell/windowsystem_p.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <unistd.h>
#include <xcb/xcb.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Qt::StringLiterals;

// Standard error itself is held, not only Qt's messages: the libraries under Qt write there
// directly (libwayland: "error: XDG_RUNTIME_DIR is invalid or not set"). For as long as the check
// is on, file descriptor 2 is an anonymous file in memory, which takes all that is written in
// order and never makes a writer wait; Qt's messages go there through Qt's own handler, as they
// would have gone to the terminal. Where there is no standard error to begin with, or no such
// file can be made, nothing is held.
namespace shell::detail {

const DefaultPlatform defaultPlatform{"xcb", ""};

namespace {

// Memory can run out while the libraries start, before main(): Qt's start-up allocates as each
// library is loaded, and an allocation that fails there throws where nothing can catch it. A
// function of the program's .preinit_array runs before any library's initialisation.
void beforeTheLibrariesStart(int, char **, char **)
{
    endOnUncaughtExhaustedMemory();
}
using Preinit = void (*)(int, char **, char **);
[[gnu::used, gnu::section(".preinit_array")]] constexpr Preinit preinit = beforeTheLibrariesStart;

// The limit of the address space (RLIMIT_AS), read once as the watch starts.
rlim_t addressSpaceLimit = RLIM_INFINITY;
// Less than this left of the limit is all but used up, when a library crashes or the start-up
// stalls: more than the largest single request the libraries are seen to fail on near the limit
// (a thread's stack of 8 MiB, Mesa's mappings on Wayland).
constexpr rlim_t allButUsedUp = rlim_t(64) << 20;
// When Qt gives up on the window system, which the lack of a display explains as well, only this
// much closer to the limit, where no display would have helped.
constexpr rlim_t usedUp = rlim_t(16) << 20;
// How long the start-up may go without ending before it is looked at again.
constexpr unsigned stallSeconds = 1;

bool addressSpaceWithin(rlim_t margin) noexcept
{
    // Whether so much more would still fit: a mapping that is never touched costs no memory, and
    // counts against the limit as any other.
    if (addressSpaceLimit == RLIM_INFINITY)
        return false;
    const int error = errno;
    void *room =
            ::mmap(nullptr, margin, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    const bool fits = room != MAP_FAILED;
    if (fits)
        ::munmap(room, margin);
    errno = error;
    return !fits;
}

// A crash or an abort in the libraries with the address space all but used up is memory that ran
// out; any other goes on as it would have.
extern "C" void onFatalSignal(int signal)
{
    if (addressSpaceWithin(allButUsedUp))
        failWithLine(heldStandardError(), exhaustedMemoryLine);
    letOutBeforeCrash(heldStandardError());
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The start-up has not ended: stalled, with the address space all but used up, it is memory that
// ran out (Qt waits for ever for a thread that could not start); otherwise it is looked at again.
extern "C" void onStartUpTaking(int)
{
    if (addressSpaceWithin(allButUsedUp))
        failWithLine(heldStandardError(), exhaustedMemoryLine);
    ::alarm(stallSeconds);
}

void handle(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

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

bool addressSpaceUsedUp() noexcept
{
    return addressSpaceWithin(usedUp);
}

// Only where the address space is limited: elsewhere memory that runs out fails an allocation,
// which throws. The sanitizers' builds keep their own handlers of crashes.
void watchForExhaustedMemory()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        addressSpaceLimit != RLIM_INFINITY)
        return;
    addressSpaceLimit = limit.rlim_cur;
#if !defined(__SANITIZE_ADDRESS__)
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP})
        handle(signal, onFatalSignal);
#endif
    handle(SIGALRM, onStartUpTaking);
    ::alarm(stallSeconds);
}

void endWithoutTeardown(int status)
{
    // What the program wrote goes out first: its standard output and error, and what it sent on
    // the accessibility bus (the answer to the press of Çıkış among it), which Qt's connection,
    // named "a11y", writes from a thread of its own. A call answered on a connection comes after
    // everything sent on it before.
    std::fflush(nullptr);
    if (const QDBusConnection bus(u"a11y"_s); bus.isConnected()) {
        bus.call(QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s,
                                                u"/org/freedesktop/DBus"_s,
                                                u"org.freedesktop.DBus.Peer"_s, u"Ping"_s),
                 QDBus::Block, 1000);
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

bool holdsUntilStartedUp()
{
    return addressSpaceLimit != RLIM_INFINITY;
}

void startUpEnded()
{
    if (addressSpaceLimit == RLIM_INFINITY)
        return;
    ::alarm(0);
    handle(SIGALRM, SIG_DFL);
}

struct HeldStandardError::Held
{
    int standardError = -1; // where file descriptor 2 went before, while holding
    int memory = -1; // what was written meanwhile
};

void failWithLine(const HeldStandardError *held, const char *line) noexcept
{
    // Once: a second thread that fails meanwhile waits for the first to end the program.
    static std::atomic<bool> said = false;
    if (said.exchange(true)) {
        for (;;)
            ::pause();
    }
    const int fd = held && held->m_held->memory >= 0 ? held->m_held->standardError : STDERR_FILENO;
    writeAll(fd, line, std::strlen(line));
    std::_Exit(1);
}

void letOutBeforeCrash(const HeldStandardError *held) noexcept
{
    if (!held || held->m_held->memory < 0)
        return;
    for (off_t from = 0;;) {
        if (::sendfile(held->m_held->standardError, held->m_held->memory, &from, 1 << 16) <= 0)
            return;
    }
}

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

namespace shell {

namespace {

// Qt's xcb platform passes each X event and error here first.
class DestructionWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    DestructionWatch(QWidget &window, std::function<void()> gone)
        : QObject(&window), m_window(&window), m_gone(std::move(gone))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DestructionWatch() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }
    DestructionWatch(const DestructionWatch &) = delete;
    DestructionWatch &operator=(const DestructionWatch &) = delete;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || !m_window)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const auto window = xcb_window_t(m_window->internalWinId());
        switch (event->response_type & ~0x80) {
        case XCB_DESTROY_NOTIFY:
            if (!m_destroyed && window != 0 &&
                reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window == window) {
                m_destroyed = window;
                // Once the event has been handled: what gone does may ask things of Qt's xcb
                // platform in turn.
                QMetaObject::invokeMethod(this, m_gone, Qt::QueuedConnection);
            }
            return false;
        case 0: // an error: a request refused
            return m_destroyed != 0 &&
                    reinterpret_cast<const xcb_generic_error_t *>(event)->resource_id ==
                    m_destroyed;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_gone;
    xcb_window_t m_destroyed = 0; // the window, once destroyed
};

} // namespace

void watchForDestruction(QWidget &window, std::function<void()> gone)
{
    new DestructionWatch(window, std::move(gone));
}

} // namespace shell
