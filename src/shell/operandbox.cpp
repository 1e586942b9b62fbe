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

// The characters of a text, as Unicode counts them: a character outside the BMP is two UTF-16
// units but one character.
qsizetype characters(const QString &text)
{
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            --count;
    return count;
}

// Accepts a text of at most the bound's length in characters. The bound is short enough that the
// box stays responsive: a line edit lays out its whole text again at every caret blink, keeps an
// undo step per character and, on inserting, copies what fits once per character.
class LengthBound : public QValidator
{
public:
    explicit LengthBound(QObject *parent) : QValidator(parent) { }
    State validate(QString &text, int &) const override
    {
        return text.size() <= maxOperandLength || characters(text) <= maxOperandLength ? Acceptable
                                                                                       : Invalid;
    }
};

// How a key press or a click in a box pastes, if it does: the paste keys (Ctrl+V, Shift+Insert)
// from the clipboard, and on X11 Ctrl+Shift+Insert from the selection, as the line edit itself
// chooses; the middle button from the selection where there is one.
struct Paste
{
    QClipboard::Mode mode;
    bool byKey;
};

std::optional<Paste> pasteOf(const QEvent &event)
{
    if (event.type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(event);
        if (!key.matches(QKeySequence::Paste))
            return std::nullopt;
        const bool selection = key.key() == Qt::Key_Insert &&
                key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        return Paste{selection ? QClipboard::Selection : QClipboard::Clipboard, true};
    }
    if (event.type() == QEvent::MouseButtonRelease &&
        static_cast<const QMouseEvent &>(event).button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection())
        return Paste{QClipboard::Selection, false};
    return std::nullopt;
}

// The clipboard's text, read once: what the owner offers, then the text in UTF-8, as the line
// edit's own paste would read it. Each read is a round trip to the owner on X11, which Qt waits
// 5 s for when the owner does not answer, so the box pastes what was read here rather than read
// again. A text too long for any box (a character takes at most four bytes) is refused from its
// size alone, never made into a text.
std::optional<QString> clipboardText(QClipboard::Mode mode)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    if (!data)
        return QString();
    const QStringList formats = data->formats();
    for (const QString &format : {u"text/plain;charset=utf-8"_s, u"text/plain"_s}) {
        if (!formats.contains(format))
            continue;
        const QByteArray text = data->data(format);
        if (text.size() > 4 * qsizetype(maxOperandLength))
            return std::nullopt;
        return QString::fromUtf8(text);
    }
    return QString();
}

// The line edit starts a new undo step whenever its caret moves. Moved away and back, with the
// selection as it was, it keeps what comes next apart from what came before, as its own paste by
// key does: Ctrl+Z then undoes the paste alone.
void startUndoStep(QLineEdit &box)
{
    if (box.text().isEmpty())
        return;
    const int cursor = box.cursorPosition(), start = box.selectionStart(),
              length = box.selectionLength();
    box.setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    if (length == 0)
        box.setCursorPosition(cursor);
    else if (cursor == start)
        box.setSelection(start + length, -length);
    else
        box.setSelection(start, length);
}

// Pastes the clipboard's text into the box as the line edit would, in place of the selection: by
// key as an undo step of its own, by the middle button at the caret. A text too long is refused
// whole.
void paste(QLineEdit &box, Paste how)
{
    const std::optional<QString> text = clipboardText(how.mode);
    if (!text)
        return;
    if (!how.byKey) {
        box.deselect();
        box.insert(*text);
    } else if (!text->isEmpty() || box.hasSelectedText()) {
        startUndoStep(box);
        box.insert(*text);
        startUndoStep(box);
    }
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
        if (const std::optional<Paste> how = pasteOf(*event)) {
            auto &lineEdit = static_cast<QLineEdit &>(*box);
            if (lineEdit.isReadOnly())
                return false;
            paste(lineEdit, *how);
            return true;
        }
        return screenTypedText(box, event);
    }
};

} // namespace

void makeOperandBox(QLineEdit &box)
{
    // More may go in than the bound, and the validator then undoes the whole change: a longer
    // paste, drop or input-method text is refused whole. The line edit's own limit counts UTF-16
    // units and cuts what goes past it: at twice the bound and one more, whatever it cuts short
    // still has more characters than the bound, and is refused.
    box.setMaxLength(2 * maxOperandLength + 1);
    box.setValidator(new LengthBound(&box));
    box.installEventFilter(new OperandBoxInput(&box));
}

} // namespace shell
