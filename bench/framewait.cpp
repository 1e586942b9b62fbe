// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// framewait QUIET_MS COMMAND [ARGUMENT...]
//
// Times one start-up on the X server named by DISPLAY, as a user sees it: starts the command and
// prints the seconds from the exec to its first top-level window being mapped, and to the end of
// its first complete frame. The Damage extension reports every change to what the screen shows
// (damage on the root window takes in every window on it); the first frame is complete at the last
// change before the screen has stayed unchanged for QUIET_MS milliseconds, once the window is
// mapped. Then it reads the program's peak resident memory (VmHWM, in KiB) and stops the program.
// Output: one line "MAP_SECONDS FRAME_SECONDS KIB". The server must show nothing else, and no
// window manager may run, so that the first map and every change on the screen are the program's
// own.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char *message)
{
    std::fprintf(stderr, "framewait: %s\n", message);
    std::exit(2);
}

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return -1;
}

bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (exited(pid))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        fail("usage: framewait QUIET_MS COMMAND [ARGUMENT...]");
    const auto quiet = std::chrono::milliseconds(std::atol(argv[1]));
    const auto timeout = std::chrono::seconds(30);

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        fail("cannot connect to the X server");
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present)
        fail("the X server has no Damage extension");
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                             nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // Every rectangle drawn anywhere on the screen, as it is drawn.
    xcb_damage_create(connection, xcb_generate_id(connection), root,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // A round trip, so that the server listens before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0)
        fail("cannot start the command");

    std::optional<Clock::time_point> mapped, drawn;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        if (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const uint8_t type = event->response_type & 0x7f;
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (type == XCB_MAP_NOTIFY && map->event == root && !map->override_redirect && !mapped)
                mapped = Clock::now();
            else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && mapped)
                drawn = Clock::now();
            std::free(event);
            continue;
        }
        if (xcb_connection_has_error(connection))
            fail("lost the X server");
        if (exited(pid))
            fail("the command ended before it showed a window");
        const Clock::time_point now = Clock::now();
        if (drawn && now - *drawn >= quiet)
            break;
        if (now - start > timeout) {
            stop(pid);
            fail(mapped ? "the window did not stop changing within 30 seconds"
                        : "no window within 30 seconds");
        }
        const auto wait = drawn
                ? std::chrono::ceil<std::chrono::milliseconds>(quiet - (now - *drawn))
                : std::chrono::milliseconds(100);
        poll(&descriptor, 1, int(wait.count()));
    }

    const long peak = peakResidentKiB(pid);
    stop(pid);
    xcb_disconnect(connection);
    if (peak < 0)
        fail("cannot read the peak resident memory");
    const auto seconds = [&](Clock::time_point t) {
        return std::chrono::duration<double>(t - start).count();
    };
    std::printf("%.6f %.6f %ld\n", seconds(*mapped), seconds(*drawn), peak);
    return 0;
}
