// mapwait SETTLE_MS COMMAND [ARGUMENT...]
//
// Times one start-up on the X server named by DISPLAY: starts the command, waits for the first
// top-level window to be mapped (a mapped child of the root window is viewable), and prints the
// seconds from the exec to that map. Then it lets the program settle for SETTLE_MS milliseconds,
// so that the first paint is done, reads the program's peak resident memory (VmHWM, in KiB) and
// stops it. Output: one line "SECONDS KIB". The server must show nothing else, and no window
// manager may run, so that the first map is the program's own.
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
    std::fprintf(stderr, "mapwait: %s\n", message);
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
        fail("usage: mapwait SETTLE_MS COMMAND [ARGUMENT...]");
    const auto settle = std::chrono::milliseconds(std::atol(argv[1]));
    const auto timeout = std::chrono::seconds(30);

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        fail("cannot connect to the X server");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so that the server listens before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0)
        fail("cannot start the command");

    std::optional<std::chrono::duration<double>> startup;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!startup) {
        if (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && map->event == root &&
                !map->override_redirect)
                startup = Clock::now() - start;
            std::free(event);
            continue;
        }
        if (xcb_connection_has_error(connection))
            fail("lost the X server");
        if (exited(pid))
            fail("the command ended before it showed a window");
        if (Clock::now() - start > timeout) {
            stop(pid);
            fail("no window within 30 seconds");
        }
        poll(&descriptor, 1, 100);
    }

    std::this_thread::sleep_for(settle);
    const long peak = peakResidentKiB(pid);
    stop(pid);
    xcb_disconnect(connection);
    if (peak < 0)
        fail("cannot read the peak resident memory");
    std::printf("%.6f %ld\n", startup->count(), peak);
    return 0;
}
