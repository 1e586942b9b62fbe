// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// The floor of the start-up benchmark: a bare Qt window of Form1's size holding the same eighteen
// controls, with the same captions, places and fonts, and nothing else: no colours, no event
// routing, no runtime.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QFont font(const QStringList &families, double pointSize, bool italic)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setItalic(italic);
    return font;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    const QStringList calligraphic{u"Monotype Corsiva"_s, u"Z003"_s, u"URW Chancery L"_s};
    const QStringList serif{u"Times New Roman"_s, u"Liberation Serif"_s, u"Tinos"_s,
                            u"Nimbus Roman"_s};
    const QFont small = font(calligraphic, 8.25, true);
    const QFont caption = font(calligraphic, 9.75, true);
    const QFont text = font(serif, 9.75, false);
    const QFont message = font(serif, 9.75, true);

    QWidget window;
    window.setWindowTitle(u"Form1"_s);
    window.setFont(small);
    window.setFixedSize(440, 364);

    const std::pair<QString, int> buttons[] = {
            {u"Topla"_s, 24},
            {u"Çıkart"_s, 56},
            {u"Çarp"_s, 88},
            {u"Böl"_s, 120},
            {u"Temizle"_s, 152},
            {u"Hakkında"_s, 216},
            {u"Çıkış"_s, 248},
            {u"Bilgisayarı Kapat"_s, 280},
            {u"Bilgisayarı Yeniden Başlat"_s, 312},
    };
    for (const auto &[text, top] : buttons) {
        auto *button = new QPushButton(text, &window);
        button->setGeometry(280, top, 129, 25);
        button->setFont(caption);
    }

    for (const QRect &place : {QRect(16, 24, 169, 25), QRect(16, 104, 169, 27)}) {
        auto *box = new QLineEdit(&window);
        box->setGeometry(place);
        box->setFont(text);
    }

    const std::pair<QRect, const QFont &> labels[] = {
            {QRect(16, 64, 169, 25), text},     {QRect(16, 144, 169, 25), text},
            {QRect(16, 264, 145, 25), caption}, {QRect(16, 288, 145, 25), caption},
            {QRect(16, 312, 145, 25), caption}, {QRect(16, 336, 145, 25), caption},
            {QRect(16, 192, 217, 49), message},
    };
    for (const auto &[place, labelFont] : labels) {
        auto *label = new QLabel(&window);
        label->setGeometry(place);
        label->setFont(labelFont);
    }

    window.show();
    return app.exec();
}
