// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/form1.h"

#include "about/about.h"
#include "calc/calculator.h"
#include "shell/description.h"
#include "shell/operandbox.h"
#include "system/system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

// clang-format off
constexpr std::pair<runtime::ButtonName, runtime::Handler> routes[] = {
    {runtime::controls::addButton,      calc::add},
    {runtime::controls::subtractButton, calc::subtract},
    {runtime::controls::multiplyButton, calc::multiply},
    {runtime::controls::divideButton,   calc::divide},
    {runtime::controls::clearButton,    calc::clear},
    {runtime::controls::quitButton,     sys::quit},
    {runtime::controls::shutDownButton, sys::shutDown},
    {runtime::controls::restartButton,  sys::restart},
    {runtime::controls::aboutButton,    about::show},
};
// clang-format on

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

// Keeps a held Enter's repeats from every window of the program, the confirmations included,
// where each would press the default button. X11 sends each repeat as a release and a press with
// the same time, and Qt marks the pair as a repeat only if the press has arrived by the time it
// takes the release; on a loaded machine it may not have, and the press then comes unmarked, at
// the release's time. (Events made by the program itself carry no time.) Each press it keeps
// back is told, as the key being still down.
class HeldEnterFilter : public QObject
{
public:
    HeldEnterFilter(std::function<void()> stillDown, QObject *parent)
        : QObject(parent), m_stillDown(std::move(stillDown))
    { }

    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isEnter(*key))
            return false;
        if (type == QEvent::KeyRelease) {
            m_released = key->timestamp();
            return false;
        }
        const bool repeat =
                key->isAutoRepeat() || (key->timestamp() != 0 && key->timestamp() == m_released);
        if (repeat)
            m_stillDown();
        return repeat;
    }

private:
    std::function<void()> m_stillDown;
    quint64 m_released = 0;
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
// draws by palette, would draw the same button face nine times, once for each copy. A class's
// palette is what the window and its controls start from, so they share it.
void setWindowColours()
{
    QApplication::setPalette(windowPalette(), Form1::staticMetaObject.className());
}

} // namespace

Form1::Form1(const ServicesFactory &services) : m_form(*this, services(*this))
{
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
        if (pixels.size() != size * size * 4 ||
            pixels.compressionAlgorithm() != QResource::NoCompression) {
            qWarning("%s is not %d x %d plain RGBA pixels: left out", qPrintable(file), size, size);
            return QPixmap();
        }
        return QPixmap::fromImage(
                QImage(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888));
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
    QCoreApplication::instance()->installEventFilter(
            new HeldEnterFilter([this] { m_enterStaysUp.stop(); }, this));
    m_enterStaysUp.setSingleShot(true);
    m_enterStaysUp.setInterval(enterStaysUpFor);
    connect(&m_enterStaysUp, &QTimer::timeout, this, [this] {
        if (m_enterReleased && m_enterReleased->isDown()) {
            m_enterReleased->setDown(false);
            m_enterReleased->click();
        }
    });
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
            button->installEventFilter(this);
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
    for (const auto &[name, handler] : routes) {
        auto *button = findChild<QPushButton *>(QLatin1StringView(name.objectName));
        connect(button, &QPushButton::clicked, this,
                [this, handler = handler] { runtime::deliver(m_form, handler); });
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

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // Enter presses the focused button as Space does, as on Windows and in GTK programs (no button
    // is the window's default, which Enter would press otherwise): the button goes down with the
    // key and is clicked when the key comes up. A held key's repeats press nothing (here, nor in a
    // confirmation the button opens: HeldEnterFilter), and whatever the button starts starts only
    // once the key is up. X11 sends each repeat as a release and a press, which Qt marks as a
    // repeat only when both have arrived by the time it takes the release; on a loaded machine
    // the press may come later, unmarked, and carry no time to match. So the click waits until
    // the key has stayed up for a moment: a press within it is the same key still held.
    auto *button = qobject_cast<QPushButton *>(watched);
    const QEvent::Type type = event->type();
    if (!button || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isEnter(*key))
        return false;
    if (key->isAutoRepeat())
        return true;
    if (type == QEvent::KeyPress) {
        if (m_enterStaysUp.isActive() && m_enterReleased == button) {
            m_enterStaysUp.stop();
            return true;
        }
        button->setDown(true);
    } else if (button->isDown()) {
        m_enterReleased = button;
        m_enterStaysUp.start();
    }
    return true;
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
