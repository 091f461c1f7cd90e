#pragma once

// fst-dev's VST 2 interface, the only one the host uses. Its #warning lines about its own
// open questions are silenced by -Wno-cpp on the host target (GCC 12 ignores the pragma).
#include <pluginterfaces/vst2.x/aeffectx.h>
