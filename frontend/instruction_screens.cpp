/*
 * Draws three instruction pages, each ending in pressAnyKey. Constant tables hold positions,
 * picture numbers and German texts; the page functions loop over them, put the pictures and pass
 * the texts through tr as they are printed. The pictures come from the stores in g.pics, so
 * loadGraphics and loadBadge must have run first. Many puts use Xor, whose result depends on what
 * is already there: on colour 0 it shows the picture, and repeated at the same place it removes it
 * again.
 */
#include "frontend/instruction_screens.hpp"

#include <span>
#include <string_view>

#include "frontend/big_font.hpp"
#include "frontend/prompts.hpp"
#include "platform/cp437.hpp"
#include "table/animations.hpp"
#include "table/presentation.hpp"

namespace zok {
namespace {

// Prints the German text, in the run's language, at the row and column and
// ends the line.
void printLineAt(Game& g, int row, int column, std::string_view german) {
  // The text takes the colour set last, so callers choose it beforehand.
  g.p.screen.locate(row, column);
  g.p.screen.printText(tr(g.p, german), true);
}

// --- Screen 1: the card values ----------------------------------------------

constexpr int kValueCardX = 280;
constexpr int kValueTextColumn = 43;

// A card and its two texts are placed separately, y in pixels and textRow in character rows. From
// one entry to the next y grows by 65 and textRow by 4, which keeps the texts beside their card.
struct CardValueRow {
  int y;
  int faceImage;
  int textRow;  // the first text; the second follows in the next row
  std::string_view name;
  std::string_view points;
};

constexpr CardValueRow kCardValueRows[] = {
    {30, 1, 4, "Zahlen 0 - 9", "Punkte je nach Wert"},
    {95, 26, 8, "Stop", "20 Punkte"},
    {160, 42, 12, "Seitenwechsel", "20 Punkte"},
    {225, 13, 16, "Farbwechsel", "30 Punkte"},
    {290, 59, 20, "+ 2  Karten nehmen", "40 Punkte"},
    {355, 15, 24, "+ 4  Karten nehmen", "50 Punkte"},
};

// 54 retrace steps from (500, 240), 8 left and 3 up each, to (76, 81); the
// picture comes to rest at (68, 78).
void slideInPlusFour(Game& g) {
  int y = 240;
  for (int x = 500; x >= 76; x -= 8) {
    retraceStep(g, x, y, g.pics.plusFour);
    y -= 3;
  }
  // This is where the next step of the path would fall: 76 - 8 = 68 and 81 - 3 = 78. A change to
  // the start or the step sizes has to be carried over to these numbers.
  put(g, 68, 78, g.pics.plusFour, PutAction::Xor);
}

// --- Screen 2: the rules -----------------------------------------------------

struct ExampleCard {
  int x, y, image;
};

struct RuleLine {
  int y;  // of the shadow
  std::string_view text;
};

// The spans own nothing and point at the constant arrays below, which live as long as the program.
// A group built from a temporary array would be left with dangling spans.
struct RuleGroup {
  std::span<const ExampleCard> cards;
  bool crossedOut;
  std::span<const RuleLine> lines;
};

constexpr ExampleCard kMatchCards[] = {{15, 50, 4}, {38, 50, 19}, {61, 50, 15}, {84, 50, 13}};
constexpr RuleLine kMatchLines[] = {
    {48, "Auf jede Farbkarte kann die gleiche Farbe, oder"},
    {68, "eine andere Farbe mit gleichem Wert gelegt werden."},
    {88, "Auch Farbwechsel oder +4"},
};
constexpr ExampleCard kStopCards[] = {{15, 120, 11}, {38, 120, 26}, {61, 120, 23}};
constexpr RuleLine kStopLines[] = {
    {120, "Auf eine Stop-Karte kann man die gleiche oder"},
    {140, "eine Stop-Karte mit anderer Farbe legen."},
};
constexpr ExampleCard kWildCards[] = {{15, 190, 13}, {38, 190, 15}};
constexpr RuleLine kWildLines[] = {
    {188, "Auf Farbwechsel kann jede Karte mit der gefor-"},
    {208, "derten Farbe gelegt werden. Auch Farbwechsel"},
    {228, "auf Farbwechsel. Aber keine +4 Karte !"},
};
constexpr ExampleCard kPenaltyCards[] = {{15, 260, 44}, {38, 260, 59}, {61, 260, 15}};
constexpr RuleLine kPenaltyLines[] = {
    {272, "Wenn +2 auf dem Stoss liegt und man selbst keine"},
    {292, "+2 oder +4 Karte besitzt, dann darf man 2 Karten"},
    {312, "ziehen. Auf +4 kann man nur eine +4 Karte geben."},
    {332, "Ansonsten werden die jeweils angesammelten"},
    {352, "Karten gezogen."},
};

const RuleGroup kRuleGroups[] = {
    {kMatchCards, false, kMatchLines},
    {kStopCards, false, kStopLines},
    {kWildCards, true, kWildLines},
    {kPenaltyCards, false, kPenaltyLines},
};

// A red cross, two pixels thick, over the two wild cards.
void crossOutWildCards(Screen& screen) {
  screen.drawLine(12, 187, 75, 243, 4);
  screen.drawLine(75, 187, 12, 243, 4);
  screen.drawLine(13, 187, 76, 243, 4);
  screen.drawLine(76, 187, 13, 243, 4);
}

// The first card of a group is put with Xor, the ones overlapping it with Pset.
void drawRuleGroup(Game& g, const RuleGroup& group) {
  // Xor would mix the colours of an overlapping card with those of the card beneath. Pset replaces
  // them, so each later card in the table covers part of the one before it.
  PutAction action = PutAction::Xor;
  for (const ExampleCard& c : group.cards) {
    put(g, c.x, c.y, cardPicture(g, c.image), action);
    action = PutAction::Pset;
  }
  // Drawn after the cards, or their Pset would wipe parts of it. The cross has fixed coordinates
  // around the cards at (15, 190) and (38, 190), so setting crossedOut for another group would
  // still draw it there.
  if (group.crossedOut) crossOutWildCards(g.p.screen);
  for (const RuleLine& line : group.lines) {
    drawShadowedBigText(g, tr(g.p, line.text), 8, 15, 141, line.y);
  }
}

// --- Screen 3: the controls and the greeting ---------------------------------

constexpr int kControlsColumn = 25;

constexpr std::string_view kButtonLines[] = {
    "Um Karte(n) zu nehmen oder um keine Karte auf den"_cp,
    "Stoß zu legen, mit der Maus auf (W)eiter und linke"_cp,
    "Maus-Taste drücken. Karten können auch direkt vom"_cp,
    "Karten-Stoß genommen werden."_cp,
};
constexpr std::string_view kColourBoxLines[] = {
    "Linke Maus-Taste drücken um Farbe zu wählen."_cp,
    "Rechte Maus-Taste drücken um zu bestätigen."_cp,
    "Im Kästchen ist jene Farbe, welche gefordert wird !"_cp,
};

void printLinesFrom(Game& g, int firstRow, std::span<const std::string_view> lines) {
  int row = firstRow;
  for (std::string_view line : lines) printLineAt(g, row++, kControlsColumn, line);
}

// Each character of the greeting from column 24: a yellow "*" with a rising
// sweep of tones (not for blanks), 0.02 s, then the character in light red.
void typeGreeting(Game& g) {
  const std::string_view greeting = tr(g.p, " Viel Spaß und Glück wünscht:   FENO"_cp);
  Screen& screen = g.p.screen;
  for (std::size_t i = 1; i <= greeting.size(); ++i) {
    // One byte of code-page-437 text is one character, so the index gives the column directly: i =
    // 1 lands in column 24.
    const int column = 23 + static_cast<int>(i);
    const char c = greeting[i - 1];
    screen.setTextColor(14);
    if (c != ' ') {
      screen.locate(21, column);
      screen.printText("*");
      for (int f = 120; f <= 1200; f += 30) tone(g, f, 0.04);
    }
    g.p.clock.waitSeconds(0.02);
    screen.setTextColor(12);
    // Printing the star moved the cursor on, so it is set back for the character to replace the
    // star. For a blank nothing was printed and this is the first positioning.
    screen.locate(21, column);
    screen.printText(std::string_view(&c, 1));
  }
}

}  // namespace

// In cardValuesScreen the back already lies at (x, y), put there with Xor, so the first put here
// takes it away: a pixel of colour 5 on black goes 0, 5, 0. The turn frames then play on the
// emptied place. Without a back put there beforehand, the same line would draw one instead.
void turnCardAt(Game& g, int x, int y) {
  put(g, x, y, cardPicture(g, Pictures::kCardBackImage), PutAction::Xor);
  playTurnFrames(g, x, y);
  tone(g, 1000, 1);
}

// Neither clears the screen nor sets a text colour itself; both are taken as the caller left them.
void cardValuesScreen(Game& g) {
  slideInPlusFour(g);
  // All the backs are laid out before the first is turned, which is why the table is walked twice.
  // The second pass relies on every back being in place.
  for (const CardValueRow& row : kCardValueRows) {
    put(g, kValueCardX, row.y, cardPicture(g, Pictures::kCardBackImage), PutAction::Xor);
  }
  for (const CardValueRow& row : kCardValueRows) {
    turnCardAt(g, kValueCardX, row.y);
    put(g, kValueCardX, row.y, cardPicture(g, row.faceImage), PutAction::Xor);
    printLineAt(g, row.textRow, kValueTextColumn, row.name);
    printLineAt(g, row.textRow + 1, kValueTextColumn, row.points);
  }
  put(g, 82, 198, g.pics.badge, PutAction::Xor);
  pressAnyKey(g);
}

void rulesScreen(Game& g) {
  g.p.screen.clearScreen();
  drawShadowedBigText(g, tr(g.p, "Spielanleitung"), 8, 10, 265, 16);
  g.p.screen.setTextColor(15);
  // The groups carry their own coordinates, so their order in the table decides when they appear,
  // not where.
  for (const RuleGroup& group : kRuleGroups) drawRuleGroup(g, group);
  drawShadowedBigText(g, tr(g.p, "Wer Karten nehmen darf, kann auch eine Runde aussetzen !"), 8, 12,
                      25, 392);
  pressAnyKey(g);
}

void controlsScreen(Game& g) {
  Screen& screen = g.p.screen;
  screen.clearScreen();
  put(g, 70, 42, g.pics.weiterButton, PutAction::Xor);
  // Four lines from row 3 fill rows 3 to 6, and the three colour box lines below fill rows 13 to
  // 15. A longer table would run towards the fixed rows 9 and 17.
  printLinesFrom(g, 3, kButtonLines);
  printLineAt(g, 9, kControlsColumn, "ZOK muß bei der vorletzten Karte gedrückt werden !"_cp);
  printLineAt(g, 10, kControlsColumn, "Ansonsten  d a r f  man 3 Karten nehmen !");
  put(g, 70, 116, g.pics.zokButton, PutAction::Xor);
  put(g, 95, 196, g.pics.colorBox, PutAction::Xor);
  printLinesFrom(g, 13, kColourBoxLines);
  screen.setTextColor(14);
  printLineAt(g, 17, kControlsColumn, "Mit > ESC < kann man das Programm verlassen.");
  screen.setTextColor(10);
  printLineAt(g, 19, kControlsColumn, "Gespielt wird bis 300 Punkte !");
  screen.setTextColor(15);
  // Changes the text colour for every character and leaves light red (12) set when it returns.
  typeGreeting(g);
  pressAnyKey(g);
}

}  // namespace zok
