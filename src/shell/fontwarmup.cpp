// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/fontwarmup.h"

#include <new>
#include <system_error>

namespace shell {

// Reading the configuration loads it once for the whole process; Qt's font list is shared by all
// threads, and filled by whichever asks first.
FontWarmUp::FontWarmUp(Steps steps)
{
    if (!steps.readConfiguration && !steps.loadFontList)
        return;
    try {
        m_thread = std::thread([this, steps] {
            if (steps.readConfiguration)
                steps.readConfiguration();
            if (waitForNext() == Next::LoadFontList && steps.loadFontList)
                steps.loadFontList();
        });
    } catch (const std::system_error &) {
        // No thread can be started (too little memory for its stack, or too many threads): caught
        // on purpose, the work is left to Qt, which does it on the main thread as it needs it.
    } catch (const std::bad_alloc &) {
        // The same when the thread's state cannot be allocated: caught on purpose.
    }
}

FontWarmUp::~FontWarmUp()
{
    finish();
}

void FontWarmUp::applicationBuilt()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_next == Next::Wait)
            m_next = Next::LoadFontList;
    }
    m_told.notify_one();
}

void FontWarmUp::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_next = Next::End;
    }
    m_told.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

FontWarmUp::Next FontWarmUp::waitForNext()
{
    std::unique_lock lock(m_mutex);
    m_told.wait(lock, [this] { return m_next != Next::Wait; });
    return m_next;
}

} // namespace shell
