#pragma once
// The high-score file "C:/ZOK/scorev2.dat" and its table. The file holds one
// 51-byte record per match in the order played, blank-padded text without
// separators; it is only ever added to.
#include <string>
#include <string_view>

#include "game/game.hpp"

namespace zok {

inline constexpr std::string_view kHighScoreFile = "C:/ZOK/scorev2.dat";
inline constexpr int kHighScoreRecordLength = 51;

// Clears the screen, writes the match's record behind the last whole record
// of the file (over a partial one, creating the file when there is none),
// hides the pointer and shows the table until Escape. The caller then ends
// the program (matchAborted) or clears the screen for the final screen.
// A file that cannot be opened or written ends the program with the
// platform's report naming the file (FatalError) once the table of the
// records that could be read has been left with Escape.
void recordResult(Game& g);

// The table of the listed records, the latest 27 on the screen; cursor up
// and down scroll it a line (with a blip unless melodies are off), only
// Escape leaves it. A file that cannot be read shows what could be read and,
// after Escape, ends the program with the platform's report.
void showHighScores(Game& g);

// The record of the match as stored: name (17), level (5), the computer's
// and the human's points (4 each), the computer's and the human's rounds won
// (3 each) as a blank and the digits, the date as mm-dd and the start and
// end times as hh:mm (5 each); each field left-aligned, blank-padded, cut to
// its width. dateText and timeText are the clock's texts at storing.
std::string highScoreRecord(const GameState& s, std::string_view dateText,
                            std::string_view timeText);

// Whether the table lists the record: its name begins with a code above 64.
bool isListedRecord(std::string_view record);

// The table line of record k, 78 characters: the number right-aligned in
// four places and the name field, then from column 24 (a tab) the level,
// the human's and the computer's points and rounds won (the human first,
// although the record stores the computer first), the date as dd.mm and the
// two times. In English the words, the level and a special name's title
// are English, in the same places.
struct HighScoreLine {
  std::string beforeTab;
  std::string fromColumn24;
};
HighScoreLine highScoreLine(int k, std::string_view record, Language language = Language::German);

}  // namespace zok
