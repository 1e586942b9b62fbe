#pragma once

#include <optional>

class QEvent;
class QKeyEvent;
class QObject;

namespace runtime {

// A key press that enters one character: its code. Keys that enter nothing (arrows, Delete, Home),
// control characters (Backspace, Delete's U+007F) and chords with Ctrl, Alt or Meta (the clipboard
// shortcuts) have none, and reach the box unscreened.
std::optional<char32_t> typedCharacter(const QKeyEvent &event);

// Passes every character typed into the receiver through the filter before the receiver takes it;
// a code the filter sets to 0 is not entered. Sees key presses and the text an input method
// commits; text that arrives otherwise (pasted, dropped) is not screened. Returns whether the event
// was consumed, as an event filter does.
bool screenTypedText(QObject *receiver, QEvent *event, void (*filter)(char32_t &code));

} // namespace runtime
