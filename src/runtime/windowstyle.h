// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
#pragma once

namespace runtime {

// How a launched program asks to be shown.
enum class WindowStyle {
    Hidden = 0,
    Normal = 1,
    Minimised = 2, // minimised, with the focus
    Maximised = 3,
};

} // namespace runtime
