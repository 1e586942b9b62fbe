// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "runtime/form.h"

#include <QStringList>

// The about panel: "Hakkında" writes four lines about the program into the four about lines
// (Label3 to Label6), where they stay until "Temizle". The lines are settings of the build
// (HESAP_ABOUT_* in CMake).
namespace about {

// The name, the e-mail address and the two web addresses, in the order of the labels.
QStringList lines();

void show(const runtime::Form &form);

} // namespace about
