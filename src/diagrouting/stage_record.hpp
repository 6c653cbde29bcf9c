// The record that tells of a stage's start or stop. Internal to the library.

#pragma once

#include <string>

namespace diagrouting::impl {

enum class StageState { Stop = 0, Start = 1 };

// Answers whether a sink took the record. While the manager is busy, nothing is pushed.
bool pushStageRecord(StageState state, std::u16string const& stageName, std::u16string const& stageId,
                     std::u16string const& modelName, bool uiMode);

}  // namespace diagrouting::impl
