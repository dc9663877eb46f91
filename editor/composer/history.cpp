// Owns the undo and redo steps, the recorded state of the seven layers and the pool of layer
// bodies they share.
#include "editor/composer/history.h"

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
#include "editor/image/layers.h"
#include "editor/shell/preferences.h"

int64_t (*g_history_clock)() = nullptr;

namespace {

// [SECTION] Layer states
// Everything of a layer but its colours and method: what a resource assignment replaces. Bodies
// never change once made and are shared: a step, the recorded state and the pool may all hold
// the same one, so a thousand clicks between a few thumbnails keep a few bodies.
struct LayerBody {
  uint64_t hash;
  uint8_t pixels[kCellPixels];
  Color palette[kPaletteSize];
  ColorGroup groups[kPaletteSize];
  BehindFlags behind;
  std::string name;
};
using BodyRef = std::shared_ptr<const LayerBody>;

struct LayerState {
  Color current[kGroupCount];
  Color defaults[kGroupCount];
  RecolorMethod method;
  BodyRef body;
};

// One changed layer of a step: its state on the side of the change the layers are not on now
// (before it while the step can be undone, after it once it was undone).
struct StepEntry {
  int layer;
  LayerState state;
};

struct Step {
  HistoryStepKind kind;
  int key;
  int layer;            // the current layer when it began; part of what joins changes
  int64_t last_change;  // clock of its last change, for the pause rule
  std::vector<StepEntry> entries;
  // The set on the other side of the step, -1 when it did not switch sets: undoing a set switch
  // shows the set whose resources the restored layers hold.
  int other_set = -1;
};

// [SECTION] State
std::deque<Step> g_undo;                    // oldest first
std::vector<Step> g_redo;                   // the step undone last at the back
LayerState g_recorded[kLayerCount];         // the layers as the last recorded change left them
int g_recorded_set = 0;                     // the set as the last recorded change left it
HistoryStepKind g_named_kind = kStepOther;  // named by BeginStep for the current event
int g_named_key = kStepKeyAlone;
bool g_joinable = false;  // the newest step may still take changes of its control
// Bodies by content hash, so that equal bodies made at different times are one.
std::unordered_multimap<uint64_t, std::weak_ptr<const LayerBody>> g_pool;
size_t g_pool_inserts = 0;

int64_t Now() {
  if (g_history_clock) return g_history_clock();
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

bool BodyEquals(const LayerBody& body, const LayerRecord& layer) {
  return body.behind == layer.behind && body.name == layer.name &&
         std::memcmp(body.pixels, layer.pixels, sizeof body.pixels) == 0 &&
         std::memcmp(body.palette, layer.palette, sizeof body.palette) == 0 &&
         std::memcmp(body.groups, layer.groups, sizeof body.groups) == 0;
}

// Drops the pool's entries whose bodies nobody holds any more.
void SweepPool() {
  for (auto it = g_pool.begin(); it != g_pool.end();)
    it = it->second.expired() ? g_pool.erase(it) : std::next(it);
}

// The shared body equal to the layer's, made when there is none.
BodyRef InternBody(const LayerRecord& layer) {
  const uint64_t hash = BodyHash(layer);
  auto range = g_pool.equal_range(hash);
  for (auto it = range.first; it != range.second; ++it)
    if (BodyRef body = it->second.lock())
      if (BodyEquals(*body, layer)) return body;
  auto body = std::make_shared<LayerBody>();
  body->hash = hash;
  std::memcpy(body->pixels, layer.pixels, sizeof body->pixels);
  std::memcpy(body->palette, layer.palette, sizeof body->palette);
  std::memcpy(body->groups, layer.groups, sizeof body->groups);
  body->behind = layer.behind;
  body->name = layer.name;
  g_pool.emplace(hash, body);
  if (++g_pool_inserts % 256 == 0) SweepPool();
  return body;
}

bool ColoursEqual(const LayerState& state, const LayerRecord& layer) {
  return state.method == layer.method &&
         std::memcmp(state.current, layer.current, sizeof state.current) == 0 &&
         std::memcmp(state.defaults, layer.defaults, sizeof state.defaults) == 0;
}

bool StateEquals(const LayerState& state, const LayerRecord& layer) {
  return ColoursEqual(state, layer) && BodyEquals(*state.body, layer);
}

// The state of a layer; the body is taken over from `like` when it still matches.
LayerState Capture(const LayerRecord& layer, const LayerState* like) {
  LayerState state;
  std::memcpy(state.current, layer.current, sizeof state.current);
  std::memcpy(state.defaults, layer.defaults, sizeof state.defaults);
  state.method = layer.method;
  state.body =
      like && like->body && BodyEquals(*like->body, layer) ? like->body : InternBody(layer);
  return state;
}

void Apply(const LayerState& state, LayerRecord* layer) {
  std::memcpy(layer->current, state.current, sizeof state.current);
  std::memcpy(layer->defaults, state.defaults, sizeof state.defaults);
  layer->method = state.method;
  const LayerBody& body = *state.body;
  std::memcpy(layer->pixels, body.pixels, sizeof layer->pixels);
  std::memcpy(layer->palette, body.palette, sizeof layer->palette);
  std::memcpy(layer->groups, body.groups, sizeof layer->groups);
  layer->behind = body.behind;
  layer->name = body.name;
}

void RecordAll() {
  for (int l = 0; l < kLayerCount; ++l) g_recorded[l] = Capture(g_layers[l], &g_recorded[l]);
  g_recorded_set = Prefs.set_index;
}

bool JoinsNewest(HistoryStepKind kind, int key, int64_t now) {
  if (!g_joinable || g_undo.empty() || key == kStepKeyAlone) return false;
  const Step& newest = g_undo.back();
  return newest.kind == kind && newest.key == key && newest.layer == g_current_layer &&
         now - newest.last_change <= kCoalescePauseMs;
}

// Swaps the step's layers with the present ones, so that it then holds the other side.
void SwapIn(Step* step) {
  for (StepEntry& entry : step->entries) {
    LayerState present = Capture(g_layers[entry.layer], &g_recorded[entry.layer]);
    Apply(entry.state, &g_layers[entry.layer]);
    g_recorded[entry.layer] = entry.state;
    entry.state = present;
  }
  if (step->other_set >= 0) {
    std::swap(Prefs.set_index, step->other_set);
    g_recorded_set = Prefs.set_index;
  }
  LoadWorkingCopy();
  RefreshColorControls();
  Compose();
}

}  // namespace

// [SECTION] Recording
void ResetHistory() {
  g_undo.clear();
  g_redo.clear();
  g_named_kind = kStepOther;
  g_named_key = kStepKeyAlone;
  g_joinable = false;
  for (LayerState& state : g_recorded) state.body.reset();
  RecordAll();
  SweepPool();
}

void BeginStep(HistoryStepKind kind, int key) {
  g_named_kind = kind;
  g_named_key = key;
}

int EndStep() {
  const HistoryStepKind kind = g_named_kind;
  const int key = g_named_key;
  g_named_kind = kStepOther;
  g_named_key = kStepKeyAlone;
  if (!g_recorded[0].body) RecordAll();  // the first use: nothing recorded yet
  bool changed[kLayerCount];
  bool any = false;
  for (int l = 0; l < kLayerCount; ++l) {
    changed[l] = !StateEquals(g_recorded[l], g_layers[l]);
    any = any || changed[l];
  }
  const bool set_changed = Prefs.set_index != g_recorded_set;
  if (!any && !set_changed) return 0;

  const int64_t now = Now();
  g_redo.clear();
  if (!JoinsNewest(kind, key, now)) {
    if (static_cast<int>(g_undo.size()) >= kHistoryLimit) g_undo.pop_front();
    g_undo.push_back(Step{kind, key, g_current_layer, now, {}});
  }
  Step& step = g_undo.back();
  step.last_change = now;
  for (int l = 0; l < kLayerCount; ++l) {
    if (!changed[l]) continue;
    bool held = false;  // a joined step keeps the state from before its first change
    for (const StepEntry& entry : step.entries) held = held || entry.layer == l;
    if (!held) step.entries.push_back(StepEntry{l, g_recorded[l]});
    g_recorded[l] = Capture(g_layers[l], &g_recorded[l]);
  }
  if (set_changed) {
    if (step.other_set < 0) step.other_set = g_recorded_set;
    g_recorded_set = Prefs.set_index;
  }
  // A drag that went back to where it started leaves nothing to undo.
  std::erase_if(step.entries,
                [](const StepEntry& e) { return StateEquals(e.state, g_layers[e.layer]); });
  if (step.other_set == Prefs.set_index) step.other_set = -1;
  if (step.entries.empty() && step.other_set < 0) g_undo.pop_back();
  g_joinable = !g_undo.empty() && key != kStepKeyAlone;
  return 1;
}

void EndCoalescing() {
  g_joinable = false;
}

// [SECTION] Undo and redo
int Undo() {
  EndStep();
  g_joinable = false;
  if (g_undo.empty()) return -1;
  g_redo.push_back(std::move(g_undo.back()));
  g_undo.pop_back();
  SwapIn(&g_redo.back());
  return 0;
}

int Redo() {
  EndStep();
  g_joinable = false;
  if (g_redo.empty()) return -1;
  g_undo.push_back(std::move(g_redo.back()));
  g_redo.pop_back();
  SwapIn(&g_undo.back());
  return 0;
}

bool CanUndo() {
  return !g_undo.empty();
}

bool CanRedo() {
  return !g_redo.empty();
}

// [SECTION] Measuring
int UndoStepCount() {
  return static_cast<int>(g_undo.size());
}

int RedoStepCount() {
  return static_cast<int>(g_redo.size());
}

HistoryStepKind UndoStepKind() {
  return g_undo.empty() ? kStepOther : g_undo.back().kind;
}

size_t HistoryBytes() {
  std::unordered_set<const LayerBody*> bodies;
  size_t bytes = sizeof g_recorded;
  // A body lives in one allocation with its shared count; a long name has its own.
  auto count_body = [&](const BodyRef& body) {
    if (!body || !bodies.insert(body.get()).second) return;
    bytes += sizeof(LayerBody) + 2 * sizeof(void*);
    if (body->name.capacity() >= sizeof(std::string)) bytes += body->name.capacity() + 1;
  };
  auto count_step = [&](const Step& step) {
    bytes += sizeof(Step) + step.entries.capacity() * sizeof(StepEntry);
    for (const StepEntry& entry : step.entries) count_body(entry.state.body);
  };
  for (const Step& step : g_undo) count_step(step);
  for (const Step& step : g_redo) count_step(step);
  for (const LayerState& state : g_recorded) count_body(state.body);
  // Pool entries: a node with the hash, the weak reference and the bucket link.
  bytes += g_pool.size() *
           (sizeof(uint64_t) + sizeof(std::weak_ptr<const LayerBody>) + 2 * sizeof(void*));
  return bytes;
}
