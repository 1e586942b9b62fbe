#include "shell/fonts.h"

namespace shell {

void chooseFontDatabase() { }

void addSubstituteFonts()
{
    // The substitutes come from the system's font packages (fonts-urw-base35 and
    // fonts-liberation2 on Debian), which the program's package depends on.
}

} // namespace shell
