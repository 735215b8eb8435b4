// Command-line parsing for sightline.
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <utility>

namespace app {
namespace {

// Turns the words of a command line into options or a single error message. The parser walks the
// words once with a shared index: it splits off an inline value, keeps the option's name for
// messages, and lets that option's branch take, check and store the value. The first failure ends
// the walk, and the rules that tie options together are checked only after a clean one. Options
// that choose the play are also copied word for word, so that a recording can carry them and a
// replay can parse them again through this same code.
constexpr int kLevelCount = 20;
// Bounds on the command line's numbers, checked before they are narrowed.
constexpr long kMaxSceneIndex = 1000;
constexpr double kMaxDifficulty = 1000.0;
constexpr double kMaxSeconds = 1e7;  // about 115 days
constexpr double kMinPositive = 1e-6;
constexpr long kMaxRepeat = 1000;
// Holds for the whole list, also when --focus-loss is given more than once, as the times already
// stored are counted.
constexpr size_t kMaxFocusLosses = 1000;

// Succeeds only when from_chars has used up the whole text, so "12x", " 12" and "+12" all fail, as
// does a number too large for long. After a failure `out` may still have changed: "12x" leaves 12
// in it.
bool parseInt(std::string_view s, long& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Takes the full 64-bit range, up to 18446744073709551615. Either sign is refused before parsing,
// even in "-0".
bool parseUnsigned(std::string_view s, uint64_t& out) {
  if (s.empty() || s.front() == '-' || s.front() == '+') return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

bool parseDouble(std::string_view s, double& out) {
  if (s.empty()) return false;
  // strtod accepts leading spaces and hex; only plain decimal numbers are wanted here.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  // strtod reads up to a null character, which a string_view need not have, hence the copy.
  const std::string copy(s);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  // The end test refuses texts such as "1e" or "1-2", which pass the character test but are not
  // read to their end. The finite test refuses "1e999", which overflows to infinity.
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

// Good for one run() only, since the index and the collected lists are not reset. The helpers work
// on the current option through the shared name, inline value and index, so run() sets these
// before it enters a branch. The argument list is held by reference and must outlive the parser.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParseResult run() {
    ParseResult r;
    Options& o = r.options;
    while (i_ < args_.size() && error_.empty()) {
      // value() may move i_ on by one more word, so after the branch the words from `first` up to
      // i_ are the option with its value.
      const size_t first = i_;
      std::string arg = args_[i_++];
      std::optional<std::string> inlineValue;
      if (arg.rfind("--", 0) == 0) {
        const size_t eq = arg.find('=');
        // Splits at the first '=' only, so a file name may hold another one. The value has to be
        // cut out before `arg` is shortened, or it would be gone.
        if (eq != std::string::npos) inlineValue = arg.substr(eq + 1), arg = arg.substr(0, eq);
      }
      name_ = arg;
      inline_ = inlineValue;
      // Tested on the name without its inline value, so --level=3 counts just as --level 3 does.
      if (isPlayChoice(arg)) keep_.push_back(first);
      if (arg == "--help" || arg == "-h") {
        noValue();
        o.help = true;
      } else if (arg == "--headless") {
        noValue();
        o.headless = true;
      } else if (arg == "--verbose" || arg == "-v") {
        noValue();
        o.verbose = true;
      } else if (arg == "--show-fps") {
        noValue();
        o.showFps = true;
      } else if (arg == "--render-scale") {
        if (auto v = value()) {
          double scale = 0;
          // fail() does not leave the branch, so a refused value is still stored below; the error
          // ends the loop, and the caller has to look at it before using the options.
          if (!parseDouble(*v, scale) || scale < 0.5 || scale > 1.0)
            fail("--render-scale needs a share of the screen from 0.5 to 1, not " + quoted(*v));
          o.renderScale = static_cast<float>(scale);
        }
      } else if (arg == "--present") {
        using P = Options::Present;
        if (auto v = value()) choose(*v, {{"auto", P::Auto}, {"window", P::Window}, {"copy", P::Copy}}, o.present);
      } else if (arg == "--data-dir") {
        if (auto v = value()) {
          if (v->empty()) fail("--data-dir needs a directory");
          o.dataDir = *v;
        }
      } else if (arg == "--ads") {
        using A = Options::Ads;
        if (auto v = value()) choose(*v, {{"ready", A::Ready}, {"none", A::None}, {"fail", A::Fail}}, o.ads);
      } else if (arg == "--seed") {
        if (auto v = value()) {
          uint64_t s = 0;
          if (!parseUnsigned(*v, s)) fail("--seed needs a whole number of 0 or more, not " + quoted(*v));
          // Seed 0 counts as given: later code asks whether a seed is present, not what it is.
          o.seed = s;
        }
      } else if (arg == "--scene") {
        if (auto v = value()) {
          long n = 0;
          // Text that is a whole number can only be an index. Other text that is not empty, "4x"
          // for one, is kept as a scene name without asking whether such a scene exists.
          if (parseInt(*v, n)) {
            if (n < 0 || n > kMaxSceneIndex)
              fail("--scene needs a build index from 0 to " + std::to_string(kMaxSceneIndex) +
                   ", or a scene name, not " + quoted(*v));
            o.sceneIndex = static_cast<int>(n);
          } else if (v->empty()) {
            fail("--scene needs a build index or a scene name");
          } else {
            o.sceneName = *v;
          }
        }
      } else if (arg == "--level") {
        // level() runs only once the number has passed, so a refused value creates no level
        // request.
        if (auto v = intIn(1, kLevelCount, "a level number")) level(o).level = *v;
      } else if (arg == "--mode") {
        if (auto v = intIn(1, 2, "a game mode")) level(o).mode = *v;
      } else if (arg == "--difficulty") {
        if (auto v = positive("a difficulty", kMaxDifficulty)) level(o).difficulty = static_cast<float>(*v);
      } else if (arg == "--enemies") {
        if (auto v = intIn(0, 1000, "a soldier count")) level(o).enemies = *v;
      } else if (arg == "--time") {
        if (auto v = positive("a target time in seconds", kMaxSeconds)) level(o).time = static_cast<float>(*v);
      } else if (arg == "--sky") {
        if (auto v = value()) {
          long n = 0;
          // The words stand for the same 1 to 3 that can be typed as numbers.
          if (*v == "day" || *v == "clear")
            n = 1;
          else if (*v == "sunset")
            n = 2;
          else if (*v == "night")
            n = 3;
          else if (!parseInt(*v, n) || n < 1 || n > 3)
            fail("--sky needs 1 (clear day), 2 (sunset) or 3 (night), not " + quoted(*v));
          level(o).sky = static_cast<int>(n);
        }
      } else if (arg == "--frames") {
        if (auto v = value()) {
          long n = 0;
          if (!parseInt(*v, n) || n < 1) fail("--frames needs a whole number of 1 or more, not " + quoted(*v));
          o.frames = n;
        }
      } else if (arg == "--seconds") {
        if (auto v = positive("a number of seconds", kMaxSeconds)) o.seconds = *v;
      } else if (arg == "--screenshot") {
        if (auto v = value()) {
          if (v->empty()) fail("--screenshot needs a file name");
          o.screenshot = *v;
        }
      } else if (arg == "--at") {
        if (auto v = value()) {
          double t = 0;
          if (!parseDouble(*v, t) || t < 0 || t > kMaxSeconds)
            fail("--at needs a time in seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) + ", not " +
                 quoted(*v));
          o.screenshotAt = t;
          // The time alone cannot tell whether --at was typed or the default stands, and check()
          // has to know.
          atGiven_ = true;
        }
      } else if (arg == "--size") {
        if (auto v = value()) size(o, *v);
      } else if (arg == "--autoplay") {
        // The value is optional, so only the inline form is read and value() is not called. In
        // "--autoplay lose" the second word is handled as an argument of its own and refused as
        // unexpected.
        if (!inline_ || *inline_ == "win") {
          o.autoplay = Options::Autoplay::Win;
        } else if (*inline_ == "lose") {
          o.autoplay = Options::Autoplay::Lose;
        } else if (*inline_ == "casual") {
          o.autoplay = Options::Autoplay::Casual;
        } else {
          fail("--autoplay takes =win, =lose or =casual, not " + quoted(*inline_));
        }
      } else if (arg == "--levels") {
        if (auto v = value()) levelRange(o, *v);
      } else if (arg == "--buy") {
        if (auto v = value()) purchase(o, *v);
      } else if (arg == "--repeat") {
        if (auto v = intIn(1, kMaxRepeat, "a number of rounds")) o.repeat = *v;
        // Noted apart from the number, so that even --repeat 1 is refused without --autoplay.
        repeatGiven_ = true;
      } else if (arg == "--focus-loss") {
        if (auto v = value()) focusLosses(o, *v);
      } else if (arg == "--record") {
        if (auto v = value()) {
          if (v->empty()) fail("--record needs a file name");
          o.recordFile = *v;
        }
      } else if (arg == "--board") {
        if (auto v = value()) {
          // The prefix is 7 characters long, so the size test asks for at least one character
          // after it. The rest of the address is not looked at here.
          if (v->rfind("http://", 0) != 0 || v->size() <= 7)
            fail("--board takes the leaderboard service's address, such as http://127.0.0.1:8080, not " + quoted(*v));
          else
            o.boardAddress = *v;
        }
      } else if (arg == "--replay") {
        if (auto v = value()) {
          if (v->empty()) fail("--replay needs a file name");
          o.replayFile = *v;
        }
      } else if (arg.rfind('-', 0) == 0) {
        fail("unknown option " + quoted(arg));
      } else {
        fail("unexpected argument " + quoted(arg));
      }
      // keep_ holds the positions of play choices, so a last entry equal to `first` means that
      // this option is one. Its words are copied as typed: "--level", "3" stay two and "--level=3"
      // stays one. This has to follow the branch, when i_ is past the value.
      if (!keep_.empty() && keep_.back() == first)
        for (size_t k = first; k < i_; ++k) o.playArguments.push_back(args_[k]);
    }
    // Skipped after an error, so check() works only on options whose values have each passed their
    // own test.
    if (error_.empty()) check(o);
    r.error = error_;
    return r;
  }

 private:
  // The first message stays and later ones are dropped, so code may go on checking after a failure
  // without hiding its cause.
  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }
  // Sets `out` to the choice the value names; otherwise fails, listing the choices.
  template <class E>
  void choose(const std::string& v, std::initializer_list<std::pair<std::string_view, E>> choices, E& out) {
    std::string names;
    size_t k = 0;
    for (const auto& [word, choice] : choices) {
      if (v == word) {
        out = choice;
        return;
      }
      // With three choices k runs 0, 1, 2, and the joins are nothing, a comma and " or ", which
      // gives "auto, window or copy".
      names += (k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ") + std::string(word);
      ++k;
    }
    fail(name_ + " takes " + names + ", not " + quoted(v));
  }
  // An empty inline value is a value too, so "--headless=" fails.
  void noValue() {
    if (inline_) fail(name_ + " takes no value");
  }
  // The inline value comes first, even when empty, so "--data-dir=" hands the caller an empty text
  // to judge. Otherwise the next word is taken whatever it looks like: in "--seed --headless" the
  // seed gets "--headless" and is refused for it. An empty result means that the error is already
  // set, so callers just skip their work.
  std::optional<std::string> value() {
    if (inline_) return inline_;
    if (i_ >= args_.size()) {
      fail(name_ + " needs a value");
      return std::nullopt;
    }
    return args_[i_++];
  }
  // Callers need only test the result, as the message is set here. The narrowing to int rests on
  // `lo` and `hi` lying within int; the widest range asked for ends at 1000.
  std::optional<int> intIn(long lo, long hi, const std::string& what) {
    auto v = value();
    if (!v) return std::nullopt;
    long n = 0;
    if (!parseInt(*v, n) || n < lo || n > hi) {
      fail(name_ + " needs " + what + " from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " +
           quoted(*v));
      return std::nullopt;
    }
    return static_cast<int>(n);
  }
  // A number above 0 (and at least kMinPositive, so it stays a normal float) up to `max`.
  std::optional<double> positive(const std::string& what, double max) {
    auto v = value();
    if (!v) return std::nullopt;
    double d = 0;
    if (!parseDouble(*v, d) || d < kMinPositive || d > max) {
      // A stream writes the limit briefly, 1000 as "1000" and 1e7 as "1e+07", where to_string
      // would add six decimals.
      std::ostringstream range;
      range << " above 0 and at most " << max;
      fail(name_ + " needs " + what + range.str() + ", not " + quoted(*v));
      return std::nullopt;
    }
    return d;
  }
  // The request is made by whichever level option comes first, so --sky may stand before --level.
  // The names of the others are noted so that check() can say which one lacks its level.
  content::LevelRequest& level(Options& o) {
    if (name_ != "--level") levelExtras_.push_back(name_);
    if (!o.level) o.level = content::LevelRequest{};
    return *o.level;
  }
  void size(Options& o, const std::string& v) {
    // What follows the first x must be a whole number, so "1280x720x2" fails on "720x2". The
    // bounds are tested on the long values, before they are narrowed.
    const size_t x = v.find_first_of("xX");
    long w = 0, h = 0;
    if (x == std::string::npos || !parseInt(std::string_view(v).substr(0, x), w) ||
        !parseInt(std::string_view(v).substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
      fail("--size needs WIDTHxHEIGHT in pixels, each from 16 to 8192, such as 1280x720, not " + quoted(v));
      return;
    }
    o.width = static_cast<int>(w), o.height = static_cast<int>(h), o.sizeGiven = true;
  }
  void levelRange(Options& o, const std::string& v) {
    const size_t dash = v.find('-');
    long a = 0, b = 0;
    // The comma expression copies `a` into `b`, so "7" becomes the range 7 to 7.
    const bool single = dash == std::string::npos && parseInt(v, a) && (b = a, true);
    // Splits at the first dash: "2-5" gives 2 and 5, while "-3" and "3-" leave an empty side,
    // which parseInt refuses.
    const bool range = dash != std::string::npos && parseInt(std::string_view(v).substr(0, dash), a) &&
                       parseInt(std::string_view(v).substr(dash + 1), b);
    if (!(single || range) || a < 1 || b > kLevelCount || a > b) {
      fail("--levels needs A-B with 1 <= A <= B <= " + std::to_string(kLevelCount) + ", not " + quoted(v));
      return;
    }
    o.levels = std::make_pair(static_cast<int>(a), static_cast<int>(b));
  }
  void focusLosses(Options& o, const std::string& v) {
    size_t start = 0;
    while (true) {
      const size_t comma = v.find(',', start);
      const std::string one = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      double t = 0;
      // An empty piece, as in "1,,2" or after a trailing comma, fails in parseDouble. The count is
      // tested before the new time is added, so the list can reach the maximum but not pass it.
      if (!parseDouble(one, t) || t < 0 || t > kMaxSeconds || o.focusLosses.size() >= kMaxFocusLosses) {
        fail("--focus-loss needs up to " + std::to_string(kMaxFocusLosses) + " times in seconds from 0 to " +
             std::to_string(static_cast<long>(kMaxSeconds)) + ", separated by commas, not " + quoted(v));
        return;
      }
      o.focusLosses.push_back(t);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // The run waits for one entry at a time, in list order, so an unsorted "9,3" would hold the
    // loss at 3 back until 9 had passed. Equal times are kept and take effect on successive
    // frames.
    std::sort(o.focusLosses.begin(), o.focusLosses.end());
  }
  void check(Options& o) {
    // --level stores 1 to 20, so a request whose level is still 0 was made by another level
    // option. That option has noted its name, so front() has something to return.
    if (o.level && o.level->level == 0) {
      fail(levelExtras_.front() + " needs --level N");
      return;
    }
    // These rules look at the finished options, so the order on the command line does not matter:
    // --at may come before --screenshot.
    if (atGiven_ && o.screenshot.empty()) fail("--at needs --screenshot FILE");
    if (o.levels && o.autoplay == Options::Autoplay::Off) fail("--levels needs --autoplay");
    if (o.buy && o.autoplay == Options::Autoplay::Off) fail("--buy needs --autoplay");
    if (repeatGiven_ && o.autoplay == Options::Autoplay::Off) fail("--repeat needs --autoplay");
    if (!o.focusLosses.empty() && !o.headless)
      fail("--focus-loss needs --headless (a window loses its focus by itself)");
    // The last test also refuses --frames and --seconds, which count as play choices, and names
    // the first choice typed. The seed is tested by itself because it is never copied into
    // playArguments.
    if (!o.replayFile.empty()) {
      if (!o.recordFile.empty())
        fail("--replay and --record do not go together");
      else if (!o.boardAddress.empty())
        fail("--replay plays a run back offline; it takes no --board");
      else if (!o.focusLosses.empty())
        fail("--replay plays what the file says; its focus changes are in it, so it takes no --focus-loss");
      else if (!o.playArguments.empty() || o.seed)
        fail("--replay plays what the file says; it takes no choice of play such as " +
             quoted(o.playArguments.empty() ? std::string("--seed") : o.playArguments.front()));
    }
  }
  void purchase(Options& o, const std::string& v) {
    const size_t colon = v.find(':');
    // Without a colon substr takes the whole text, so "rifle" alone would pass as a kind; the npos
    // test below refuses it before the index is parsed.
    const std::string kind = v.substr(0, colon);
    long index = -1;
    const bool sniper = kind == "sniper";
    // One more than the highest index allowed. The message below spells the limits out as 0-6 and
    // 0-5, so they have to change together.
    const int models = sniper ? 6 : 7;
    if (colon == std::string::npos || (kind != "rifle" && !sniper) || !parseInt(v.substr(colon + 1), index) ||
        index < 0 || index >= models) {
      fail("--buy needs rifle:N (0-6) or sniper:N (0-5), not " + quoted(v));
      return;
    }
    o.buy = Options::Purchase{sniper, static_cast<int>(index)};
  }
  // These options go into a recording's header and are refused beside --replay. The seed, the
  // screen size and headless have header fields of their own, so they are not listed. A new option
  // that alters the play would be lost on replay unless it is added here or recorded in some other
  // way.
  static bool isPlayChoice(const std::string& arg) {
    for (const char* name : {"--scene", "--level", "--mode", "--difficulty", "--enemies", "--time", "--sky", "--frames",
                             "--seconds", "--autoplay", "--levels", "--repeat", "--ads", "--buy"})
      if (arg == name) return true;
    return false;
  }

  const std::vector<std::string>& args_;
  size_t i_ = 0;
  std::string name_;
  std::optional<std::string> inline_;
  // Empty means no error so far; the loop and fail() both rely on that, so a message must have
  // some text.
  std::string error_;
  std::vector<std::string> levelExtras_;
  std::vector<size_t> keep_;
  bool atGiven_ = false;
  bool repeatGiven_ = false;
};

// The length of the UTF-8 sequence that starts `s` (at most 4 bytes, no overlong or surrogate
// forms), or 0 when it is not one.
size_t utf8Length(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  // `lo` and `hi` bound only the second byte, the one place where the lead byte narrows the range;
  // later bytes may be anything from 80 to bf. The length is tested first, so a sequence cut off
  // by the end of the text gives 0 and nothing past it is read.
  const auto tail = [&](size_t n, unsigned char lo, unsigned char hi) {
    if (s.size() < n || b(1) < lo || b(1) > hi) return size_t{0};
    for (size_t i = 2; i < n; ++i)
      if (b(i) < 0x80 || b(i) > 0xbf) return size_t{0};
    return n;
  };
  // Reads the first byte without a length test, so `s` must not be empty.
  const unsigned char c = b(0);
  // Starts at c2 because c0 and c1 could only begin overlong forms of ASCII.
  if (c >= 0xc2 && c <= 0xdf) return tail(2, 0x80, 0xbf);
  if (c == 0xe0) return tail(3, 0xa0, 0xbf);
  // A second byte above 9f would make a surrogate, U+D800 to U+DFFF. This test must stay ahead of
  // the e1 to ef range, which takes in ed as well.
  if (c == 0xed) return tail(3, 0x80, 0x9f);
  if (c >= 0xe1 && c <= 0xef) return tail(3, 0x80, 0xbf);
  if (c == 0xf0) return tail(4, 0x90, 0xbf);
  if (c >= 0xf1 && c <= 0xf3) return tail(4, 0x80, 0xbf);
  // f4 90 would begin at U+110000, just past the last code point, so the second byte ends at 8f.
  if (c == 0xf4) return tail(4, 0x80, 0x8f);
  return 0;
}

}  // namespace

// Makes an argument fit to show on one line of a message: printable ASCII and whole UTF-8
// sequences are copied, while control characters and bytes that form no valid sequence are written
// as escapes.
std::string quoted(std::string_view argument) {
  constexpr size_t kMaxShown = 80;  // characters shown before the argument is cut short
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "'";
  size_t i = 0;
  // The limit is on the bytes of output with the opening quote counted, so 80 plain characters
  // fit. It is tested between steps, so a sequence or an escape is never split and may run up to
  // three bytes over.
  while (i < argument.size() && out.size() <= kMaxShown) {
    const auto c = static_cast<unsigned char>(argument[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
    } else if (const size_t n = c >= 0x80 ? utf8Length(argument.substr(i)) : 0) {
      out += argument.substr(i, n);
      i += n;
    } else {
      // The high and low four bits each pick a hex digit: byte 0x1b gives 1 and b, shown as \x1b.
      out += c == '\n'   ? "\\n"
             : c == '\t' ? "\\t"
             : c == '\r' ? "\\r"
                         : std::string{'\\', 'x', kHex[c >> 4], kHex[c & 15]};
      ++i;
    }
  }
  out += '\'';
  // Input is left over only when the loop stopped at the limit. The size given is that of the
  // whole argument, in bytes and before escaping.
  if (i < argument.size()) out += " (" + std::to_string(argument.size()) + " bytes, cut short)";
  return out;
}

ParseResult parseOptions(const std::vector<std::string>& args) { return Parser(args).run(); }

ParseResult parseOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1, as argv[0] is by convention the program's own name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseOptions(args);
}

std::string usage() {
  // The limits in this text are typed by hand, so a change to kLevelCount, kMaxRepeat or the
  // render scale's range has to be repeated here.
  return R"(Usage: sightline [options]

With no options, opens the game in a window at the start-up screen.

  --headless              no window and no sound device; fixed 1/60 s frames as fast as possible
  --data-dir DIR          keep the saved progress and the log in DIR
                          (default: ~/.local/share/sightline)
  --verbose, -v           print the game's log on standard error instead of in DIR/sightline.log
  --show-fps              in a window, print the frames drawn each second and the time a
                          frame took, once a second
  --render-scale S        draw the 3-D views at S (0.5-1) of the screen's size; without it a
                          window lowers the scale by itself while frames run long
  --present auto|window|copy
                          how a window gets its frames: swapped in by GL (window), or drawn
                          offscreen and copied in through shared memory, cheaper for a
                          software rasteriser (copy); auto (default) copies where there is
                          no graphics device
  --seed N                seed the game's random numbers
  --ads ready|none|fail   what the stand-in ad networks answer: an ad is ready (default),
                          none is ready, or every video fails to show
  --scene INDEX|NAME      start in that scene (build index or name) instead of index 0; the
                          briefing (3) and the gameplay (4) show level 1 unless --level says
  --level N               play level N (1-20): in a window, from the start-up screen straight
                          into the level; headless, straight into it, ending when it ends.
                          These override its configuration:
    --mode M                game mode: 1 on foot, 2 in the vehicle
    --difficulty D          difficulty factor above 0
    --enemies K             soldier deaths the level needs
    --time T                target time in seconds for the time star
    --sky S                 1 clear day, 2 sunset, 3 night (or day, sunset, night)
  --focus-loss T[,T...]   headless: lose focus at T seconds of running time and get it back
                          before the next frame, as a phone does for a call (recorded in a
                          replay)
  --frames N              stop after N frames
  --seconds T             stop after T seconds of running time
  --screenshot FILE       write a PNG of the screen after --at seconds (default 1), then exit;
                          works without a display
    --at T                  when to take it, in seconds of running time
    --size WxH              picture and screen size in pixels (default 1280x720)
  --autoplay[=win|lose|casual]
                          let the game play itself by touch through the menus (to win unless
                          told otherwise; casual plays to win within a person's reaction, look
                          speed and sight), from --level N or level 1; it quits when done
    --levels A-B            the levels it plays
    --repeat N              play them N times over (1-1000), from A again after B or after
                            a level it did not win
    --buy rifle:N|sniper:N  after the first level, buy (or equip) that weapon in the store
  --record FILE           write the run to a replay file as it goes (in a window too)
  --board URL             post completed levels to the leaderboard service at URL (such as
                          http://127.0.0.1:8080) and show its board; the address is kept,
                          and the settings panel turns it on and off for later runs. The
                          session is recorded to DIR/board-runs/ so each run sent carries
                          the replay that played it
  --replay FILE           play a replay file back exactly, with its seed, level choices, store
                          and input; with --headless, --screenshot, --at. Exit status 3 when
                          the game no longer matches the record, 2 for a file that is not a
                          readable replay
  --help                  show this text

A finished level prints its result on standard output, one JSON line per level:
  {"level":1,"mode":1,"outcome":"complete","stars":3,"clock":27.5,"cash":600,"gold":7}
(in a window only when autoplaying; a replay prints the lines of its run however it was
recorded). A bad option or value prints a message and exits with status 2.

Examples:
  sightline --level 4                               play level 4 in a window
  sightline --headless --autoplay --levels 1-5      the bot plays levels 1 to 5, printing results
  sightline --level 2 --screenshot shot.png --at 8  a picture of level 2 after 8 s (no display needed)
)";
}

}  // namespace app
