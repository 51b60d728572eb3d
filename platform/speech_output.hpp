#pragma once
// Where spoken announcements go: a voice (the desktop's speech service, the
// browser's speech), the web page's live region, a headless run's speech log.
#include <string>

namespace zok {

// What an announcement is about; a new one of a replacing kind drops one of
// the same kind that is still waiting or being said.
enum class SpeechKind {
  Screen,   // a screen's question or prompt, with the keys that answer it
  Table,    // the table as a turn starts: the hand, the pile card, the colour asked for
  Move,     // a card laid or drawn, a ZOK call, a remark, a penalty
  Cursor,   // the card under the keyboard cursor, the colour in the dialog
  Result,   // a round's or a match's result and the scores
  Record,   // a line of the high-score table
  Setting,  // speech switched on or off
};

constexpr bool replacesStale(SpeechKind kind) {
  return kind == SpeechKind::Screen || kind == SpeechKind::Cursor;
}

class SpeechOutput {
 public:
  virtual ~SpeechOutput() = default;
  // Hands the text (UTF-8) over and returns at once, never waiting for it to
  // be said.
  virtual void say(SpeechKind kind, const std::string& text) = 0;
};

}  // namespace zok
