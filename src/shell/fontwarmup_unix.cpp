#include "shell/fontwarmup.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <sched.h>

namespace shell {

namespace {

// Keeps the calling thread off the given processor, when there is another one to run on.
void runBeside(int processor)
{
    cpu_set_t allowed;
    if (processor < 0 || processor >= CPU_SETSIZE ||
        sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    CPU_CLR(processor, &allowed);
    if (CPU_COUNT(&allowed) > 0)
        sched_setaffinity(0, sizeof allowed, &allowed);
}

} // namespace

// FcInit loads the configuration once for the whole process: Qt's own call then returns at once.
// Qt's font list is shared by all threads, and filled by whichever asks first.
//
// The thread gains nothing if it takes turns with the main thread on one processor, and a
// scheduler that packs a new thread onto its creator's processor (as power-saving ones and those
// of some virtual machines do) makes it do just that: it is asked to run on any other processor.
FontWarmUp::FontWarmUp()
    : m_thread([this, processor = sched_getcpu()] {
          runBeside(processor);
          FcInit();
          if (waitForNext() == Next::LoadFontList)
              QFontDatabase::families();
      })
{ }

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
