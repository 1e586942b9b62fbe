// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/form1.h"

#include "shell/accessibility.h"
#include "shell/description.h"
#include "shell/operandbox.h"
#include "shell/windowsystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

void setColours(QWidget &widget, QPalette::ColorRole backRole, Colour back,
                QPalette::ColorRole foreRole, Colour fore)
{
    QPalette palette = widget.palette();
    if (back != Colour::None)
        palette.setColor(backRole, colour(back));
    if (fore != Colour::None)
        palette.setColor(foreRole, colour(fore));
    widget.setPalette(palette);
}

bool isEnter(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
            (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Enter presses the focused button as Space does, as on Windows and in GTK programs (no button is
// the window's default, which Enter would press otherwise): the button goes down with the key and
// is clicked when the key comes up, so that whatever the button starts (a confirmation) starts
// once the key is up. A held key presses once, and its repeats press nothing, here or in any
// window of the program, the confirmations included, where each would press the default button.
//
// X11 sends each repeat as a release and a press with the same time, and Qt marks the pair as a
// repeat only if the press has arrived by the time it takes the release: on a loaded machine it
// may not have, and the press then comes later, unmarked, at the release's time, and is told by
// that time. A press without a time (made by a program, not by a keyboard) cannot be told from
// one, so the click waits until the key has stayed up for a moment (enterStaysUpFor), and such a
// press within it is the key still held.
//
// A click that waits is never lost: when any other input comes first (a key, a click, the focus
// leaving the button), the click happens at once, and then that input acts, as it would have
// after an instant click. A second press of Enter, with a time of its own, is a second press.
class EnterOnButtons : public QObject
{
public:
    explicit EnterOnButtons(QWidget &window) : QObject(&window), m_window(window)
    {
        m_staysUp.setSingleShot(true);
        m_staysUp.setTimerType(Qt::PreciseTimer);
        m_staysUp.setInterval(enterStaysUpFor);
        connect(&m_staysUp, &QTimer::timeout, this, &EnterOnButtons::clickNow);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto &key = static_cast<const QKeyEvent &>(*event);
            if (isEnter(key))
                return enter(watched, key);
            if (key.type() == QEvent::KeyPress)
                clickNow();
            return false;
        }
        case QEvent::ShortcutOverride:
            if (!isEnter(static_cast<const QKeyEvent &>(*event)))
                clickNow();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::InputMethod:
            clickNow();
            return false;
        case QEvent::FocusOut:
            if (watched == m_button)
                clickNow();
            return false;
        default:
            return false;
        }
    }

private:
    // A button of the window, not of a dialog.
    QPushButton *buttonOfTheWindow(QObject *object) const
    {
        auto *button = qobject_cast<QPushButton *>(object);
        return button && button->window() == &m_window ? button : nullptr;
    }

    // An Enter press or release on its way to the object (a window first, then the widget with
    // the focus); returns whether it stops here.
    bool enter(QObject *watched, const QKeyEvent &key)
    {
        QPushButton *button = buttonOfTheWindow(watched);
        if (key.type() == QEvent::KeyRelease) {
            m_releasedAt = key.timestamp();
            if (button && button == m_button && !m_up && !key.isAutoRepeat()) {
                m_up = true;
                m_staysUp.start();
            }
            return button != nullptr;
        }
        const bool repeat =
                key.isAutoRepeat() || (key.timestamp() != 0 && key.timestamp() == m_releasedAt);
        if (repeat || (button && button == m_button && m_up && key.timestamp() == 0)) {
            // The key is still down: the button waits for it to come up again.
            m_up = false;
            m_staysUp.stop();
            return true;
        }
        if (!watched->isWidgetType())
            return false;
        clickNow();
        if (!button)
            return false;
        button->setDown(true);
        m_button = button;
        m_up = false;
        // The key may have come up already, while the click before it ran (a confirmation): its
        // release went to the confirmation.
        if (key.timestamp() != 0 && key.timestamp() <= m_releasedAt) {
            m_up = true;
            m_staysUp.start();
        }
        return true;
    }

    void clickNow()
    {
        m_staysUp.stop();
        m_up = false;
        if (QPointer<QPushButton> button = std::exchange(m_button, nullptr)) {
            button->setDown(false);
            button->click();
        }
    }

    QWidget &m_window;
    QPointer<QPushButton> m_button; // down by Enter, to be clicked
    bool m_up = false; // and Enter has come up since
    quint64 m_releasedAt = 0; // the time of Enter's last release, wherever it went
    QTimer m_staysUp;
};

// The application's palette with the window's back and fore colours.
QPalette windowPalette()
{
    const WindowDescription &window = windowDescription();
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, colour(window.back));
    palette.setColor(QPalette::WindowText, colour(window.fore));
    return palette;
}

// The window's colours are set as the palette of its class, not of the window itself: a palette
// set on a widget is copied into each of its controls, and the style, which keeps the faces it
// draws by palette, would draw the same button face again for each button's copy. A class's
// palette is what the window and its controls start from, so they share it.
void setWindowColours()
{
    QApplication::setPalette(windowPalette(), Form1::staticMetaObject.className());
}

} // namespace

Form1::Form1(const ServicesFactory &services) : m_form(*this, withEndNoted(services(*this)))
{
    // Before any control exists, so that each is made known to assistive technology as the
    // program has it.
    installAccessibleInterfaces();
    const WindowDescription &window = windowDescription();
    setObjectName(QLatin1StringView(runtime::controls::window));
    setWindowTitle(QString::fromUtf16(window.caption));
    setWindowColours();
    const QRect client = pixelRect(window.left, window.top, window.width, window.height);
    const QScreen *screen = QGuiApplication::screenAt(client.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    setGeometry(screen ? placedOnScreen(client, screen->availableGeometry()) : client);
    setFixedSize(client.size());
    // The two images are compiled in as plain RGBA pixels, shown as they are: there is nothing to
    // decode, and no image reader or library to load for it.
    const auto image = [](const QString &file, int size) {
        const QResource pixels(file);
        // Checked in every build: pixels of another size would be read past their end.
        if (pixels.size() != qint64(size) * size * 4 ||
            pixels.compressionAlgorithm() != QResource::NoCompression) {
            qWarning("%s is not %d x %d plain RGBA pixels: left out", qPrintable(file), size, size);
            return QPixmap();
        }
        return QPixmap::fromImage(
                QImage(pixels.data(), size, size, qsizetype(size) * 4, QImage::Format_RGBA8888));
    };
    QIcon icon;
    icon.addPixmap(image(u":/icons/hesap-16.rgba"_s, 16));
    icon.addPixmap(image(u":/icons/hesap-32.rgba"_s, 32));
    setWindowIcon(icon);

    buildControls();
    // The window's own font is set once the controls have theirs. The window draws no text: set
    // first, it would have each text box lay out its text in it before taking its own, loading a
    // face that nothing shows. And so the first font is asked for after the first control has
    // connected to the accessibility bus, by when the font thread has Qt's font list ready.
    setFont(shell::font(window.font));
    routeEvents();
    QCoreApplication::instance()->installEventFilter(new EnterOnButtons(*this));
    watchForDestruction(*this, [this] { destroyedFromOutside(); });
}

runtime::Services Form1::withEndNoted(runtime::Services services)
{
    services.end = [this, end = std::move(services.end)](int status) {
        m_ending = true;
        end(status);
    };
    return services;
}

void Form1::destroyedFromOutside()
{
    endIfNothingIsOpen();
}

void Form1::endIfNothingIsOpen()
{
    if (m_ending)
        return;
    // A dialog is open: once it is done with, and the handler that opened it has returned.
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        connect(
                dialog, &QDialog::finished, this,
                [this] { QTimer::singleShot(0, this, &Form1::endIfNothingIsOpen); },
                Qt::SingleShotConnection);
        return;
    }
    m_form.services().end(0);
}

void Form1::buildControls()
{
    std::vector<std::pair<int, QWidget *>> focusable;
    for (const ControlDescription &control : controlDescriptions()) {
        QWidget *widget = nullptr;
        switch (control.kind) {
        case Kind::PushButton: {
            // The faces keep the style's button colour: a dark face would hide the caption.
            auto *button = new QPushButton(QString::fromUtf16(control.caption), this);
            button->setAutoDefault(false);
            widget = button;
            focusable.emplace_back(control.tabIndex, widget);
            break;
        }
        case Kind::TextBox: {
            auto *box = new QLineEdit(QString::fromUtf16(control.caption), this);
            makeOperandBox(*box);
            setColours(*box, QPalette::Base, control.back, QPalette::Text, control.fore);
            widget = box;
            focusable.emplace_back(control.tabIndex, widget);
            break;
        }
        case Kind::Label: {
            auto *label = new QLabel(QString::fromUtf16(control.caption), this);
            // Captions are shown as they are, never read as markup.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            label->setAutoFillBackground(true);
            setColours(*label, QPalette::Window, control.back, QPalette::WindowText, control.fore);
            widget = label;
            break;
        }
        }
        widget->setObjectName(QLatin1StringView(control.name));
        if (control.accessibleName)
            widget->setAccessibleName(QString::fromUtf16(control.accessibleName));
        widget->setGeometry(pixelRect(control.left, control.top, control.width, control.height));
        widget->setFont(shell::font(control.font));
    }

    std::ranges::sort(focusable, {}, &std::pair<int, QWidget *>::first);
    for (std::size_t i = 1; i < focusable.size(); ++i)
        setTabOrder(focusable[i - 1].second, focusable[i].second);
    focusable.front().second->setFocus();
}

void Form1::routeEvents()
{
    // Each button's click runs the handler its row names.
    for (const ControlDescription &control : controlDescriptions()) {
        if (control.kind != Kind::PushButton)
            continue;
        auto *button = findChild<QPushButton *>(QLatin1StringView(control.name));
        connect(button, &QPushButton::clicked, this,
                [this, handler = control.route.handler] { runtime::deliver(m_form, handler); });
    }
}

bool Form1::event(QEvent *event)
{
    // A new application palette (the desktop's colours changed) drops the palettes set for
    // classes: the window's is set again, on the new colours, before the window takes them.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ApplicationPaletteChange || type == QEvent::PaletteChange) &&
        QApplication::palette(this) != windowPalette())
        setWindowColours();
    return QWidget::event(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // While a dialog of the window's is open (a confirmation, an error report), a request to close
    // the window is refused, on every platform, as Windows refuses it for a dialog's owner: the
    // dialog is answered first. On X11 Qt does not pass such a request on to a window that a
    // dialog blocks; on Wayland it does.
    event->ignore();
    if (QApplication::activeModalWidget())
        return;
    // Otherwise the program ends as Çıkış ends it, with the window as the end leaves it (on
    // Wayland not hidden, runtime::realServices).
    m_form.services().end(0);
}

QRect placedOnScreen(const QRect &window, const QRect &available)
{
    // Moved as little as it takes, and to the top-left corner where it cannot fit at all.
    QRect placed = window;
    placed.moveLeft(std::max(std::min(window.left(), available.right() + 1 - window.width()),
                             available.left()));
    placed.moveTop(std::max(std::min(window.top(), available.bottom() + 1 - window.height()),
                            available.top()));
    return placed;
}

} // namespace shell
