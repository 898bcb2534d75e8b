#pragma once
#include <QString>

#include <vector>

namespace plat {

// Starts playing a wave file and returns at once (a new sound cuts the one
// playing). A missing file or sound device plays nothing.
void PlaySoundAsync(const QString& path);

// Every path asked for, in order; tests read it.
const std::vector<QString>& PlayedSounds();
void ClearPlayedSounds();

}  // namespace plat
