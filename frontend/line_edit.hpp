#pragma once
// The one-line editor of the name entry.
#include <string>

#include "game/game.hpp"

namespace zok {

// Edits text in a field of maxLength cells from (row, column), in the text
// colour the caller set. The field shows the text padded with "*" and a
// cursor mark at the insertion point: a block while typing overwrites, the
// lower part of the cell while it inserts (Insert toggles; it starts in
// overwrite). Home, End and the cursor keys move; Delete and Backspace
// remove. The first character cannot be a control character, a blank, one
// of ! to / or a code above 148, and no blank or hyphen may follow a blank
// or hyphen at the end of the text; a letter a-z typed after either and the
// first character become capitals. Enter returns the text (a beep unless
// melodies are off, then the letters after inner blanks and hyphens become
// capitals); typing the last free cell or moving beyond it returns at once;
// Escape, or Enter on an empty text, returns "" with a beep that sounds even
// with melodies off.
std::string lineEdit(Game& g, std::string text, int maxLength, int column, int row);

}  // namespace zok
