// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/operandbox.h"

#include "calc/calculator.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <optional>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

// Accepts a text of at most the bound's length. The bound is short enough that the box stays
// responsive: a line edit lays out its whole text again at every caret blink, keeps an undo step
// per character and, on inserting, copies what fits once per character.
class LengthBound : public QValidator
{
public:
    explicit LengthBound(QObject *parent) : QValidator(parent) { }
    State validate(QString &text, int &) const override
    {
        return text.size() <= maxOperandLength ? Acceptable : Invalid;
    }
};

// The clipboard a key press or a click in a box pastes from, if it pastes: the paste keys (Ctrl+V,
// Shift+Insert) from the clipboard, the middle button from the selection where there is one.
std::optional<QClipboard::Mode> pasteSource(const QEvent &event)
{
    if (event.type() == QEvent::KeyPress &&
        static_cast<const QKeyEvent &>(event).matches(QKeySequence::Paste))
        return QClipboard::Clipboard;
    if (event.type() == QEvent::MouseButtonRelease &&
        static_cast<const QMouseEvent &>(event).button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection())
        return QClipboard::Selection;
    return std::nullopt;
}

// Whether the clipboard holds a text too long for any box, told from its size in UTF-8 without
// reading it as a text: a character takes at most three bytes. The validator has the last word on
// a shorter one; this spares the box a huge paste that it would only undo, and the memory of the
// text read twice over.
bool tooLongForABox(QClipboard::Mode mode)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    if (!data)
        return false;
    QByteArray text = data->data(u"text/plain;charset=utf-8"_s);
    if (text.isEmpty())
        text = data->data(u"text/plain"_s);
    return text.size() > 3 * maxOperandLength;
}

enum class Source { KeyPress, InputMethod };

// The characters of the text that go in. A key press's control characters (Backspace, X11's
// Delete, the texts of Ctrl chords) are keys, not characters: they pass unscreened, and the line
// edit acts on the key and inserts none of them. An input method's commit is inserted as it
// stands, so its control characters are dropped. Every other character goes through the filter.
QString screened(const QString &text, Source source)
{
    QString kept;
    for (char32_t code : text.toUcs4()) {
        if (QChar::category(code) != QChar::Other_Control)
            calc::filterOperandKey(code);
        else if (source == Source::InputMethod)
            code = 0;
        if (code != 0)
            kept += QString::fromUcs4(&code, 1);
    }
    return kept;
}

// Whether a line edit takes the key press's text as input: not for the shortcut chords, Ctrl or
// Ctrl+Shift and nothing else, unless the text is a formatting character such as ZWNJ, which
// Windows keyboards type with Ctrl+Shift.
bool entersText(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    if (text.front().category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers != Qt::ControlModifier &&
            modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
}

// Screens a key press's or a commit's text before the box takes it; the screened text goes in
// its place (and passes here unchanged), and nothing goes in when nothing is left. Returns whether
// the event was consumed.
bool screenTypedText(QObject *box, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!entersText(*key))
            return false;
        const QString kept = screened(key->text(), Source::KeyPress);
        if (kept == key->text())
            return false;
        if (!kept.isEmpty()) {
            QKeyEvent screenedKey(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                  key->nativeVirtualKey(), key->nativeModifiers(), kept,
                                  key->isAutoRepeat(), key->count(), key->device());
            QCoreApplication::sendEvent(box, &screenedKey);
        }
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        const QString kept = screened(input->commitString(), Source::InputMethod);
        if (kept == input->commitString())
            return false;
        QInputMethodEvent screenedInput(input->preeditString(), input->attributes());
        screenedInput.setCommitString(kept, input->replacementStart(), input->replacementLength());
        QCoreApplication::sendEvent(box, &screenedInput);
        return true;
    }
    return false;
}

class OperandBoxInput : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *box, QEvent *event) override
    {
        if (const std::optional<QClipboard::Mode> source = pasteSource(*event))
            return tooLongForABox(*source);
        return screenTypedText(box, event);
    }
};

} // namespace

void makeOperandBox(QLineEdit &box)
{
    // One character more than the bound may go in, and the validator then undoes the whole
    // change: a longer paste, drop or input-method text is refused whole.
    box.setMaxLength(maxOperandLength + 1);
    box.setValidator(new LengthBound(&box));
    box.installEventFilter(new OperandBoxInput(&box));
}

} // namespace shell
