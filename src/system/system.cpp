// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "system/system.h"

using namespace Qt::StringLiterals;

namespace sys {

namespace {

bool confirmed(const runtime::Form &form, const QString &prompt)
{
    const QString answer = form.services().inputBox(prompt, u"Emin misiniz?"_s, u"H"_s);
    // Exactly "E" or "e": a blank around the letter, or a whole word, is no.
    const bool upper = answer == u"E"_s;
    const bool lower = answer == u"e"_s;
    return upper || lower;
}

} // namespace

void quit(const runtime::Form &form)
{
    form.services().end(0);
}

void shutDown(const runtime::Form &form)
{
    if (!confirmed(form, u"Bilgisayarınızı Kapatmak istediğinizden Emin misniz? (E/H)"_s))
        return;
    form.services().power(runtime::PowerAction::ShutDown);
    form.services().end(0);
}

void restart(const runtime::Form &form)
{
    if (confirmed(form, u"Bilgisayarınızı Yeniden Başlatmak istediğinizden Emin misiniz? (E/H)"_s))
        form.services().power(runtime::PowerAction::Restart);
    form.services().end(0);
}

} // namespace sys
