// Saves the home file over and over, as the options dialog saves it, alternating between two
// sites, until it is killed. The kill test kills it at random moments and checks the file.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/posix/posix_files.h"

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: home_save_loop FOLDER\n");
    return 2;
  }
  const std::string sites[2] = {
      " .660898      2.133665      8             4             1             1             0 \r\n",
      "-.5910041    -2.638282     -10            0             3             2             0 \r\n"};
  noctaris::PosixFileSystem files;
  std::printf("saving\n");
  std::fflush(stdout);
  for (unsigned long i = 0;; ++i) {
    if (!files.replaceFile("NX.HOM", sites[i % 2])) return 1;
  }
}
