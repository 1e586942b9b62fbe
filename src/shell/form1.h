// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "runtime/form.h"

#include <QWidget>

#include <chrono>
#include <functional>

// The shell: Form1, built from the window description (shell/description.h), and the routing of
// each control event to its handler. Every handler runs through runtime::deliver, so that no
// run-time error reaches the event loop.
namespace shell {

// How long Enter must stay up on a button for the button to be clicked, unless the next input
// comes first: longer than an X11 repeat's release and press take to reach the program apart,
// shorter than a person lifts a key.
inline constexpr std::chrono::milliseconds enterStaysUpFor{60};

class Form1 : public QWidget
{
    Q_OBJECT

public:
    using ServicesFactory = std::function<runtime::Services(QWidget &window)>;

    // The services default to the real dialog, launcher and event loop; tests pass fakes.
    explicit Form1(const ServicesFactory &services = runtime::realServices);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The services, with their end noted: once it has been asked for, nothing else ends the
    // program.
    runtime::Services withEndNoted(runtime::Services services);
    void buildControls();
    void routeEvents();
    // The window system has destroyed the window: the program ends as a closed window ends it,
    // once nothing is left open (a confirmation is answered first, and its command carried out).
    void destroyedFromOutside();
    void endIfNothingIsOpen();

    bool m_ending = false;
    runtime::Form m_form;
};

// Where the window opens: at its designed place when it fits in the screen's available area, and
// otherwise moved into it.
QRect placedOnScreen(const QRect &window, const QRect &available);

} // namespace shell
