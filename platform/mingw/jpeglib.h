// JUCE includes <jpeglib.h> inside its own namespace and uses `boolean` from there. With
// mingw, windows.h has already declared a global `boolean`, so libjpeg skips its typedef;
// declare it here, as JUCE's bundled copy does for MinGW.
// No include guard: the one include sits inside that namespace.
typedef unsigned char boolean;
#include_next <jpeglib.h>
