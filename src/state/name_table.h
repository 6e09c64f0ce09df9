#pragma once
// The name table (NAMES.TXT beside FULL.CAT): the names observers type that a catalogue line's
// three 8-character name fields cannot all hold (OMEGA CENTAURI, ALPHA CEN, C80, HIP 104382),
// each with the catalogue name it stands for. One alias a line: the catalogue name in columns
// 1-8, a blank, the alias from column 10 on; lines starting with "#" and blank lines are
// comments. The first line of an alias holds.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/files.h"

namespace noctaris {

inline constexpr const char* NAME_TABLE_FILE = "NAMES.TXT";

// The key a typed text is looked up by: ASCII letters upper-cased, blanks, tabs and
// apostrophes dropped, and a spelt-out Greek letter at the start in its three-letter form,
// so that OMEGA CEN, OME CEN and omegacen are all OMECEN.
std::string nameKey(std::string_view text);

// An upper-case text whose first word is a Greek letter spelt out, alone or with a
// superscript number, with that letter in its three-letter form (ALPHA1 CEN is ALF1 CEN,
// SIGMA OCT is SIG OCT); any other text as it is.
std::string withGreekShortForm(std::string_view text);

class NameTable {
 public:
  // Takes one line of the table file (a trailing CR is ignored).
  void addLine(std::string_view line);
  // The catalogue name the typed text stands for, or nothing when it is no alias.
  std::optional<std::string> lookup(std::string_view typed) const;
  size_t size() const { return targets_.size(); }

 private:
  std::unordered_map<std::string, std::string> targets_;  // key -> catalogue name
};

NameTable parseNameTable(std::string_view text);

// The name table of the run: read at the first "F" and again only when its file (the
// folder's or the installed one) is another or has changed.
struct ObserverNames {
  bool read = false;   // read at least once
  bool found = false;  // a table was there when it was read
  NameTable table;
  FileStamp folderStamp;     // the folder's table file as it was read
  FileStamp installedStamp;  // the installed one
};

// Reads the named table file into the table. False, with the table left empty, when the file
// cannot be opened or read.
bool loadNameTable(FileSystem& files, const std::string& fileName, NameTable& table);

}  // namespace noctaris
