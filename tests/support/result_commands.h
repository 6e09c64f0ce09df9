#pragma once
// The result prompt's "G" and "O" as the shell gives them: the telescope and the log.
#include "catalog/catalog_search.h"
#include "goto/goto.h"
#include "obslog/observing_log.h"

namespace noctaris::testing {

inline constexpr ResultPromptCommands RESULT_COMMANDS{gotoCurrentObject, enterObservingNotes};

}  // namespace noctaris::testing
