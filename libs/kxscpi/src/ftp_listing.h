// Folder listings of an FTP server: machine-readable (MLSD) lines, or LIST lines in the Unix or
// DOS layout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kxscpi {

struct FtpEntry {
  std::string name;
  bool isDirectory = false;
  bool hasTime = false;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Entries of an MLSD reply; "." and "..", unsafe names and malformed lines are left out.
std::vector<FtpEntry> ParseMlsd(std::string_view text);

// Entries of a LIST reply. `currentYear` completes dates given without a year.
std::vector<FtpEntry> ParseList(std::string_view text, int currentYear);

}  // namespace kxscpi
