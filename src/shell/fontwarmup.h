// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace shell {

// Does the font work of start-up on a thread of its own, beside the main thread's. First, while
// Qt loads its plugins and connects to the display, it reads the platform's font configuration:
// on Linux, fontconfig parsing its configuration files and loading its caches is the largest
// single cost of a Qt program's start-up, and Qt, reading the same configuration afterwards,
// finds it loaded. Then, once the application exists, it loads Qt's list of the machine's fonts
// while the main thread builds the window, whose first control waits for the accessibility bus.
//
// Make one first thing in main(); call applicationBuilt() once the QApplication exists, and
// finish() once the window is built. (A platform theme that asks for fonts while the thread still
// reads costs time, not correctness: fontconfig then loads the configuration twice and keeps one.)
// Where no thread can be started (with little memory, its stack may not fit), nothing is done
// ahead and Qt does the work itself when it needs it.
class FontWarmUp
{
public:
    // The two steps of the work; either may be absent.
    struct Steps
    {
        void (*readConfiguration)() = nullptr; // at once
        void (*loadFontList)() = nullptr; // once the application exists, unless finished first
    };

    // The platform's steps. Windows keeps its font list in the system: it has none, and no thread
    // is started there.
    static Steps platformSteps();

    explicit FontWarmUp(Steps steps = platformSteps());
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // The QApplication exists: Qt's font list can be loaded.
    void applicationBuilt();
    // Waits for the thread to end; it loads no font list once this has been called.
    void finish();

private:
    enum class Next { Wait, LoadFontList, End };

    // What the thread does once the configuration is read: the main thread says.
    Next waitForNext();

    std::mutex m_mutex;
    std::condition_variable m_told;
    Next m_next = Next::Wait;
    std::thread m_thread;
};

} // namespace shell
