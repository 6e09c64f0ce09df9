#pragma once
// The --help text, drawn from the tables of the options, the menu and the result prompt.
#include <string>
#include <vector>

namespace noctaris {

// Usage, options, files, environment and keys.
std::string helpText();

// "KEY  what it does" entries packed into lines of at most 79 columns from column 3, each
// entry starting on a 24-column grid at least two blanks after the one before.
std::string keyColumns(const std::vector<std::string>& entries);

}  // namespace noctaris
