#pragma once

// fst-dev's VST 2 interface. Its stand-in values for the requests it does not know by number
// are only ever mapped here, never sent, so they need no deprecation notice.
#ifndef FST_DONT_DEPRECATE_UNKNOWN
 #define FST_DONT_DEPRECATE_UNKNOWN 1
#endif
#include <pluginterfaces/vst2.x/aeffectx.h>

namespace platform
{
// Puts a layer of ours in front of the framework's VST 2 effect, for what its wrapper does
// not survive or does not understand: the opcode numbers hosts send for the requests the
// interface header has only stand-ins for, sample rates and block sizes that cannot be used,
// non-finite parameter values, and processing while suspended, with missing or repeated
// channel pointers, or with blocks longer than the size announced before the last resume.
// A close of the window or of the plug-in first ends whatever holds the window open (see
// releaseWindowHolds), so that the editor is gone when the call returns.
// A host's effSetBypass sets the parameter of bypassParameter (the host's number for it, -1
// for none) to 1 or 0 and tells the host, as its automation.
// The host keeps the same effect; its `object` field points at the layer from now on, and the
// layer goes with effClose. Null stays null.
AEffect* guardVstEffect (AEffect* frameworkEffect, audioMasterCallback host, int bypassParameter);

// Opens the framework's effect through its entry and guards it. The framework calls the host
// through a relay of the layer's, which passes every call on except an automation call that a
// ScopedFrameworkAutomationMute holds back (see HostAutomation.h).
AEffect* openGuardedVstEffect (AEffect* (*frameworkEntry) (audioMasterCallback), audioMasterCallback host, int bypassParameter);
} // namespace platform
