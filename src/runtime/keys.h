#pragma once

class QEvent;
class QObject;

namespace runtime {

// Passes every character that a key press or an input method would enter into the receiver
// through the filter before the receiver takes it; a code the filter sets to 0 is not entered, and
// the other characters of the same key press or commit still are.
//
// What is screened is exactly what a line edit would insert. A key press enters its text unless
// the chord is Ctrl or Ctrl+Shift alone (the shortcuts: Ctrl+C, Ctrl+V...), so Alt, AltGr (Ctrl+Alt
// on Windows) and Meta chords are screened too. Control characters (Unicode category Cc: Backspace,
// X11's Delete, the texts of Ctrl chords) are keys, not characters, and pass unscreened; every
// other character, invisible ones included, goes through the filter. Text that arrives otherwise
// (pasted, dropped) is not screened.
//
// Returns whether the event was consumed, as an event filter does.
bool screenTypedText(QObject *receiver, QEvent *event, void (*filter)(char32_t &code));

} // namespace runtime
