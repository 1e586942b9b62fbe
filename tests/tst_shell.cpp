// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "form1fixture.h"

#include "shell/application.h"
#include "shell/description.h"
#include "shell/fontwarmup.h"
#include "shell/windowsystem.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRawFont>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSysInfo>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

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

class TestShell : public QObject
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
    void qtsMessagesGoOutAtOnceWhenOpen();
    void namesAreShownOnOneLine_data();
    void namesAreShownOnOneLine();
    void noWindowSystemIsOneLine_data();
    void noWindowSystemIsOneLine();
    void whatQtSaidGoesOutOnceOpen();
    void runtimeReportsAnUncaughtError_data();
    void runtimeReportsAnUncaughtError();
    void fontThreadEndsWhateverItIsTold_data();
    void fontThreadEndsWhateverItIsTold();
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

// The designed window, written out here rather than read from the description that builds it, so
// that a change to the description shows: the client area, each control's class, place and size
// in logical pixels, caption, colours, font and accessible name.
namespace designed {

const QColor windowBack(40, 72, 128), white(255, 255, 255);
// The platform's tooltip colour, which the design names as a colour of its own.
QColor toolTip()
{
    return QGuiApplication::palette().color(QPalette::ToolTipBase);
}

const QStringList corsiva{u"Monotype Corsiva"_s, u"Z003"_s, u"URW Chancery L"_s};
const QStringList times{u"Times New Roman"_s, u"Liberation Serif"_s, u"Tinos"_s, u"Nimbus Roman"_s};

} // namespace designed

void TestShell::windowIsAsDesigned()
{
    Form1Fixture f;
    QCOMPARE(f.form.objectName(), u"Form1"_s);
    QCOMPARE(f.form.windowTitle(), u"Form1"_s);
    QCOMPARE(f.form.size(), QSize(440, 364));
    QCOMPARE(f.form.minimumSize(), QSize(440, 364));
    QCOMPARE(f.form.maximumSize(), QSize(440, 364));
    QCOMPARE(f.form.palette().color(QPalette::Window), designed::windowBack);
    QCOMPARE(f.form.palette().color(QPalette::WindowText), designed::toolTip());
    const QFont font = f.form.font();
    QVERIFY2(designed::corsiva.contains(font.families().value(0)),
             qPrintable(font.families().join(u',')));
    QCOMPARE(font.pointSizeF(), 8.25);
    QVERIFY(font.italic());
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY2(designed::corsiva.contains(faceDrawn(font)), qPrintable(faceDrawn(font)));
    QCOMPARE(f.form.findChildren<QWidget *>().size(), 18);
}

void TestShell::controlIsAsDesigned_data()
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
    QTest::addColumn<QString>("accessibleName");

    using namespace designed;
    const QString button = u"QPushButton"_s, box = u"QLineEdit"_s, label = u"QLabel"_s;
    const auto row = [](const char *name, const QString &type, QRect rect, const QString &caption,
                        QColor back, QColor fore, const QStringList &faces, double points,
                        bool italic, const QString &accessibleName = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << type << rect << caption << back << fore
                            << faces << points << italic << accessibleName;
    };
    // clang-format off
    row("Command1", button, {280,  24, 129, 25}, u"Topla"_s,                      {}, {}, corsiva, 9.75, true);
    row("Command2", button, {280,  56, 129, 25}, u"Çıkart"_s,                     {}, {}, corsiva, 9.75, true);
    row("Command3", button, {280,  88, 129, 25}, u"Çarp"_s,                       {}, {}, corsiva, 9.75, true);
    row("Command4", button, {280, 120, 129, 25}, u"Böl"_s,                        {}, {}, corsiva, 9.75, true);
    row("Command5", button, {280, 152, 129, 25}, u"Temizle"_s,                    {}, {}, corsiva, 9.75, true);
    row("Command9", button, {280, 216, 129, 25}, u"Hakkında"_s,                   {}, {}, corsiva, 9.75, true);
    row("Command6", button, {280, 248, 129, 25}, u"Çıkış"_s,                      {}, {}, corsiva, 9.75, true);
    row("Command7", button, {280, 280, 129, 25}, u"Bilgisayarı Kapat"_s,          {}, {}, corsiva, 9.75, true);
    row("Command8", button, {280, 312, 129, 25}, u"Bilgisayarı Yeniden Başlat"_s, {}, {}, corsiva, 9.75, true);
    row("Text1",    box,    { 16,  24, 169, 25}, {}, windowBack, toolTip(), times,   9.75, false, u"Birinci sayı"_s);
    row("Label1",   label,  { 16,  64, 169, 25}, {}, windowBack, toolTip(), times,   9.75, false);
    row("Text2",    box,    { 16, 104, 169, 27}, {}, windowBack, toolTip(), times,   9.75, false, u"İkinci sayı"_s);
    row("Label2",   label,  { 16, 144, 169, 25}, {}, windowBack, toolTip(), times,   9.75, false);
    row("Label7",   label,  { 16, 192, 217, 49}, {}, windowBack, white,     times,   9.75, true);
    row("Label3",   label,  { 16, 264, 145, 25}, {}, windowBack, white,     corsiva, 9.75, true);
    row("Label4",   label,  { 16, 288, 145, 25}, {}, windowBack, white,     corsiva, 9.75, true);
    row("Label5",   label,  { 16, 312, 145, 25}, {}, windowBack, white,     corsiva, 9.75, true);
    row("Label6",   label,  { 16, 336, 145, 25}, {}, windowBack, toolTip(), corsiva, 9.75, true);
    // clang-format on
}

void TestShell::controlIsAsDesigned()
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
    QCOMPARE(font.weight(), QFont::Normal);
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

void TestShell::windowOpensOnTheScreen_data()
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

void TestShell::windowOpensOnTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);

    const shell::WindowDescription &window = shell::windowDescription();
    const QRect designed = shell::pixelRect(window.left, window.top, window.width, window.height);
    QCOMPARE(shell::placedOnScreen(designed, available), QRect(placed, designed.size()));

    // The real window, on the test's own screen: the offscreen screen has room for the designed
    // place, and not across at the scale of the suite's second run (shell_scaled). On each axis it
    // keeps the designed place where that fits, and otherwise is flush with the far edge.
    Form1Fixture f;
    const QRect screen = f.form.screen()->availableGeometry(), shown = f.form.geometry();
    QCOMPARE(shown.size(), QSize(440, 364));
    QVERIFY(screen.contains(shown));
    if (screen.left() <= 195 && 195 + 440 <= screen.right() + 1)
        QCOMPARE(shown.left(), 195);
    else
        QCOMPARE(shown.right(), screen.right());
    if (screen.top() <= 151 && 151 + 364 <= screen.bottom() + 1)
        QCOMPARE(shown.top(), 151);
    else
        QCOMPARE(shown.bottom(), screen.bottom());
}

void TestShell::buttonsShareTheWindowsPalette()
{
    // One palette, not a copy each: the style draws a button face once for all nine.
    Form1Fixture f;
    for (const runtime::ButtonName button : allButtons)
        QCOMPARE(f.button(button)->palette().cacheKey(), f.form.palette().cacheKey());
}

void TestShell::coloursFollowANewDesktopPalette()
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
    const QPalette window = f.form.palette(), button = f.button(controls::quitButton)->palette();
    QApplication::setPalette(before);
    QApplication::sendEvent(&f.form, &news);

    QCOMPARE(window.color(QPalette::Window), QColor(40, 72, 128));
    QCOMPARE(window.color(QPalette::WindowText), QColor(Qt::green));
    QCOMPARE(button.color(QPalette::Button), QColor(Qt::darkRed));
    QCOMPARE(button.color(QPalette::Window), QColor(40, 72, 128));
    QCOMPARE(f.form.palette().color(QPalette::Window), QColor(40, 72, 128));
    QCOMPARE(f.form.palette().color(QPalette::WindowText), before.color(QPalette::ToolTipBase));
}

void TestShell::fontsResolveAsTheirWholeListDoes_data()
{
    QTest::addColumn<shell::FontId>("id");
    QTest::newRow("F0, the window's") << shell::FontId::F0;
    QTest::newRow("F1, the buttons' and the about lines'") << shell::FontId::F1;
    QTest::newRow("F2, the boxes' and the result's") << shell::FontId::F2;
    QTest::newRow("F3, the messages'") << shell::FontId::F3;
}

void TestShell::fontsResolveAsTheirWholeListDoes()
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
    for (const shell::ControlDescription &control : shell::controlDescriptions())
        texts += QString::fromUtf16(control.caption);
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

void TestShell::windowShowsTheIcon_data()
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

void TestShell::windowShowsTheIcon()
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

void TestShell::focusStartsOnToplaAndTabsInOrder()
{
    Form1Fixture f;
    QCOMPARE(QApplication::focusWidget(), f.button(controls::addButton));

    const QList<QWidget *> order{
            f.button(controls::subtractButton), f.button(controls::multiplyButton),
            f.button(controls::divideButton),   f.button(controls::clearButton),
            f.box(controls::firstOperand),      f.box(controls::secondOperand),
            f.button(controls::quitButton),     f.button(controls::shutDownButton),
            f.button(controls::restartButton),  f.button(controls::aboutButton),
            f.button(controls::addButton)};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.button(controls::aboutButton));
}

void TestShell::keysPressTheFocusedButton_data()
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
    QTest::newRow("Return presses Hakkında") << 10 << int(Qt::Key_Return) << int(Qt::NoModifier)
                                             << true << true << QString() << aboutLine;
    QTest::newRow("Ctrl+Return presses nothing")
            << 0 << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << false << QString()
            << QString();
}

void TestShell::keysPressTheFocusedButton()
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

void TestShell::enterThenTheNextInput_data()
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
    const QList<KeyStroke> enter{press(Qt::Key_Return, 1000), release(Qt::Key_Return, 1080)};
    QTest::newRow("Enter, Tab") << enter +
                    QList{press(Qt::Key_Tab, 1090), release(Qt::Key_Tab, 1150)}
                                << false << 1 << u"Command2"_s;
    QTest::newRow("Enter, Shift+Tab") << enter +
                    QList{press(Qt::Key_Shift, 1085, Qt::ShiftModifier),
                          press(Qt::Key_Backtab, 1090, Qt::ShiftModifier),
                          release(Qt::Key_Backtab, 1150, Qt::ShiftModifier),
                          release(Qt::Key_Shift, 1160)}
                                      << false << 1 << u"Command9"_s;
    QTest::newRow("Enter, a click in a box") << enter << true << 1 << u"Text2"_s;
    QTest::newRow("Enter, Enter") << enter +
                    QList{press(Qt::Key_Return, 1110), release(Qt::Key_Return, 1190)}
                                  << false << 2 << u"Command1"_s;
    QTest::newRow("Enter, Enter, Tab") << enter +
                    QList{press(Qt::Key_Return, 1110), release(Qt::Key_Return, 1190),
                          press(Qt::Key_Tab, 1200)}
                                       << false << 2 << u"Command2"_s;
    // Key rollover: Tab goes down before Enter comes up.
    QTest::newRow("Enter rolled over into Tab")
            << QList{press(Qt::Key_Return, 1000), press(Qt::Key_Tab, 1050),
                     release(Qt::Key_Return, 1080), release(Qt::Key_Tab, 1120)}
            << false << 1 << u"Command2"_s;
}

void TestShell::enterThenTheNextInput()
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
    QPushButton *topla = f.button(controls::addButton);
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

    QCOMPARE(focusWhenPressed, QStringList(presses, u"Command1"_s));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(f.caption(controls::sign), u"+"_s);
    QCOMPARE(f.caption(controls::result), u"42"_s);
    QVERIFY(!topla->isDown());
}

void TestShell::messagesWrapWithinTheLabel()
{
    Form1Fixture f;
    QLabel *label = f.label(controls::message);
    const QSize size = label->size();
    f.click(controls::subtractButton);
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

void TestShell::versionIsOneHundred()
{
    // The one place the version is written out: 1.00 as the program shows it, 1.0.0.0 as the
    // packages and the Windows version resource give it. Each of those is made from the build's
    // version, which this pins.
    shell::setUpApplication();
    const auto removeTranslations = qScopeGuard(removeTranslators);
    QCOMPARE(QCoreApplication::applicationVersion(), u"1.00"_s);
    QCOMPARE(QStringLiteral(HESAP_VERSION), u"1.0.0.0"_s);
}

void TestShell::qtTextsAreTurkish_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("translated");

    // As the program starts: the translation installed where Qt's are.
    QTest::newRow("Turkish, from the start") << QString() << true;
    // Without the translation the program still starts, in Qt's English.
    QTest::newRow("no translation installed") << u"/nonexistent"_s << false;
}

void TestShell::qtTextsAreTurkish()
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

void TestShell::substituteFontOnlyWhereTheFaceIsMissing_data()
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

void TestShell::substituteFontOnlyWhereTheFaceIsMissing()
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

void TestShell::qtsMessagesGoOutAtOnceWhenOpen()
{
    // Once the window system is open, Qt's messages go straight to the handler that was there
    // before, and it is Qt's handler again.
    static QStringList seen;
    seen.clear();
    const auto record = [](QtMsgType, const QMessageLogContext &context, const QString &text) {
        seen += QString::fromLatin1(context.category) + u": "_s + text;
    };
    const QtMessageHandler previous = qInstallMessageHandler(record);
    {
        shell::WindowSystemCheck check(0, nullptr);
        check.passed();
        const QLoggingCategory platform("qt.qpa.test");
        qCWarning(platform) << "first";
        QCOMPARE(seen.size(), 1);
        qWarning() << "at once";
        QCOMPARE(seen.size(), 2);
    }
    QCOMPARE(qInstallMessageHandler(previous), record);
    QCOMPARE(seen, QStringList({u"qt.qpa.test: first"_s, u"default: at once"_s}));
}

void TestShell::namesAreShownOnOneLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a display") << u":0"_s << u":0"_s;
    QTest::newRow("letters of any script") << u"ekran-ş"_s << u"ekran-ş"_s;
    QTest::newRow("a line break") << u"garb\nage"_s << u"garb\\nage"_s;
    QTest::newRow("carriage return and tab") << u"a\rb\tc"_s << u"a\\rb\\tc"_s;
    QTest::newRow("escape and delete") << u"\x1b[2J\x7f"_s << u"\\x1b[2J\\x7f"_s;
    QTest::newRow("a C1 control") << u"a\u0085b"_s << u"a\\u0085b"_s;
    QTest::newRow("direction marks") << u"\u202e:0\u200e"_s << u"\\u202e:0\\u200e"_s;
    QTest::newRow("line and paragraph separators") << u"a\u2028b\u2029"_s << u"a\\u2028b\\u2029"_s;
    QTest::newRow("beyond 16 bits") << u"\U000E0001"_s << u"\\U000e0001"_s;
    // A name that holds what an escape looks like is told from one that holds the character.
    QTest::newRow("a backslash and a quote") << u"a\\n\"b"_s << u"a\\\\n\\\"b"_s;
}

void TestShell::namesAreShownOnOneLine()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(shell::shownName(name), shown);
}

namespace {

// The program itself, started as a user starts it, with the platforms given. Qt writes its
// messages to standard error even where it would write to a debugger.
void startHesap(QProcess &hesap, const QString &platforms)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, platforms);
    environment.insert(u"QT_FORCE_STDERR_LOGGING"_s, u"1"_s);
    hesap.setProcessEnvironment(environment);
    hesap.start(QStringLiteral(HESAP_PROGRAM), {});
    QVERIFY2(hesap.waitForStarted(), qPrintable(hesap.errorString()));
}

QStringList lines(const QByteArray &output)
{
    return QString::fromUtf8(output).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

void TestShell::noWindowSystemIsOneLine_data()
{
    QTest::addColumn<QString>("platforms");
    QTest::addColumn<QString>("line");

    QTest::newRow("an unknown platform")
            << u"nowhere"_s
            << u"hesap: pencere açılamadı: \"nowhere\" platformu bulunamadı ya da başlatılamadı"_s;
    QTest::newRow("two, with a line break")
            << u"nowhere;else\nwhere"_s
            << u"hesap: pencere açılamadı: \"nowhere\" platformu bulunamadı ya da başlatılamadı; "
               u"\"else\\nwhere\" platformu bulunamadı ya da başlatılamadı"_s;
}

void TestShell::noWindowSystemIsOneLine()
{
    // Where no window system opens, the program ends with status 1 and one line of its own on
    // standard error, whatever Qt said on the way.
    QFETCH(QString, platforms);
    QFETCH(QString, line);
    if (QSysInfo::kernelType() == u"winnt")
        QSKIP("On Windows Qt shows a message box of its own before it gives up on the platform, "
              "which waits for an answer; window_system.sh holds the line on Linux");

    QProcess hesap;
    startHesap(hesap, platforms);
    QVERIFY(hesap.waitForFinished(30'000));
    QCOMPARE(hesap.exitStatus(), QProcess::NormalExit);
    QCOMPARE(hesap.exitCode(), 1);
    QCOMPARE(lines(hesap.readAllStandardError()), QStringList{line});
}

void TestShell::whatQtSaidGoesOutOnceOpen()
{
    // Two platforms that do not exist, then this suite's own: once the window system is open,
    // what Qt said about the first two goes out in the order said, and the program runs on.
    QProcess hesap;
    startHesap(hesap, u"nowhere;elsewhere;"_s + QGuiApplication::platformName());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += hesap.readAllStandardError()).contains("elsewhere") ||
                                     hesap.state() == QProcess::NotRunning,
                             30'000);
    const bool running = hesap.state() == QProcess::Running;
    hesap.kill();
    hesap.waitForFinished();
    QVERIFY2(running, said.constData());
    const QStringList told = lines(said);
    const auto first = [&told](QStringView name) {
        return std::ranges::find_if(told,
                                    [name](const QString &line) { return line.contains(name); }) -
                told.begin();
    };
    QVERIFY2(first(u"nowhere") < first(u"elsewhere"), said.constData());
    QVERIFY2(std::ranges::none_of(told,
                                  [](const QString &line) { return line.startsWith(u"hesap:"); }),
             said.constData());
}

void TestShell::runtimeReportsAnUncaughtError_data()
{
    QTest::addColumn<runtime::ButtonName>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");

    // "Temizle" arms no failure path: a control that refuses its caption reaches the runtime.
    QTest::newRow("Temizle, a label gone")
            << controls::clearButton << u"Çalışma zamanı hatası: Denetim işlemi reddetti"_s
            << QString();
    // A shut-down that cannot be started says what and why.
    QTest::newRow("Bilgisayarı Kapat, a failed launch")
            << controls::shutDownButton << u"Çalışma zamanı hatası: Program başlatılamadı"_s
            << u"systemctl poweroff: systemctl PATH içinde bulunamadı."_s;
}

void TestShell::runtimeReportsAnUncaughtError()
{
    QFETCH(runtime::ButtonName, button);
    QFETCH(QString, text);
    QFETCH(QString, detail);

    // The real report box; the run-time error is reported first, then the program ends with 1.
    QList<int> endedWith;
    shell::Form1 form([&](QWidget &window) {
        runtime::Services services = runtime::realServices(window);
        services.inputBox = [](const QString &, const QString &, const QString &) {
            return u"E"_s;
        };
        services.power = [&](runtime::PowerAction) {
            runtime::raise(runtime::RuntimeError::LaunchFailed, detail);
        };
        services.end = [&](int status) {
            endedWith += status;
        };
        return services;
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto pushButton = [&form](runtime::ButtonName name) {
        return form.findChild<QPushButton *>(QLatin1StringView(name.objectName));
    };
    const auto label = [&form](runtime::LabelName name) {
        return form.findChild<QLabel *>(QLatin1StringView(name.objectName));
    };
    QTest::mouseClick(pushButton(controls::aboutButton), Qt::LeftButton);
    delete label(controls::aboutLine2);

    QString shownText, shownDetail;
    qsizetype endsBeforeTheReport = -1;
    QTimer::singleShot(0, &form, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shownText = box->text();
            shownDetail = box->informativeText();
            endsBeforeTheReport = endedWith.size();
            box->accept();
        }
    });
    QTest::mouseClick(pushButton(button), Qt::LeftButton);
    QCOMPARE(shownText, text);
    QCOMPARE(shownDetail, detail);
    QCOMPARE(endsBeforeTheReport, 0);
    QCOMPARE(endedWith, QList<int>({1}));
    if (button.objectName == controls::clearButton.objectName) {
        // What came before the error was done; what came after it was not.
        QCOMPARE(label(controls::aboutLine1)->text(), QString());
        QCOMPARE(label(controls::aboutLine3)->text(), QStringLiteral(HESAP_ABOUT_WEB));
    }
}

namespace fontSteps {

// What the font thread's steps did, in order. The font list takes its time, so that a thread
// still loading it is seen.
std::mutex mutex;
QStringList done;
std::atomic<bool> loading = false;

void record(const QString &step)
{
    const std::lock_guard lock(mutex);
    done += step;
}

constexpr shell::FontWarmUp::Steps recorded{
        [] { record(u"configuration"_s); },
        [] {
            loading = true;
            QThread::msleep(50);
            record(u"font list"_s);
        },
};

} // namespace fontSteps

void TestShell::fontThreadEndsWhateverItIsTold_data()
{
    QTest::addColumn<bool>("built");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QStringList>("done");
    const QStringList both{u"configuration"_s, u"font list"_s}, configuration{u"configuration"_s};
    QTest::newRow("told the application exists, then finished") << true << true << both;
    // As when the window system does not open: main() returns before the application exists.
    QTest::newRow("never told, finished") << false << true << configuration;
    QTest::newRow("never told, destroyed") << false << false << configuration;
    QTest::newRow("told, destroyed") << true << false << both;
}

void TestShell::fontThreadEndsWhateverItIsTold()
{
    // The thread waits to be told what to do after the configuration. Whatever it is told, or
    // not, it has ended by the time finish() or the destructor returns: what it did is all done,
    // and it loads no font list it was not told to.
    QFETCH(bool, built);
    QFETCH(bool, finished);
    QFETCH(QStringList, done);
    fontSteps::done.clear();
    fontSteps::loading = false;
    {
        shell::FontWarmUp warmUp(fontSteps::recorded);
        if (built) {
            warmUp.applicationBuilt();
            // Finished only once the font list is on its way, which finish() then waits for.
            while (!fontSteps::loading)
                std::this_thread::yield();
        }
        if (finished) {
            warmUp.finish();
            QCOMPARE(fontSteps::done, done);
            warmUp.applicationBuilt(); // too late: nothing more is done
        }
    }
    const std::lock_guard lock(fontSteps::mutex);
    QCOMPARE(fontSteps::done, done);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
