#pragma once
// The best-tonight list's filter questions, one key each: T the types, L the limiting
// magnitude, A the minimum altitude, D the minimum distance from the Moon. Each refuses an
// invalid answer with its reason and asks again; Esc on an empty answer leaves the filter
// as it was. The filters are the model's, kept for the run.
#include "state/noctaris.h"

namespace noctaris {

enum class FilterAnswer { NotAFilter, Unchanged, Changed };

// Asks the filter of the key (upper case) at the row, from the dialog column.
FilterAnswer askBestFilter(Noctaris& n, char key, int row);

}  // namespace noctaris
