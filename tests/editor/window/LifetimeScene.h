#pragma once

class VantrelCompressorAudioProcessor;

// Opens and closes the editor window again and again, at both sizes, while a host's thread
// automates every parameter and the processor's audio runs; each window closes with a knob
// held down by the mouse. True when every gesture begun was ended; each check prints a line.
bool runLifetimeScene (VantrelCompressorAudioProcessor& processor);
