// The undo and redo history of the composer's state (g_composer->history): its steps, the recorded
// state of the seven layers, the pool of layer bodies they share and the pause rule's clock.
#include "editor/composer/history.h"
#include "editor/composer/history_testing.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/layers.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"

namespace {

HistoryState& History() {
  return g_composer->history;
}

int64_t Now() {
  if (History().clock) return History().clock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Eight bytes at a time, the tail byte by byte; only equal bodies must hash alike, and a click
// hashes ten kilobytes.
uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

uint64_t BodyHash(const LayerRecord& layer) {
  uint64_t h = 14695981039346656037ull;
  h = HashBytes(h, layer.pixels, sizeof layer.pixels);
  h = HashBytes(h, layer.palette, sizeof layer.palette);
  h = HashBytes(h, layer.groups, sizeof layer.groups);
  h = HashBytes(h, &layer.behind, sizeof layer.behind);
  return HashBytes(h, layer.name.data(), layer.name.size());
}

bool BodyEquals(const HistoryBody& body, const LayerRecord& layer) {
  return body.behind == layer.behind && body.name == layer.name &&
         std::memcmp(body.pixels, layer.pixels, sizeof body.pixels) == 0 &&
         std::memcmp(body.palette, layer.palette, sizeof body.palette) == 0 &&
         std::memcmp(body.groups, layer.groups, sizeof body.groups) == 0;
}

// Drops the pool's entries whose bodies nobody holds any more.
void SweepPool() {
  for (auto it = History().pool.begin(); it != History().pool.end();)
    it = it->second.expired() ? History().pool.erase(it) : std::next(it);
}

// The shared body equal to the layer's, made when there is none.
HistoryBodyRef InternBody(const LayerRecord& layer) {
  const uint64_t hash = BodyHash(layer);
  auto range = History().pool.equal_range(hash);
  for (auto it = range.first; it != range.second; ++it)
    if (HistoryBodyRef body = it->second.lock())
      if (BodyEquals(*body, layer)) return body;
  auto body = std::make_shared<HistoryBody>();
  body->hash = hash;
  std::memcpy(body->pixels, layer.pixels, sizeof body->pixels);
  std::memcpy(body->palette, layer.palette, sizeof body->palette);
  std::memcpy(body->groups, layer.groups, sizeof body->groups);
  body->behind = layer.behind;
  body->name = layer.name;
  History().pool.emplace(hash, body);
  if (++History().pool_inserts % 256 == 0) SweepPool();
  return body;
}

bool ColoursEqual(const HistoryLayerState& state, const LayerRecord& layer) {
  return state.method == layer.method &&
         std::memcmp(state.current, layer.current, sizeof state.current) == 0 &&
         std::memcmp(state.defaults, layer.defaults, sizeof state.defaults) == 0;
}

bool StateEquals(const HistoryLayerState& state, const LayerRecord& layer) {
  return ColoursEqual(state, layer) && BodyEquals(*state.body, layer);
}

// The state of a layer; the body is taken over from `like` when it still matches.
HistoryLayerState Capture(const LayerRecord& layer, const HistoryLayerState* like) {
  HistoryLayerState state;
  std::memcpy(state.current, layer.current, sizeof state.current);
  std::memcpy(state.defaults, layer.defaults, sizeof state.defaults);
  state.method = layer.method;
  state.body =
      like && like->body && BodyEquals(*like->body, layer) ? like->body : InternBody(layer);
  return state;
}

void Apply(const HistoryLayerState& state, LayerRecord* layer) {
  std::memcpy(layer->current, state.current, sizeof state.current);
  std::memcpy(layer->defaults, state.defaults, sizeof state.defaults);
  layer->method = state.method;
  const HistoryBody& body = *state.body;
  std::memcpy(layer->pixels, body.pixels, sizeof layer->pixels);
  std::memcpy(layer->palette, body.palette, sizeof layer->palette);
  std::memcpy(layer->groups, body.groups, sizeof layer->groups);
  layer->behind = body.behind;
  layer->name = body.name;
}

void RecordAll() {
  for (int l = 0; l < kLayerCount; ++l)
    History().recorded[l] = Capture(g_composer->layers[l], &History().recorded[l]);
  History().recorded_set = g_shell->prefs.set_index;
}

bool JoinsNewest(HistoryStepKind kind, int key, int64_t now) {
  if (!History().joinable || History().undo.empty() || key == kStepKeyAlone) return false;
  const HistoryStep& newest = History().undo.back();
  return newest.kind == kind && newest.key == key && newest.layer == g_composer->current_layer &&
         now - newest.last_change <= kCoalescePauseMs;
}

// Swaps the step's layers with the present ones, so that it then holds the other side.
void SwapIn(HistoryStep* step) {
  for (HistoryEntry& entry : step->entries) {
    HistoryLayerState present =
        Capture(g_composer->layers[entry.layer], &History().recorded[entry.layer]);
    Apply(entry.state, &g_composer->layers[entry.layer]);
    History().recorded[entry.layer] = entry.state;
    entry.state = present;
  }
  if (step->other_set >= 0) {
    std::swap(g_shell->prefs.set_index, step->other_set);
    History().recorded_set = g_shell->prefs.set_index;
  }
  LoadWorkingCopy();
  RefreshColorControls();
  Compose();
}

}  // namespace

// [SECTION] Recording
void ResetHistory() {
  const bool saved = HistoryAtSaved();
  History().serial = History().last_serial = 0;
  History().saved_serial = saved ? 0 : -1;
  History().saved_pending = false;
  History().undo.clear();
  History().redo.clear();
  History().named_kind = kStepOther;
  History().named_key = kStepKeyAlone;
  History().joinable = false;
  for (HistoryLayerState& state : History().recorded) state.body.reset();
  RecordAll();
  SweepPool();
}

void BeginStep(HistoryStepKind kind, int key) {
  History().named_kind = kind;
  History().named_key = key;
}

namespace {

// Records the event's change; EndStep then takes a pending save.
int RecordStep() {
  const HistoryStepKind kind = History().named_kind;
  const int key = History().named_key;
  History().named_kind = kStepOther;
  History().named_key = kStepKeyAlone;
  if (!History().recorded[0].body) RecordAll();  // the first use: nothing recorded yet
  bool changed[kLayerCount];
  bool any = false;
  for (int l = 0; l < kLayerCount; ++l) {
    changed[l] = !StateEquals(History().recorded[l], g_composer->layers[l]);
    any = any || changed[l];
  }
  const bool set_changed = g_shell->prefs.set_index != History().recorded_set;
  if (!any && !set_changed) return 0;

  const int64_t now = Now();
  History().redo.clear();
  if (!JoinsNewest(kind, key, now)) {
    if (static_cast<int>(History().undo.size()) >= kHistoryLimit) History().undo.pop_front();
    History().undo.push_back(HistoryStep{kind, key, g_composer->current_layer, now, {}});
    History().undo.back().before_serial = History().serial;
  }
  HistoryStep& step = History().undo.back();
  step.last_change = now;
  step.after_serial = History().serial = ++History().last_serial;
  for (int l = 0; l < kLayerCount; ++l) {
    if (!changed[l]) continue;
    bool held = false;  // a joined step keeps the state from before its first change
    for (const HistoryEntry& entry : step.entries) held = held || entry.layer == l;
    if (!held) step.entries.push_back(HistoryEntry{l, History().recorded[l]});
    History().recorded[l] = Capture(g_composer->layers[l], &History().recorded[l]);
  }
  if (set_changed) {
    if (step.other_set < 0) step.other_set = History().recorded_set;
    History().recorded_set = g_shell->prefs.set_index;
  }
  // A drag that went back to where it started leaves nothing to undo.
  std::erase_if(step.entries, [](const HistoryEntry& e) {
    return StateEquals(e.state, g_composer->layers[e.layer]);
  });
  if (step.other_set == g_shell->prefs.set_index) step.other_set = -1;
  if (step.entries.empty() && step.other_set < 0) {
    History().serial = step.before_serial;  // back where the step began
    History().undo.pop_back();
  }
  History().joinable = !History().undo.empty() && key != kStepKeyAlone;
  return 1;
}

}  // namespace

int EndStep() {
  const int changed = RecordStep();
  if (History().saved_pending) {
    History().saved_serial = static_cast<int64_t>(History().serial);
    History().saved_pending = false;
  }
  return changed;
}

void EndCoalescing() {
  History().joinable = false;
}

// [SECTION] Undo and redo
int Undo() {
  EndStep();
  History().joinable = false;
  if (History().undo.empty()) return -1;
  History().redo.push_back(std::move(History().undo.back()));
  History().undo.pop_back();
  History().serial = History().redo.back().before_serial;
  SwapIn(&History().redo.back());
  return 0;
}

int Redo() {
  EndStep();
  History().joinable = false;
  if (History().redo.empty()) return -1;
  History().undo.push_back(std::move(History().redo.back()));
  History().redo.pop_back();
  History().serial = History().undo.back().after_serial;
  SwapIn(&History().undo.back());
  return 0;
}

bool CanUndo() {
  return !History().undo.empty();
}

bool CanRedo() {
  return !History().redo.empty();
}

// [SECTION] Saved state
void MarkHistorySaved() {
  History().saved_pending = true;
}

void MarkHistoryUnsaved() {
  History().saved_pending = false;
  History().saved_serial = -1;
}

bool HistoryAtSaved() {
  return History().saved_pending ||
         static_cast<int64_t>(History().serial) == History().saved_serial;
}

// [SECTION] Measuring
int UndoStepCount() {
  return static_cast<int>(History().undo.size());
}

int RedoStepCount() {
  return static_cast<int>(History().redo.size());
}

HistoryStepKind UndoStepKind() {
  return History().undo.empty() ? kStepOther : History().undo.back().kind;
}

size_t HistoryBytes() {
  std::unordered_set<const HistoryBody*> bodies;
  size_t bytes = sizeof History().recorded;
  // A body lives in one allocation with its shared count; a long name has its own.
  auto count_body = [&](const HistoryBodyRef& body) {
    if (!body || !bodies.insert(body.get()).second) return;
    bytes += sizeof(HistoryBody) + 2 * sizeof(void*);
    if (body->name.capacity() >= sizeof(std::string)) bytes += body->name.capacity() + 1;
  };
  auto count_step = [&](const HistoryStep& step) {
    bytes += sizeof(HistoryStep) + step.entries.capacity() * sizeof(HistoryEntry);
    for (const HistoryEntry& entry : step.entries) count_body(entry.state.body);
  };
  for (const HistoryStep& step : History().undo) count_step(step);
  for (const HistoryStep& step : History().redo) count_step(step);
  for (const HistoryLayerState& state : History().recorded) count_body(state.body);
  // Pool entries: a node with the hash, the weak reference and the bucket link.
  bytes += History().pool.size() *
           (sizeof(uint64_t) + sizeof(std::weak_ptr<const HistoryBody>) + 2 * sizeof(void*));
  return bytes;
}

// [SECTION] Testing
void SetHistoryClock(int64_t (*clock)()) {
  History().clock = clock;
}
