// The catalogue search over a generated catalogue of 2,000,000 lines (204 MB), read from disk
// through the real file service, the file in the page cache, each figure the best of several
// runs taken in turn in one run of this program:
//   - "F" for a name that is not there, from the Enter that ends the answer to the not-found
//     message, beside `wc -l` and `grep -c` for the same name (its letters are common in the
//     file) over the same file; the search's goal is 1.5 times `wc -l`;
//   - "M" for "*" with a minimum altitude of 89: every line is taken, precessed, converted
//     and rejected; lines per second (goal 1.5 million), in the basic mode;
//   - the same "M" over the lines of data/FULL.CAT (40 copies, so that a run takes long enough
//     to time) in the basic and the precise mode side by side, from latitude 50, where no line
//     stands within 1.6 degrees of the zenith; the precise mode's goal is 1.5 times the basic
//     one's time or less;
//   - the peak memory of the process that ran a search (goal under 16 MB).
//
//     make bench        (or: build/bench/catalog_search_bench [lines])
//
// The search runs in a child process of this program (argv[0] --find / --altitude FOLDER),
// which prints its time and its own peak memory. Exit status 1 when a goal is missed.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_search.h"
#include "platform/posix/posix_files.h"
#include "platform/screen_buffer.h"
#include "state/noctaris.h"

namespace {

using namespace noctaris;
using Clock_ = std::chrono::steady_clock;

const char* const MISSING_NAME = "NOSUCH";
constexpr int RUNS = 7;

// Answers typed once, then never a key; the time the last answer key was read is when the
// user pressed Enter. Each poll reads the clock, as the real keyboard does to ask the
// terminal at most once a millisecond.
class BenchKeyboard : public Keyboard {
 public:
  explicit BenchKeyboard(const std::string& typed) {
    for (char ch : typed) keys_.push_back(std::string(1, ch));
  }
  std::string pollKey() override {
    lastPoll_ = Clock_::now();
    if (keys_.empty()) return "";
    std::string key = keys_.front();
    keys_.pop_front();
    enterAt = lastPoll_;
    return key;
  }
  bool waitUntilKeyReady(int) override {
    if (!keys_.empty()) return true;
    std::fprintf(stderr, "the search waited for a key: a result prompt came up\n");
    std::exit(2);
  }
  noctaris::WakeUp waitForKeyOr(const std::vector<int>&, int maxMillis) override {
    return {waitUntilKeyReady(maxMillis), {}};
  }
  Clock_::time_point enterAt;

 private:
  std::deque<std::string> keys_;
  Clock_::time_point lastPoll_;
};

// 01-01-2000 12:00:00; sleeps pass at once (the not-found message pause is not timed).
class BenchClock : public noctaris::Clock {
 public:
  std::string dateText() override { return "01-01-2000"; }
  std::string timeText() override {
    const long long s = 12 * 3600 + millis_ / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600 % 24, s / 60 % 60, s % 60);
    return text;
  }
  int millisToNextSecond() override { return 1000 - static_cast<int>(millis_ % 1000); }
  void sleepMillis(int millis) override { millis_ += millis; }
  double zoneHoursBehindGmt() override { return 0; }
  double utcSeconds() override { return 946728000.0 + static_cast<double>(millis_) / 1000.0; }

 private:
  long long millis_ = 0;
};

class NoSerial : public SerialPort {
 public:
  bool open(int) override { return false; }
  bool write(std::string_view) override { return false; }
  void close() override {}
};

// Catalogue-like lines of 100 characters: names in three fields, position, free text,
// magnitude, epoch. No name starts with the missing name, many start with its first letter;
// no declination lies within 1.5 degrees of the equator, so that from latitude 0 nothing
// stands at 89 degrees or higher.
void generate(const std::filesystem::path& file, long lines) {
  std::ofstream out(file, std::ios::binary);
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> unit(0, 1);
  const char* prefixes[] = {"NGC", "IC", "HD", "PGC", "M", "N", "NO", "HIP"};
  char line[128];
  for (long i = 0; i < lines; ++i) {
    const double ra = 24 * unit(random);
    const double dec = (unit(random) < 0.5 ? -1 : 1) * (1.5 + 88 * unit(random));
    const double mag = 16 * unit(random) - 1;
    char name1[16], name2[16], name3[16];
    std::snprintf(name1, sizeof name1, "%s%ld", prefixes[i % 8], i % 100000);
    std::snprintf(name2, sizeof name2, "HD%ld", (i * 7919) % 300000);
    std::snprintf(name3, sizeof name3, "%s", i % 3 == 0 ? "NAMED" : "");
    std::snprintf(line, sizeof line, "%-8.8s%-8.8s%-8.8s %-12.6f  %-13.5f%-36s   %5.2f2000\r\n",
                  name1, name2, name3, ra, dec, "SPIRAL GALAXY AND SOME COMMON NAME", mag);
    out << line;
  }
}

double seconds(Clock_::time_point a, Clock_::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Runs one search in this process, in the folder; prints its time from Enter to its end
// message in seconds and this process's peak memory in kilobytes. latitude: the site's,
// degrees.
int runSearch(bool findSingle, const std::filesystem::path& folder, EphemerisMode mode,
              float latitude) {
  std::filesystem::current_path(folder);
  ScreenBuffer screen;
  BenchKeyboard keys(findSingle ? std::string(MISSING_NAME) + "\r" : "*\rY\r89\rN\r");
  BenchClock clock;
  PosixFileSystem files;
  NoSerial serial;
  Platform platform{screen, keys, clock, files, serial};
  Noctaris n{platform};
  n.ephemeris = mode;
  n.observerSite.latitudeRadians = static_cast<float>(latitude * 3.14159265358979 / 180);
  searchCatalog(n, findSingle, {});
  const double elapsed = seconds(keys.enterAt, Clock_::now());
  const std::string expected = findSingle ? std::string("OBJECT ") + MISSING_NAME : "OBJECT *";
  if (screen.rowText(18).find(expected) == std::string::npos) {
    std::fprintf(stderr, "unexpected end of the search:\n%s\n", screen.rowText(18).c_str());
    return 2;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.6f %ld\n", elapsed, usage.ru_maxrss);
  return 0;
}

// Runs the command through the shell; its wall time in seconds, and its first output line.
double timed(const std::string& command, std::string& output) {
  const auto start = Clock_::now();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return 1e9;
  char buffer[256] = {};
  if (!std::fgets(buffer, sizeof buffer, pipe)) buffer[0] = '\0';
  while (std::fgetc(pipe) != EOF) {
  }
  pclose(pipe);
  output = buffer;
  return seconds(start, Clock_::now());
}

// FULL.CAT's lines, copies times over, into the file.
bool copyFullCatalogue(const std::filesystem::path& file, int copies, long& lines) {
  std::ifstream in(NOCTARIS_FULL_CAT, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty()) return false;
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < copies; ++i) out << text;
  lines = copies * static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto basic = EphemerisMode::Basic, precise = EphemerisMode::Precise;
  if (argc == 3) {
    const std::string option = argv[1];
    if (option == "--find") return runSearch(true, argv[2], basic, 0);
    if (option == "--altitude") return runSearch(false, argv[2], basic, 0);
    if (option == "--full-basic") return runSearch(false, argv[2], basic, 50);
    if (option == "--full-precise") return runSearch(false, argv[2], precise, 50);
  }
  const long lines = argc > 1 ? std::atol(argv[1]) : 2000000;
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();

  const auto folder = std::filesystem::temp_directory_path() /
                      ("noctaris-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "FULL.CAT";
  generate(file, lines);
  std::printf("catalogue: %ld lines, %.1f MB in %s\n", lines,
              std::filesystem::file_size(file) / 1e6, folder.c_str());

  // Warm the page cache, then the best of RUNS for each, taken in turn.
  const std::string quoted = "'" + file.string() + "'";
  std::string out;
  timed("cat " + quoted + " > /dev/null", out);
  double search = 1e9, wc = 1e9, grep = 1e9, altitude = 1e9;
  long peakKb = 0;
  for (int run = 0; run < RUNS; ++run) {
    auto searchRun = [&](const char* option, double& best) {
      timed("'" + self + "' " + option + " '" + folder.string() + "'", out);
      double elapsed = 0;
      long kb = 0;
      if (std::sscanf(out.c_str(), "%lf %ld", &elapsed, &kb) != 2) return false;
      best = std::min(best, elapsed);
      peakKb = std::max(peakKb, kb);
      return true;
    };
    if (!searchRun("--find", search) || (run < 3 && !searchRun("--altitude", altitude))) {
      std::fprintf(stderr, "the search failed\n");
      return 1;
    }
    wc = std::min(wc, timed("wc -l " + quoted, out));
    if (std::atol(out.c_str()) != lines) std::fprintf(stderr, "wc -l counted %s", out.c_str());
    grep = std::min(grep, timed("grep -c " + std::string(MISSING_NAME) + " " + quoted, out));
    if (std::atol(out.c_str()) != 0) std::fprintf(stderr, "grep found the name: %s", out.c_str());
  }

  // "M" over FULL.CAT in both modes, taken in turn.
  const auto fullFolder = folder / "full";
  std::filesystem::create_directories(fullFolder);
  long fullLines = 0;
  if (!copyFullCatalogue(fullFolder / "FULL.CAT", 40, fullLines)) {
    std::fprintf(stderr, "cannot read %s\n", NOCTARIS_FULL_CAT);
    return 1;
  }
  double fullBasic = 1e9, fullPrecise = 1e9;
  for (int run = 0; run < RUNS; ++run) {
    for (auto [option, best] :
         {std::pair{"--full-basic", &fullBasic}, std::pair{"--full-precise", &fullPrecise}}) {
      timed("'" + self + "' " + option + " '" + fullFolder.string() + "'", out);
      double elapsed = 0;
      long kb = 0;
      if (std::sscanf(out.c_str(), "%lf %ld", &elapsed, &kb) != 2) {
        std::fprintf(stderr, "the search over FULL.CAT failed\n");
        return 1;
      }
      *best = std::min(*best, elapsed);
    }
  }
  const double precisePerBasic = fullPrecise / fullBasic;

  const double peakMb = peakKb / 1024.0;
  const double linesPerSecond = lines / altitude;
  std::printf("F %s (not there), Enter to message: %.3f s; wc -l %.3f s; grep -c %s %.3f s\n",
              MISSING_NAME, search, wc, MISSING_NAME, grep);
  std::printf("  search / wc -l = %.2f (goal 1.50 or less)\n", search / wc);
  std::printf("M * above 89 degrees: %.3f s, %.2f million lines per second (goal 1.50)\n", altitude,
              linesPerSecond / 1e6);
  std::printf("M * above 89 degrees over FULL.CAT x40 (%ld lines), latitude 50:\n", fullLines);
  std::printf("  basic   %.3f s, %.2f million lines per second\n", fullBasic,
              fullLines / fullBasic / 1e6);
  std::printf("  precise %.3f s, %.2f million lines per second\n", fullPrecise,
              fullLines / fullPrecise / 1e6);
  std::printf("  precise / basic = %.2f (goal 1.50 or less)\n", precisePerBasic);
  std::printf("peak memory of a search process: %.1f MB (goal under 16 MB)\n", peakMb);
  std::filesystem::remove_all(folder);
  return search / wc <= 1.5 && linesPerSecond >= 1.5e6 && peakMb < 16 && precisePerBasic <= 1.5 ? 0
                                                                                                : 1;
}
