// The command line: good command lines give the values they say, bad ones an error message
// (and the program exits with status 2).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "app/Options.h"

namespace app {
namespace {

// Three tables of argument lists are fed to parseOptions: accepted lines are checked field by
// field, refused ones by a piece of their error text, and lines with odd bytes by how the error
// prints them. A last test looks for option names in the usage text. Each row carries its own
// input and expectation, so a new case is one more row. Its case name must be unique within its
// suite, because GoogleTest rejects duplicates.
struct GoodCase {
  std::vector<std::string> args;
  // Runs only after the parse has succeeded. A failed EXPECT in it counts against the running
  // case, while a failed ASSERT returns from the lambda alone.
  std::function<void(const Options&)> check;
};

class GoodCommandLineTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLineTest, GivesItsValues) {
  const ParseResult r = parseOptions(GetParam().args);
  // Ends the case on a refused line, so check never reads the options of a failed parse.
  ASSERT_TRUE(r.ok()) << r.error;
  GetParam().check(r.options);
}

// Case names are built from the arguments: {"--scene", "4"} becomes scene_4 and the empty list
// becomes no_options. Punctuation is lost on the way, so "--ads=fail" and {"--ads", "fail"} would
// both be ads_fail and could not stand in the table together.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCommandLineTest,
    ::testing::
        Values(
            GoodCase{{},
                     [](const Options& o) {
                       EXPECT_FALSE(o.headless);
                       // The index and the name are two outcomes of the one --scene option, so
                       // with no arguments both must be unset.
                       EXPECT_FALSE(o.sceneIndex);
                       EXPECT_TRUE(o.sceneName.empty());
                       EXPECT_FALSE(o.level);
                       EXPECT_TRUE(o.screenshot.empty());
                       EXPECT_EQ(o.width, 1280);
                       EXPECT_EQ(o.height, 720);
                       EXPECT_EQ(o.renderScale, 0.0f) << "a window chooses its scale";
                       EXPECT_EQ(o.autoplay, Options::Autoplay::Off);
                     }},
            GoodCase{{"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/x"},
                     [](const Options& o) {
                       // --headless takes no value, so --frames must still pair with 120 and not
                       // slip by one word.
                       EXPECT_TRUE(o.headless);
                       EXPECT_EQ(o.frames, 120);
                       EXPECT_EQ(o.seed, 42u);
                       EXPECT_EQ(o.dataDir, "/tmp/x");
                     }},
            GoodCase{{"--scene", "4"}, [](const Options& o) { EXPECT_EQ(o.sceneIndex, 4); }},
            GoodCase{{"--board", "http://127.0.0.1:8080", "--level", "2"},
                     [](const Options& o) {
                       EXPECT_EQ(o.boardAddress, "http://127.0.0.1:8080");
                       // Where the run posts is not a choice of play: a recording leaves it out.
                       EXPECT_EQ(o.playArguments, (std::vector<std::string>{"--level", "2"}));
                     }},
            GoodCase{{"--scene=RenderDemo"},
                     [](const Options& o) {
                       // A number after --scene fills sceneIndex, as in the row with 4; other text
                       // fills sceneName and leaves the index unset. This row also covers a value
                       // joined to its option by an equals sign.
                       EXPECT_EQ(o.sceneName, "RenderDemo");
                       EXPECT_FALSE(o.sceneIndex);
                     }},
            GoodCase{{"--level", "5", "--mode", "2", "--difficulty", "1.5", "--enemies", "9", "--time", "80", "--sky",
                      "night"},
                     [](const Options& o) {
                       // Returns from the lambda when no level was parsed, before the lines below
                       // dereference it.
                       ASSERT_TRUE(o.level);
                       EXPECT_EQ(o.level->level, 5);
                       EXPECT_EQ(o.level->mode, 2);
                       EXPECT_FLOAT_EQ(*o.level->difficulty, 1.5f);
                       EXPECT_EQ(o.level->enemies, 9);
                       EXPECT_FLOAT_EQ(*o.level->time, 80.0f);
                       // The sky is given as a word and stored as a number, here 3 for night. A
                       // word such as dusk is refused, as the table of bad lines shows.
                       EXPECT_EQ(o.level->sky, 3);
                     }},
            GoodCase{{"--level", "1"},
                     [](const Options& o) {
                       ASSERT_TRUE(o.level);
                       EXPECT_FALSE(o.level->mode) << "unset overrides keep the level's own values";
                       EXPECT_FALSE(o.level->sky);
                     }},
            GoodCase{{"--seconds", "2.5"}, [](const Options& o) { EXPECT_DOUBLE_EQ(*o.seconds, 2.5); }},
            GoodCase{{"--screenshot", "out.png", "--at", "0", "--size", "640x360"},
                     [](const Options& o) {
                       EXPECT_EQ(o.screenshot, "out.png");
                       // A given 0 must survive as 0 and not be taken for an absent value: the
                       // next row leaves --at out and gets 1.0.
                       EXPECT_DOUBLE_EQ(o.screenshotAt, 0.0);
                       EXPECT_EQ(o.width, 640);
                       EXPECT_EQ(o.height, 360);
                       // Tells a typed size from the default, which width and height alone could
                       // not do for someone who types 1280x720.
                       EXPECT_TRUE(o.sizeGiven);
                     }},
            GoodCase{{"--screenshot", "a.png"}, [](const Options& o) { EXPECT_DOUBLE_EQ(o.screenshotAt, 1.0); }},
            GoodCase{{"--autoplay"}, [](const Options& o) { EXPECT_EQ(o.autoplay, Options::Autoplay::Win); }},
            GoodCase{{"--autoplay=lose", "--levels", "3-7"},
                     [](const Options& o) {
                       EXPECT_EQ(o.autoplay, Options::Autoplay::Lose);
                       // A range is kept as its two ends. A lone number, as in the row with
                       // --levels=4, becomes both of them, and a range that runs backwards, such
                       // as 5-2, is refused.
                       EXPECT_EQ(o.levels, std::make_pair(3, 7));
                     }},
            GoodCase{{"--autoplay=casual"}, [](const Options& o) { EXPECT_EQ(o.autoplay, Options::Autoplay::Casual); }},
            GoodCase{{"--autoplay", "--levels=4"}, [](const Options& o) { EXPECT_EQ(o.levels, std::make_pair(4, 4)); }},
            GoodCase{{"--autoplay", "--levels", "1-20", "--repeat", "25"},
                     [](const Options& o) {
                       EXPECT_EQ(o.repeat, 25);
                       // Autoplay and its settings shape the run, so they are all kept, word for
                       // word and in the order given.
                       EXPECT_EQ(o.playArguments,
                                 (std::vector<std::string>{"--autoplay", "--levels", "1-20", "--repeat", "25"}));
                     }},
            GoodCase{{"--headless", "--focus-loss", "40,12.5"},
                     [](const Options& o) {
                       // The times come out in ascending order although 40 was given first.
                       EXPECT_EQ(o.focusLosses, (std::vector<double>{12.5, 40}));
                       // Neither --headless nor --focus-loss is passed on as an argument of play.
                       EXPECT_TRUE(o.playArguments.empty());
                     }},
            GoodCase{{"--ads", "none"}, [](const Options& o) { EXPECT_EQ(o.ads, Options::Ads::None); }},
            GoodCase{{"--ads=fail"}, [](const Options& o) { EXPECT_EQ(o.ads, Options::Ads::Fail); }},
            GoodCase{{"--ads", "ready"}, [](const Options& o) { EXPECT_EQ(o.ads, Options::Ads::Ready); }},
            GoodCase{{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
            GoodCase{{"--show-fps"}, [](const Options& o) { EXPECT_TRUE(o.showFps); }},
            GoodCase{{"--render-scale", "0.7"}, [](const Options& o) { EXPECT_FLOAT_EQ(o.renderScale, 0.7f); }},
            GoodCase{{"--present", "copy"}, [](const Options& o) { EXPECT_EQ(o.present, Options::Present::Copy); }},
            GoodCase{{"--present=window"}, [](const Options& o) { EXPECT_EQ(o.present, Options::Present::Window); }},
            GoodCase{
                {"--verbose"},
                [](const Options& o) {
                  EXPECT_TRUE(o.verbose);
                  // Verbose output must not bring headless mode with it; the next row shows the
                  // short form working beside an explicit --headless.
                  EXPECT_FALSE(o.headless);
                }},
            GoodCase{{"-v", "--headless"}, [](const Options& o) { EXPECT_TRUE(o.verbose); }}),
    [](const ::testing::TestParamInfo<GoodCase>& p) { return casenames::joined(p.param.args, "no_options"); });

// The expected text is only a part of the message, so the wording around it can change freely.
// Longer texts such as "--levels needs --autoplay" also pin down which rule refused the line.
struct BadCase {
  std::vector<std::string> args;
  std::string mentions;  // the message names what is wrong
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLineTest, IsRefusedWithAMessage) {
  const ParseResult r = parseOptions(GetParam().args);
  // EXPECT does not return, so a line wrongly accepted is also reported for its lacking message.
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

// Many rows sit just past a limit: levels 0 and 21 around 1 to 20, and 2147483648, one above the
// largest 32-bit int. 1e39 is more than a float can hold, and 1e-320 would round to 0 as a float,
// a difficulty refused in its own row. Other rows test pairings: --mode needs --level, and
// --replay does not go with --record. Signs vanish from the case names, so the row for scene -1 is
// called scene_1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::Values(
        BadCase{{"--bogus"}, "--bogus"}, BadCase{{"stray"}, "stray"}, BadCase{{"--frames"}, "--frames needs a value"},
        BadCase{{"--frames", "0"}, "--frames"}, BadCase{{"--frames", "ten"}, "ten"},
        BadCase{{"--seconds", "-1"}, "--seconds"}, BadCase{{"--render-scale", "0.2"}, "--render-scale"},
        BadCase{{"--render-scale", "x"}, "--render-scale"}, BadCase{{"--present", "blit"}, "'blit'"},
        BadCase{{"--seed", "-3"}, "--seed"}, BadCase{{"--scene", "-1"}, "--scene"},
        BadCase{{"--level", "0"}, "--level"}, BadCase{{"--level", "21"}, "1 to 20"},
        BadCase{{"--level", "3", "--mode", "3"}, "--mode"}, BadCase{{"--mode", "2"}, "--mode needs --level"},
        BadCase{{"--level", "3", "--sky", "dusk"}, "dusk"},
        BadCase{{"--level", "3", "--difficulty", "0"}, "--difficulty"}, BadCase{{"--size", "640"}, "WIDTHxHEIGHT"},
        BadCase{{"--size", "0x100"}, "--size"}, BadCase{{"--at", "2"}, "--at needs --screenshot"},
        BadCase{{"--autoplay=draw"}, "draw"}, BadCase{{"--levels", "1-5"}, "--levels needs --autoplay"},
        BadCase{{"--autoplay", "--levels", "5-2"}, "--levels"}, BadCase{{"--ads", "sometimes"}, "--ads"},
        BadCase{{"--headless=yes"}, "takes no value"}, BadCase{{"--verbose=2"}, "takes no value"},
        BadCase{{"--scene", "2147483648"}, "--scene"},
        BadCase{{"--level", "3", "--difficulty", "1e-320"}, "--difficulty"},
        BadCase{{"--level", "3", "--difficulty", "1e39"}, "--difficulty"},
        BadCase{{"--level", "3", "--time", "99999999999999999999"}, "--time"},
        BadCase{{"--seconds", "1e39"}, "--seconds"}, BadCase{{"--screenshot", "a.png", "--at", "1e39"}, "--at"},
        BadCase{{"--replay", "a.rec", "--level", "2"}, "--replay"},
        BadCase{{"--replay", "a.rec", "--record", "b.rec"}, "--record"}, BadCase{{"--record", ""}, "--record"},
        BadCase{{"--board", "127.0.0.1:8080"}, "--board"}, BadCase{{"--board", "http://"}, "--board"},
        BadCase{{"--replay", "a.rec", "--board", "http://h:1"}, "--board"},
        BadCase{{"--repeat", "2"}, "--repeat needs --autoplay"}, BadCase{{"--autoplay", "--repeat", "0"}, "--repeat"},
        BadCase{{"--autoplay", "--repeat", "1001"}, "--repeat"}, BadCase{{"--focus-loss", "3"}, "--headless"},
        BadCase{{"--headless", "--focus-loss", "3,"}, "--focus-loss"},
        BadCase{{"--headless", "--focus-loss", "-1"}, "--focus-loss"},
        BadCase{{"--headless", "--replay", "a.rec", "--focus-loss", "3"}, "--focus-loss"}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return casenames::joined(p.param.args); });

// Whatever bytes an argument holds, the message about it is one line of printable text that
// still shows what it can of the argument. The first case is the input the command-line fuzzer
// found: a newline and fifty 0xff bytes, which the message used to print as they stood.
struct ArgumentBytesCase {
  // Written by hand, because a name built from the arguments would run to 100000 letters for the
  // huge one. It is used as it stands, so it may hold only letters, digits and underscores.
  std::string name;
  std::vector<std::string> args;
  std::string shows;  // what the message shows of the argument
};

class ArgumentBytesTest : public ::testing::TestWithParam<ArgumentBytesCase> {};

TEST_P(ArgumentBytesTest, AreShownOnOnePrintableLine) {
  const ParseResult r = parseOptions(GetParam().args);
  // An accepted line has no message to examine, so the case stops here.
  ASSERT_FALSE(r.ok());
  for (const char c : r.error) {
    // Plain char may be signed; without the cast a byte such as 0xc3 could turn negative and fail
    // the range test below.
    const auto b = static_cast<unsigned char>(c);
    // Rejects DEL and the control bytes below 0x20, newline among them. Bytes from 0x80 up pass,
    // since valid UTF-8 is to be shown unescaped.
    EXPECT_TRUE(b >= 0x20 && b != 0x7f) << "byte " << int{b} << " in: " << r.error;
  }
  EXPECT_NE(r.error.find(GetParam().shows), std::string::npos) << r.error;
  // Bounds the message as a whole, so a long argument has to be shortened in it.
  EXPECT_LT(r.error.size(), 200u) << r.error;
}

// A doubled backslash here is one in the message: byte 0x18 must appear as the four characters
// \x18. The first row expects no closing quote, because its fifty 0xff bytes would take 200
// characters when escaped, more than the size limit leaves room for. The pair c3 a9 is valid UTF-8
// and stays, while c3 followed by a bracket is not, so that byte alone is escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentBytesTest,
    ::testing::Values(ArgumentBytesCase{"FuzzerNewlineAndFfBytes", {"\n" + std::string(50, '\xff')}, "'\\n\\xff\\xff"},
                      ArgumentBytesCase{"ControlBytesInAValue", {"--seed", "4\x01\t2"}, "'4\\x01\\t2'"},
                      ArgumentBytesCase{"NewlineInAnOption", {"--bo\ngus"}, "'--bo\\ngus'"},
                      ArgumentBytesCase{"ControlByteInAPurchase", {"--buy", "aidr-\x18"}, "'aidr-\\x18'"},
                      ArgumentBytesCase{"ControlByteInABoardAddress", {"--board", "ftp:\x18"}, "'ftp:\\x18'"},
                      ArgumentBytesCase{"Utf8IsKept", {"--sky", "cr\xc3\xa9puscule"}, "'cr\xc3\xa9puscule'"},
                      ArgumentBytesCase{"BrokenUtf8IsEscaped", {"--sky", "\xc3("}, "'\\xc3('"},
                      ArgumentBytesCase{
                          "AHugeArgumentIsCutShort", {std::string(100000, 'a')}, "100000 bytes, cut short"}),
    [](const ::testing::TestParamInfo<ArgumentBytesCase>& p) { return p.param.name; });

TEST(UsageTest, ListsEveryOption) {
  const std::string text = usage();
  // The list is written out by hand, so a new option is checked only once it is added here. The
  // loop goes on after a failure, so one run names all the listed options that are absent.
  for (const char* option :
       {"--headless",   "--verbose", "--data-dir", "--seed",   "--scene",        "--level",      "--mode",
        "--difficulty", "--enemies", "--time",     "--sky",    "--frames",       "--seconds",    "--screenshot",
        "--at",         "--size",    "--autoplay", "--levels", "--repeat",       "--focus-loss", "--ads",
        "--record",     "--replay",  "--help",     "--board",  "--render-scale", "--present"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace app
