// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "about/about.h"

#include "about/aboutlines.h"

namespace about {

QStringList lines()
{
    return {QString::fromUtf8(aboutName), QString::fromUtf8(aboutEmail),
            QString::fromUtf8(aboutWebAddress), QString::fromUtf8(aboutSecondWebAddress)};
}

void show(const runtime::Form &form)
{
    const QStringList texts = lines();
    using namespace runtime::controls;
    form.setCaption(aboutLine1, texts[0]);
    form.setCaption(aboutLine2, texts[1]);
    form.setCaption(aboutLine3, texts[2]);
    form.setCaption(aboutLine4, texts[3]);
}

} // namespace about
