#include "runtime/keys.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace runtime {

namespace {

bool isControl(char32_t code)
{
    return QChar::category(code) == QChar::Other_Control;
}

// The characters of the text that pass: control characters and what the filter keeps.
QString screened(const QString &text, void (*filter)(char32_t &code))
{
    QString kept;
    for (char32_t code : text.toUcs4()) {
        if (!isControl(code))
            filter(code);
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

} // namespace

bool screenTypedText(QObject *receiver, QEvent *event, void (*filter)(char32_t &code))
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!entersText(*key))
            return false;
        const QString kept = screened(key->text(), filter);
        if (kept == key->text())
            return false;
        if (!kept.isEmpty()) {
            // The screened text goes in its place, and passes this filter unchanged.
            QKeyEvent screenedKey(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                  key->nativeVirtualKey(), key->nativeModifiers(), kept,
                                  key->isAutoRepeat(), key->count(), key->device());
            QCoreApplication::sendEvent(receiver, &screenedKey);
        }
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        const QString kept = screened(input->commitString(), filter);
        if (kept == input->commitString())
            return false;
        QInputMethodEvent screenedInput(input->preeditString(), input->attributes());
        screenedInput.setCommitString(kept, input->replacementStart(), input->replacementLength());
        QCoreApplication::sendEvent(receiver, &screenedInput);
        return true;
    }
    return false;
}

} // namespace runtime
