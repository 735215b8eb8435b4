// Runs the built sightline program the way players, scripts and reviews do: a headless
// screenshot of the demo scene with no display, bounded runs, help, refused command lines, and
// what a run prints where.
#include "SightlineRun.h"
#include "app/ReplayFile.h"

namespace {

TEST_F(SightlineTest, AHeadlessScreenshotOfTheDemoSceneHasTheAskedSize) {
  const ProgramRun r = sightline("--headless --scene RenderDemo --screenshot out.png --size 640x360");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(pngSize(dir / "out.png"), std::make_pair(640, 360));
  // A picture, not an empty file: a 640×360 scene compresses to well over a few kilobytes.
  EXPECT_GT(fs::file_size(dir / "out.png"), 20000u);
}

TEST_F(SightlineTest, AScreenshotWorksWithoutHeadlessWhenThereIsNoDisplay) {
  const ProgramRun r = sightline("--scene 7 --screenshot shot.png --at 0.2 --size 320x200");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(pngSize(dir / "shot.png"), std::make_pair(320, 200));
}

TEST_F(SightlineTest, BoundedHeadlessRunsEndByThemselves) {
  EXPECT_EQ(sightline("--headless --frames 30").status, 0);
  EXPECT_EQ(sightline("--headless --seconds 0.5 --seed 9").status, 0);
  EXPECT_EQ(sightline("--headless --level 1 --mode 1 --sky 3 --frames 20").status, 0);
}

TEST_F(SightlineTest, HelpListsTheOptions) {
  const ProgramRun r = sightline("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("--screenshot FILE"), std::string::npos) << r.output;
}

TEST_F(SightlineTest, ABadCommandLineExitsWithStatusTwoAndSaysWhy) {
  const ProgramRun bogus = sightline("--bogus");
  EXPECT_EQ(bogus.status, 2);
  EXPECT_NE(bogus.output.find("--bogus"), std::string::npos) << bogus.output;
  const ProgramRun size = sightline("--headless --screenshot x.png --size big");
  EXPECT_EQ(size.status, 2);
  EXPECT_NE(size.output.find("--size"), std::string::npos) << size.output;
  const ProgramRun scene = sightline("--headless --scene NoSuchScene --frames 1");
  EXPECT_EQ(scene.status, 2);
  EXPECT_NE(scene.output.find("NoSuchScene"), std::string::npos) << scene.output;
  EXPECT_NE(scene.output.find("RenderDemo"), std::string::npos) << "the message lists the scenes";
}

TEST_F(SightlineTest, AFinishedLevelPrintsItsResultLineAndEndsTheRun) {
  // A vehicle level with nothing left to kill is won on its first frame.
  const ProgramRun first = sightline("--headless --scene 4 --level 3 --mode 2 --enemies 0 --time 1");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find(
                R"({"level":3,"mode":2,"outcome":"complete","stars":3,"clock":0.0,"cash":600,"gold":7,"energy":0})"),
            std::string::npos)
      << first.output;
  // The saved progress carries over: a replay with no better result pays nothing.
  const ProgramRun again = sightline("--headless --scene GamePlay --level 3 --mode 2 --enemies 0 --time 1");
  EXPECT_NE(again.output.find(R"("outcome":"complete","stars":3,"clock":0.0,"cash":600,"gold":7,"energy":0})"),
            std::string::npos)
      << again.output;
}

TEST_F(SightlineTest, AutoplayWinsLevelsInARowThroughTheMenusAndLosesWhenAsked) {
  // Levels 1 to 5 from a first run: each win unlocks the next; level 3 is fought from the vehicle.
  const ProgramRun win = sightline("--headless --autoplay --levels 1-5 --seed 1");
  ASSERT_EQ(win.status, 0) << win.output;
  for (const char* line : {R"({"level":1,"mode":1,"outcome":"complete")", R"({"level":2,"mode":1,"outcome":"complete")",
                           R"({"level":3,"mode":2,"outcome":"complete")", R"({"level":4,"mode":1,"outcome":"complete")",
                           R"({"level":5,"mode":1,"outcome":"complete")"})
    EXPECT_NE(win.output.find(line), std::string::npos) << line << "\n" << win.output;
  const ProgramRun lose = sightline("--headless --autoplay=lose --level 1 --scene GamePlay --seed 1");
  ASSERT_EQ(lose.status, 0) << lose.output;
  EXPECT_NE(lose.output.find(R"({"level":1,"mode":1,"outcome":"fail","stars":0)"), std::string::npos) << lose.output;
}

// What a run prints: the result lines alone on standard output, nothing on standard error,
// and the game's log in the data folder, unless --verbose puts the log on standard error.
struct OutputCase {
  const char* name;
  std::string args;
  std::vector<std::string> resultLines;  // the start of each line standard output holds, in order
  std::string logLine;                   // a line of the game's log the run writes, if any
  bool verbose;
};

class SightlineOutputTest : public SightlineTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(SightlineOutputTest, PrintsTheResultsAloneAndLogsWhereAsked) {
  const OutputCase& c = GetParam();
  const ProgramRun r = sightline(c.args);
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::string> lines;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), c.resultLines.size()) << r.out;
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.resultLines[i], 0), 0u) << lines[i];
  const std::string log = readFile(dir / "data" / "sightline.log");
  EXPECT_TRUE(c.verbose || fs::exists(dir / "data" / "sightline.log"));
  if (c.logLine.empty()) {
    EXPECT_EQ(r.err, "");
  } else if (c.verbose) {
    EXPECT_NE(r.err.find(c.logLine), std::string::npos) << r.err;
    EXPECT_EQ(log.find(c.logLine), std::string::npos) << log;
  } else {
    EXPECT_EQ(r.err, "");
    EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SightlineOutputTest,
    ::testing::Values(
        // --level alone, headless: straight into the level (nothing left to kill: won at once).
        OutputCase{
            "LevelAloneHeadless",
            "--headless --level 3 --mode 2 --enemies 0 --time 1",
            {R"({"level":3,"mode":2,"outcome":"complete","stars":3,"clock":0.0,"cash":600,"gold":7,"energy":0})"},
            "",
            false},
        OutputCase{"Autoplay",
                   "--headless --autoplay --levels 1-1 --seed 1",
                   {R"({"level":1,"mode":1,"outcome":"complete")"},
                   "[info] autoplay (win), levels 1-1",
                   false},
        OutputCase{"AutoplayVerbose",
                   "--headless --autoplay --levels 1-1 --seed 1 --verbose",
                   {R"({"level":1,"mode":1,"outcome":"complete")"},
                   "[info] autoplay (win), levels 1-1",
                   true},
        // The bot plays from the menus; without --levels it plays the one level and ends.
        OutputCase{"AutoplayOneLevel",
                   "--headless --autoplay=lose --level 1 --seed 2",
                   {R"({"level":1,"mode":1,"outcome":"fail","stars":0)"},
                   "[info] autoplay (lose), levels 1-1",
                   false}),
    [](const ::testing::TestParamInfo<OutputCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// A recorded autoplay run plays back to the same result lines; a changed input makes it stop at
// the frame that differs, a cut file plays up to where it ends, and a foreign file is refused.
TEST_F(SightlineTest, ARecordedRunReplaysToTheSameResults) {
  const ProgramRun recorded =
      sightline("--headless --autoplay --levels 1-1 --seed 1 --record run.rec --data-dir recording-data");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  ASSERT_NE(recorded.out.find("\"level\":1"), std::string::npos) << recorded.output;
  const ProgramRun replayed = sightline("--headless --replay run.rec");
  EXPECT_EQ(replayed.status, 0) << replayed.output;
  EXPECT_EQ(replayed.out, recorded.out);
  // The replay plays from the recorded store in memory: it saves no progress anywhere.
  EXPECT_TRUE(fs::exists(dir / "recording-data" / "prefs.dat"));
  EXPECT_FALSE(fs::exists(dir / "data" / "prefs.dat"));

  const std::string bytes = readFile(dir / "run.rec");
  {
    std::ofstream cut(dir / "cut.rec", std::ios::binary);
    cut << bytes.substr(0, bytes.size() / 2);
  }
  const ProgramRun fromCut = sightline("--headless --replay cut.rec");
  EXPECT_EQ(fromCut.status, 0) << fromCut.output;
  EXPECT_NE(fromCut.err.find("the replay ends at frame"), std::string::npos) << fromCut.output;

  {
    std::ofstream junk(dir / "junk.rec", std::ios::binary);
    junk << "SLREPLAY" << bytes.substr(40, 200);
  }
  const ProgramRun fromJunk = sightline("--headless --replay junk.rec");
  EXPECT_EQ(fromJunk.status, 2) << fromJunk.output;
  EXPECT_EQ(std::count(fromJunk.err.begin(), fromJunk.err.end(), '\n'), 1) << fromJunk.err;
}

// A recording read while its session goes on, as the leaderboard sends it, reaches every level
// that has ended: the level's end is checked in its own frame, so a file cut right after that
// check plays back to the level's result line.
TEST_F(SightlineTest, ARecordingCutJustAfterALevelsEndStillPlaysToItsResult) {
  const ProgramRun recorded =
      sightline("--headless --autoplay --levels 1-2 --seed 1 --record two.rec --data-dir recording-data");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const std::string firstLine = recorded.out.substr(0, recorded.out.find('\n') + 1);
  ASSERT_NE(firstLine.find("\"level\":1"), std::string::npos) << recorded.output;
  const std::string bytes = readFile(dir / "two.rec");
  const auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
  };
  // The first check off the periodic beat is the first level's end.
  size_t cutAt = 0;
  for (size_t pos = 12; pos + 9 <= bytes.size() && cutAt == 0;) {
    const auto kind = static_cast<unsigned char>(bytes[pos]);
    const uint32_t length = u32(pos + 1);
    if (kind == 4 && length >= 8) {
      const uint64_t frame = u32(pos + 5) | (static_cast<uint64_t>(u32(pos + 9)) << 32);
      if (frame % app::kCheckInterval != 0) cutAt = pos + 9 + length;
    }
    pos += 9 + length;
  }
  ASSERT_NE(cutAt, 0u) << "no check in the frame the first level ended";
  {
    std::ofstream cut(dir / "first.rec", std::ios::binary);
    cut << bytes.substr(0, cutAt);
  }
  const ProgramRun fromCut = sightline("--headless --replay first.rec");
  EXPECT_EQ(fromCut.status, 0) << fromCut.output;
  EXPECT_EQ(fromCut.out, firstLine);
}

// Moves the first touch of the `nth` frame record that has input by a few pixels (one byte
// changed) and, when asked, seals the record's checksum again: a file that reads well but no
// longer matches its run. Returns the frame it changed, or 0.
uint64_t moveOneTouch(std::string& bytes, int nth, bool reseal = true) {
  const auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
  };
  size_t pos = 12;
  while (pos + 5 <= bytes.size()) {
    const auto kind = static_cast<unsigned char>(bytes[pos]);
    const uint32_t length = u32(pos + 1);
    if (pos + 9 + length > bytes.size()) break;
    const size_t payload = pos + 5;
    if (kind == 3) {
      const size_t focus = static_cast<unsigned char>(bytes[payload + 12]);
      const size_t events = payload + 13 + focus + 2;
      if (events < payload + length && static_cast<unsigned char>(bytes[events]) <= 2 && --nth == 0) {
        bytes[events + 7] = static_cast<char>(bytes[events + 7] ^ 0x10);  // the x coordinate's high bits
        const uint32_t crc = app::crc32(std::string_view(bytes).substr(pos, 5 + length));
        for (int i = 0; reseal && i < 4; ++i) bytes[payload + length + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
        uint64_t frame = 0;
        for (int i = 0; i < 8; ++i)
          frame |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[payload + i])) << (8 * i);
        return frame;
      }
    }
    pos += 9 + length;
  }
  return 0;
}

TEST_F(SightlineTest, AReplayWhoseInputWasChangedStopsAtTheFrameThatDiffers) {
  ASSERT_EQ(sightline("--headless --autoplay --levels 1-1 --seed 1 --record run.rec").status, 0);
  std::string bytes = readFile(dir / "run.rec");
  const uint64_t changed = moveOneTouch(bytes, 30);
  ASSERT_GT(changed, 0u);
  {
    std::ofstream out(dir / "changed.rec", std::ios::binary);
    out << bytes;
  }
  const ProgramRun r = sightline("--headless --replay changed.rec");
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.err.find("the replay differs from the record at frame"), std::string::npos) << r.err;

  // The same one byte changed and left as it is: the record fails its own checksum, so the
  // replay plays the intact records before it and stops there, naming the frame.
  std::string raw = readFile(dir / "run.rec");
  const uint64_t rawFrame = moveOneTouch(raw, 30, false);
  ASSERT_EQ(rawFrame, changed);
  {
    std::ofstream out(dir / "flipped.rec", std::ios::binary);
    out << raw;
  }
  const ProgramRun flipped = sightline("--headless --replay flipped.rec");
  EXPECT_EQ(flipped.status, 3) << flipped.output;
  const std::string named = "differs from the record after frame ";
  const size_t at = flipped.err.find(named);
  ASSERT_NE(at, std::string::npos) << flipped.err;
  // The last intact record's frame: before the changed one, within the second of checks before it.
  const uint64_t after = std::strtoull(flipped.err.c_str() + at + named.size(), nullptr, 10);
  EXPECT_LT(after, rawFrame) << flipped.err;
  EXPECT_GE(after + app::kCheckInterval, rawFrame) << flipped.err;
  EXPECT_EQ(std::count(flipped.err.begin(), flipped.err.end(), '\n'), 1) << flipped.err;
}

// Phone calls mid-level: a headless run loses and regains focus at the given times. The record
// holds each focus change at its frame, and the replay, which applies them there, matches the
// run checksum for checksum, to the same result lines.
TEST_F(SightlineTest, FocusLossesMidLevelAreRecordedAndReplayedExactly) {
  const ProgramRun recorded = sightline(
      "--headless --autoplay --levels 1-1 --seed 3 --focus-loss 9,12.25,15.5 --record calls.rec --data-dir rec-data");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  ASSERT_NE(recorded.out.find("\"outcome\":\"complete\""), std::string::npos) << recorded.output;
  const app::ReplayReadResult read = app::readReplayFile((dir / "calls.rec").string());
  ASSERT_TRUE(read.ok()) << read.error;
  std::vector<uint64_t> lossFrames;
  for (const app::ReplayFrame& f : read.data.frames)
    if (f.focusChanges == std::vector<bool>{true, false}) lossFrames.push_back(f.frame);
  ASSERT_EQ(lossFrames.size(), 3u);
  // At 60 frames a second the calls come mid-level, past the menus' 12 s of loading panels.
  EXPECT_GT(lossFrames[0], 9u * 60);
  EXPECT_LE(lossFrames[0], 9u * 60 + 2);
  EXPECT_EQ(read.data.header.arguments, (std::vector<std::string>{"--autoplay", "--levels", "1-1"}))
      << "the focus losses are in the frame records, not in the replayed command line";

  const ProgramRun replayed = sightline("--headless --replay calls.rec");
  EXPECT_EQ(replayed.status, 0) << replayed.output;
  EXPECT_EQ(replayed.out, recorded.out);
  EXPECT_EQ(replayed.err, "");

  const ProgramRun both = sightline("--headless --replay calls.rec --focus-loss 3");
  EXPECT_EQ(both.status, 2) << both.output;
  EXPECT_NE(both.err.find("--focus-loss"), std::string::npos) << both.err;
}

// --repeat: one process plays its levels several times over, a line for each.
TEST_F(SightlineTest, RepeatPlaysTheLevelsSeveralTimesOver) {
  const ProgramRun won = sightline("--headless --autoplay --levels 1-2 --repeat 2 --seed 1");
  ASSERT_EQ(won.status, 0) << won.output;
  std::vector<std::string> levels;
  for (size_t at = won.out.find("{\"level\":"); at != std::string::npos; at = won.out.find("{\"level\":", at + 1))
    levels.push_back(won.out.substr(at + 9, won.out.find(',', at) - at - 9));
  EXPECT_EQ(levels, (std::vector<std::string>{"1", "2", "1", "2"})) << won.out;
}

// A headless run whose progress could not be saved (its data directory is a file) still plays
// from memory, and then says so and exits 1, so a script can tell.
TEST_F(SightlineTest, AHeadlessRunWhoseProgressIsLostSaysSoAndExitsOne) {
  { std::ofstream(dir / "a-file") << "x"; }
  const ProgramRun r = sightline("--headless --autoplay --levels 1-1 --seed 1 --data-dir a-file");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.out.find("\"level\":1"), std::string::npos) << r.output;
  EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
}

// SIGTERM and SIGINT stop a run after its frame: it shuts down, saves and exits 0.
TEST_F(SightlineTest, ATerminatedRunSavesAndExitsCleanly) {
  for (const char* signal : {"TERM", "INT"}) {
    SCOPED_TRACE(signal);
    const fs::path data = dir / (std::string("data-") + signal);
    const std::string cmd = "cd '" + dir.string() +
                            "' && ('" SIGHTLINE_EXE "' --headless --frames 100000000 --data-dir '" + data.string() +
                            "' & p=$!; sleep 1; kill -" + signal + " $p; wait $p; echo $? > rc.txt) > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(readFile(dir / "rc.txt"), "0\n");
    EXPECT_NE(readFile(data / "sightline.log").find("stopped by signal"), std::string::npos);
    EXPECT_TRUE(fs::exists(data / "prefs.dat"));
  }
}

// Without --headless and with no display, a window would open nowhere: the run says so and
// exits 1 at once.
TEST_F(SightlineTest, AWindowWithNoDisplaySaysSoAndExitsOne) {
  const ProgramRun r = sightline("--frames 100000000");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// Autoplay asked for a level that is still locked says which one and exits 1, at once.
TEST_F(SightlineTest, AutoplayOfALockedLevelSaysWhichAndExitsOne) {
  const ProgramRun r = sightline("--headless --autoplay --levels 5-6 --seed 1");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.err.find("level 5 is locked"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(SightlineTest, ReplayTakesNoPlayChoicesOfItsOwn) {
  const ProgramRun r = sightline("--replay x.rec --level 2");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--replay plays what the file says"), std::string::npos) << r.err;
}

}  // namespace
