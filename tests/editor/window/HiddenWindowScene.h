#pragma once

class VantrelCompressorAudioProcessor;

// The window taken off the screen while its editor stays open, as hosts do: its host's window
// unmapped, the window minimised, the editor hidden. Nothing may paint meanwhile; the history
// keeps recording and shows at once when the window comes back. The audio must be running.
// True when every check passed; each check prints a line.
bool runHiddenWindowScene (VantrelCompressorAudioProcessor& processor);
