#include "shell/fontwarmup.h"

namespace shell {

// Windows keeps its font list in the system: there is no configuration to read ahead.
FontWarmUp::FontWarmUp() = default;

FontWarmUp::~FontWarmUp() = default;

void FontWarmUp::applicationBuilt() { }

void FontWarmUp::finish() { }

} // namespace shell
