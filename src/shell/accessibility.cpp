// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

// A caption as it is read: without the marks of its access key ("&Tamam" is "Tamam", "&&" is "&").
QString withoutAccessKeyMarks(const QString &caption)
{
    QString read;
    // Says that the last character was a mark still waiting for the one it belongs to. "&&&Tamam"
    // reads as "&Tamam": the first "&" is a mark, the second is kept because it follows one and
    // clears the flag, and the third is a mark again. A lone "&" at the end is dropped.
    bool marked = false; // the character before is a mark
    for (const QChar character : caption) {
        if (character == u'&' && !marked) {
            marked = true;
            continue;
        }
        marked = false;
        read += character;
    }
    return read;
}

// Speaks for a plain push button. The factory below makes one only for a button with no menu that
// does not toggle, so the state and the actions here add nothing about either.
class PushButtonInterface : public QAccessibleWidget
{
public:
    explicit PushButtonInterface(QPushButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
        // Qt reports an object connected to this signal as controlled by the button. The signal is
        // looked up by its text at run time, so the compiler does not catch a misspelling.
        addControllingSignal(u"clicked()"_s);
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutAccessKeyMarks(button()->text());
        } else if (kind == QAccessible::Accelerator) {
            // A default button answers with the Enter key even when its caption marks a letter;
            // any other answers with its mnemonic, such as Alt+T for "&Tamam".
            text = button()->isDefault()
                    ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                    : QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        // Whatever was not found above, and every other kind of text, is left to Qt's own widget
        // interface.
        return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button offers no press, which matches doAction(), where a press on one does
        // nothing.
        if (widget()->isEnabled())
            names += pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // Enabled is tested twice for a press: here when it is asked for, and by click() itself
        // when the queued call runs. A button that a dialog has disabled in between is therefore
        // not clicked. Being queued also keeps a handler that opens a modal dialog from holding up
        // the caller.
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Queued, and so ahead of whatever the screen reader asks once the call has returned.
        if (widget()->isEnabled())
            QMetaObject::invokeMethod(button(), &QAbstractButton::click, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction() && !button()->shortcut().isEmpty())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

private:
    QPushButton *button() const { return static_cast<QPushButton *>(widget()); }
};

// Whether the place falls between the two halves of a character outside the BMP.
bool splitsCharacter(const QString &text, int at)
{
    // Offsets count UTF-16 units, so a character outside the BMP takes two. With one such
    // character between "a" and "b", place 2 splits it, while 1 and 3 do not. The range tests come
    // first because they keep both index reads inside the text.
    return at > 0 && at < text.size() && text[at - 1].isHighSurrogate() &&
            text[at].isLowSurrogate();
}

// Gives a line edit's text, caret and selection to assistive technology. Every change of the text
// goes through replaceText(), and every move of the caret or the selection is made only when
// takesInput() allows it.
class LineEditInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit LineEditInterface(QLineEdit *lineEdit)
        : QAccessibleWidget(lineEdit, QAccessible::EditableText)
    {
        addControllingSignal(u"textChanged(const QString&)"_s);
        addControllingSignal(u"returnPressed()"_s);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast has to come before the conversion to void*: each base sits at its own address
        // within the object, and the caller turns the bare pointer straight back into the
        // interface it asked for.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Value)
            text = shown();
        if (text.isEmpty())
            text = QAccessibleWidget::text(kind);
        // The placeholder is the last resort, used only when the base class has no description
        // either.
        if (text.isEmpty() && kind == QAccessible::Description)
            text = box()->placeholderText();
        return text;
    }

    // The value, as UI Automation's Value pattern sets it: all the text replaced.
    void setText(QAccessible::Text kind, const QString &text) override
    {
        // The end is the real length from characterCount(), so the replacement also covers a
        // password, whose text shown() withholds.
        if (kind == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = box()->isReadOnly();
        // Any echo mode but Normal counts as a password, the same test by which shown() withholds
        // the text.
        state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // Reading.
    QString text(int startOffset, int endOffset) const override
    {
        return startOffset > endOffset ? QString()
                                       : shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, number 0; any other index leaves the empty range
        // set above.
        if (index == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset; // a line edit's text has no attributes
        return {};
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        // Only -2 is turned into the caret's place; any other offset reaches Qt's implementation
        // as it came.
        return QAccessibleTextInterface::textBeforeOffset(at(offset), boundary, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(at(offset), boundary, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(at(offset), boundary, startOffset, endOffset);
    }

    // The screen: where a character is drawn, on the line the caret is on, and what is drawn at a
    // point.
    QRect characterRect(int offset) const override
    {
        // The text as drawn, with a password's mask characters, since the places measured must be
        // those on the screen.
        const QString text = box()->displayText();
        if (offset < 0 || offset >= text.size())
            return {};
        QTextLayout layout(text, box()->font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Where the line's start would be drawn, worked back from the caret, which takes in
        // margins and scrolling. With the caret at 40 and 25 into the line, the origin is 15; a
        // character from 8 to 16 then spans 23 to 31.
        const qreal origin = caret.x() - line.cursorToX(box()->cursorPosition());
        const int left = qRound(origin + line.cursorToX(offset));
        const int right = qRound(origin + line.cursorToX(offset + 1));
        // In right-to-left text the next place lies to the left, hence the minimum and maximum.
        // QRect's corners are inclusive, hence the 1 taken off: 23 to 31 gives the columns 23 to
        // 30.
        const QRect drawn(QPoint(qMin(left, right), caret.top()),
                          QPoint(qMax(left, right) - 1, caret.bottom()));
        return drawn.translated(box()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }

    // The caret and the selection, which move only where typing would.
    void setCursorPosition(int position) override
    {
        if (takesInput())
            box()->setCursorPosition(position);
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        // Qt takes a start and a length, not an end: 1 to 3 becomes a length of 2.
        if (index == 0 && takesInput())
            box()->setSelection(startOffset, endOffset - startOffset);
    }
    void addSelection(int startOffset, int endOffset) override
    {
        // With room for one selection only, adding one replaces the one there was.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override
    {
        if (index == 0 && takesInput())
            box()->deselect();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        setCursorPosition(endIndex);
        // The caret ends at the start of the substring, and the line edit scrolls to keep its
        // caret in view. Any selection is lost on the way.
        setCursorPosition(startIndex);
    }

    // Editing: AT-SPI's set, insert, delete, cut and paste all come here, and UI Automation's
    // value through setText().
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        const QString current = box()->text();
        // An offset out of range refuses the whole edit instead of being clipped. Equal offsets
        // are allowed: they select nothing and make the edit a pure insertion.
        if (!takesInput() || startOffset < 0 || startOffset > endOffset ||
            endOffset > current.size() || splitsCharacter(current, startOffset) ||
            splitsCharacter(current, endOffset))
            return;
        // As a paste: the validator refuses the whole edit, and Ctrl+Z undoes it.
        box()->setSelection(startOffset, endOffset - startOffset);
        // Replaces the selection just made: in "12,5", replacing 1 to 3 with "0" gives "105". No
        // key event is involved, so screenTypedText() does not see this text.
        box()->insert(text);
    }

private:
    QLineEdit *box() const { return static_cast<QLineEdit *>(widget()); }
    // Assistive technology calls these methods directly, past Qt's blocking of a window behind a
    // modal dialog; this test is what stops it on a box that execOver() has disabled.
    bool takesInput() const { return box()->isEnabled() && !box()->isReadOnly(); }
    // The text as the box shows it: none of a password's.
    QString shown() const
    {
        return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString();
    }
    // The caret's place where AT-SPI asks for it (-2).
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface *accessibleInterface(const QString &className, QObject *object)
{
    // Qt asks with the object's own class name first and then with those of its base classes, so a
    // subclass can arrive here under its base's name. Qt takes ownership of the interface
    // returned.
    if (className == u"QPushButton") {
        // A button with a menu or one that toggles is Qt's: the program has none.
        auto *button = qobject_cast<QPushButton *>(object);
        if (button && !button->menu() && !button->isCheckable())
            return new PushButtonInterface(button);
    } else if (className == u"QLineEdit") {
        if (auto *lineEdit = qobject_cast<QLineEdit *>(object))
            return new LineEditInterface(lineEdit);
    }
    // No interface from here means that Qt goes on to its other factories.
    return nullptr;
}

} // namespace

// Qt asks the factory installed last first, and QApplication installs the one for Qt's own widgets
// while it is constructed. This must therefore run after that, and before anything asks for a
// control's interface, since Qt keeps the ones already made.
void installAccessibleInterfaces()
{
    QAccessible::installFactory(accessibleInterface);
}

} // namespace shell
