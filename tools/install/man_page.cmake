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
set(controls "")
set(section OPTION_LINES)
string(REPLACE "\n" ";" lines "${usage}")
foreach(line IN LISTS lines)
  if(line MATCHES "^controls")
    set(section CONTROL_LINES)
  elseif(section STREQUAL "CONTROL_LINES")
    # "  CONTROL             what it does", continued on lines of blanks
    if(line MATCHES "^  ([^ ].*[^ ]|[^ ])  +(.*)$")
      roff_text("${CMAKE_MATCH_1}" control)
      roff_text("${CMAKE_MATCH_2}" meaning)
      string(APPEND controls ".TP\n.B ${control}\n${meaning}\n")
    elseif(line MATCHES "^  +(.*)$")
      roff_text("${CMAKE_MATCH_1}" more)
      string(APPEND controls "${more}\n")
    endif()
  # "  --option ARGUMENT   what it does"
  elseif(line MATCHES "^  +(-[^ ]+)( [^ ]+)?  +(.*)$")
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
${options}.SH CONTROLS
${controls}.SH FILES
.TP
.I share/zok/zokdat.dat, weitzok.dat, plusvier.dat
The graphics data, beside the program's bin folder.
.TP
.I $XDG_DATA_HOME/zok
The user's folder (by default
.IR ~/.local/share/zok ),
which stands for the game's C:/ZOK: the files the game writes go there.
.TP
.I $XDG_DATA_HOME/zok/scorev2.dat
The high-score file: one record of each match, kept for good.
.TP
.I $XDG_DATA_HOME/zok/ANTWORT.TXT
The answers of the last start-up, for
.BR \\-\\-quick .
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
