// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// Form1 as designed (the tests' design, tests/design/form1.json): each control's kind, place,
// caption, colours and font, the window's place on the screen, its palette, fonts and icon; where
// the focus starts and the order Tab moves in; each button running the handler the design names,
// clicked or with Enter; the keys that press a button; Qt's own texts in Turkish. The suite runs
// again as window_scaled, on a 1.5 high-DPI screen.
#include "form1fixture.h"
#include "handlerfixture.h"

// The handlers the design names, for the routes it gives (design/routes.h).
#include "about/about.h"
#include "calc/calculator.h"
#include "system/system.h"

#include "design/routes.h"
#include "shell/application.h"
#include "shell/description.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLibraryInfo>
#include <QMenu>
#include <QRawFont>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <memory>
#include <string_view>

using namespace Qt::StringLiterals;

// A key going down or coming up, with the time a keyboard gives it.
struct KeyStroke
{
    QEvent::Type type;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    quint64 time;
};
Q_DECLARE_METATYPE(QList<KeyStroke>)

class TestWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowIsAsDesigned();
    void controlIsAsDesigned_data();
    void controlIsAsDesigned();
    void windowOpensOnTheScreen_data();
    void windowOpensOnTheScreen();
    void buttonsShareTheWindowsPalette();
    void coloursFollowANewDesktopPalette();
    void fontsResolveAsTheirWholeListDoes_data();
    void fontsResolveAsTheirWholeListDoes();
    void windowShowsTheIcon_data();
    void windowShowsTheIcon();
    void focusStartsOnToplaAndTabsInOrder();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void enterThenTheNextInput_data();
    void enterThenTheNextInput();
    void messagesWrapWithinTheLabel();
    void versionIsOneHundred();
    void qtTextsAreTurkish_data();
    void qtTextsAreTurkish();
    void substituteFontOnlyWhereTheFaceIsMissing_data();
    void substituteFontOnlyWhereTheFaceIsMissing();
    void buttonsRunTheirHandlers_data();
    void buttonsRunTheirHandlers();
};

namespace {

// The face a font is drawn in: the designed one or one of its substitutes, where a missing font
// package shows. QFontInfo names the foundry where two have the face: "Z003 [urw]".
QString faceDrawn(const QFont &font)
{
    return QFontInfo(font).family().section(u" ["_s, 0, 0);
}

// The faces a line of the text is drawn in, one a run.
QStringList facesDrawn(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun &run : layout.glyphRuns())
        faces += run.rawFont().familyName();
    return faces;
}

// Takes out the translations installed, which the application owns.
void removeTranslators()
{
    for (QTranslator *translator :
         QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Whether any face installed has the character.
bool someFaceHas(QChar character)
{
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.cbegin(), families.cend(), [character](const QString &family) {
        return QRawFont::fromFont(QFont(family)).supportsCharacter(character);
    });
}

} // namespace

void TestWindow::windowIsAsDesigned()
{
    const design::Window &designed = design::window;
    const QSize size = design::pixels(designed.place).size();
    Form1Fixture f;
    QCOMPARE(f.form.objectName(), QString::fromLatin1(designed.name));
    QCOMPARE(f.form.windowTitle(), design::text(designed.caption));
    QCOMPARE(f.form.size(), size);
    QCOMPARE(f.form.minimumSize(), size);
    QCOMPARE(f.form.maximumSize(), size);
    QCOMPARE(f.form.palette().color(QPalette::Window), design::colour(designed.back));
    QCOMPARE(f.form.palette().color(QPalette::WindowText), design::colour(designed.fore));
    const QFont font = f.form.font();
    const QStringList faces = design::faces(*designed.font);
    QVERIFY2(faces.contains(font.families().value(0)), qPrintable(font.families().join(u',')));
    QCOMPARE(font.pointSizeF(), designed.font->points);
    QCOMPARE(font.italic(), designed.font->italic);
    QCOMPARE(font.weight(), QFont::Weight(designed.font->weight));
    QVERIFY2(faces.contains(faceDrawn(font)), qPrintable(faceDrawn(font)));
    QCOMPARE(f.form.findChildren<QWidget *>().size(), qsizetype(std::size(design::controls)));
}

void TestWindow::controlIsAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("caption");
    // A box's Base and Text, a label's Window and WindowText; a button keeps the style's face.
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("fore");
    QTest::addColumn<QStringList>("faces");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("accessibleName");

    const auto type = [](design::Kind kind) {
        switch (kind) {
        case design::Kind::Button:
            return u"QPushButton"_s;
        case design::Kind::Box:
            return u"QLineEdit"_s;
        case design::Kind::Label:
            return u"QLabel"_s;
        }
        return QString();
    };
    for (const design::Control &control : design::controls)
        QTest::newRow(control.name)
                << design::name(control) << type(control.kind) << design::pixels(control.place)
                << design::text(control.caption) << design::colour(control.back)
                << design::colour(control.fore) << design::faces(*control.font)
                << control.font->points << control.font->italic << control.font->weight
                << design::text(control.accessibleName);
}

void TestWindow::controlIsAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QRect, rect);
    QFETCH(QString, caption);
    QFETCH(QColor, back);
    QFETCH(QColor, fore);
    QFETCH(QStringList, faces);
    QFETCH(double, points);
    QFETCH(bool, italic);
    QFETCH(int, weight);
    QFETCH(QString, accessibleName);

    Form1Fixture f;
    auto *widget = f.form.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &f.form);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), type);
    QCOMPARE(widget->geometry(), rect);
    QCOMPARE(widget->accessibleName(), accessibleName);
    const QFont font = widget->font();
    QVERIFY2(faces.contains(font.families().value(0)), qPrintable(font.families().join(u',')));
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.weight(), QFont::Weight(weight));
    QVERIFY2(faces.contains(faceDrawn(font)),
             qPrintable(name + u" is drawn in "_s + faceDrawn(font)));
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        // The style clips a caption to the button's contents: the ink must fit in them.
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QRect ink = button->fontMetrics().tightBoundingRect(caption);
        QVERIFY2(ink.width() <= contents.width() && ink.height() <= contents.height(),
                 qPrintable(name + u" needs "_s + QString::number(ink.width()) + u" of "_s +
                            QString::number(contents.width())));
    } else if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(box->text(), caption);
        QCOMPARE(box->palette().color(QPalette::Base), back);
        QCOMPARE(box->palette().color(QPalette::Text), fore);
        QVERIFY(box->hasFrame());
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), caption);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), back);
        QCOMPARE(label->palette().color(QPalette::WindowText), fore);
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

void TestWindow::windowOpensOnTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    // Form1's client area, 440 x 364 at (195, 151) as designed.
    QTest::newRow("fits: as designed") << QRect(0, 0, 1024, 768) << QPoint(195, 151);
    QTest::newRow("fits exactly") << QRect(0, 0, 635, 515) << QPoint(195, 151);
    QTest::newRow("one pixel short each way") << QRect(0, 0, 634, 514) << QPoint(194, 150);
    // A 1024 x 768 screen at scale 2 has 512 x 384 logical pixels.
    QTest::newRow("scale 2 on 1024 x 768") << QRect(0, 0, 512, 384) << QPoint(72, 20);
    QTest::newRow("a panel at the top") << QRect(0, 200, 1024, 568) << QPoint(195, 200);
    QTest::newRow("a second screen to the left")
            << QRect(-1280, 0, 1280, 1024) << QPoint(-1280 + 840, 151);
    QTest::newRow("larger than the screen: top-left corner")
            << QRect(10, 20, 400, 300) << QPoint(10, 20);
}

void TestWindow::windowOpensOnTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);

    const QRect designed = design::pixels(design::window.place);
    QCOMPARE(shell::placedOnScreen(designed, available), QRect(placed, designed.size()));

    // The real window, on the test's own screen: the offscreen screen has room for the designed
    // place, and not across at the scale of the suite's second run (window_scaled). On each axis
    // it keeps the designed place where that fits, and otherwise is flush with the far edge.
    Form1Fixture f;
    const QRect screen = f.form.screen()->availableGeometry(), shown = f.form.geometry();
    QCOMPARE(shown.size(), designed.size());
    QVERIFY(screen.contains(shown));
    if (screen.left() <= designed.left() && designed.right() <= screen.right())
        QCOMPARE(shown.left(), designed.left());
    else
        QCOMPARE(shown.right(), screen.right());
    if (screen.top() <= designed.top() && designed.bottom() <= screen.bottom())
        QCOMPARE(shown.top(), designed.top());
    else
        QCOMPARE(shown.bottom(), screen.bottom());
}

void TestWindow::buttonsShareTheWindowsPalette()
{
    // One palette, not a copy each: the style draws a button face once for all of them.
    Form1Fixture f;
    for (const runtime::ButtonName button : design::buttons())
        QCOMPARE(f.button(button)->palette().cacheKey(), f.form.palette().cacheKey());
}

void TestWindow::coloursFollowANewDesktopPalette()
{
    // The desktop's colours change while the window is open: the window keeps its own back
    // colour, takes the new tooltip colour as its fore colour, and the buttons the new face.
    Form1Fixture f;
    const QPalette before = QGuiApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Window, Qt::darkGray);
    changed.setColor(QPalette::Button, Qt::darkRed);
    changed.setColor(QPalette::ToolTipBase, Qt::green);
    QApplication::setPalette(changed);
    // As the platform tells each window of a new theme.
    QEvent news(QEvent::ApplicationPaletteChange);
    QApplication::sendEvent(&f.form, &news);
    const QPalette window = f.form.palette(),
                   button = f.button(design::button(u"Çıkış"))->palette();
    QApplication::setPalette(before);
    QApplication::sendEvent(&f.form, &news);

    const QColor windowBack = design::colour(design::window.back);
    QCOMPARE(window.color(QPalette::Window), windowBack);
    QCOMPARE(window.color(QPalette::WindowText), QColor(Qt::green));
    QCOMPARE(button.color(QPalette::Button), QColor(Qt::darkRed));
    QCOMPARE(button.color(QPalette::Window), windowBack);
    QCOMPARE(f.form.palette().color(QPalette::Window), windowBack);
    QCOMPARE(f.form.palette().color(QPalette::WindowText), before.color(QPalette::ToolTipBase));
}

void TestWindow::fontsResolveAsTheirWholeListDoes_data()
{
    QTest::addColumn<shell::FontId>("id");
    QTest::newRow("F0, the window's") << shell::FontId::F0;
    QTest::newRow("F1, the buttons' and the about lines'") << shell::FontId::F1;
    QTest::newRow("F2, the boxes' and the result's") << shell::FontId::F2;
    QTest::newRow("F3, the messages'") << shell::FontId::F3;
}

void TestWindow::fontsResolveAsTheirWholeListDoes()
{
    // A font asks only for the face the machine has: it must come out exactly as the designed
    // face followed by its substitutes does, the same face at the same size with the same metrics,
    // and still fall back to other faces for characters that face lacks.
    QFETCH(shell::FontId, id);
    const QFont font = shell::font(id);
    QFont whole = font;
    whole.setFamilies(shell::faces(id));
    QCOMPARE_NE(font.families(), whole.families());

    const QFontInfo info(font), wholeInfo(whole);
    QCOMPARE(info.family(), wholeInfo.family());
    QCOMPARE(info.styleName(), wholeInfo.styleName());
    QCOMPARE(info.pixelSize(), wholeInfo.pixelSize());
    QCOMPARE(info.pointSizeF(), wholeInfo.pointSizeF());
    QCOMPARE(info.style(), wholeInfo.style());
    QCOMPARE(info.weight(), wholeInfo.weight());

    const QFontMetricsF metrics(font), wholeMetrics(whole);
    QCOMPARE(metrics.ascent(), wholeMetrics.ascent());
    QCOMPARE(metrics.descent(), wholeMetrics.descent());
    QCOMPARE(metrics.leading(), wholeMetrics.leading());
    QCOMPARE(metrics.xHeight(), wholeMetrics.xHeight());
    QCOMPARE(metrics.averageCharWidth(), wholeMetrics.averageCharWidth());
    QCOMPARE(metrics.maxWidth(), wholeMetrics.maxWidth());

    // Armenian and a snowman, which neither face has, come from another face.
    const QString elsewhere = u"Ա☃"_s;
    QStringList texts{u"Toplama işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların "
                      u"Tamamını Doldurun..."_s,
                      u"ÇĞİÖŞÜ çğıöşü 0123456789 +-x:,."_s, elsewhere};
    for (const design::Control &control : design::controls)
        texts += design::text(control.caption);
    for (const QString &text : texts) {
        QCOMPARE(metrics.horizontalAdvance(text), wholeMetrics.horizontalAdvance(text));
        QCOMPARE(metrics.tightBoundingRect(text), wholeMetrics.tightBoundingRect(text));
        QCOMPARE(facesDrawn(font, text), facesDrawn(whole, text));
    }
    // Each of them falls back to a face that has it, where the machine has one: which faces
    // there are, and what fontconfig gives, differs from one Debian release to the next.
    for (const QChar character : elsewhere) {
        if (!someFaceHas(character))
            continue;
        const QStringList fallbacks = facesDrawn(font, character);
        QVERIFY2(!fallbacks.isEmpty() && !fallbacks.contains(info.family().section(u" ["_s, 0, 0)),
                 qPrintable(QString(character) + u": "_s + fallbacks.join(u',')));
    }
}

void TestWindow::windowShowsTheIcon_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("expected");

    const QColor ring(142, 212, 255), letter(142, 255, 255), outline(10, 37, 64);
    QTest::newRow("32: ring at the top") << 32 << QPoint(16, 1) << ring;
    QTest::newRow("32: C at the left") << 32 << QPoint(8, 16) << ring;
    QTest::newRow("32: between ring and C") << 32 << QPoint(4, 16) << QColor(Qt::transparent);
    QTest::newRow("32: inside the C") << 32 << QPoint(16, 16) << QColor(Qt::transparent);
    QTest::newRow("32: corner") << 32 << QPoint(0, 0) << QColor(Qt::transparent);
    QTest::newRow("16: C at the left") << 16 << QPoint(3, 8) << letter;
    QTest::newRow("16: outline of the C") << 16 << QPoint(1, 8) << outline;
    QTest::newRow("16: inside the C") << 16 << QPoint(8, 8) << QColor(Qt::transparent);
    QTest::newRow("16: corner") << 16 << QPoint(15, 15) << QColor(Qt::transparent);
}

void TestWindow::windowShowsTheIcon()
{
    QFETCH(int, size);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, expected);

    Form1Fixture f;
    const QIcon icon = f.form.windowIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
    // Each size is its own drawing, not the other one scaled.
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    const QColor drawn = image.pixelColor(pixel);
    // Edges are smoothed: allow a little for blending with the transparent background.
    const auto near = [](int a, int b) {
        return std::abs(a - b) <= 16;
    };
    const bool matches = expected.alpha() == 0
            ? drawn.alpha() == 0
            : near(drawn.red(), expected.red()) && near(drawn.green(), expected.green()) &&
                    near(drawn.blue(), expected.blue()) && near(drawn.alpha(), 255);
    QVERIFY2(matches, qPrintable(drawn.name(QColor::HexArgb)));
}

void TestWindow::focusStartsOnToplaAndTabsInOrder()
{
    // The focus starts on the control of the lowest tab index, and Tab moves through the buttons
    // and boxes in the order of their tab indexes, back to the first; Shift+Tab goes back.
    const std::vector<const design::Control *> order = design::focusOrder();
    const auto widget = [](const Form1Fixture &f, const design::Control *control) {
        return f.form.findChild<QWidget *>(design::name(*control));
    };
    Form1Fixture f;
    QCOMPARE(QApplication::focusWidget(), f.button(design::button(u"Topla")));
    QCOMPARE(QApplication::focusWidget(), widget(f, order.front()));

    for (std::size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), widget(f, order[i % order.size()]));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), widget(f, order.back()));
}

void TestWindow::keysPressTheFocusedButton_data()
{
    QTest::addColumn<int>("tabs"); // from the focus at start, Command1
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("clicks");
    QTest::addColumn<bool>("waits"); // once the key is up, for it to stay up
    QTest::addColumn<QString>("label7"); // after the key
    QTest::addColumn<QString>("label3");

    const QString addMessage = u"Toplama işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların "
                               u"Tamamını Doldurun..."_s;
    const QString aboutLine = QStringLiteral(HESAP_ABOUT_NAME);
    QTest::newRow("Space at start presses Topla") << 0 << int(Qt::Key_Space) << int(Qt::NoModifier)
                                                  << true << false << addMessage << QString();
    QTest::newRow("Return presses Topla") << 0 << int(Qt::Key_Return) << int(Qt::NoModifier) << true
                                          << true << addMessage << QString();
    QTest::newRow("keypad Enter presses Topla")
            << 0 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << true << addMessage
            << QString();
    QTest::newRow("Return presses Hakkında")
            << design::tabsTo(design::button(u"Hakkında").objectName) << int(Qt::Key_Return)
            << int(Qt::NoModifier) << true << true << QString() << aboutLine;
    QTest::newRow("Ctrl+Return presses nothing")
            << 0 << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << false << QString()
            << QString();
}

void TestWindow::keysPressTheFocusedButton()
{
    // The focused button is pressed when the key comes up, not when it goes down; for Enter,
    // once the key has stayed up a moment (a press within it would be the key still held).
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, clicks);
    QFETCH(bool, waits);
    QFETCH(QString, label7);
    QFETCH(QString, label3);

    Form1Fixture f;
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
    QVERIFY(button);
    QElapsedTimer sinceUp;
    qint64 clickedAfter = -1;
    int clicked = 0;
    connect(button, &QPushButton::clicked, &f.form, [&] {
        ++clicked;
        clickedAfter = sinceUp.elapsed();
    });
    const auto keyModifiers = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(button, Qt::Key(key), keyModifiers);
    QTest::qWait(int(2 * shell::enterStaysUpFor.count()));
    QCOMPARE(clicked, 0);
    sinceUp.start();
    QTest::keyRelease(button, Qt::Key(key), keyModifiers);
    QTest::qWait(int(2 * shell::enterStaysUpFor.count()));
    QCOMPARE(clicked, int(clicks));
    if (waits)
        QCOMPARE_GE(clickedAfter, shell::enterStaysUpFor.count() / 2);
    QCOMPARE(f.caption(controls::message), label7);
    QCOMPARE(f.caption(controls::aboutLine1), label3);
}

void TestWindow::enterThenTheNextInput_data()
{
    // One key event: a press or a release, the key, its modifiers and its time in milliseconds.
    // Between them no time passes: everything comes before Enter has stayed up.
    QTest::addColumn<QList<KeyStroke>>("keys");
    QTest::addColumn<bool>("clickInTheBox"); // after the keys, a click in the second box
    QTest::addColumn<int>("presses"); // of Topla
    QTest::addColumn<QString>("focus"); // once all is done

    const auto press = [](Qt::Key key, quint64 time, Qt::KeyboardModifiers modifiers = {}) {
        return KeyStroke{QEvent::KeyPress, key, modifiers, time};
    };
    const auto release = [](Qt::Key key, quint64 time, Qt::KeyboardModifiers modifiers = {}) {
        return KeyStroke{QEvent::KeyRelease, key, modifiers, time};
    };
    // Topla, where the focus starts, and the controls Tab and Shift+Tab move to from it.
    const std::vector<const design::Control *> order = design::focusOrder();
    const QString topla = design::name(*order.front()), next = design::name(*order[1]),
                  previous = design::name(*order.back());
    const QList<KeyStroke> enter{press(Qt::Key_Return, 1000), release(Qt::Key_Return, 1080)};
    QTest::newRow("Enter, Tab") << enter +
                    QList{press(Qt::Key_Tab, 1090), release(Qt::Key_Tab, 1150)}
                                << false << 1 << next;
    QTest::newRow("Enter, Shift+Tab") << enter +
                    QList{press(Qt::Key_Shift, 1085, Qt::ShiftModifier),
                          press(Qt::Key_Backtab, 1090, Qt::ShiftModifier),
                          release(Qt::Key_Backtab, 1150, Qt::ShiftModifier),
                          release(Qt::Key_Shift, 1160)}
                                      << false << 1 << previous;
    QTest::newRow("Enter, a click in a box")
            << enter << true << 1 << QString::fromLatin1(controls::secondOperand.objectName);
    QTest::newRow("Enter, Enter") << enter +
                    QList{press(Qt::Key_Return, 1110), release(Qt::Key_Return, 1190)}
                                  << false << 2 << topla;
    QTest::newRow("Enter, Enter, Tab") << enter +
                    QList{press(Qt::Key_Return, 1110), release(Qt::Key_Return, 1190),
                          press(Qt::Key_Tab, 1200)}
                                       << false << 2 << next;
    // Key rollover: Tab goes down before Enter comes up.
    QTest::newRow("Enter rolled over into Tab")
            << QList{press(Qt::Key_Return, 1000), press(Qt::Key_Tab, 1050),
                     release(Qt::Key_Return, 1080), release(Qt::Key_Tab, 1120)}
            << false << 1 << next;
}

void TestWindow::enterThenTheNextInput()
{
    // Keys typed ahead act in the order typed: Enter on Topla followed at once by another input
    // presses Topla, and then the next input acts, on the window as Topla left it.
    QFETCH(QList<KeyStroke>, keys);
    QFETCH(bool, clickInTheBox);
    QFETCH(int, presses);
    QFETCH(QString, focus);

    Form1Fixture f;
    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    QVERIFY(f.enter(controls::secondOperand, u"30"_s));
    QPushButton *topla = f.button(design::button(u"Topla"));
    topla->setFocus();
    QStringList focusWhenPressed;
    connect(topla, &QPushButton::clicked, &f.form,
            [&] { focusWhenPressed += QApplication::focusWidget()->objectName(); });
    for (const KeyStroke &stroke : keys) {
        QKeyEvent key(stroke.type, stroke.key, stroke.modifiers,
                      stroke.key == Qt::Key_Return ? u"\r"_s : QString());
        key.setTimestamp(stroke.time);
        QApplication::sendEvent(QApplication::focusWidget(), &key);
    }
    if (clickInTheBox) {
        // Through the window, as the pointer's click comes.
        QLineEdit *box = f.box(controls::secondOperand);
        QTest::mouseClick(f.form.windowHandle(), Qt::LeftButton, {},
                          box->mapTo(&f.form, box->rect().center()));
    }
    QTest::qWait(int(3 * shell::enterStaysUpFor.count()));

    QCOMPARE(focusWhenPressed, QStringList(presses, topla->objectName()));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(f.caption(controls::sign), u"+"_s);
    QCOMPARE(f.caption(controls::result), u"42"_s);
    QVERIFY(!topla->isDown());
}

void TestWindow::messagesWrapWithinTheLabel()
{
    Form1Fixture f;
    QLabel *label = f.label(controls::message);
    const QSize size = label->size();
    f.click(design::button(u"Çıkart"));
    QCOMPARE(label->size(), size);

    // Count the bands of rows that hold the label's white text: the message takes several lines.
    const QImage image = label->grab().toImage();
    QCOMPARE(image.size() / image.devicePixelRatio(), size);
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) > 160;
        lines += ink && !inLine;
        inLine = ink;
    }
    QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
}

void TestWindow::versionIsOneHundred()
{
    // The one place the version is written out: 1.00 as the program shows it, 1.0.0.0 as the
    // packages and the Windows version resource give it. Each of those is made from the build's
    // version, which this pins.
    shell::setUpApplication();
    const auto removeTranslations = qScopeGuard(removeTranslators);
    QCOMPARE(QCoreApplication::applicationVersion(), u"1.00"_s);
    QCOMPARE(QStringLiteral(HESAP_VERSION), u"1.0.0.0"_s);
}

void TestWindow::qtTextsAreTurkish_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("translated");

    // As the program starts: the translation installed where Qt's are.
    QTest::newRow("Turkish, from the start") << QString() << true;
    // Without the translation the program still starts, in Qt's English.
    QTest::newRow("no translation installed") << u"/nonexistent"_s << false;
}

void TestWindow::qtTextsAreTurkish()
{
    QFETCH(QString, folder);
    QFETCH(bool, translated);

    // What each text must read: the installed translation's words for Qt's own source text, read
    // here from the file itself, or that source text where no translation is installed.
    QTranslator installed;
    QVERIFY(installed.load(u"qtbase_tr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QStringList untranslated;
    const auto expected = [&](const char *context, const QStringList &sources) {
        QStringList texts;
        for (const QString &source : sources) {
            const QString text = installed.translate(context, source.toUtf8().constData());
            if (text.isEmpty() || text == source)
                untranslated += source;
            texts += QString(translated ? text : source).remove(u'&');
        }
        return texts;
    };
    const QStringList buttons = expected("QPlatformTheme", {u"OK"_s, u"Cancel"_s});
    const QStringList menu = expected("QLineEdit",
                                      {u"&Undo"_s, u"&Redo"_s, u"Cu&t"_s, u"&Copy"_s, u"&Paste"_s,
                                       u"Delete"_s, u"Select All"_s});
    // A text the file leaves in English would pass with no translation installed.
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u", "_s)));

    if (folder.isNull())
        shell::setUpApplication();
    else
        QCOMPARE(bool(shell::installQtTranslation(folder)), translated);
    const auto removeTranslations = qScopeGuard(removeTranslators);
    Form1Fixture f;
    const runtime::Services services = runtime::realServices(f.form);

    QStringList shownButtons;
    QTimer::singleShot(0, &f.form, [&] {
        auto *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            shownButtons += button->text().remove(u'&');
        QMetaObject::invokeMethod(dialog, "reject");
    });
    services.inputBox(u"?"_s, u"?"_s, u"H"_s);
    QCOMPARE(shownButtons, buttons);

    const std::unique_ptr<QMenu> contextMenu(
            f.box(controls::firstOperand)->createStandardContextMenu());
    QStringList entries;
    for (QAction *action : contextMenu->actions())
        if (!action->isSeparator())
            entries += action->text().section(u'\t', 0, 0).remove(u'&');
    QCOMPARE(entries, menu);
}

void TestWindow::substituteFontOnlyWhereTheFaceIsMissing_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("added");

    const QString z003 = QStringLiteral(HESAP_SUBSTITUTE_FONT);
    QTest::newRow("missing: added") << u"Hesap Missing Face"_s << z003 << QStringList{u"Z003"_s};
    // An installed face keeps its own metrics.
    QTest::newRow("installed: nothing added")
            << QFontDatabase::families().constFirst() << z003 << QStringList();
    QTest::newRow("missing, and no file")
            << u"Hesap Missing Face"_s << z003 + u".none"_s << QStringList();
}

void TestWindow::substituteFontOnlyWhereTheFaceIsMissing()
{
    QFETCH(QString, family);
    QFETCH(QString, file);
    QFETCH(QStringList, added);

    QCOMPARE(shell::addFontIfMissing(family, file), added);
    if (!added.isEmpty()) {
        QFont font(added);
        QCOMPARE(QFontInfo(font).family().section(u" ["_s, 0, 0), added.first());
        QFontDatabase::removeAllApplicationFonts();
    }
}

namespace {

// What a press leaves: every label's caption and every box's text, and what was asked of the
// world, in order.
struct Outcome
{
    QStringList captions, texts, events;
    bool operator==(const Outcome &) const = default;
};

template<typename Fixture> Outcome outcomeOf(const Fixture &f)
{
    Outcome outcome{{}, {}, f.events};
    for (const design::Control &control : design::controls) {
        if (control.kind == design::Kind::Label)
            outcome.captions += f.caption(runtime::LabelName{control.name});
        else if (control.kind == design::Kind::Box)
            outcome.texts += f.box(runtime::TextBoxName{control.name})->text();
    }
    return outcome;
}

template<typename Fixture> bool enterTwelveAndThirty(const Fixture &f)
{
    return f.enter(controls::firstOperand, u"12"_s) && f.enter(controls::secondOperand, u"30"_s);
}

} // namespace

void TestWindow::buttonsRunTheirHandlers_data()
{
    QTest::addColumn<runtime::ButtonName>("button");
    QTest::addColumn<runtime::Handler>("handler"); // the one the design names
    QTest::addColumn<bool>("byEnter"); // pressed with Enter, not clicked
    QTest::addColumn<QString>("answer"); // to a confirmation, if the handler asks

    for (const design::Control *button : design::ofKind(design::Kind::Button)) {
        const auto route = std::ranges::find_if(design::handlers, [button](const auto &route) {
            return std::string_view(route.first) == button->name;
        });
        QVERIFY2(route != std::end(design::handlers), button->name);
        const QByteArray caption = design::text(button->caption).toUtf8();
        for (const bool byEnter : {false, true})
            for (const char *answer : {"e", "H"})
                QTest::addRow("%s, %s, %s", caption.constData(), byEnter ? "Enter" : "clicked",
                              answer)
                        << runtime::ButtonName{button->name} << route->second << byEnter
                        << QString::fromLatin1(answer);
    }
}

void TestWindow::buttonsRunTheirHandlers()
{
    // Each button, clicked or pressed with Enter, runs the handler the design names for it, once:
    // Form1 ends as that handler leaves a window of the designed controls, and has asked the
    // same of the world. A button that ran another handler, or none, or ran twice, would differ.
    QFETCH(runtime::ButtonName, button);
    QFETCH(runtime::Handler, handler);
    QFETCH(bool, byEnter);
    QFETCH(QString, answer);

    Outcome expected, before;
    {
        HandlerFixture f;
        f.answer = answer;
        QVERIFY(enterTwelveAndThirty(f));
        before = outcomeOf(f);
        f.run(handler);
        expected = outcomeOf(f);
    }
    // Every handler shows itself on this window: the comparison cannot pass for nothing.
    QVERIFY(expected != before);

    Form1Fixture f;
    f.answer = answer;
    QVERIFY(enterTwelveAndThirty(f));
    if (byEnter) {
        f.button(button)->setFocus();
        QTest::keyClick(f.button(button), Qt::Key_Return);
        QTest::qWait(int(2 * shell::enterStaysUpFor.count())); // pressed once the key has stayed up
    } else {
        f.click(button);
    }
    const Outcome pressed = outcomeOf(f);
    QCOMPARE(pressed.events, expected.events);
    QCOMPARE(pressed.captions, expected.captions);
    QCOMPARE(pressed.texts, expected.texts);
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
