// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

// What assistive technology (AT-SPI on Linux, UI Automation on Windows) may do to the program's
// push buttons and line edits: what its user could do with the keyboard and the pointer, no more,
// and in the order asked. Everything they tell of themselves (role, name, state, text, caret) is
// as Qt tells it.
//
// - A button's press clicks it as the next thing the program does. Qt's own press shows the
//   button down for 100 ms and only then clicks it, after whatever was asked in the meantime: a
//   box set just after Temizle was pressed was emptied by it. The screen reader's call returns
//   first, so that a confirmation the click opens does not keep it waiting.
// - A line edit takes text from assistive technology only as it takes typing: not while it is
//   disabled (behind a dialog, see runtime/services.cpp) or read-only, and then neither its caret
//   nor its selection moves. Qt's own sets the text whatever the box's state. An edit is one undo
//   step, as a paste is, and the box's validator has the last word: an operand box refuses whole
//   one that would make it longer than it holds (shell/operandbox.h), never cutting it short. An
//   edit at a place outside the text, or between the two halves of a character, is refused.
namespace shell {

// Has the program's push buttons and line edits made known to assistive technology as above, from
// the next one asked for on; more than once is harmless.
void installAccessibleInterfaces();

} // namespace shell
