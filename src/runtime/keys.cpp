#include "runtime/keys.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace runtime {

std::optional<char32_t> typedCharacter(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QList<uint> text = event.text().toUcs4();
    if (text.size() != 1 || !QChar::isPrint(text.front()))
        return std::nullopt;
    return char32_t(text.front());
}

bool screenTypedText(QObject *receiver, QEvent *event, void (*filter)(char32_t &code))
{
    if (event->type() == QEvent::KeyPress) {
        std::optional<char32_t> code = typedCharacter(*static_cast<QKeyEvent *>(event));
        if (!code)
            return false;
        filter(*code);
        return *code == 0;
    }
    if (event->type() == QEvent::InputMethod) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        const QString commit = input->commitString();
        QString kept;
        for (char32_t code : commit.toUcs4()) {
            filter(code);
            if (code != 0)
                kept += QString::fromUcs4(&code, 1);
        }
        if (kept == commit)
            return false;
        // The screened commit goes in its place, and passes this filter unchanged.
        QInputMethodEvent screened(input->preeditString(), input->attributes());
        screened.setCommitString(kept, input->replacementStart(), input->replacementLength());
        QCoreApplication::sendEvent(receiver, &screened);
        return true;
    }
    return false;
}

} // namespace runtime
