// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/fontwarmup.h"

namespace shell {

// Windows keeps its font list in the system: there is no configuration to read ahead.
FontWarmUp::Steps FontWarmUp::platformSteps()
{
    return {};
}

} // namespace shell
