// velmor export loaded by the engines themselves: the Aseprite atlas of an example character,
// at scale 1 and 3, goes into Phaser 4 (WebGL and Canvas) and pixi.js 8 in Debian's headless
// Chromium as the manual tells a game maker to (tests/support/engine_page/), served from a
// temporary folder on 127.0.0.1. Each walk frame the engine draws, and what it shows after a
// timed playback, is compared pixel for pixel with the character as the editor composes it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/files.h"
#include "editor/export/engine_export.h"
#include "editor/image/animations.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/resources/character_file.h"
#include "tests/support/test_support.h"

namespace {

constexpr const char* kWalks[4] = {"walk_up", "walk_right", "walk_down", "walk_left"};
// As the page plays them: column k of the timed part shows 150 + 300 k ms of playback.
constexpr int kTimedSteps = 8;
constexpr int kScales[2] = {1, 3};

// [SECTION] Processes
// Starts the program (argv[0] looked up on the PATH) in a process group of its own, so that
// what it starts ends with it; its standard output goes to *out_fd when given, else with its
// error output to /dev/null. Returns its PID, or -1.
pid_t Start(const std::vector<std::string>& argv, int* out_fd = nullptr) {
  int fds[2] = {-1, -1};
  if (out_fd && pipe(fds) != 0) return -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(out_fd ? fds[1] : null, 1);
    dup2(null, 2);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (out_fd) {
    close(fds[1]);
    *out_fd = fds[0];
  }
  return pid;
}

// Ends the process group the PID leads and waits for its leader.
void End(pid_t* pid) {
  if (*pid <= 0) return;
  kill(-*pid, SIGKILL);
  waitpid(*pid, nullptr, 0);
  *pid = -1;
}

// The first line the descriptor gives within the time, "" when none came.
std::string ReadLine(int fd, int milliseconds) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    struct pollfd p = {fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
    char c[64];
    const ssize_t n = read(fd, c, sizeof c);
    if (n <= 0) return "";
    line.append(c, static_cast<size_t>(n));
  }
  return line.substr(0, line.find('\n'));
}

// [SECTION] The page's run
struct Job {
  std::string id;
  std::string engine;    // "phaser" or "pixi"
  std::string renderer;  // "webgl" or "canvas"
  int scale = 1;
  // Given: the export of every animation, these tags drawn one per row (see loaders.js).
  std::vector<std::string> tags;
};

// What the page posted for a job: its report and the grid it drew.
struct Drawn {
  nlohmann::json report;
  std::vector<uint8_t> rgba;
};

class EngineLoadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    const char* dir = std::getenv("VELMOR_ENGINES_DIR");
    engines = dir ? std::string(dir) + "/node_modules" : "";
    ASSERT_TRUE(FileExists(engines + "/phaser/package.json") &&
                FileExists(engines + "/pixi.js/package.json"))
        << "Phaser and pixi.js are not in VELMOR_ENGINES_DIR (" << engines
        << "): run tools/setup.sh";
    const std::string example = std::string(VELMOR_PROGRAM_DIR) + "/examples/hero.char";
    std::filesystem::copy_file(example, dir_.path + "hero.char");
    InitImageModel();
    ASSERT_EQ(ReadCharacterFile(dir_.path + "hero.char"), 0);
    Compose();
    hero.assign(g_composer->composite, g_composer->composite + kCellPixels);
    for (int scale : kScales) {
      const std::string at = " --scale " + std::to_string(scale) + " --out ";
      // The walk alone is the atlas the walk tests were made for; every animation goes beside.
      ASSERT_EQ(RunVelmor(dir_.path, "export --animations walk --engine aseprite" + at + "s" +
                                         std::to_string(scale) + " hero.char"),
                0);
      ASSERT_EQ(RunVelmor(dir_.path, "export --engine aseprite" + at + "a" + std::to_string(scale) +
                                         " hero.char"),
                0);
    }
    const std::string page = std::string(VELMOR_SOURCE_DIR) + "/tests/support/engine_page/";
    for (const char* file : {"index.html", "loaders.js"})
      std::filesystem::copy_file(page + file, dir_.path + file);
    dir_.MakeFolder("results");
  }
  void TearDown() override {
    End(&browser_);
    End(&server_);
  }

  // Loads the jobs' atlases in the page and collects what it posted, by job.
  std::vector<Drawn> Run(const std::vector<Job>& jobs) {
    nlohmann::json list = nlohmann::json::array();
    for (const Job& job : jobs) {
      nlohmann::json entry = {
          {"id", job.id},
          {"engine", job.engine},
          {"renderer", job.renderer},
          {"folder", std::string(job.tags.empty() ? "s" : "a").append(std::to_string(job.scale))},
          {"name", "hero"},
          {"frameWidth", kFrameWidth * job.scale},
          {"frameHeight", kFrameHeight * job.scale}};
      if (!job.tags.empty()) {
        entry["tags"] = job.tags;
        entry["placeWidth"] = kAnimationMaxFrameWidth * job.scale;
      }
      list.push_back(entry);
    }
    dir_.Write("jobs.json", list.dump());
    int out = -1;
    server_ =
        Start({"node", std::string(VELMOR_SOURCE_DIR) + "/tests/support/engine_page/server.js",
               dir_.path, engines},
              &out);
    const std::string port = server_ > 0 ? ReadLine(out, 10000) : "";
    if (out >= 0) close(out);
    EXPECT_FALSE(port.empty()) << "the page server did not start (node)";
    if (port.empty()) return {};
    // Software GL, so that WebGL runs without a GPU; root needs --no-sandbox.
    browser_ = Start({"chromium", "--headless=new", "--no-sandbox", "--no-first-run",
                      "--disable-extensions", "--use-angle=swiftshader",
                      "--enable-unsafe-swiftshader", "--user-data-dir=" + dir_.path + "profile",
                      "http://127.0.0.1:" + port + "/index.html"});
    EXPECT_GT(browser_, 0) << "chromium did not start";
    const std::string done = dir_.path + "results/done";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!FileExists(done) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    End(&browser_);
    End(&server_);
    EXPECT_EQ(ReadFileText(done), "done") << "the page did not finish";
    std::vector<Drawn> drawn(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
      const std::string base = dir_.path + "results/" + jobs[i].id;
      const std::string report = ReadFileText(base + ".json");
      drawn[i].report = nlohmann::json::parse(report.empty() ? "{}" : report);
      const std::string rgba = ReadFileText(base + ".rgba");
      drawn[i].rgba.assign(rgba.begin(), rgba.end());
    }
    return drawn;
  }

  // Pixels of the grid's place (column, row) that do not show frame (frame_column, row) of the
  // character at the scale: an empty pixel must be transparent, any other opaque and equal.
  int Mismatches(const Drawn& d, int scale, int column, int row, int frame_column) const {
    const int w = kFrameWidth * scale, h = kFrameHeight * scale;
    const int width = d.report.value("width", 0);
    if ((column + 1) * w > width || (row + 1) * h > d.report.value("height", 0)) return w * h;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* px =
            &d.rgba[(static_cast<size_t>(row * h + y) * width + column * w + x) * 4];
        const Color c = hero[RowMajorIndex(kFrameWidth * frame_column + x / scale,
                                           kFrameHeight * row + y / scale)];
        wrong += c == kNoColor ? px[3] != 0
                               : px[3] != 255 || px[0] != ColorRed(c) || px[1] != ColorGreen(c) ||
                                     px[2] != ColorBlue(c);
      }
    return wrong;
  }

  // The report says the engine read the atlas without complaint and drew a grid of the size; the
  // timed part of every row shows the walk cycle (0, 1, 2, 1, 300 ms a step) from its start.
  void ExpectWalks(const Job& job, const Drawn& d, int own_frames) const {
    const nlohmann::json& r = d.report;
    ASSERT_FALSE(r.contains("failure")) << job.id << ": " << r["failure"];
    EXPECT_TRUE(r.value("warnings", nlohmann::json::array()).empty())
        << job.id << " warned: " << r["warnings"];
    EXPECT_EQ(r.value("renderer", ""), job.renderer) << job.id;
    const int columns = own_frames + kTimedSteps;
    ASSERT_EQ(r.value("columns", 0), columns) << job.id;
    ASSERT_EQ(r.value("width", 0), columns * kFrameWidth * job.scale) << job.id;
    ASSERT_EQ(r.value("height", 0), 4 * kFrameHeight * job.scale) << job.id;
    ASSERT_EQ(d.rgba.size(),
              static_cast<size_t>(r["width"].get<int>()) * r["height"].get<int>() * 4);
    for (int row = 0; row < 4; ++row)
      for (int step = 0; step < kTimedSteps; ++step)
        EXPECT_EQ(Mismatches(d, job.scale, own_frames + step, row, kWalkCycle[step % 4]), 0)
            << job.id << " " << kWalks[row] << " after " << 150 + 300 * step << " ms";
  }

  // Pixels of the tag grid's place (column, row) that do not show the frame (its pixels `width`
  // wide, then transparent to the place's end) at the scale.
  static int TagMismatches(const Drawn& d, int scale, int column, int row, const Color* frame,
                           int width) {
    const int w = kAnimationMaxFrameWidth * scale, h = kFrameHeight * scale;
    const int grid = d.report.value("width", 0);
    if ((column + 1) * w > grid || (row + 1) * h > d.report.value("height", 0)) return w * h;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* px = &d.rgba[(static_cast<size_t>(row * h + y) * grid + column * w + x) * 4];
        const Color c = x < width * scale ? frame[(y / scale) * width + x / scale] : kNoColor;
        wrong += c == kNoColor ? px[3] != 0
                               : px[3] != 255 || px[0] != ColorRed(c) || px[1] != ColorGreen(c) ||
                                     px[2] != ColorBlue(c);
      }
    return wrong;
  }

  TempProgramFolder dir_;
  std::string engines;  // the npm packages' folder
  std::vector<Color> hero;
  pid_t server_ = -1, browser_ = -1;
};

}  // namespace

// A wrong frame would go unseen if two frames of the character were alike.
TEST_F(EngineLoadersTest, TheExampleCharacterHasTwelveDifferentFrames) {
  for (int a = 0; a < 12; ++a)
    for (int b = a + 1; b < 12; ++b) {
      int differ = 0;
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
          differ += hero[RowMajorIndex(kFrameWidth * (a % 3) + x, kFrameHeight * (a / 3) + y)] !=
                    hero[RowMajorIndex(kFrameWidth * (b % 3) + x, kFrameHeight * (b / 3) + y)];
      EXPECT_GT(differ, 0) << "frames " << a << " and " << b;
    }
}

// this.load.aseprite, then this.anims.createFromAseprite: every tag becomes a walk of its row's
// three frames, 300 ms each, played back and forth.
TEST_F(EngineLoadersTest, PhaserWalksEachRowOnTimeWithBothRenderersAtEveryScale) {
  std::vector<Job> jobs;
  for (const char* renderer : {"webgl", "canvas"})
    for (int scale : kScales)
      jobs.push_back({std::string("phaser-") + renderer + "-" + std::to_string(scale),
                      "phaser",
                      renderer,
                      scale,
                      {}});
  const std::vector<Drawn> drawn = Run(jobs);
  ASSERT_EQ(drawn.size(), jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    const Job& job = jobs[i];
    const nlohmann::json& r = drawn[i].report;
    ExpectWalks(job, drawn[i], 3);
    for (int row = 0; row < 4; ++row) {
      const nlohmann::json anim = r["animations"].value(kWalks[row], nlohmann::json::object());
      ASSERT_EQ(anim.value("frames", nlohmann::json::array()).size(), 3u)
          << job.id << " " << kWalks[row];
      EXPECT_EQ(anim["yoyo"], true) << job.id << " " << kWalks[row];
      for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(anim["frames"][column]["name"], std::to_string(3 * row + column)) << job.id;
        EXPECT_EQ(anim["frames"][column]["duration"], kWalkStepMs) << job.id;
        EXPECT_EQ(Mismatches(drawn[i], job.scale, column, row, column), 0)
            << job.id << " " << kWalks[row] << " frame " << column;
      }
    }
  }
}

// Assets.load of the atlas, then an AnimatedSprite of each of its animations: the walk cycle's
// four frames at the exported size, played at 1/18 of a frame a tick (300 ms a frame).
TEST_F(EngineLoadersTest, PixiWalksEachRowOnTimeAtTheExportedSize) {
  std::vector<Job> jobs;
  for (int scale : kScales)
    jobs.push_back({"pixi-" + std::to_string(scale), "pixi", "webgl", scale, {}});
  const std::vector<Drawn> drawn = Run(jobs);
  ASSERT_EQ(drawn.size(), jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    const Job& job = jobs[i];
    const nlohmann::json& r = drawn[i].report;
    ExpectWalks(job, drawn[i], 4);
    for (int row = 0; row < 4; ++row) {
      const nlohmann::json anim = r["animations"].value(kWalks[row], nlohmann::json::object());
      ASSERT_EQ(anim.value("frames", nlohmann::json::array()).size(), 4u)
          << job.id << " " << kWalks[row];
      for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(anim["frames"][step]["name"], std::to_string(3 * row + kWalkCycle[step]));
        EXPECT_EQ(anim["textureSizes"][step],
                  nlohmann::json::array({kFrameWidth * job.scale, kFrameHeight * job.scale}))
            << job.id << " " << kWalks[row];
        EXPECT_EQ(Mismatches(drawn[i], job.scale, step, row, kWalkCycle[step]), 0)
            << job.id << " " << kWalks[row] << " frame " << step;
      }
    }
  }
}

// Every derived animation's tag of the export of every animation, in both engines and both of
// Phaser's renderers: present, read without a warning, its frames in order with their durations,
// each drawing the frame derived from the character's walk frames pixel for pixel and nothing
// beside it (a wrong row, tag or frame shows, and so does a frame drawn half a pixel larger).
TEST_F(EngineLoadersTest, EveryAnimationTagDrawsItsFramesInBothEngines) {
  const char* const kDirections[4] = {"up", "right", "down", "left"};
  std::vector<std::string> tags;
  std::vector<std::pair<int, int>> tag_of;  // (animation, row)
  for (int a = kAnimationWalk + 1; a < kAnimationCount; ++a)
    for (int row = 0; row < 4; ++row) {
      tags.push_back(std::string(kAnimations[a].name) + "_" + kDirections[row]);
      tag_of.push_back({a, row});
    }
  std::vector<Job> jobs;
  for (int scale : kScales) {
    for (const char* renderer : {"webgl", "canvas"})
      jobs.push_back({std::string("tags-phaser-") + renderer + "-" + std::to_string(scale),
                      "phaser", renderer, scale, tags});
    jobs.push_back({"tags-pixi-" + std::to_string(scale), "pixi", "webgl", scale, tags});
  }
  const std::vector<Drawn> drawn = Run(jobs);
  ASSERT_EQ(drawn.size(), jobs.size());
  std::vector<Color> frame(kAnimationMaxFrameWidth * kFrameHeight);
  for (size_t i = 0; i < jobs.size(); ++i) {
    const Job& job = jobs[i];
    const nlohmann::json& r = drawn[i].report;
    ASSERT_FALSE(r.contains("failure")) << job.id << ": " << r["failure"];
    EXPECT_TRUE(r.value("warnings", nlohmann::json::array()).empty())
        << job.id << " warned: " << r["warnings"];
    if (job.engine == "phaser") {
      EXPECT_EQ(r.value("renderer", ""), job.renderer) << job.id;
    }
    const nlohmann::json created = r.value("created", nlohmann::json::array());
    int first = -1;
    for (size_t t = 0; t < tags.size(); ++t) {
      const auto [a, row] = tag_of[t];
      const AnimationInfo& info = kAnimations[a];
      EXPECT_NE(std::find(created.begin(), created.end(), tags[t]), created.end())
          << job.id << " lacks " << tags[t];
      const nlohmann::json anim = r["animations"].value(tags[t], nlohmann::json::object());
      const nlohmann::json frames = anim.value("frames", nlohmann::json::array());
      ASSERT_EQ(frames.size(), static_cast<size_t>(info.frame_count)) << job.id << " " << tags[t];
      for (int f = 0; f < info.frame_count; ++f) {
        // Frames are numbered along the tags: each follows the one before.
        const int number = std::stoi(frames[f]["name"].get<std::string>());
        if (first >= 0) {
          EXPECT_EQ(number, first + 1) << job.id << " " << tags[t] << " " << f;
        }
        first = number;
        EXPECT_EQ(frames[f]["duration"], info.poses[f].duration_ms) << job.id << " " << tags[t];
        ASSERT_EQ(DeriveAnimationFrame(hero.data(), a, row, f, frame.data()), 0);
        EXPECT_EQ(TagMismatches(drawn[i], job.scale, f, static_cast<int>(t), frame.data(),
                                info.frame_width),
                  0)
            << job.id << " " << tags[t] << " frame " << f;
      }
    }
  }
}

// The code the manual gives a game maker is the code the page runs.
TEST(EngineLoadersManual, ManualsShowTheCallsThePageMakes) {
  const char* const kCalls[] = {"antialias: false",
                                "antialiasGL: false",
                                "this.load.aseprite(",
                                "this.anims.createFromAseprite(",
                                "repeat: -1",
                                "TextureStyle.defaultOptions.scaleMode = 'nearest'",
                                "Assets.load(",
                                "AnimatedSprite(",
                                "sheet.animations",
                                "animationSpeed = 1 / 18",
                                ".play()"};
  const std::string source = VELMOR_SOURCE_DIR;
  const std::string page = ReadFileText(source + "/tests/support/engine_page/loaders.js");
  for (const char* language : {"English", "french", "german", "spanish"}) {
    const std::string manual = ReadFileText(source + "/data/manual-" + language + ".html");
    ASSERT_FALSE(manual.empty()) << language;
    for (const char* call : kCalls) {
      EXPECT_NE(manual.find(call), std::string::npos) << language << ": " << call;
      EXPECT_NE(page.find(call), std::string::npos) << "the page: " << call;
    }
  }
}
