// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/fontwarmup.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace shell {

// fontconfig's configuration, which Qt's own FcInit then finds loaded, and Qt's font list.
FontWarmUp::Steps FontWarmUp::platformSteps()
{
    return {[] { FcInit(); },
            [] {
                QFontDatabase::families();
            }};
}

} // namespace shell
