#pragma once

#include <thread>

namespace shell {

// Reads the platform's font configuration on a thread of its own while Qt loads its plugins and
// connects to the display, so that it is ready when the window first lays out text: on Linux,
// fontconfig parsing its configuration files and loading its caches is the largest single cost of
// a Qt program's start-up. Qt reads the same configuration afterwards and finds it loaded.
// Make one first thing in main(), and call finish() once the QApplication exists, before the
// first widget, which is where Qt first asks for fonts. (A platform theme that asks while the
// thread still reads costs time, not correctness: fontconfig then loads the configuration twice
// and keeps one.)
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Waits for the configuration to be loaded.
    void finish();

private:
    std::thread m_thread;
};

} // namespace shell
