#include "shell/fontwarmup.h"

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
//
// The thread gains nothing if it takes turns with the main thread on one processor, and a
// scheduler that packs a new thread onto its creator's processor (as power-saving ones and those
// of some virtual machines do) makes it do just that: it is asked to run on any other processor.
FontWarmUp::FontWarmUp()
    : m_thread([processor = sched_getcpu()] {
          runBeside(processor);
          FcInit();
      })
{ }

FontWarmUp::~FontWarmUp()
{
    finish();
}

void FontWarmUp::finish()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace shell
