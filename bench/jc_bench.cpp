// Benchmark of the "JC" codec against zlib level 9 (raw deflate) and the greedy baseline, on a
// corpus made here: resource blocks and thumbnails, character blocks, a language file, an update
// script, this program's own executable and random bytes. Prints sizes, speed ratios and the
// optimal parse against the exhaustive one.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/files.h"
#include "common/jc_codec.h"
#include "common/jc_internal.h"
#include "editor/shell/ui_text.h"

// [SECTION] Corpus

struct CorpusItem {
  // Also the tail of the benchmark names, such as encode/jc/thumbnails, by which PrintSpeeds looks
  // the results up again, so it must be unique in the corpus.
  std::string name;
  std::vector<std::vector<uint8_t>> blocks;  // each compressed on its own, as the container does
  // Only the summary of PrintSizes reads this; resource and character blocks set it, thumbnails do
  // not.
  bool sprite;                               // counts towards the sprite-data goal
};

// The corpus, built once at start.
static std::vector<CorpusItem> g_corpus;

// Writes the lowest byte first: the value 0x0403 with two bytes gives 03 04. It overwrites bytes
// that already exist and does not grow the vector, so the caller sizes it beforehand.
static void PutLe(std::vector<uint8_t>* v, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) (*v)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// One layer of a walking figure, row-major 72 x 128 palette indices: twelve frames (three steps,
// four directions) of a shaded shape with an outline. Kinds: 0 body, 1 hair, 2 suit, 3 item.
static std::vector<uint8_t> LayerPixels(int kind, unsigned seed) {
  // The picture depends on kind and seed alone, so ResourceBlock and Thumbnail called with the
  // same pair show the same figure.
  std::mt19937 rng(seed);
  std::vector<uint8_t> p(72 * 128, 0);
  // The outline takes first, the shades first + 1 to first + 4 and the highlights first + 5 to
  // first + 7. The item layer, with the highest range, uses 44 to 51, which stays within the 64
  // entries Palette fills.
  int first = 8 + 12 * kind;  // first palette index of the layer's shades
  for (int dir = 0; dir < 4; ++dir)
    for (int step = 0; step < 3; ++step) {
      int swing = step == 0 ? -1 : step == 2 ? 1 : 0;
      // Answers from geometry, not from the pixels drawn so far, so the edge test can also ask
      // about points just beyond the frame, such as x = -1 or y = 32.
      auto inside = [&](int x, int y) -> int {  // shade 1..4, 0 outside
        int dx = x - 12, shade = 0;
        switch (kind) {
          case 0:  // head, trunk, legs
            if (dx * dx + (y - 9) * (y - 9) <= 30) shade = 1 + (dx + y > 9) + (dx > 2);
            if (y >= 15 && y <= 24 && dx >= -5 && dx <= 5) shade = 2 + (dx > 1) + (y > 21);
            // Each leg is three pixels wide and moves with the step: swing 1 puts them at dx 2 to
            // 4 and -4 to -2, while swing -1 brings them together into one block from -2 to 2.
            if (y > 24 && y <= 30 &&
                (std::abs(dx - 2 - swing) <= 1 || std::abs(dx + 2 + swing) <= 1))
              shade = 3;
            break;
          case 1:  // hair over the head's top and back
            // Direction 0 gets the whole disc, so the hair covers the head; the other directions
            // keep only the rows above 8.
            if (dx * dx + (y - 7) * (y - 7) <= 36 && (y < 8 || dir == 0))
              shade = 1 + (dx > 0) + (y < 4);
            break;
          case 2:  // suit over the trunk and arms
            if (y >= 15 && y <= 25 && dx >= -6 && dx <= 6)
              shade = 1 + (dx > 2) + (y > 22) + (dx < -4);
            break;
          default:  // an item in one hand
            // Not drawn in direction 0. The column is one pixel wide, so each of its pixels has an
            // empty neighbour and counts as an edge below.
            if (dir != 0 && x == 12 + (dir == 1 ? 6 : -6) + swing && y >= 12 && y <= 26)
              shade = 1 + (y < 15);
        }
        return shade;
      };
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
          int s = inside(x, y);
          uint8_t index = 0;
          if (s) {
            bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            // A pixel with at least one empty neighbour to the left, right, top or bottom gets the
            // outline index; the others get their shade.
            index = static_cast<uint8_t>(edge ? first : first + s);
            if (kind == 0 && dir == 2 && y == 9 && (x == 10 || x == 14)) index = 2;    // eyes
            // About one figure pixel in 41 becomes a highlight, which breaks up the even areas.
            // Coming last, it can replace an outline or eye pixel too. The background draws no
            // random numbers and stays 0.
            if (rng() % 41 == 0) index = static_cast<uint8_t>(first + 5 + rng() % 3);  // highlights
          }
          // Directions are stacked downwards and steps run to the right. Direction 2, step 1, x =
          // 10, y = 9 lands in row 73, column 34, which is byte 5290.
          p[(32 * dir + y) * 72 + 24 * step + x] = index;
        }
    }
  return p;
}

// Four bytes an entry: red, green, blue and a fourth left at 0. Entries 64 to 255 stay zero.
static std::vector<uint8_t> Palette(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> pal(1024, 0);
  for (int i = 0; i < 64; ++i) {
    int r = static_cast<int>(rng() % 200), g = static_cast<int>(rng() % 200),
        b = static_cast<int>(rng() % 200);
    // Sixteen runs of four shades, each 15 brighter than the one before. The largest value is 199
    // + 45 = 244, so no channel wraps around.
    for (int k = 0; k < 4 && i < 64; ++k, ++i) {
      pal[4 * i] = static_cast<uint8_t>(r + 15 * k);
      pal[4 * i + 1] = static_cast<uint8_t>(g + 15 * k);
      pal[4 * i + 2] = static_cast<uint8_t>(b + 15 * k);
    }
    // The inner loop has already moved i past the run, so this cancels the outer increment;
    // without it one entry would be skipped after each run.
    --i;
  }
  return pal;
}

// A resource block: default colours, column-major indices, groups, palette, behind flags.
static std::vector<uint8_t> ResourceBlock(int kind, unsigned seed) {
  // The parts follow each other without gaps: 16 bytes of colours, 9216 of pixels up to 9232, 256
  // groups up to 9488, 1024 of palette up to 10512, then 2 of flags.
  std::vector<uint8_t> v(10514, 0);
  auto pixels = LayerPixels(kind, seed);
  for (int i = 0; i < 4; ++i) PutLe(&v, 4 * i, 0x203040u * (i + 1) + seed, 4);
  // Turns the row-major picture on its side: the pixel at x = 1, y = 0 is read from byte 1 and
  // written to 16 + 128 = 144.
  for (int x = 0; x < 72; ++x)
    for (int y = 0; y < 128; ++y) v[16 + 128 * x + y] = pixels[72 * y + x];
  // Entry 0 has group 0, entries 1 to 63 go through groups 1 to 4 in runs of three (entry 5 gets 1
  // + 1 = 2), and the unused rest is 255, the byte form of -1.
  for (int i = 0; i < 256; ++i)
    v[9232 + i] = static_cast<uint8_t>(i == 0 ? 0 : i < 64 ? 1 + (i / 3) % 4 : -1);
  auto pal = Palette(seed);
  std::copy(pal.begin(), pal.end(), v.begin() + 9488);
  PutLe(&v, 10512, kind == 3 ? 5 : 0, 2);
  return v;
}

// The BMP thumbnail: 48 x 64, 8 bits, the standing front frame at twice its size.
static std::vector<uint8_t> Thumbnail(int kind, unsigned seed) {
  auto pixels = LayerPixels(kind, seed);
  auto pal = Palette(seed);
  // The file header, info header and palette end at 1078, where the pixels begin. Rows of 48 bytes
  // are already a multiple of four, so BMP needs no padding here.
  std::vector<uint8_t> v(14 + 40 + 1024 + 48 * 64, 0);
  v[0] = 'B';
  v[1] = 'M';
  PutLe(&v, 2, static_cast<uint32_t>(v.size()), 4);
  PutLe(&v, 10, 14 + 40 + 1024, 4);
  PutLe(&v, 14, 40, 4);
  PutLe(&v, 18, 48, 4);
  PutLe(&v, 22, 64, 4);
  PutLe(&v, 26, 1, 2);
  PutLe(&v, 28, 8, 2);
  PutLe(&v, 34, 48 * 64, 4);
  PutLe(&v, 46, 256, 4);
  for (int i = 0; i < 256; ++i) {  // BGR0
    v[54 + 4 * i] = pal[4 * i + 2];
    v[55 + 4 * i] = pal[4 * i + 1];
    v[56 + 4 * i] = pal[4 * i];
  }
  // Entry 255 serves as a white background. The figure's own indices stay far below it, so
  // recolouring it changes nothing else.
  v[54 + 4 * 255] = v[55 + 4 * 255] = v[56 + 4 * 255] = 255;
  for (int ty = 0; ty < 64; ++ty)
    for (int tx = 0; tx < 48; ++tx) {
      // Rows 64 to 95 are direction 2, the one with eyes, and columns 24 to 47 the middle step.
      // Halving tx and ty shows each source pixel as a 2 x 2 square.
      uint8_t index = pixels[(64 + ty / 2) * 72 + 24 + tx / 2];
      // BMP keeps the bottom row first, so the top row, ty = 0, goes to 1078 + 63 * 48 = 4102.
      v[1078 + (63 - ty) * 48 + tx] = index ? index : 255;
    }
  return v;
}

// A character block: seven layer records (colours, method, row-major pixels, palette, groups,
// behind flags, resource name).
static std::vector<uint8_t> CharacterBlock(unsigned seed) {
  // Within a record the pixels start at 34, the palette at 9250, the groups at 10274, the flags at
  // 10530 and the name at 10532, which leaves 256 bytes for it. Whatever is not written below
  // stays zero.
  std::vector<uint8_t> v(7 * 10788, 0);
  static const char* names[] = {
      "body01.kfr", "head_round.kfr", "hair_long.kfr", "suit_mage.kfr", "sword.kfr", "", ""};
  for (int layer = 0; layer < 7; ++layer) {
    size_t at = 10788 * static_cast<size_t>(layer);
    if (layer >= 5) continue;  // empty item layers
    int kind = layer == 0 || layer == 1 ? 0 : layer == 2 ? 1 : layer == 3 ? 2 : 3;
    // A seed of its own for each layer gives layers 0 and 1, which share a shape, different
    // colours and highlights.
    auto pixels = LayerPixels(kind, seed + layer);
    for (int i = 0; i < 4; ++i) {
      PutLe(&v, at + 4 * i, 0x102030u * (i + 2), 4);
      PutLe(&v, at + 16 + 4 * i, 0x203040u * (i + 1), 4);
    }
    PutLe(&v, at + 32, static_cast<uint32_t>(layer % 4), 2);
    std::copy(pixels.begin(), pixels.end(), v.begin() + static_cast<long>(at) + 34);
    auto pal = Palette(seed + layer);
    std::copy(pal.begin(), pal.end(), v.begin() + static_cast<long>(at) + 9250);
    for (int i = 0; i < 256; ++i)
      v[at + 10274 + i] = static_cast<uint8_t>(i < 64 ? 1 + (i / 3) % 4 : -1);
    // Copied without its terminator; the zeroed record supplies it.
    std::memcpy(v.data() + at + 10532, names[layer], std::strlen(names[layer]));
  }
  return v;
}

// A main.lan as the program ships it: the built-in English texts, one line each.
static std::vector<uint8_t> LanguageFile() {
  std::string s = ";Velmor.EX language file: English\r\n;one line per text, by position\r\n";
  for (int i = 0; i < kUiTextCount; ++i) {
    if (i % 20 == 0) s += ";--- texts " + std::to_string(i) + " ---\r\n";
    s += std::string(kBuiltInUiText[i]) + "\r\n";
  }
  // The braces pick the vector's range constructor, since string iterators do not convert to
  // bytes.
  return {s.begin(), s.end()};
}

// Twenty folder lines and then 240 file lines: long repeated paths that end in numbers with little
// pattern, which gives the parsers both long matches and literals.
static std::vector<uint8_t> UpdateScript() {
  std::string s = "/CreateDirectory\r\n";
  static const char* sets[] = {"default", "fantasy", "scifi", "modern"};
  static const char* kinds[] = {"body", "head", "hair", "suit", "item"};
  for (const char* set : sets)
    for (const char* kind : kinds) s += std::string("sets\\") + set + "\\" + kind + "\r\n";
  s += "/UpdateFiles\r\n";
  std::mt19937 rng(5);
  for (const char* set : sets)
    for (const char* kind : kinds)
      for (int i = 1; i <= 12; ++i)
        s += std::string("sets\\") + set + "\\" + kind + "\\" + kind + "_" + std::to_string(i) +
             ".kfr/" + std::to_string(45000 + rng() % 900) + "." + std::to_string(rng() % 100000) +
             "\r\n";
  s += "Velmor.EX.exe/45821.61234\r\nlanguage\\german\\main.lan/45800.1\r\n/DeleteFiles\r\n"
       "sets\\default\\hair\\old.kfr\r\n/RemoveDirecctory\r\nsets\\old\r\n/End\r\n";
  return {s.begin(), s.end()};
}

// The order of the items matters, because PrintParseQuality takes the executable by its position,
// 5.
static void BuildCorpus() {
  CorpusItem resources{"resource blocks", {}, true};
  CorpusItem thumbnails{"thumbnails", {}, false};
  for (int kind = 0; kind < 4; ++kind) {
    resources.blocks.push_back(ResourceBlock(kind, 10 + kind));
    thumbnails.blocks.push_back(Thumbnail(kind, 10 + kind));
  }
  CorpusItem characters{"character blocks", {CharacterBlock(20), CharacterBlock(30)}, true};
  CorpusItem language{"language file", {LanguageFile()}, false};
  CorpusItem script{"update script", {UpdateScript()}, false};
  CorpusItem executable{"own executable", {}, false};
  std::vector<uint8_t> exe;
  // When the file cannot be read, the item stays in the list without blocks, so the positions of
  // the others do not shift.
  if (ReadWholeFile("/proc/self/exe", &exe) == 0) {
    if (exe.size() > (1u << 20)) exe.resize(1u << 20);  // the first MiB keeps a run short
    executable.blocks.push_back(exe);
  }
  std::vector<uint8_t> noise(65536);
  std::mt19937 rng(9);
  for (auto& b : noise) b = static_cast<uint8_t>(rng());
  CorpusItem random{"random bytes", {noise}, false};
  g_corpus = {resources, thumbnails, characters, language, script, executable, random};
}

// [SECTION] Codecs under test

enum Codec { kOptimal, kGreedy, kZlib };

// Negative window bits select raw deflate, without zlib's header and checksum, over a 32 KiB
// window.
static size_t ZlibCompress(const std::vector<uint8_t>& in, std::vector<uint8_t>* out) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  // With room for the worst case, a single deflate call with Z_FINISH can complete the stream; the
  // buffer is then cut to what was written.
  out->resize(deflateBound(&z, in.size()));
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out->data();
  z.avail_out = static_cast<uInt>(out->size());
  deflate(&z, Z_FINISH);
  out->resize(z.total_out);
  deflateEnd(&z);
  return out->size();
}

// The caller must size out to the unpacked length first: raw deflate does not store it, and the
// one inflate call writes no further than the buffer reaches.
static void ZlibDecompress(const std::vector<uint8_t>& in, std::vector<uint8_t>* out) {
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out->data();
  z.avail_out = static_cast<uInt>(out->size());
  inflate(&z, Z_FINISH);
  inflateEnd(&z);
}

// Size as the container stores it: the JC block, or the data when compression does not pay.
static size_t Encode(Codec codec, const std::vector<uint8_t>& data, std::vector<uint8_t>* out) {
  // The zlib size is taken as it is, even when it exceeds the input, while a JC or greedy block
  // that fails counts as its raw size.
  if (codec == kZlib) return ZlibCompress(data, out);
  int r = codec == kOptimal ? CompressBlock(data.data(), data.size(), 9, out)
                            : CompressBlockGreedy(data.data(), data.size(), 9, out);
  return r == 0 ? out->size() : data.size();
}

static size_t ItemBytes(const CorpusItem& item) {
  size_t n = 0;
  for (const auto& b : item.blocks) n += b.size();
  return n;
}

// [SECTION] Benchmarks

static void BmEncode(benchmark::State& state, const CorpusItem* item, Codec codec) {
  std::vector<uint8_t> out;
  for (auto _ : state)
    for (const auto& block : item->blocks) benchmark::DoNotOptimize(Encode(codec, block, &out));
  // Counts unpacked bytes, as the decoder does, so a codec's rate does not depend on how well it
  // compresses.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ItemBytes(*item)));
}

static void BmDecode(benchmark::State& state, const CorpusItem* item, Codec codec) {
  std::vector<std::vector<uint8_t>> packed;
  std::vector<uint8_t> out;
  // Packing is done ahead of the timed loop, so only decoding is measured.
  for (const auto& block : item->blocks) {
    packed.emplace_back();
    // The raw size coming back means there is no JC block to decode. Zlib always leaves a stream,
    // so its result is kept.
    if (Encode(codec, block, &packed.back()) == block.size() && codec != kZlib) packed.pop_back();
  }
  for (auto _ : state) {
    size_t i = 0;
    for (const auto& block : item->blocks) {
      if (i >= packed.size()) break;
      if (codec == kZlib) {
        out.resize(block.size());
        ZlibDecompress(packed[i++], &out);
      } else if (DecompressBlock(packed[i].data(), packed[i].size(), &out) != 0) {
        // SkipWithError only marks the run as failed; the function has to leave the loop itself.
        state.SkipWithError("block does not decode");
        return;
      } else {
        ++i;
      }
      benchmark::DoNotOptimize(out.data());
    }
  }
  size_t bytes = 0;
  for (size_t i = 0; i < packed.size(); ++i) bytes += item->blocks[i].size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// [SECTION] Summary

static void PrintSizes() {
  // Compresses every block once more, outside the timed runs, so the sizes appear even when a
  // filter leaves benchmarks out.
  std::printf("\n%-18s %9s %9s %9s %9s %7s %7s\n", "corpus", "bytes", "jc", "zlib-9", "greedy",
              "jc/zlib", "jc/grdy");
  // Both s and sprite are indexed by the Codec values. In total, slot 0 holds the raw bytes and
  // codec c sits at c + 1, which is why zlib is total[3] and greedy total[2].
  size_t total[4] = {}, sprite[3] = {};
  std::vector<uint8_t> out;
  for (const CorpusItem& item : g_corpus) {
    size_t n = ItemBytes(item), s[3] = {};
    for (const auto& block : item.blocks)
      for (int c = 0; c < 3; ++c) s[c] += Encode(static_cast<Codec>(c), block, &out);
    std::printf("%-18s %9zu %9zu %9zu %9zu %7.3f %7.3f\n", item.name.c_str(), n, s[kOptimal],
                s[kZlib], s[kGreedy], double(s[kOptimal]) / double(s[kZlib]),
                double(s[kOptimal]) / double(s[kGreedy]));
    total[0] += n;
    for (int c = 0; c < 3; ++c) {
      total[c + 1] += s[c];
      if (item.sprite) sprite[c] += s[c];
    }
  }
  std::printf("%-18s %9zu %9zu %9zu %9zu %7.3f %7.3f\n", "all", total[0], total[1], total[3],
              total[2], double(total[1]) / double(total[3]), double(total[1]) / double(total[2]));
  std::printf(
      "sprite data: jc/zlib-9 %.3f (goal <= 1.0); all: jc %.1f %% smaller than greedy "
      "(goal >= 15 %%)\n",
      double(sprite[kOptimal]) / double(sprite[kZlib]),
      100.0 * (1.0 - double(total[1]) / double(total[2])));
}

// The optimal parse against the exhaustive optimum on 2 KiB pieces, same literal mode and index
// width (the encoder's own choices of those are not part of this comparison), and the greedy
// encoder's whole block on the same piece: how much any parse can gain over greedy here.
static void PrintParseQuality() {
  struct Piece {
    const char* name;
    std::vector<uint8_t> data;
    JcLiteralMode mode;
  };
  // Both ends are clamped to the data, so a short input gives a shorter or empty piece instead of
  // reading past its end.
  auto piece = [](const std::vector<uint8_t>& v, size_t at) {
    at = std::min(at, v.size());
    return std::vector<uint8_t>(v.begin() + static_cast<long>(at),
                                v.begin() + static_cast<long>(std::min(v.size(), at + 2048)));
  };
  auto resource = ResourceBlock(0, 10);
  auto character = CharacterBlock(20);
  auto language = LanguageFile();
  // Falls back to the language file when the executable could not be read.
  auto exe = g_corpus[5].blocks.empty() ? language : g_corpus[5].blocks[0];
  std::vector<Piece> pieces = {
      {"resource pixels", piece(resource, 16 + 128 * 8), {7, 0}},
      {"character pixels", piece(character, 34 + 72 * 40), {7, 0}},
      {"language file", piece(language, 0), {8, 0}},
      {"update script", piece(UpdateScript(), 2048), {8, 0}},
      {"executable", piece(exe, 4096), {8, 0}},
  };
  std::printf("\nparse bits on 2 KiB pieces: optimal, exhaustive optimum, greedy block\n");
  for (const Piece& p : pieces) {
    std::vector<JcOp> ops;
    std::vector<uint8_t> greedy;
    // Only the returned bit counts are used; the operations in ops are not looked at.
    int64_t optimal = JcParseBitsOptimal(p.data.data(), p.data.size(), 65536, p.mode, 8, &ops);
    int64_t exact = JcParseBitsExhaustive(p.data.data(), p.data.size(), 65536, p.mode, 8, &ops);
    // The header is left out, as the parse counts cover operations alone. If greedy fails, the
    // piece counts as raw, 2048 * 8 = 16384 bits.
    int64_t greedy_bits = CompressBlockGreedy(p.data.data(), p.data.size(), 9, &greedy) == 0
                              ? static_cast<int64_t>(greedy.size() - kJcHeaderSize) * 8
                              : static_cast<int64_t>(p.data.size()) * 8;
    std::printf("  %-18s %8lld %8lld %8lld  optimal +%.2f %%, optimum %.1f %% below greedy\n",
                p.name, static_cast<long long>(optimal), static_cast<long long>(exact),
                static_cast<long long>(greedy_bits),
                100.0 * double(optimal - exact) / double(exact),
                100.0 * (1.0 - double(exact) / double(greedy_bits)));
  }
}

// The names asked for here must match those registered in main letter for letter, including zlib9
// for encoding but plain zlib for decoding.
static void PrintSpeeds(const RecordingReporter& reporter) {
  std::printf("\n%-18s %9s %9s %9s %7s %9s %9s %7s\n", "MB/s", "jc enc", "zlib enc", "grdy enc",
              "enc x", "jc dec", "zlib dec", "dec x");
  auto get = [&](const std::string& name) { return reporter.BytesPerSecond(name) / 1e6; };
  // The whole corpus: its bytes over the time each encoder takes for all of them.
  double bytes = 0, seconds[3] = {};
  for (const CorpusItem& item : g_corpus) {
    double e = get("encode/jc/" + item.name), ez = get("encode/zlib9/" + item.name),
           eg = get("encode/greedy/" + item.name), d = get("decode/jc/" + item.name),
           dz = get("decode/zlib/" + item.name);
    std::printf("%-18s %9.2f %9.2f %9.2f %7.2f %9.1f %9.1f %7.2f\n", item.name.c_str(), e, ez, eg,
                ez > 0 ? e / ez : 0.0, d, dz, dz > 0 ? d / dz : 0.0);
    double n = static_cast<double>(ItemBytes(item)) / 1e6;
    // An item enters the totals only with all three encode rates, so the sums cover the same
    // bytes. Adding up times weights items properly: 1 MB at 1 MB/s and 1 MB at 4 MB/s make 2 /
    // 1.25 = 1.6 MB/s, not the mean of 2.5.
    if (e > 0 && ez > 0 && eg > 0) {
      bytes += n;
      seconds[0] += n / e;
      seconds[1] += n / ez;
      seconds[2] += n / eg;
    }
  }
  // With equal bytes on both sides, zlib's time over JC's time is the ratio of their speeds. The
  // slots here are JC, zlib, greedy, not the Codec order.
  if (bytes > 0)
    std::printf("%-18s %9.2f %9.2f %9.2f %7.2f\n", "all", bytes / seconds[0], bytes / seconds[1],
                bytes / seconds[2], seconds[1] / seconds[0]);
  std::printf("goals: encode >= 0.2 x zlib-9, decode >= 0.8 x inflate\n");
}

int main(int argc, char** argv) {
  BuildCorpus();
  for (const CorpusItem& item : g_corpus) {
    // The benchmarks keep this pointer, so g_corpus must be complete before registration and must
    // not change until they have run.
    const CorpusItem* p = &item;
    benchmark::RegisterBenchmark(("encode/jc/" + item.name).c_str(), BmEncode, p, kOptimal);
    benchmark::RegisterBenchmark(("encode/greedy/" + item.name).c_str(), BmEncode, p, kGreedy);
    benchmark::RegisterBenchmark(("encode/zlib9/" + item.name).c_str(), BmEncode, p, kZlib);
    benchmark::RegisterBenchmark(("decode/jc/" + item.name).c_str(), BmDecode, p, kOptimal);
    benchmark::RegisterBenchmark(("decode/zlib/" + item.name).c_str(), BmDecode, p, kZlib);
  }
  InitializeBenchmarks(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSizes();
  PrintParseQuality();
  PrintSpeeds(reporter);
  benchmark::Shutdown();
  return 0;
}
