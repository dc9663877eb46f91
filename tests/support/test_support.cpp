// Recording hooks and temporary program folders for the tests.
#include "tests/support/test_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/files.h"
#include "common/hooks.h"

namespace {

std::vector<RecordedMessage> g_messages;  // every message box shown since RecordHooks()
std::vector<std::string> g_progress;      // every progress call since RecordHooks()
std::deque<int> g_answers;                // scripted answers, front first

int RecordMessageBox(const std::string& title, const std::string& text, int buttons) {
  g_messages.push_back({title, text, buttons});
  if (!g_answers.empty()) {
    int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
  }
  return buttons == kButtonsYesNo || buttons == kButtonsYesNoCancel ? kAnswerYes : kAnswerOk;
}
void RecordShow(const std::string& a, const std::string& b) {
  g_progress.push_back("show:" + a + "|" + b);
}
void RecordLine(const std::string& t) {
  g_progress.push_back("line:" + t);
}
void RecordHide() {
  g_progress.push_back("hide");
}

}  // namespace

// Caches that fontconfig (under Qt's font database) keeps until exit are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}

void RecordHooks() {
  g_messages.clear();
  g_progress.clear();
  g_answers.clear();
  InstallHooks({RecordMessageBox, RecordShow, RecordLine, RecordHide, nullptr});
}

std::vector<RecordedMessage>& RecordedMessages() {
  return g_messages;
}
std::vector<std::string>& RecordedProgress() {
  return g_progress;
}
void ScriptAnswers(const std::vector<int>& answers) {
  g_answers.assign(answers.begin(), answers.end());
}

TempProgramFolder::TempProgramFolder() {
  previous = ProgramFolder();
  std::string templ = (std::filesystem::temp_directory_path() / "velmor-test-XXXXXX").string();
  std::vector<char> buffer(templ.begin(), templ.end());
  buffer.push_back('\0');
  path = mkdtemp(buffer.data());
  path += "/";
  SetProgramFolder(path);
}

TempProgramFolder::~TempProgramFolder() {
  SetProgramFolder(previous);
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

void TempProgramFolder::Write(const std::string& relative, const std::string& bytes) const {
  std::string native = relative;
  for (char& c : native)
    if (c == '\\') c = '/';
  std::filesystem::path p = path + native;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

void TempProgramFolder::MakeFolder(const std::string& relative) const {
  std::string native = relative;
  for (char& c : native)
    if (c == '\\') c = '/';
  std::filesystem::create_directories(path + native);
}

std::string ReadFileText(const std::string& native_path) {
  std::ifstream in(native_path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

long PeakMemoryKilobytes() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

FileSizeLimit::FileSizeLimit(long bytes, bool ignore_signal) {
  getrlimit(RLIMIT_FSIZE, &previous);
  previous_handler = signal(SIGXFSZ, ignore_signal ? SIG_IGN : SIG_DFL);
  struct rlimit small = previous;
  small.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, previous_handler);
}

void SendTermination() {
  kill(getpid(), SIGTERM);
}

int RunVelmor(const std::string& folder, const std::string& args, std::string* out,
              std::string* err, const RunLimits& limits) {
  std::string err_file = (std::filesystem::temp_directory_path() / "velmor-stderr-XXXXXX").string();
  std::vector<char> buffer(err_file.begin(), err_file.end());
  buffer.push_back('\0');
  int fd = mkstemp(buffer.data());
  if (fd < 0) return -1;
  close(fd);
  err_file = buffer.data();
  std::string timeout =
      limits.seconds > 0 ? "timeout -s KILL " + std::to_string(limits.seconds) + " " : "";
  std::string memory = limits.memory_kilobytes > 0
                           ? "ulimit -v " + std::to_string(limits.memory_kilobytes) + " && "
                           : "";
  if (limits.open_files > 0) memory += "ulimit -n " + std::to_string(limits.open_files) + " && ";
  std::string command = (folder.empty() ? "" : "cd '" + folder + "' && ") + memory + timeout +
                        "'" VELMOR_PROGRAM_DIR "/velmor' " + args + " 2>'" + err_file + "'";
  // The child inherits the limit and the ignored signal; this process keeps them only while
  // it starts the child.
  FILE* pipe = nullptr;
  if (limits.file_bytes > 0) {
    FileSizeLimit limit(limits.file_bytes, limits.size_signal_ignored);
    pipe = popen(command.c_str(), "r");
  } else {
    pipe = popen(command.c_str(), "r");
  }
  int code = -1;
  std::string text;
  if (pipe) {
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, n);
    int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 128 + SIGKILL) code = -1;  // the shell reports the kill by the timeout so
  }
  if (out) *out = text;
  if (err) *err = ReadFileText(err_file);
  unlink(err_file.c_str());
  return code;
}
