#pragma once

// Opening the window system is the one step of start-up that Qt answers with an abort when it
// fails: no display, a display that is not there, an unknown platform. A WindowSystemCheck
// turns that into one line on standard error that names what was tried, and exit status 1.
//
// Made before the QApplication and passed once the application is built. In between, Qt's
// platform messages (category qt.qpa.*) are held back, and passed on only if the window system
// opens; every other message goes out at once.
namespace shell {

class WindowSystemCheck
{
public:
    WindowSystemCheck(int argc, char **argv);
    ~WindowSystemCheck();
    WindowSystemCheck(const WindowSystemCheck &) = delete;
    WindowSystemCheck &operator=(const WindowSystemCheck &) = delete;

    // The window system is open: passes the held messages on and stops checking.
    void passed();
};

} // namespace shell
