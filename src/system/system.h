// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "runtime/form.h"

// The system commands: "Çıkış" ends the program; "Bilgisayarı Kapat" and "Bilgisayarı Yeniden
// Başlat" ask for an E/H confirmation and, on "E" or "e", launch the operating system's shut-down
// or restart command (runtime/launch.h says which). Nothing typed reaches the command: the answer
// only selects whether it is launched.
namespace sys {

void quit(const runtime::Form &form);

// Ends the program only after a yes.
void shutDown(const runtime::Form &form);

// Ends the program whatever the answer, a cancelled dialog included.
void restart(const runtime::Form &form);

} // namespace sys
