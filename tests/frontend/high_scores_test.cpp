/*
 * Checks the high score list from a match's 51-byte text record, through its 78-column line on
 * screen, to the file that recordResult adds to and showHighScores displays. The first tests call
 * the record and line functions alone; those on HighScoreTableTest run the whole table against a
 * virtual host. The table waits for keys, so a test queues or schedules its keys before the call,
 * with Escape last to end the wait. Callbacks scheduled for that wait copy the picture, and the
 * file's bytes are compared after the call returns.
 */
#include "frontend/high_scores.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "game/cues.hpp"
#include "platform/cp437.hpp"
#include "platform/fatal.hpp"
#include "platform/record_file.hpp"
#include "tests/frontend/frontend_test_support.hpp"

namespace zok {
namespace {

namespace fs = std::filesystem;
using namespace test;

// The dots stand for blanks. The widths are 17 for the name, 5 for the level, 4 each for the
// computer's and the human's points, 3 each for their games won, and 5 each for month and day,
// start and end: 17+5+4+4+3+3+5+5+5 = 51. A number starts with a blank, so 87 fills its four
// columns as blank, 8, 7, blank.
const std::string kMariaRecord = dotted("MARIA············Begin·87··312·1··4·03-0720:1521:02");

// All four numbers differ, so swapped columns would show up. That matters because the record puts
// the computer's values first and the line on screen puts the human's first.
GameState mariasMatch() {
  GameState s;
  s.playerName = "MARIA";
  s.levelName = "Beginner";
  s.humanPoints = 312;
  s.compPoints = 87;
  s.humanGamesWon = 4;
  s.compGamesWon = 1;
  s.startTime = "20:15";
  return s;
}

// A listed record of its own for each number k.
std::string sampleRecord(int k) {
  // Room for the 17 name columns and the closing zero; REC0001 takes 8 of these bytes.
  char name[18];
  std::snprintf(name, sizeof name, "REC%04d", k);
  GameState s;
  s.playerName = name;
  s.levelName = "Profi";
  s.humanPoints = static_cast<std::int16_t>(k);
  s.compPoints = 300;
  s.startTime = "10:00";
  return highScoreRecord(s, "05-06-2001", "11:00:00");
}

// The year and the seconds are dropped: 03-07-1996 is stored as 03-07 and 21:02:41 as 21:02. The
// level Beginner keeps its first five letters.
TEST(HighScoreRecord, TheExampleComesOutByteForByte) {
  const std::string record = highScoreRecord(mariasMatch(), "03-07-1996", "21:02:41");
  EXPECT_EQ(record, kMariaRecord);
  EXPECT_EQ(record.size(), 51u);
}

// A value too long for its columns loses its end, because a wider one would shift every field
// after it. 1234 is a blank and four digits, of which four columns keep the blank and 123; 100 in
// three columns becomes a blank and 10.
TEST(HighScoreRecord, LongValuesAreCut) {
  GameState s = mariasMatch();
  s.playerName = "ABCDEFGHIJKLMNOPQRS";
  s.humanPoints = 1234;
  s.humanGamesWon = 100;
  const std::string record = highScoreRecord(s, "03-07-1996", "21:02:41");
  EXPECT_EQ(record.substr(0, 17), "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(record.substr(26, 4), " 123");
  EXPECT_EQ(record.substr(33, 3), " 10");
  EXPECT_EQ(record.size(), 51u);
}

// Column 23 is the blank put between the two parts: 22 characters before it and 55 from column 24
// make 78. Month and day change places on the way, 03-07 becoming 07.03.
TEST(HighScoreLine, TheExampleAsRecordThree) {
  const HighScoreLine line = highScoreLine(3, kMariaRecord);
  EXPECT_EQ(
      line.beforeTab + " " + line.fromColumn24,
      dotted("···3·MARIA·············Begin··312·:··87···4·:··1··am·07.03···von·20:15·-·21:02"));
  EXPECT_EQ(line.beforeTab.size() + 1 + line.fromColumn24.size(), 78u);
}

TEST(HighScoreLine, TheStoredTextIsWhatShows) {
  GameState s = mariasMatch();
  s.humanPoints = 1234;
  // The line is made from the record's text alone, so the digit lost in storing stays lost. With
  // 03-12 stored and 12.03 shown, day and month cannot be mistaken for each other.
  const HighScoreLine twelfth = highScoreLine(7, highScoreRecord(s, "03-12-1996", "21:02:41"));
  EXPECT_EQ(twelfth.fromColumn24.substr(6, 4), " 123") << "only \" 123\" was stored";
  EXPECT_EQ(twelfth.fromColumn24.substr(30, 5), "12.03");
}

// English shows the words, the level and a special name's title in
// English, each in the German one's columns.
TEST(HighScoreLine, InEnglishTheSameColumnsHoldEnglishWords) {
  // The word "from" is one letter longer than "von" and takes up one of the blanks before it, so
  // the times keep their columns.
  const HighScoreLine maria = highScoreLine(3, kMariaRecord, Language::English);
  EXPECT_EQ(
      maria.beforeTab + " " + maria.fromColumn24,
      dotted("···3·MARIA·············Begin··312·:··87···4·:··1··on·07.03··from·20:15·-·21:02"));
  // The record is built without a language and holds the German name and level; highScoreLine
  // swaps the words when it is asked for English.
  GameState s = mariasMatch();
  s.playerName = "Zuckerpuppe";
  s.levelName = "Profi";
  const HighScoreLine title =
      highScoreLine(1, highScoreRecord(s, "03-07-1996", "21:02:41"), Language::English);
  EXPECT_EQ(title.beforeTab, dotted("···1·Sweetie·Pie······"));
  EXPECT_EQ(title.fromColumn24.substr(0, 6), dotted("Pro···"));
  EXPECT_EQ(title.beforeTab.size() + 1 + title.fromColumn24.size(), 78u);
}

// The sign with code 64 is itself unlisted, and code 65 is the first that counts. The case '\x81'
// is 129, which is negative where char is signed, so the code must be compared as an unsigned
// value.
TEST(HighScoreLine, OnlyNamesBeginningAboveCode64AreListed) {
  struct Case {
    char first;
    bool listed;
  } cases[] = {{'A', true},  {'z', true},  {'[', true},  {'`', true},  {'{', true},  {'\x81', true},
               {'@', false}, {' ', false}, {'1', false}, {'!', false}, {'?', false}, {'/', false}};
  for (const Case& c : cases) {
    std::string record = kMariaRecord;
    record[0] = c.first;
    EXPECT_EQ(isListedRecord(record), c.listed) << static_cast<int>(c.first);
  }
}

// Fixture with helpers to write the score file and to read the table back from the picture. They
// are public because the case tables below call them through a HighScoreTableTest reference from
// plain lambdas.
class HighScoreTableTest : public FrontendTest {
 public:
  fs::path scoreFile() const { return rig.driveC.path() / "ZOK" / "scorev2.dat"; }
  void writeFile(const std::string& bytes) const {
    fs::create_directories(scoreFile().parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the code under test opens it. Opening it this way also empties an earlier file.
    std::ofstream(scoreFile(), std::ios::binary) << bytes;
  }
  void writeRecords(int count) const {
    std::string bytes;
    for (int k = 1; k <= count; ++k) bytes += sampleRecord(k);
    writeFile(bytes);
  }
  std::string fileBytes() const {
    std::ifstream in(scoreFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The record numbers of rows 1-27 (0 for a row without a line).
  static std::vector<int> shownNumbers(const Framebuffer& picture) {
    std::vector<int> numbers;
    for (int row = 1; row <= 27; ++row) {
      // The number stands right-aligned in the first four columns, and stoi skips the blanks
      // before it.
      const std::string text = textAt(picture, row, 1, 4);
      numbers.push_back(text == "    " ? 0 : std::stoi(text));
    }
    return numbers;
  }
  static std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int k = first; k <= last; ++k) numbers.push_back(k);
    // Fills up to the window's 27 rows with the 0 that shownNumbers gives for an empty row, so
    // range(1, 26) ends in a single 0.
    numbers.resize(27, 0);
    return numbers;
  }
  // Keys a second apart, each after a look at the table; Escape at the end.
  void lookAndType(const std::vector<std::string>& keys) {
    // Each scheduled callback holds its own share of this vector, because the callbacks run after
    // this method has returned.
    auto looks = std::make_shared<std::vector<Framebuffer>>();
    // Counted from the present time, since an earlier showing in the same test has already moved
    // the clock on.
    double t = host().now() + 1;
    for (const std::string& key : keys) {
      host().schedule(t, [looks, key](VirtualHost& h) {
        looks->push_back(h.framebuffer());
        h.pressKey(key);
      });
      t += 1;
    }
    host().schedule(t, [looks](VirtualHost& h) {
      looks->push_back(h.framebuffer());
      h.pressKey(kEscape);
    });
    // Still empty at this point; the next showHighScores fills it. There is one look more than
    // there are keys: looks()[0] comes before the first key and looks()[n] after the nth.
    lookResults_ = looks;
  }
  const std::vector<Framebuffer>& looks() const { return *lookResults_; }

  TempDir outside;  // a folder of this machine beside the drive
  // Runs recordResult and hands back the error it throws. If it throws none, the test is marked as
  // failed and an empty error is returned, so the caller's comparisons can still run.
  FatalError recordExpectingFailure() {
    try {
      recordResult(g);
    } catch (const FatalError& error) {
      return error;
    }
    ADD_FAILURE() << "the failure was not reported";
    return {};
  }

 private:
  std::shared_ptr<std::vector<Framebuffer>> lookResults_;
};

TEST_F(HighScoreTableTest, WithNoFileTheFirstMatchCreatesItWithRecordOne) {
  g.s = mariasMatch();
  // Queued beforehand, so the table finds Escape at its first look for a key.
  host().pressKey(kEscape);
  // Shown first, so that the check for a hidden pointer at the end proves something.
  showPointer(g);
  recordResult(g);
  EXPECT_EQ(fileBytes(), highScoreRecord(g.s, "01-01-2000", "12:00:00"));
  EXPECT_EQ(textAt(picture(), 1, 1, 22), "   1 MARIA            ");
  EXPECT_EQ(textAt(picture(), 2, 1, 4), "    ");
  EXPECT_EQ(textAt(picture(), 29, 22, 36), "Drücke eine Taste !   [ ESC = ENDE ]"_cp.str());
  EXPECT_FALSE(host().pointer().visible()) << "the pointer is hidden for the table";
}

// A host with storage of its own (the web page's) keeps the file from then on.
TEST_F(HighScoreTableTest, TheHostIsToldOnceTheRecordIsWrittenBeforeTheTableShows) {
  g.s = mariasMatch();
  // Stays at -1 if the callback never runs, which is told apart from a host that was told nothing.
  int toldAtTheTable = -1;
  std::string bytesAtTheTable;
  host().schedule(1, [&](VirtualHost& h) {
    toldAtTheTable = h.filesChangedCount();
    bytesAtTheTable = fileBytes();
    h.pressKey(kEscape);
  });
  recordResult(g);
  EXPECT_EQ(toldAtTheTable, 1);
  EXPECT_EQ(bytesAtTheTable, highScoreRecord(g.s, "01-01-2000", "12:00:00"));
  EXPECT_EQ(host().filesChangedCount(), 1) << "the table only reads";
}

TEST_F(HighScoreTableTest, TheTableLineOfTheExample) {
  writeFile(sampleRecord(1) + sampleRecord(2) + kMariaRecord);
  host().pressKey(kEscape);
  showHighScores(g);
  EXPECT_EQ(
      textAt(picture(), 3, 1, 78),
      dotted("···3·MARIA·············Begin··312·:··87···4·:··1··am·07.03···von·20:15·-·21:02"));
  EXPECT_EQ(textAt(picture(), 1, 1, 12), "   1 REC0001");
}

TEST_F(HighScoreTableTest, APartialRecordAtTheEndIsOverwrittenAndEarlierOnesAreKept) {
  const std::string earlier = sampleRecord(1) + sampleRecord(2);
  // The file is 2 * 51 + 20 = 122 bytes long and holds two whole records. The new one is therefore
  // number 3 at offset 102, and its 51 bytes cover the 20 left over.
  writeFile(earlier + sampleRecord(3).substr(0, 20));
  g.s = mariasMatch();
  host().pressKey(kEscape);
  recordResult(g);
  const std::string bytes = fileBytes();
  ASSERT_EQ(bytes.size(), 3u * 51u);
  EXPECT_EQ(bytes.substr(0, 102), earlier);
  EXPECT_EQ(bytes.substr(102), highScoreRecord(g.s, "01-01-2000", "12:00:00"));
  EXPECT_EQ(textAt(picture(), 3, 1, 10), "   3 MARIA");
}

// The first number shown is the count less 26, but at least 1: 28 records start at 2 and 40 start
// at 14.
TEST_F(HighScoreTableTest, TheWindowShowsTheLatest27Records) {
  struct Case {
    int records;
    int first, last;
  } cases[] = {{1, 1, 1}, {26, 1, 26}, {27, 1, 27}, {28, 2, 28}, {40, 14, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    writeRecords(c.records);
    host().pressKey(kEscape);
    showHighScores(g);
    EXPECT_EQ(shownNumbers(picture()), range(c.first, c.last));
  }
}

TEST_F(HighScoreTableTest, CursorKeysScrollALineWithABlipAndStopAtTheEnds) {
  writeRecords(40);
  // Of these six keys four scroll. The first Down is already at the end and "x" is no cursor key,
  // so two lines up and two down leave two tones of each pitch.
  lookAndType({kDown, kUp, kUp, "x", kDown, kDown});
  showHighScores(g);
  ASSERT_EQ(looks().size(), 7u);
  EXPECT_EQ(shownNumbers(looks()[0]), range(14, 40));
  EXPECT_EQ(shownNumbers(looks()[1]), range(14, 40)) << "down at the end does nothing";
  EXPECT_EQ(shownNumbers(looks()[2]), range(13, 39));
  EXPECT_EQ(shownNumbers(looks()[3]), range(12, 38));
  EXPECT_EQ(shownNumbers(looks()[4]), range(12, 38)) << "other keys only show the prompt again";
  EXPECT_EQ(shownNumbers(looks()[5]), range(13, 39));
  EXPECT_EQ(shownNumbers(looks()[6]), range(14, 40));
  EXPECT_EQ(tonesAt(host(), 440).size(), 2u);
  EXPECT_EQ(tonesAt(host(), 1320).size(), 2u);
  EXPECT_NEAR(tonesAt(host(), 440)[0].durationSeconds, 0.1 * Sound::kUnitsPerTick / 400, 1e-9);
}

// With 26 records everything fits into the window, so neither key has anywhere to go and no tone
// sounds. With 30 the window starts at 4, and Up moves it to 3 to 29 even with melodies off.
TEST_F(HighScoreTableTest, AtTheFirstRecordCursorUpDoesNothingAndMelodiesOffScrollSilently) {
  writeRecords(26);
  lookAndType({kUp, kDown});
  showHighScores(g);
  EXPECT_EQ(shownNumbers(looks()[2]), range(1, 26));
  EXPECT_TRUE(host().tones().empty());

  g.s.melodyOff = true;
  writeRecords(30);
  lookAndType({kUp});
  showHighScores(g);
  EXPECT_EQ(shownNumbers(looks()[1]), range(3, 29));
  EXPECT_TRUE(host().tones().empty());
}

// An unlisted record is stored like any other but leaves a gap in the
// numbers; the window is not cleared, so its last row keeps the line of the
// previous showing.
TEST_F(HighScoreTableTest, UnlistedRecordsLeaveGapsAndStaleLinesBelow) {
  std::string bytes;
  for (int k = 1; k <= 29; ++k) {
    std::string record = sampleRecord(k);
    if (k == 2) record[0] = '1';
    bytes += record;
  }
  writeFile(bytes);
  lookAndType({kUp, kUp});
  showHighScores(g);
  EXPECT_EQ(shownNumbers(looks()[0]), range(3, 29));
  // Record 2 is skipped, so 3 to 28 fill rows 1 to 26 and row 27 still holds 29 from the showing
  // before.
  std::vector<int> gap = range(3, 28);
  gap[26] = 29;
  EXPECT_EQ(shownNumbers(looks()[1]), gap) << "records 2-28: 26 lines, and 29 left below";
  // Builds 1, 3 to 27 and then 29. The insertion pushes the padding zeros back, the cut to 26
  // removes them, and the stale 29 goes into the last row.
  std::vector<int> first = range(3, 27);
  first.insert(first.begin(), 1);
  first.resize(26);
  first.push_back(29);
  EXPECT_EQ(shownNumbers(looks()[2]), first) << "records 1-27";
}

// In each case the table must still show and wait for a key before the error comes out, and
// neither the file nor the folder outside may change.
TEST_F(HighScoreTableTest, AFileThatCannotBeWrittenIsReportedAfterTheTableAndKeptAsItWas) {
  struct Case {
    const char* what;
    void (*prepare)(HighScoreTableTest&);
    const char* report;
    const char* firstLine;  // what the table showed
  } cases[] = {
      {"read-only",
       [](HighScoreTableTest& t) {
         t.writeRecords(2);
         fs::permissions(t.scoreFile(), fs::perms::owner_read | fs::perms::others_read);
       },
       "Permission denied", "   1 REC0001"},
      {"a folder in its place",
       [](HighScoreTableTest& t) { fs::create_directories(t.scoreFile()); },
       "Path/File access error", "    "},
      {"a link to a file outside the drive",
       [](HighScoreTableTest& t) {
         std::ofstream(t.outside.path() / "notes.txt") << "the last line, with no line end";
         fs::create_directories(t.scoreFile().parent_path());
         fs::create_symlink(t.outside.path() / "notes.txt", t.scoreFile());
       },
       "Path/File access error", "    "},
      {"a dangling link",
       [](HighScoreTableTest& t) {
         fs::create_directories(t.scoreFile().parent_path());
         fs::create_symlink(t.outside.path() / "scores.dat", t.scoreFile());
       },
       "Path/File access error", "    "},
      {"a linked folder",
       [](HighScoreTableTest& t) {
         fs::create_directories(t.outside.path() / "zok");
         std::ofstream(t.outside.path() / "zok" / "scorev2.dat") << sampleRecord(1);
         fs::create_symlink(t.outside.path() / "zok", t.scoreFile().parent_path());
       },
       "Path/File access error", "    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(scoreFile().parent_path());  // a link in its place goes, not its target
    for (const auto& entry : fs::directory_iterator(outside.path())) fs::remove_all(entry);
    c.prepare(*this);
    // is_regular_file follows links, so for the linked cases these are the bytes of the file
    // outside the drive.
    const std::string before = fs::is_regular_file(scoreFile()) ? fileBytes() : "";
    const auto outsideBefore = filesIn(outside.path());
    Framebuffer table;
    // The picture has to be copied while the table waits, because recordResult ends by throwing.
    host().schedule(host().now() + 1, [&table](VirtualHost& h) {
      table = h.framebuffer();
      h.pressKey(kEscape);
    });
    const FatalError error = recordExpectingFailure();
    EXPECT_EQ(error.message, c.report);
    EXPECT_EQ(error.file, "C:/ZOK/scorev2.dat");
    EXPECT_TRUE(error.hostDetail.starts_with(pathForReport(scoreFile()) + " "))
        << "the report names the file of this machine: " << error.hostDetail;
    EXPECT_EQ(filesIn(outside.path()), outsideBefore) << "nothing outside the drive changed";
    // Compares only as many columns as the case gives. Four blanks mean that row 1 has no record
    // number.
    EXPECT_EQ(textAt(table, 1, 1, static_cast<int>(std::string(c.firstLine).size())), c.firstLine);
    EXPECT_EQ(textAt(table, 29, 22, 19), "Drücke eine Taste !"_cp.str());
    if (fs::is_regular_file(scoreFile())) {
      EXPECT_EQ(fileBytes(), before) << "the records stay as they were";
    }
    EXPECT_EQ(host().filesChangedCount(), 0) << "nothing was written";
  }
}

TEST_F(HighScoreTableTest, NoRoomOnTheDiskIsReportedAfterTheTable) {
  writeRecords(1);
  host().schedule(1, [](VirtualHost& h) { h.pressKey(kEscape); });
  FatalError error;
  {
    // The limit is the file's present size, 51 bytes, so not one more can be added. The block ends
    // it before the checks.
    FileSizeLimit full(fs::file_size(scoreFile()));
    error = recordExpectingFailure();
  }
  EXPECT_EQ(error.message, "Disk full");
  EXPECT_NEAR(host().now(), 1, 0.01) << "after the table was left";
  EXPECT_EQ(fileBytes(), sampleRecord(1));
}

// Record numbers reach 2^31 - 1: a file that holds as many gets no record
// more (none is written over), and its table still shows and ends.
TEST_F(HighScoreTableTest, AFileHoldingTheMostRecordsIsReportedAfterTheTableAndKeptAsItWas) {
  constexpr std::uintmax_t kMost = RecordFile::kMostRecords;
  constexpr std::uintmax_t kLength = kHighScoreRecordLength;
  // Tries a file that is exactly full and one that is longer than the record numbers can reach.
  for (const std::uintmax_t records : {kMost, kMost + 3}) {
    SCOPED_TRACE(records);
    fs::remove_all(scoreFile().parent_path());
    writeFile(sampleRecord(1));
    // Growing the file fills it with zero bytes, so the last record is 51 zeros. The length is
    // about 109.5 thousand million bytes, which needs 64-bit arithmetic and a file system that
    // stores such gaps without using the space.
    fs::resize_file(scoreFile(), records * kLength);
    host().schedule(host().now() + 1, [](VirtualHost& h) { h.pressKey(kEscape); });
    const FatalError error = recordExpectingFailure();
    EXPECT_EQ(error.message, "Bad record number");
    EXPECT_EQ(fs::file_size(scoreFile()), records * kLength);
    std::ifstream in(scoreFile(), std::ios::binary);
    // Records count from 1, so the record numbered kMost starts at (kMost - 1) * 51.
    in.seekg(static_cast<std::streamoff>((kMost - 1) * kLength));
    // Filled with question marks so that a failed read cannot pass for the zeros expected below.
    std::string last(kLength, '?');
    in.read(last.data(), kLength);
    EXPECT_EQ(last, std::string(kLength, '\0')) << "the last record stays as it was";
  }
  fs::remove_all(scoreFile().parent_path());
}

}  // namespace
}  // namespace zok
