// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
#pragma once

#include "runtime/windowstyle.h"

// What the two platforms' launchers share: reading the two power command lines. launch() reads
// the line and raises the error for one that names no power action; each platform's file starts
// the system's own command for the action.
namespace runtime {

enum class PowerAction { ShutDown, Restart };

// Starts the system's command for the action with the window style, without waiting for it;
// raises RuntimeError::LaunchFailed when it cannot be started.
void launchPowerAction(PowerAction action, WindowStyle style);

} // namespace runtime
