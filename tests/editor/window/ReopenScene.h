#pragma once

class VantrelCompressorAudioProcessor;

// Opens and closes the editor 50 times, as shipped and with OpenGL kept on a software driver:
// after 50 cycles the heap may hold at most a few MB more than after 5. Each check prints a line.
bool runReopenScene (VantrelCompressorAudioProcessor& processor);
