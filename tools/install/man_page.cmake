# Writes the man page zok.6 from the program's own --help text, so that
# every option the program has appears in it.
#   cmake -DZOK=path/to/zok -DOUTPUT=zok.6 -P man_page.cmake
execute_process(COMMAND "${ZOK}" --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${ZOK} --help failed: ${status}")
endif()

# A text as roff: backslashes and leading dots or quotes made harmless,
# the hyphens of options kept as such.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(options "")
string(REPLACE "\n" ";" lines "${usage}")
foreach(line IN LISTS lines)
  # "  --option ARGUMENT   what it does"
  if(line MATCHES "^  +(-[^ ]+)( [^ ]+)?  +(.*)$")
    roff_text("${CMAKE_MATCH_1}" option)
    string(STRIP "${CMAKE_MATCH_2}" argument)
    roff_text("${argument}" argument)
    roff_text("${CMAKE_MATCH_3}" meaning)
    if(argument STREQUAL "")
      string(APPEND options ".TP\n.B ${option}\n${meaning}\n")
    else()
      string(APPEND options ".TP\n.BI \"${option} \" ${argument}\n${meaning}\n")
    endif()
  endif()
endforeach()

file(WRITE "${OUTPUT}" ".TH ZOK 6 \"\" \"ZOK\" \"Games\"
.SH NAME
zok \\- a card game for one against the computer
.SH SYNOPSIS
.B zok
[\\fIoptions\\fR]
.SH DESCRIPTION
ZOK is a card game for one person against the computer, a faithful build
of a DOS program of the 1990s: a deck of 108 cards in four colours with
black wild cards, played with the mouse, in German, in a 640\\(mu480,
16-colour picture scaled into a window. Whoever first reaches 300 penalty
points loses. With \\fB\\-\\-headless\\fR the whole program runs without a
window on a virtual clock, driven by a script.
.SH OPTIONS
${options}.SH KEYS
The mouse plays as in the original; every move has a key as well.
.TP
.B Left, Right, Home, End
At the table: the pointer onto a card of the hand (the magnifier shows it).
.TP
.B Enter
At the table: lays the card under the pointer. In the colour dialog: takes
the colour shown.
.TP
.B S, W, Z
At the table: draw from the stack, Weiter, ZOK.
.TP
.B H
At the table: says the hand and the pile card again.
.TP
.B Left, Right, Up, Down
In the colour dialog: the colour before or after.
.TP
.B Escape
At the table: leaves the match. At the high-score table: leaves it.
.TP
.B J, N, A, P
Melodies yes or no, a new game yes or no; the level Anf\\(:anger or Profi.
.TP
.B F2
Speech on and off.
.TP
.B Alt+Enter, F12
Full screen and back; a screenshot.
.SH FILES
.TP
.I share/zok/zokdat.dat, weitzok.dat, plusvier.dat
The graphics data, beside the program's bin folder.
.TP
.I $XDG_DATA_HOME/zok
The user's folder (by default
.IR ~/.local/share/zok ),
where the files the game writes go.
.SH ENVIRONMENT
.TP
.B ZOK_DATA_DIR
The folder of the graphics data, instead of the installed one.
.TP
.B XDG_DATA_HOME
Where the user's folder lies.
.SH EXIT STATUS
0 when the game ends normally, 1 on a run-time error (the report names it),
2 for a command line or script that is not understood.
")
