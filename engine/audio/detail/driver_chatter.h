#pragma once

namespace ember {

/// Stops the system's sound libraries from printing their own complaints to stderr (ALSA's
/// library writes a dozen lines when a machine has no sound card). What went wrong still
/// reaches us through SDL_GetError(). Safe to call more than once; does nothing where there
/// is no such library.
void quietAudioDriverChatter();

}  // namespace ember
