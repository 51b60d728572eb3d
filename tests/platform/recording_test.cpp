// Recorded sessions: the text format written and read back, damaged files
// refused with their line, the files of drive C: kept as the session found
// them, and the recording and replaying hosts in front of a virtual host.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/recording.hpp"
#include "platform/host/recording_host.hpp"
#include "platform/host/replay_host.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "platform/sha256.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

// These are the lines a recording host writes first for a virtual host with default options: a
// clock of 43200 seconds, which is 12:00, and the date 01-01-2000. Tests below compare whole
// outputs with them, so new defaults in that host need a change here too.
const std::string kStart = "zok-recording 3\nclock 43200\ndate 01-01-2000\n";
const std::string kHeader = kStart + "language de\nstart full\nspeech off\n";
// The files these recordings may speak of.
constexpr KnownFile kFiles[] = {{"C:/ZOK/scorev2.dat", true}, {"c:/zok/zokdat.dat", false}};
// Sixty-four lower-case hex digits have the form of a SHA-256 digest, and the form is enough here:
// the tests that use it have no file behind it.
const std::string kDigest(64, 'a');

// For text that must be valid. The check is an EXPECT because the ASSERT macros return without a
// value and cannot stand in a function that returns a Recording; after a refusal the caller goes
// on with whatever the parser filled in.
Recording parsed(const std::string& text) {
  std::istringstream in(text);
  RecordingParseResult result = parseRecording(in, kFiles);
  EXPECT_EQ(result.error, "") << text;
  return result.recording;
}

// Five steps go in and three come back. Empty steps count in stepCount but get no entry in steps,
// so an entry carries its own step number: step 0 has a reading, 1 and 2 are empty, 3 holds the
// input, and 4 the late reading, the date and the quit.
TEST(RecordingFormat, WhatIsWrittenIsReadBackStepByStep) {
  std::ostringstream out;
  RecordingWriter writer(out, 45296, "03-01-2027");
  RecordedStep start;
  start.reading = 0.25;
  writer.writeStep(start);
  writer.writeStep({});
  writer.writeStep({});
  RecordedStep input;
  // The second key is a zero byte followed by 0x4b, so its length is given: made from a plain C
  // string it would stop at the zero and be empty.
  input.keys = {"j", std::string("\0\x4b", 2), "\x84"};
  input.pointer = PointerAt{639, 0};
  input.buttons = 3;
  writer.writeStep(input);
  RecordedStep late;
  late.reading = 0.1 + 0.2 + 7;  // not a whole microsecond
  late.date = "03-02-2027";
  late.quit = true;
  writer.writeStep(late);
  writer.writeReport("File not found in c:/zok/zokdat.dat");
  writer.finish();

  const Recording r = parsed(out.str());
  // 45296 is 12:34:56 in seconds since midnight: 43200 + 2040 + 56.
  EXPECT_EQ(r.startTimeOfDay, 45296);
  EXPECT_EQ(r.date, "03-01-2027");
  EXPECT_EQ(r.stepCount, 5u);
  ASSERT_EQ(r.steps.size(), 3u);
  EXPECT_EQ(r.steps[0].step, 0u);
  EXPECT_EQ(r.steps[0].reading, 0.25);
  EXPECT_EQ(r.steps[1].step, 3u);
  EXPECT_EQ(r.steps[1].keys, input.keys);
  EXPECT_EQ(r.steps[1].pointer, input.pointer);
  EXPECT_EQ(r.steps[1].buttons, 3);
  EXPECT_FALSE(r.steps[1].reading);
  EXPECT_EQ(r.steps[2].step, 4u);
  EXPECT_EQ(r.steps[2].reading, late.reading) << "exactly, to the last bit";
  EXPECT_EQ(r.steps[2].date, "03-02-2027");
  EXPECT_TRUE(r.steps[2].quit);
  EXPECT_EQ(r.report, "File not found in c:/zok/zokdat.dat");
  EXPECT_EQ(r.steps[1].line, 9) << "the steps' lines, for what a replay says";
}

TEST(RecordingFormat, KeepsTheChoicesTheSessionStartedWith) {
  // After the language come the word it was given by, the quick start and the speech; cases[2] is
  // written below as en auto, start quick, speech off.
  const SessionChoices cases[] = {{},
                                  {Language::English, "", false, false},
                                  {Language::English, "auto", true, false},
                                  {Language::German, "de", false, true},
                                  {Language::English, "en", true, true}};
  for (const SessionChoices& c : cases) {
    std::ostringstream out;
    RecordingWriter writer(out, 0, "01-01-2000", c);
    writer.finish();
    EXPECT_EQ(parsed(out.str()).choices, c) << out.str();
  }
  std::ostringstream out;
  // The round trips above would also pass if writer and parser shared a mistake, so one case is
  // compared with the literal text.
  RecordingWriter(out, 0, "01-01-2000", cases[2]).finish();
  EXPECT_EQ(out.str(),
            "zok-recording 3\nclock 0\ndate 01-01-2000\nlanguage en auto\nstart quick\n"
            "speech off\nend\n");
}

// A token says how to get from the previous written reading to the next. One that starts with +
// adds whole microseconds, one with ~ adds a decimal number of seconds: from 1.5 to 1.502271 is
// 2271 microseconds, hence +2271.
struct TokenCase {
  const char* name;
  double previous, reading;
  std::string token;
};

class ReadingTokens : public testing::TestWithParam<TokenCase> {};

// The text alone is not enough: added to the previous reading, the token must give the same double
// again. The readings are therefore compared with EXPECT_EQ and no tolerance.
TEST_P(ReadingTokens, AreShortAndGiveTheReadingBackExactly) {
  const TokenCase& c = GetParam();
  EXPECT_EQ(readingToken(c.previous, c.reading), c.token);
  // Written after a step that holds the previous reading, read back.
  std::ostringstream out;
  RecordingWriter writer(out, 0, "01-01-2000");
  RecordedStep first, second;
  first.reading = c.previous;
  second.reading = c.reading;
  writer.writeStep(first);
  writer.writeStep(second);
  writer.finish();
  const Recording r = parsed(out.str());
  // Both steps must be there even for +0: a reading equal to the one before is still a reading and
  // must not turn into an empty step.
  ASSERT_EQ(r.steps.size(), 2u);
  EXPECT_EQ(*r.steps[1].reading, c.reading);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingTokens,
    testing::Values(TokenCase{"WholeMicrosecondsAsTheirDifference", 1.5, 1.502271, "+2271"},
                    TokenCase{"TheSameAgain", 3.25, 3.25, "+0"},
                    TokenCase{"AVirtualClockAfterItsSteps", 258.8999999999998, 259.0499999999998,
                              "~0.15"},
                    TokenCase{"AnyOtherFromTheStart", 0, 0.1 + 0.2, "~0.30000000000000004"}),
    test::ByCaseName());

TEST(RecordingFormat, KeepsTheFilesOfDriveCAsTheSessionFoundThem) {
  std::string highScores;
  // 7 and 256 share no factor, so the first 256 products differ once cut to a byte, and the other
  // 44 repeat. Zeros, line feeds and bytes above 127 thus all have to survive the base64 text.
  for (int i = 0; i < 300; ++i) highScores += static_cast<char>(i * 7);  // every byte value
  std::ostringstream out;
  RecordingWriter writer(out, 0, "01-01-2000");
  // A data file is described by its size and digest, with its bytes left empty; a user's file
  // carries its bytes and leaves the digest empty.
  RecordedFile data{"c:/zok/zokdat.dat", false, true, "", 34320, kDigest};
  RecordedFile user{"C:/ZOK/scorev2.dat", true, true, highScores, highScores.size(), ""};
  writer.writeFile(data);
  // The writer holds an empty step back as a count. The next file line must push it out as .1
  // first, or the replay would have the file looked for one step too early.
  writer.writeStep({});
  writer.writeFile(user);
  RecordedStep input;
  input.keys = {"j"};
  writer.writeStep(input);
  writer.finish();
  EXPECT_NE(out.str().find("\ndata c:/zok/zokdat.dat 34320 " + kDigest + "\n.1\nfile "),
            std::string::npos)
      << "the empty steps before a file are written before it: " << out.str();

  const Recording r = parsed(out.str());
  ASSERT_EQ(r.files.size(), 2u);
  EXPECT_EQ(r.files[0].dosPath, "c:/zok/zokdat.dat");
  EXPECT_FALSE(r.files[0].userFile);
  EXPECT_EQ(r.files[0].size, 34320u);
  EXPECT_EQ(r.files[0].sha256, kDigest);
  EXPECT_EQ(r.files[1].bytes, highScores);
  EXPECT_EQ(r.files[1].line, 9);
  ASSERT_EQ(r.steps.size(), 1u);
  EXPECT_EQ(r.steps[0].step, 1u) << "file lines are no steps";

  // The copies keep their size, digest and bytes although present is false, and what is written
  // must still parse and say absent. Taking them by value leaves data and user as they were.
  for (RecordedFile absent : {data, user}) {
    absent.present = false;
    std::ostringstream again;
    RecordingWriter other(again, 0, "01-01-2000");
    other.writeFile(absent);
    other.finish();
    const Recording back = parsed(again.str());
    ASSERT_EQ(back.files.size(), 1u);
    EXPECT_FALSE(back.files[0].present) << again.str();
  }
}

TEST(Sha256, GivesTheDigestsSha256sumPrints) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Two blocks, the length in the second.
  EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million bytes fill 15625 blocks of 64 exactly, so the padding and the length need a block of
  // their own. The 56 bytes above miss a single block narrowly: the marker byte and the eight
  // length bytes make 65.
  EXPECT_EQ(sha256Hex(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

struct DamageCase {
  const char* name;
  std::string text;
  std::string error;  // how the refusal begins
};

class DamagedRecordings : public testing::TestWithParam<DamageCase> {};

// The message is cut to the length of the expected text, so a case can leave out the wording after
// it. The expected text must not be empty, since an empty beginning would also match a parse that
// succeeded.
TEST_P(DamagedRecordings, AreRefusedWithTheirLine) {
  const DamageCase& c = GetParam();
  std::istringstream in(c.text);
  const RecordingParseResult result = parseRecording(in, kFiles);
  EXPECT_EQ(result.error.substr(0, c.error.size()), c.error) << result.error;
}

// Lines are counted on from the header: in AFileTwice the data lines are 7 and 9, with .3 between
// them. A shortage of bytes is reported where it is noticed: QUJD decodes to three bytes, so with
// a size of 4 the next line, 9, is named, or the last line, 8, if the text stops there. File names
// must match kFiles letter for letter, which is why SCOREV2.DAT is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecordings,
    testing::Values(
        DamageCase{"ACutLine", kHeader + "+5 k6a\n+10 m3", "line 8: the line is cut off"},
        DamageCase{"NoEnd", kHeader + "+5\n.3\n", "line 8: the recording stops without its end"},
        DamageCase{"AnotherVersion", "zok-recording 2\nclock 0\ndate 01-01-2000\nend\n",
                   "line 1: a recording of version 2, this zok reads 3"},
        DamageCase{"NotARecording", "wait 5\nkey a\n", "line 1: not a recording"},
        DamageCase{"Empty", "", "line 0: not a recording"},
        DamageCase{"AReadingOutOfOrder", kHeader + "=5\n.2\n=4.5\nend\n",
                   "line 9: a clock reading out of order (4.5 s after 5 s)"},
        DamageCase{"AReadingBackwards", kHeader + "+5\n+-3\nend\n",
                   "line 8: a clock reading out of order"},
        DamageCase{"AReadingPastAnySession",
                   kHeader + "+999999999000000\n+8644441444444444444\nend\n",
                   "line 8: a clock reading past any session"},
        DamageCase{"TwoReadingsInAStep", kHeader + "+5 +6\nend\n",
                   "line 7: two clock readings in one step"},
        DamageCase{"AnUnknownWord", kHeader + "+5 x7\nend\n", "line 7: \"x7\" is not understood"},
        DamageCase{"AKeyOfThreeBytes", kHeader + "k616263\nend\n",
                   "line 7: \"k616263\" is not a key"},
        DamageCase{"AZeroKey", kHeader + "k00\nend\n", "line 7: \"k00\" is not a key"},
        DamageCase{"APointerOffTheScreen", kHeader + "m640,0\nend\n",
                   "line 7: \"m640,0\" is not a pointer position"},
        DamageCase{"ButtonsBeyondThree", kHeader + "b8\nend\n", "line 7: \"b8\" is not a button"},
        DamageCase{"NoStepsInADot", kHeader + ".0\nend\n", "line 7: \".N\" needs a number"},
        DamageCase{"ABlankStep", kHeader + "\nend\n", "line 7: a step line with nothing"},
        DamageCase{"AClockPastMidnight",
                   "zok-recording 3\nclock 86400\ndate 01-01-2000\nlanguage de\nstart full\nspeech "
                   "off\nend\n",
                   "line 2: the second line must be"},
        DamageCase{"NoLanguageLine", kStart + "start full\nspeech off\nend\n",
                   "line 4: the fourth line must be \"language de\" or \"language en\""},
        DamageCase{"AnUnknownLanguage", kStart + "language fr\nstart full\nspeech off\nend\n",
                   "line 4: the fourth line must be"},
        DamageCase{"ALanguageInCapitals", kStart + "language EN\nstart full\nspeech off\nend\n",
                   "line 4: the fourth line must be"},
        DamageCase{"AnUnknownLanguageGiven",
                   kStart + "language en fr\nstart full\nspeech off\nend\n",
                   "line 4: the fourth line must be"},
        DamageCase{"ALanguageLineWithMore",
                   kStart + "language en auto de\nstart full\nspeech off\nend\n",
                   "line 4: the fourth line must be"},
        DamageCase{"AnUnknownStart", kStart + "language de\nstart half\nspeech off\nend\n",
                   "line 5: the fifth line must be \"start full\" or \"start quick\""},
        DamageCase{"TheChoicesInAnotherOrder",
                   kStart + "language de\nspeech off\nstart full\nend\n",
                   "line 5: the fifth line must be"},
        DamageCase{"AnUnknownChoiceLine", kStart + "language de\nstart full\ncolours 16\nend\n",
                   "line 6: the sixth line must be \"speech off\" or \"speech on\""},
        DamageCase{"SpeechWithABlankAfterIt", kStart + "language de\nstart full\nspeech on \nend\n",
                   "line 6: the sixth line must be"},
        DamageCase{
            "AWrongDate",
            "zok-recording 3\nclock 0\ndate 13-01-2000\nlanguage de\nstart full\nspeech off\nend\n",
            "line 3: the third line must be"},
        DamageCase{"ALineAfterTheEnd", kHeader + "end\n+5\n", "line 8: a line after the end"},
        DamageCase{"TwoReports", kHeader + "report a\nreport b\nend\n", "line 8: a second report"},
        DamageCase{"AFileNotTheGames", kHeader + "+5\nfile C:/ZOK/../../etc/passwd 3\nend\n",
                   "line 8: \"C:/ZOK/../../etc/passwd\" is not a file of the user's"},
        DamageCase{"AFileNamedOtherwise", kHeader + "file c:/zok/SCOREV2.DAT absent\nend\n",
                   "line 7: \"c:/zok/SCOREV2.DAT\" is not a file of the user's"},
        DamageCase{"ADataFileAsAUsersFile", kHeader + "file c:/zok/zokdat.dat absent\nend\n",
                   "line 7: \"c:/zok/zokdat.dat\" is not a file of the user's"},
        DamageCase{"AUsersFileAsADataFile",
                   kHeader + "data C:/ZOK/scorev2.dat 3 " + kDigest + "\nend\n",
                   "line 7: \"C:/ZOK/scorev2.dat\" is not a data file of the game's"},
        DamageCase{"ADataFileWithoutItsDigest", kHeader + "data c:/zok/zokdat.dat 3\nend\n",
                   "line 7: a data line is"},
        DamageCase{"ADigestNotSha256", kHeader + "data c:/zok/zokdat.dat 3 ABC\nend\n",
                   "line 7: a data line is"},
        DamageCase{"AFileWithoutItsSize", kHeader + "file C:/ZOK/scorev2.dat\nend\n",
                   "line 7: a file line is"},
        DamageCase{
            "AFileTwice",
            kHeader + "data c:/zok/zokdat.dat absent\n.3\ndata c:/zok/zokdat.dat absent\nend\n",
            "line 9: a second line for c:/zok/zokdat.dat (line 7)"},
        DamageCase{"BytesThatStopShort",
                   kHeader + "file C:/ZOK/scorev2.dat 4\nbytes QUJD\n+5\nend\n",
                   "line 9: the bytes of C:/ZOK/scorev2.dat stop short (3 of 4)"},
        DamageCase{"BytesCutOffAtTheEnd", kHeader + "file C:/ZOK/scorev2.dat 4\nbytes QUJD\n",
                   "line 8: the bytes of C:/ZOK/scorev2.dat stop short (3 of 4)"},
        DamageCase{"MoreBytesThanTheSize", kHeader + "file C:/ZOK/scorev2.dat 2\nbytes QUJD\nend\n",
                   "line 8: more bytes than the 2 of C:/ZOK/scorev2.dat"},
        DamageCase{"BytesNotBase64", kHeader + "file C:/ZOK/scorev2.dat 3\nbytes QU=D\nend\n",
                   "line 8: the bytes are not base64"},
        DamageCase{"BytesWithoutAFile", kHeader + "bytes QUJD\nend\n",
                   "line 7: bytes without a file line"}),
    test::ByCaseName());

// A virtual host with a recording host in front, and its file.
struct Recorded {
  Recorded() : recorder(host, out) {}
  VirtualHost host;
  std::ostringstream out;
  // Declared last, because members are built in this order and destroyed in reverse: host and out
  // exist for as long as the recorder made from them.
  RecordingHost recorder;
};

// Step 0 is the time before the first poll or wait, and each poll() or sleepUntil() here opens the
// next step. The readings of steps 0 to 2 can be foretold, so these become .3. Step 3 ends before
// the 2 s it waited for and brings input, so it is written out. The two polls after it become .2.
TEST(RecordingHost, KeepsOnlyWhatTheKindOfStepDoesNotForetell) {
  Recorded r;
  r.host.schedule(0.5, [](VirtualHost& h) {
    h.pressKey("a");
    h.movePointer(10, 20);
    h.setButtons(1);
  });
  EXPECT_EQ(r.recorder.now(), 0);
  r.recorder.poll();
  EXPECT_EQ(r.recorder.now(), 0.001) << "a poll's step, foretold";
  r.recorder.sleepUntil(0.25);
  EXPECT_EQ(r.recorder.now(), 0.25) << "a wait's end, foretold";
  r.recorder.sleepUntil(2);  // ends early, at the input
  EXPECT_EQ(r.recorder.now(), 0.5);
  r.recorder.keys().clear();  // read by the game
  r.recorder.poll();
  r.recorder.poll();
  r.recorder.finish();
  // The +500000 counts from the last reading written, not from the foretold 0.25. None was written
  // before, so it counts from 0, and 0.5 s is 500000 microseconds.
  EXPECT_EQ(r.out.str(), kHeader + ".3\n+500000 k61 m10,20 b1\n.2\nend\n");
}

// endingHere() returns the text that completes what is in out so far, with a quit in the current
// step. It must leave the recorder's own state and output alone, since the session goes on
// afterwards.
TEST(RecordingHost, GivesARecordingOfTheSessionSoFarThatEndsWhereItIs) {
  Recorded r;
  r.host.schedule(0.5, [](VirtualHost& h) { h.pressKey("a"); });
  r.recorder.sleepUntil(2);
  r.recorder.now();
  r.recorder.poll();
  // Step 2 is empty and still held back at this point, so out does not have it yet; endingHere()
  // adds it together with the quit. That makes three steps, two of them with entries.
  const Recording soFar = parsed(r.out.str() + r.recorder.endingHere());
  EXPECT_EQ(soFar.stepCount, 3u);
  ASSERT_EQ(soFar.steps.size(), 2u);
  EXPECT_EQ(soFar.steps[0].keys, std::vector<std::string>{"a"});
  EXPECT_EQ(soFar.steps[1].step, 2u);
  EXPECT_TRUE(soFar.steps[1].quit) << "the replay ends there";
  r.recorder.poll();
  r.recorder.finish();
  // The polls before and after endingHere() still fold into one .2, and the key, which nobody took
  // from the queue, is written once.
  EXPECT_EQ(r.out.str(), kHeader + ".1\n+500000 k61\n.2\nend\n") << "the session goes on";
}

TEST(RecordingHost, WritesTheDateWhenItChangesAndTheReportTheSessionEndsWith) {
  VirtualHostOptions options;
  options.date = "12-31-1999";
  VirtualHost host(options);
  std::ostringstream out;
  {
    // The inner scope destroys the recorder before the text is read. Nothing here calls finish(),
    // yet the recording must be complete down to its end line.
    RecordingHost recorder(host, out);
    // This date already stands in the header, so asking for it must not add a date to the step.
    EXPECT_EQ(recorder.fixedDate(), "12-31-1999");
    recorder.poll();
    recorder.showFatalError("Disk full in C:/ZOK/scorev2.dat");
  }
  // The report splits the empty steps: step 0 is written as .1 before it and the step after the
  // poll as .1 behind it. Without a report between them the two would have become .2.
  EXPECT_EQ(
      out.str(),
      "zok-recording 3\nclock 43200\ndate 12-31-1999\nlanguage de\nstart full\nspeech off\n.1\n"
      "report Disk full in C:/ZOK/scorev2.dat\n.1\nend\n");
}

// The drive tells its witness about the lookups. The first lookup of a file named in kFiles takes
// the snapshot and later ones add nothing; otherwise the session's own writes would pass for what
// it found at its start.
TEST(RecordingHost, KeepsEachKnownFileTheFirstTimeTheGameLooksForIt) {
  test::TempDir folder;
  std::filesystem::create_directories(folder.path() / "zok");
  // The stream is a temporary and closes at the end of the statement, so the content is in the
  // file before the drive looks for it.
  std::ofstream(folder.path() / "zok" / "zokdat.dat", std::ios::binary) << "1,2,3\n";
  std::ofstream(folder.path() / "zok" / "scorev2.dat", std::ios::binary) << "Karin";
  VirtualHost host;
  std::ostringstream out;
  RecordingHost recorder(host, out, {false, kFiles, {}});
  DriveC drive = DriveC::directory(folder.path());
  // The drive is given the recorder's address. The recorder is declared first and so is destroyed
  // after the drive.
  drive.setWitness(&recorder);
  EXPECT_TRUE(drive.findForReading("c:/zok/zokdat.dat"));
  recorder.poll();
  // Looking for a place to write counts as the first look, so the file is kept here, before Paul
  // is appended. The read after that must not turn the recorded Karin into KarinPaul.
  EXPECT_TRUE(drive.placeForWriting("C:/ZOK/scorev2.dat"));
  std::ofstream(folder.path() / "zok" / "scorev2.dat", std::ios::app) << "Paul";
  EXPECT_TRUE(drive.findForReading("C:/ZOK/scorev2.dat"));
  EXPECT_FALSE(drive.findForReading("C:/ZOK/other.dat")) << "not a known file";
  recorder.finish();

  const Recording r = parsed(out.str());
  ASSERT_EQ(r.files.size(), 2u) << out.str();
  EXPECT_EQ(r.files[0].size, 6u);
  EXPECT_EQ(r.files[0].sha256, sha256Hex("1,2,3\n"));
  EXPECT_EQ(r.files[0].bytes, "") << "a data file's bytes are not kept";
  EXPECT_EQ(r.files[1].bytes, "Karin") << "as the session first looked for it";

  // A lookup that finds nothing is recorded as well: that a file was missing belongs to what the
  // session found, and its line says absent in place of a size and digest.
  VirtualHost other;
  std::ostringstream none;
  RecordingHost missing(other, none, {false, kFiles, {}});
  DriveC empty = DriveC::directory(folder.path() / "nothing");
  empty.setWitness(&missing);
  EXPECT_FALSE(empty.findForReading("c:/zok/zokdat.dat"));
  missing.finish();
  EXPECT_NE(none.str().find("\ndata c:/zok/zokdat.dat absent\n"), std::string::npos) << none.str();
}

// The recording has five steps: 0 with a reading, 1 empty, 2 with the input, 3 with a new date and
// 4 with the quit. The calls below enter them in turn: a poll, a wait and two more polls.
TEST(ReplayHost, GivesTheGameWhatTheRecordingHolds) {
  VirtualHost host;
  ReplayHost replay(host, parsed("zok-recording 3\nclock 3600\ndate 05-06-2001\nlanguage de\nstart "
                                 "full\nspeech off\n+1000\n"
                                 ".1\n+2500 k61 m10,20 b1\nd05-07-2001\nq\nend\n"));
  EXPECT_EQ(replay.startTimeOfDay(), 3600);
  EXPECT_EQ(replay.fixedDate(), "05-06-2001");
  EXPECT_EQ(replay.now(), 0.001);
  replay.poll();
  EXPECT_EQ(replay.now(), 0.002) << "foretold by the poll";
  EXPECT_TRUE(replay.keys().empty());
  replay.sleepUntil(7);
  // 0.0035 is the last written reading, 0.001, plus 2500 microseconds; the foretold 0.002 in
  // between does not count.
  EXPECT_EQ(replay.now(), 0.0035) << "the recorded reading wins over the wait's end";
  EXPECT_EQ(host.now(), 0.0035) << "the host underneath follows";
  EXPECT_EQ(replay.keys().front(), "a");
  EXPECT_EQ(replay.pointer().x(), 10);
  EXPECT_EQ(replay.pointer().buttons(), 1);
  replay.poll();
  EXPECT_EQ(replay.fixedDate(), "05-07-2001");
  EXPECT_FALSE(replay.quitRequested());
  replay.poll();
  EXPECT_TRUE(replay.quitRequested());
  // The replay stands in the last recorded step, so ending here is no failure.
  replay.checkEnded();
  // The streamed message is evaluated only when the check fails, so the optional is not read while
  // it is empty.
  EXPECT_FALSE(replay.failure()) << *replay.failure();
}

TEST(ReplayHost, SaysWhereTheRecordingRanOutOrWhereTheReplayEndedBeforeIt) {
  VirtualHost host;
  ReplayHost ranOut(host, parsed(kHeader + "+1500\n.1\nend\n"));
  EXPECT_EQ(ranOut.now(), 0.0015);
  ranOut.poll();
  EXPECT_FALSE(ranOut.quitRequested());
  ranOut.now();
  ranOut.poll();
  EXPECT_TRUE(ranOut.quitRequested());
  ASSERT_TRUE(ranOut.failure());
  EXPECT_EQ(*ranOut.failure(), "the recording ran out at line 9 (0.002500 s)");

  VirtualHost other;
  ReplayHost early(other, parsed(kHeader + ".1\n+1500 k61\n.5\nend\n"));
  early.checkEnded();
  ASSERT_TRUE(early.failure());
  EXPECT_EQ(*early.failure(),
            "the replay ended before the recording did (at 0.000000 s; the recording goes on at "
            "line 8)");
}

// The parser accepts this text, since =0.5 is the one reading written in it. The clash appears
// during the replay, where the wait has already put step 1 at 1.0. The clock must stay there, not
// run backwards, while the failure is noted and the game asked to quit.
TEST(ReplayHost, AReadingBelowTheOneBeforeFailsTheReplayAtItsLine) {
  VirtualHost host;
  ReplayHost replay(host, parsed(kHeader + ".2\n=0.5\nend\n"));
  replay.sleepUntil(1);
  EXPECT_EQ(replay.now(), 1.0) << "foretold by the wait";
  replay.poll();
  EXPECT_EQ(replay.now(), 1.0);
  ASSERT_TRUE(replay.failure());
  EXPECT_EQ(*replay.failure(),
            "line 8: a clock reading out of order (0.500000 s after 1.000000 s)");
  EXPECT_TRUE(replay.quitRequested());
}

TEST(ReplayHost, AKeyOrAClickOnTheHostUnderneathEndsADemo) {
  for (const bool click : {false, true}) {
    VirtualHost host;
    // The last argument makes input on the host underneath end the replay. Steps are left over in
    // .5, so the quit below cannot come from the recording running out.
    ReplayHost replay(host, parsed(kHeader + ".1\n+1000\n+1000\n.5\nend\n"), {true});
    replay.poll();
    replay.now();
    EXPECT_FALSE(replay.quitRequested());
    // The event lies between the recorded readings 0.001 and 0.002, so the second poll carries the
    // host underneath past it.
    host.schedule(0.0015, [click](VirtualHost& h) {
      if (click)
        h.setButtons(1);
      else
        h.pressKey(" ");
      // The pointer moves in both runs, to show that the game does not see this either.
      h.movePointer(5, 5);
    });
    replay.poll();
    replay.now();
    EXPECT_TRUE(replay.quitRequested());
    EXPECT_TRUE(replay.stoppedByInput());
    EXPECT_EQ(replay.pointer().x(), 320) << "the user's pointer is not the recording's";
    EXPECT_EQ(replay.pointer().buttons(), 0);
    EXPECT_TRUE(replay.keys().empty());
  }
}

}  // namespace
}  // namespace zok
