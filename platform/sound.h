#pragma once
#include <QString>

#include <vector>

namespace plat {

// Starts playing a wave file and returns at once (a new sound cuts the one
// playing). A missing file plays the desktop's default sound (a beep)
// instead; without a sound device nothing is heard.
void PlaySoundAsync(const QString& path);

// Every path asked for, in order, and how many of them fell back to the
// default sound; tests read them.
const std::vector<QString>& PlayedSounds();
int DefaultSoundsPlayed();
void ClearPlayedSounds();

}  // namespace plat
