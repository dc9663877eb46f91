// Owns the check of the process limits a windowed program needs at start.
#include "common/process_limits.h"

#include <sys/resource.h>

#include <cstdio>

namespace {

std::string Mebibytes(uint64_t bytes) {
  return std::to_string(bytes >> 20) + " MiB";
}

// One limit of this process, its soft value raised towards the need when the hard one allows.
uint64_t RaisedLimit(int resource, uint64_t need) {
  struct rlimit limit;
  if (getrlimit(resource, &limit) != 0) return kNoLimit;
  if (need > 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < need) {
    struct rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= need
                          ? static_cast<rlim_t>(need)
                          : limit.rlim_max;
    if (setrlimit(resource, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur == RLIM_INFINITY ? kNoLimit : static_cast<uint64_t>(limit.rlim_cur);
}

}  // namespace

std::string LimitShortfall(const char* program, const ProcessLimits& limits,
                           const ProgramNeeds& needs) {
  const std::string head = std::string(program) + " cannot run: it needs ";
  if (needs.open_files > 0 && limits.open_files < needs.open_files)
    return head + std::to_string(needs.open_files) + " open files at least, and the limit is " +
           std::to_string(limits.open_files) + " (ulimit -n).";
  if (needs.memory > 0 && limits.address_space < needs.memory)
    return head + Mebibytes(needs.memory) + " of address space at least, and the limit is " +
           Mebibytes(limits.address_space) + " (ulimit -v).";
  if (needs.memory > 0 && limits.data < needs.memory)
    return head + Mebibytes(needs.memory) + " of data memory at least, and the limit is " +
           Mebibytes(limits.data) + " (ulimit -d).";
  return "";
}

int EnsureProcessLimits(const char* program, const ProgramNeeds& needs) {
  ProcessLimits limits;
  limits.open_files = RaisedLimit(RLIMIT_NOFILE, needs.open_files);
  limits.address_space = RaisedLimit(RLIMIT_AS, needs.memory);
  limits.data = RaisedLimit(RLIMIT_DATA, needs.memory);
  const std::string reason = LimitShortfall(program, limits, needs);
  if (reason.empty()) return 0;
  std::fprintf(stderr, "%s\n", reason.c_str());
  return -1;
}
