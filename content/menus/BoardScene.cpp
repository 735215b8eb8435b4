// The leaderboard screen.
#include "content/menus/BoardScene.h"

#include <array>
#include <string>
#include <vector>

#include "content/menus/MenuScenes.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/SceneContract.h"
#include "game/meta/PrefKeys.h"
#include "game/services/AdsIntegration.h"
#include "game/services/BoardClient.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerName.h"

namespace content {
namespace {
using namespace kit;

// Builds the leaderboard screen and keeps it filled. buildBoardScene lays out the table, the
// player's panel and the name editor, and puts BoardScreen and NameEditor on the screen's root
// object; both then work by polling in update. BoardScreen asks the online board to refresh at the
// start and rewrites its texts from that board or the local one. NameEditor works on a draft that
// becomes the stored name only through commit. BoardScreen reads the stored name again at each
// update, so the two components need no link to each other.
constexpr int kRows = BoardClient::kTopCount;
// The on-screen keys, in rows; " " is the space bar's character.
constexpr std::string_view kPickerKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
// The 38 keys fill two rows of 13 and 12 places of a third. buildPicker puts DEL in the place left
// over, so one more key would land on top of it.
constexpr int kPickerColumns = 13;

struct Row {
  sl::Ref<sl::ui::Text> rank;
  sl::Ref<sl::ui::Text> name;
  sl::Ref<sl::ui::Text> score;
};

// Edits the player's name: typed keys while the editor is open, or its on-screen keys.
class NameEditor : public sl::Component {
 public:
  sl::Ref<sl::Object> panel;
  sl::Ref<sl::ui::Text> field;
  sl::Ref<sl::ui::Text> hint;
  sl::Ref<sl::ui::Button> back;  // the screen's back control, held off while editing
  // Runs parallel to kPickerKeys by index. A label that was not found is stored as null rather
  // than left out, so the later indexes still match.
  std::vector<sl::Ref<sl::ui::Text>> keyLabels;
  // Affects only the on-screen keys; typed letters follow Shift instead. It keeps its value when
  // the editor is closed and opened again.
  bool lowerCase = false;

  // Reloads the draft from the stored name each time, so nothing of a cancelled edit comes back.
  void open() {
    draft_ = PlayerName::stored();
    setOpen(true);
  }
  void close() { setOpen(false); }
  // Typed and on-screen keys both add characters through here, so this is the one place that
  // filters them. A character that is not allowed, or one past the maximum length, is dropped
  // without a message.
  void type(char c) {
    if (PlayerName::allowed(c) && draft_.size() < PlayerName::kMaxLength) draft_ += c;
  }
  void erase() {
    if (!draft_.empty()) draft_.pop_back();
  }
  void toggleCase() { lowerCase = !lowerCase; }
  void commit() {
    // A name that the store refuses leaves the editor open with the draft untouched, so the player
    // can correct it.
    if (!PlayerName::store(draft_)) return;
    if (BoardClient* online = BoardClient::find(engine())) online->nameChanged();
    close();
  }
  const std::string& draft() const { return draft_; }
  // Shifts capitals into the lower-case range: 'C' is 67, and 67 - 65 + 97 gives 99, 'c'. Digits,
  // space and '-' come back unchanged.
  char keyChar(char key) const {
    return lowerCase && key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
  }

  void update() override {
    // While the panel is closed no keys are read, so typing elsewhere on the screen cannot alter
    // the draft.
    if (!panel || !panel->activeSelf()) return;
    // Keys are read before the texts are written, so a typed character shows in the same update.
    readKeys();
    if (field) field->text = draft_ + "_";
    if (hint)
      hint->text = PlayerName::valid(draft_) ? std::to_string(draft_.size()) + " of 16 characters"
                                             : "A name has 1 to 16 characters";
    // Space and '-' are skipped because case does not touch them, and the space key has to keep
    // its "SPC" label.
    for (size_t i = 0; i < keyLabels.size() && i < kPickerKeys.size(); ++i)
      if (keyLabels[i] && kPickerKeys[i] != ' ' && kPickerKeys[i] != '-')
        keyLabels[i]->text = std::string(1, keyChar(kPickerKeys[i]));
  }
  std::string_view typeName() const override { return "NameEditor"; }

 private:
  // Escape cancels the editor and is also the hotkey of the Back button, so Back is made
  // non-interactable while the panel is open.
  void setOpen(bool on) {
    if (panel) panel->setActive(on);
    if (back) back->setInteractable(!on);
  }
  void readKeys() {
    const sl::Input& in = sl::Input::of(engine());
    const bool shift = in.keyDown(sl::Key::Shift);
    // Steps through the key codes by adding to Key::A, so the enum must hold A to Z in sequence;
    // the digits below need the same from Num0. With Shift held, k = 2 types 'C', without it 'c'.
    for (int k = 0; k < 26; ++k)
      if (in.keyPressed(static_cast<sl::Key>(static_cast<int>(sl::Key::A) + k)))
        type(static_cast<char>((shift ? 'A' : 'a') + k));
    for (int k = 0; k < 10; ++k)
      if (in.keyPressed(static_cast<sl::Key>(static_cast<int>(sl::Key::Num0) + k))) type(static_cast<char>('0' + k));
    if (in.keyPressed(sl::Key::Space)) type(' ');
    if (in.keyPressed(sl::Key::Minus)) type(shift ? '_' : '-');
    if (in.keyPressed(sl::Key::Equals)) type(shift ? '+' : '=');
    if (in.keyPressed(sl::Key::Backspace)) erase();
    if (in.keyPressed(sl::Key::Enter)) commit();
    if (in.keyPressed(sl::Key::Escape)) close();
  }

  std::string draft_;
};

// Fills the table and the player's line from the online board when it has answered, else from
// the local board, every frame. Only texts change, never which objects are active, so a
// recorded run plays back the same whether or not a board answered while it was recorded.
class BoardScreen : public sl::Component {
 public:
  std::vector<Row> rows;
  sl::Ref<sl::ui::Text> source;
  sl::Ref<sl::ui::Text> you;
  sl::Ref<sl::ui::Text> standing;
  sl::Ref<sl::ui::Text> pending;
  sl::Ref<sl::ui::Text> status;
  // Seconds until the status text is cleared; at 0 or below no message is being timed.
  float statusLeft = 0;

  void start() override {
    // The menu's native ad would cover the top of the table.
    AdsIntegration::RemoveQuillNative();
    if (BoardClient* online = BoardClient::find(engine())) online->refresh();
  }
  // A new message replaces the one on screen and starts the 3 seconds again.
  void say(const std::string& message) {
    if (status) status->text = message;
    statusLeft = 3;
  }
  void update() override {
    if (statusLeft > 0) {
      // Uses unscaled time, so a slowed or stopped game clock does not keep the message up.
      statusLeft -= engine().time().unscaledDeltaTime();
      if (statusLeft <= 0 && status) status->text.clear();
    }
    const std::string name = PlayerName::stored();
    if (you) you->text = name;
    BoardClient* online = BoardClient::find(engine());
    // Both conditions are needed: before the first standing is fetched there is nothing online to
    // show, and a board that stops answering sends the screen back to the local list.
    if (online && online->reachable() && online->standing().fetched)
      showOnline(*online);
    else
      showLocal(name);
    if (pending) {
      const size_t queued = online ? BoardClient::queuedRuns(prefs()).size() : 0;
      // Joins up to two notes, for example "no answer from the online board; 2 runs to send". The
      // line is empty when the board answers and nothing is queued, or when there is no online
      // client.
      std::string line = online && !online->reachable() ? "no answer from the online board" : "";
      if (queued > 0)
        line += (line.empty() ? "" : "; ") + std::to_string(queued) + (queued == 1 ? " run" : " runs") + " to send";
      pending->text = line;
    }
  }
  std::string_view typeName() const override { return "BoardScreen"; }

 private:
  void setRow(size_t i, const std::string& rank, const std::string& name, const std::string& score) {
    if (i >= rows.size()) return;
    if (rows[i].rank) rows[i].rank->text = rank;
    if (rows[i].name) rows[i].name->text = name;
    if (rows[i].score) rows[i].score->text = score;
  }
  void showOnline(const BoardClient& online) {
    const BoardClient::Standing& s = online.standing();
    if (source) source->text = "ONLINE BOARD";
    // Goes over the table's rows rather than the entries, so rows past the end of a short list are
    // blanked and keep nothing from the list shown before.
    for (size_t i = 0; i < static_cast<size_t>(kRows); ++i) {
      if (i < s.top.size())
        setRow(i, std::to_string(s.top[i].rank) + ".", s.top[i].name, std::to_string(s.top[i].score));
      else
        setRow(i, "", "", "");
    }
    if (standing)
      standing->text =
          s.rank ? "RANK " + std::to_string(*s.rank) + "    SCORE " + std::to_string(s.score) : "NOT ON THE BOARD YET";
  }
  void showLocal(const std::string& name) {
    if (source) source->text = "OFFLINE - THIS DEVICE'S BOARD (GAME SERVICES STAND-IN)";
    const auto entries = sl::GameServices::of(engine()).localBoard(LeaderboardManager::leaderboard);
    std::optional<size_t> mine;
    // Searches the whole returned list, not just the rows on show, so an entry at index 11 still
    // reads RANK 12 when the table has no row for it. If several entries carry the name, the last
    // one counts.
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].name == name) mine = i;
    for (size_t i = 0; i < static_cast<size_t>(kRows); ++i) {
      if (i < entries.size())
        setRow(i, std::to_string(i + 1) + ".", entries[i].name, std::to_string(entries[i].score));
      else
        setRow(i, "", "", "");
    }
    if (standing)
      standing->text = mine ? "RANK " + std::to_string(*mine + 1) + "    SCORE " + std::to_string(entries[*mine].score)
                            : "NOT ON THE BOARD YET";
  }
};

void buildTable(sl::Object* ui, BoardScreen* screen) {
  sl::Object* table = &image(ui, "Table", at({0.5f, 0.5f}, {-190, 15}, {760, 450}), colors::panel, "rounded")->object();
  screen->source =
      text(table, "Source", at({0.5f, 1}, {0, -12}, {740, 34}), "", 22, colors::khaki, sl::ui::TextAlign::Center, true);
  for (int i = 0; i < kRows; ++i) {
    // Row 1 hangs 56 below the table's top edge, clear of the source line, and each next row is 39
    // lower: the third is at -134. The rows are 38 high, which leaves 1 between them.
    const float y = -56.0f - 39.0f * static_cast<float>(i);
    sl::Object* row = node(table, "Row " + std::to_string(i + 1), at({0.5f, 1}, {0, y}, {720, 38}));
    Row r;
    r.rank = text(row, "Rank", at({0, 0.5f}, {10, 0}, {70, 40}), "", 26, colors::khaki, sl::ui::TextAlign::Right, true);
    r.name = text(row, "Name", at({0, 0.5f}, {100, 0}, {420, 38}), "", 26, colors::white, sl::ui::TextAlign::Left);
    r.score =
        text(row, "Score", at({1, 0.5f}, {-10, 0}, {190, 38}), "", 26, colors::gold, sl::ui::TextAlign::Right, true);
    // Rows are added from top to bottom, because setRow takes the index in this list as the place
    // in the table.
    screen->rows.push_back(r);
  }
}

void buildPicker(sl::Object* ui, NameEditor* editor) {
  sl::Object* panel = &image(ui, "Name Editor", fill(), colors::dim)->object();
  image(panel, "Box", at({0.5f, 0.5f}, {0, -10}, {1160, 560}), glm::vec4(0.1f, 0.12f, 0.1f, 0.97f), "rounded");
  text(panel, "Prompt", at({0.5f, 0.5f}, {0, 225}, {1000, 44}), "YOUR NAME ON THE BOARD", 34, colors::khaki,
       sl::ui::TextAlign::Center, true);
  image(panel, "Field Back", at({0.5f, 0.5f}, {0, 160}, {620, 70}), colors::plate, "rounded");
  editor->field = text(panel, "Field", at({0.5f, 0.5f}, {0, 160}, {600, 64}), "", 44, colors::white,
                       sl::ui::TextAlign::Center, true);
  editor->hint = text(panel, "Hint", at({0.5f, 0.5f}, {0, 105}, {800, 32}), "", 24, colors::khaki);
  // The button callbacks hold this reference and test it before use, so a click does nothing once
  // the editor is gone.
  sl::Ref<NameEditor> ref = editor;
  const float keyW = 76, keyH = 66, gap = 8;
  // Centre of the first column, with the block of keys centred on the panel: 13 keys of 76 and 12
  // gaps of 8 make 1084, half is 542, and adding half a key gives -504. The last column then falls
  // at +504.
  const float left = -(kPickerColumns * keyW + (kPickerColumns - 1) * gap) / 2 + keyW / 2;
  for (size_t i = 0; i < kPickerKeys.size(); ++i) {
    const char key = kPickerKeys[i];
    // Index 27, the key '1', gives column 1 and row 2, so its centre is at x = -504 + 84 = -420
    // and y = 30 - 148 = -118.
    const int col = static_cast<int>(i) % kPickerColumns;
    const int row = static_cast<int>(i) / kPickerColumns;
    const float x = left + static_cast<float>(col) * (keyW + gap);
    const float y = 30 - static_cast<float>(row) * (keyH + gap);
    const std::string label = key == ' ' ? "SPC" : std::string(1, key);
    sl::ui::Button* b = button(panel, "Key " + label, at({0.5f, 0.5f}, {x, y}, {keyW, keyH}), label, colors::olive,
                               "rounded", key == ' ' ? 22.0f : 32.0f);
    b->onClick.add([ref, key] {
      // The case is applied at the click, not when the key is built, so the case switch works
      // without rebuilding the keys.
      if (ref) ref->type(ref->keyChar(key));
    });
    sl::Object* labelObject = b->object().findDescendant("Label");
    editor->keyLabels.emplace_back(labelObject ? labelObject->getComponent<sl::ui::Text>() : nullptr);
  }
  // One row below the three rows of keys: 30 - 3 * 74 = -192.
  const float lastRowY = 30 - 3 * (keyH + gap);
  // Column 12 of row 2, counted from 0, is the place after '-' that the character keys leave free.
  button(panel, "Key DEL", at({0.5f, 0.5f}, {left + 12 * (keyW + gap), 30 - 2 * (keyH + gap)}, {keyW, keyH}), "DEL",
         colors::grey, "rounded", 22)
      ->onClick.add([ref] {
        if (ref) ref->erase();
      });
  button(panel, "Key Case", at({0.5f, 0.5f}, {-300, lastRowY}, {200, 70}), "abc / ABC", colors::grey, "rounded", 26)
      ->onClick.add([ref] {
        if (ref) ref->toggleCase();
      });
  button(panel, "Name OK", at({0.5f, 0.5f}, {0, lastRowY}, {220, 70}), "OK", colors::orange, "rounded", 32)
      ->onClick.add([ref] {
        if (ref) ref->commit();
      });
  button(panel, "Name Cancel", at({0.5f, 0.5f}, {300, lastRowY}, {220, 70}), "CANCEL", colors::grey, "rounded", 28)
      ->onClick.add([ref] {
        if (ref) ref->close();
      });
  // Hidden directly rather than through close(), as Back is not held off yet. The empty field and
  // hint are filled by the editor's update once the panel is open.
  panel->setActive(false);
  editor->panel = panel;
}

}  // namespace

void buildBoardScene(sl::Engine& e) {
  sl::Object* ui = screen(e, "LEADERBOARD");
  ui->addComponent<LeaderboardManager>();
  auto* screen = ui->addComponent<BoardScreen>();
  auto* editor = ui->addComponent<NameEditor>();
  buildTable(ui, screen);

  // The player's side: name, rank and score, the controls.
  sl::Object* side = &image(ui, "You", at({0.5f, 0.5f}, {395, 15}, {370, 450}), colors::panel, "rounded")->object();
  text(side, "Label", at({0.5f, 1}, {0, -14}, {340, 30}), "YOU", 24, colors::khaki, sl::ui::TextAlign::Center, true);
  screen->you =
      text(side, "Player", at({0.5f, 1}, {0, -54}, {340, 44}), "", 36, colors::white, sl::ui::TextAlign::Center, true);
  screen->standing = text(side, "Standing", at({0.5f, 1}, {0, -104}, {340, 36}), "", 26, colors::gold,
                          sl::ui::TextAlign::Center, true);
  screen->pending = text(side, "Pending", at({0.5f, 1}, {0, -134}, {360, 26}), "", 17, colors::khaki);
  sl::Ref<BoardScreen> s = screen;
  sl::ui::Button* submit =
      button(side, "Submit", at({0.5f, 0}, {0, 188}, {300, 76}), "SUBMIT SCORE", colors::orange, "rounded", 30);
  submit->onClick.add([s] {
    LeaderboardManager::OnAddScoreToLeaderBorad();
    // The number quoted is what ScoreToPost holds after the call above has returned.
    if (s) s->say("Sent " + std::to_string(prefs().getInt(prefkeys::ScoreToPost)) + " points");
  });
  sl::Ref<NameEditor> ed = editor;
  button(side, "Edit Name", at({0.5f, 0}, {0, 100}, {300, 70}), "EDIT NAME", colors::olive, "rounded", 28)
      ->onClick.add([ed] {
        if (ed) ed->open();
      });
  screen->status = text(side, "Status", at({0.5f, 0}, {0, 48}, {340, 30}), "", 22, colors::green);
  text(side, "Career", at({0.5f, 0}, {0, 18}, {340, 26}), "each level's best: stars x 1000 + seconds left", 16,
       colors::khaki);

  sl::ui::Button* back = button(ui, "Back", at({0, 0}, {110, 60}, {180, 80}), "BACK", colors::grey);
  back->hotkey = sl::Key::Escape;
  sl::Engine* engine = &e;
  back->onClick.add([engine] { engine->loadSceneAsync(scene::MainMenu); });
  // Without this reference setOpen would skip Back, and Back would stay usable while a name is
  // being edited.
  editor->back = back;
  buildPicker(ui, editor);
}

// The handler stays in the game services after this returns, so the engine must outlive it. It
// ignores the board name it is given: whichever board is asked for, this one scene is loaded.
void installBoardScreen(sl::Engine& e) {
  sl::Engine* engine = &e;
  sl::GameServices::of(e).onShowLeaderboard = [engine](const std::string&) { engine->loadSceneAsync(scene::Board); };
}

}  // namespace content
